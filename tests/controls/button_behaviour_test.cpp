// Mouse, keyboard, group and caption behaviour of the button.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "button_scene.h"
#include "controls/color_man.h"

namespace {

// Drives a TColor95Button with synthetic mouse, key and timer events and checks its clicks,
// drawing state, group state and pixels. Most tests build a ButtonScene, attach a Clicks counter
// to its button, send events and then compare the count and drawState. Repeat clicks depend on a
// timer found through the application object, and tick fires it directly so that no test waits for
// it. Caption and owner-draw tests take a shot of the button and look at single pixels.
struct Clicks {
  explicit Clicks(TColor95Button* b) {
    // The lambda holds the address of this object and the connection lasts as long as the button,
    // so a counter must stay in place while clicks can still arrive.
    QObject::connect(b, &QAbstractButton::clicked, b, [this] { ++count; });
  }
  int count = 0;
};

// The timer is looked up by name among the children of the application, not of the button. The
// result is null as long as no such timer has been made.
QTimer* repeat_timer() {
  return QCoreApplication::instance()->findChild<QTimer*>(TColor95Button::kRepeatTimerName);
}

// One time-out of a running timer, as the event loop delivers it.
void tick(QTimer* timer) {
  // On an idle timer this fails and returns from tick before the event is sent; the calling test
  // goes on, and its click count then shows the difference too.
  ASSERT_TRUE(timer->isActive());
  // QTimer emits its time-out when an event with its own id arrives, so the id has to be taken
  // from the running timer.
  QTimerEvent e(timer->timerId());
  QCoreApplication::sendEvent(timer, &e);
}

TEST(ButtonMouse, ReleaseInsideClicks) {
  // The button covers columns 0 to 74 and rows 0 to 24. The limits are not alike in both
  // directions: x = 75 is already outside, while y = 25, one row below the last, still counts as
  // inside and y = 26 does not.
  const struct {
    const char* name;
    QPoint release_at;
    int clicks;
  } cases[] = {
      {"inside", {10, 10}, 1},        {"bottom edge row", {10, 25}, 1}, {"below it", {10, 26}, 0},
      {"last column", {74, 10}, 1},   {"right edge", {75, 10}, 0},      {"left of it", {-1, 10}, 0},
      {"above it", {10, -1}, 0},
  };
  for (const auto& c : cases) {
    ButtonScene scene;  // 75 x 25
    Clicks clicks(scene.button);
    scene.press({10, 10});
    EXPECT_EQ(scene.button->drawState(), stPressed) << c.name;
    scene.move(c.release_at);
    scene.release(c.release_at);
    EXPECT_EQ(clicks.count, c.clicks) << c.name;
    EXPECT_EQ(scene.button->drawState(), stUp) << c.name;
  }
}

TEST(ButtonMouse, DragOffAndBack) {
  ButtonScene scene;
  Clicks clicks(scene.button);
  scene.press({10, 10});
  // Leaving with the mouse held shows the button as released but does not end the press: coming
  // back presses it again, and it is the place of the release that decides about the click.
  scene.move({90, 10});
  EXPECT_EQ(scene.button->drawState(), stUp);
  EXPECT_EQ(scene.shot().grey(1, 10), 125);  // released gradient, row 10
  scene.move({20, 12});
  EXPECT_EQ(scene.button->drawState(), stPressed);
  scene.move({20, 40});
  scene.release({20, 40});
  EXPECT_EQ(clicks.count, 0);

  // A release without a press before it does nothing.
  scene.release({10, 10});
  EXPECT_EQ(clicks.count, 0);
}

TEST(ButtonMouse, OtherButtonsAndDisabledButtonsDoNotClick) {
  ButtonScene scene;
  Clicks clicks(scene.button);
  scene.press({10, 10}, Qt::RightButton);
  EXPECT_EQ(scene.button->drawState(), stUp);
  scene.release({10, 10}, Qt::RightButton);
  scene.button->setEnabled(false);
  scene.press({10, 10});
  scene.release({10, 10});
  EXPECT_EQ(clicks.count, 0);
}

TEST(ButtonMouse, DisablingWhileHeldEndsTheDrag) {
  ButtonScene scene;
  Clicks clicks(scene.button);
  scene.press({10, 10});
  // Enabling the button again before the release shows that the press itself was dropped;
  // otherwise this release, inside the button, would click.
  scene.button->setEnabled(false);
  scene.button->setEnabled(true);
  scene.release({10, 10});
  EXPECT_EQ(clicks.count, 0);
  EXPECT_EQ(scene.button->drawState(), stUp);
}

// The timers are driven here, never waited for.
TEST(ButtonRepeat, RepeatsWhileHeldInside) {
  ButtonScene scene;
  scene.button->setOptions(scene.button->options() | TColor95Button::boRepeatable);
  Clicks clicks(scene.button);
  scene.press({10, 10});
  // The lookup follows the press, because the timer may not exist before it.
  QTimer* timer = repeat_timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 500);  // the first repeat
  EXPECT_EQ(clicks.count, 0);
  tick(timer);
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(timer->interval(), 100);  // then every 100 ms
  tick(timer);
  tick(timer);
  EXPECT_EQ(clicks.count, 3);
  scene.release({10, 10});
  EXPECT_EQ(clicks.count, 4);  // the release's own click
  EXPECT_FALSE(timer->isActive());

  // A new press starts over with the long delay.
  scene.press({10, 10});
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 500);
  scene.release({10, 10});
  EXPECT_FALSE(timer->isActive());
}

TEST(ButtonRepeat, NoRepeatOutsideOrWithoutTheOption) {
  {
    ButtonScene scene;
    scene.button->setOptions(scene.button->options() | TColor95Button::boRepeatable);
    Clicks clicks(scene.button);
    scene.press({10, 10});
    // The timer keeps running outside, as tick requires, but its time-outs give no click until the
    // mouse is back over the button.
    scene.move({100, 10});
    QTimer* timer = repeat_timer();
    ASSERT_NE(timer, nullptr);
    tick(timer);
    tick(timer);
    EXPECT_EQ(clicks.count, 0) << "held outside";
    scene.move({10, 10});
    tick(timer);
    EXPECT_EQ(clicks.count, 1) << "back inside";
    scene.release({100, 10});
    EXPECT_FALSE(timer->isActive());
  }
  {
    ButtonScene scene;
    Clicks clicks(scene.button);
    scene.press({10, 10});
    // A timer from an earlier press may still exist as a child of the application, so a stopped
    // timer is accepted as well as none.
    const QTimer* timer = repeat_timer();
    EXPECT_TRUE(timer == nullptr || !timer->isActive()) << "without the option";
    scene.release({100, 10});
    EXPECT_EQ(clicks.count, 0);
  }
}

TEST(ButtonKeyboard, MnemonicClicksAndTakesNoFocus) {
  ButtonScene scene;
  EXPECT_EQ(scene.button->focusPolicy(), Qt::NoFocus);
  scene.button->setText("&Run");
  Clicks clicks(scene.button);
  scene.parent.activateWindow();
  QApplication::setActiveWindow(&scene.parent);
  // Shortcuts reach the active window, so the key press has to wait until the parent is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.parent));
  QTest::keyClick(&scene.parent, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(clicks.count, 1);
  scene.button->setEnabled(false);
  QTest::keyClick(&scene.parent, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(clicks.count, 1);
}

TEST(ButtonGroup, DownButtonsOfAGroup) {
  // Each parent is declared before its buttons. Locals are destroyed in reverse order, so the
  // buttons detach themselves first and no parent tries to delete an object on the stack.
  QWidget parent;
  TColor95Button a(&parent), b(&parent), other(&parent);
  QWidget elsewhere;
  TColor95Button stranger(&elsewhere);

  a.setGroupDown(true);  // group index 0: never down
  EXPECT_FALSE(a.groupDown());

  // A group is made of the parent and the index together: stranger shares index 1 with a and b but
  // has another parent, and other shares the parent but has index 2.
  for (TColor95Button* x : {&a, &b, &stranger}) x->setGroupIndex(1);
  other.setGroupIndex(2);
  other.setGroupDown(true);
  stranger.setGroupDown(true);
  a.setGroupDown(true);
  EXPECT_TRUE(a.groupDown());
  EXPECT_EQ(a.drawState(), stDown);
  b.setGroupDown(true);
  EXPECT_TRUE(b.groupDown());
  EXPECT_FALSE(a.groupDown());
  EXPECT_EQ(a.drawState(), stUp);
  EXPECT_TRUE(other.groupDown());     // another group
  EXPECT_TRUE(stranger.groupDown());  // another parent

  b.setGroupDown(false);  // the last one down stays down
  EXPECT_TRUE(b.groupDown());
  b.setAllowAllUp(true);  // passed on to the group
  EXPECT_TRUE(a.allowAllUp());
  EXPECT_FALSE(stranger.allowAllUp());
  b.setGroupDown(false);
  EXPECT_FALSE(b.groupDown());
  EXPECT_EQ(b.drawState(), stUp);
}

TEST(ButtonGroup, ClickingTogglesDownAndDoubleClicks) {
  ButtonScene scene;
  TColor95Button* a = scene.button;
  // Made with new because the parent owns and deletes it.
  TColor95Button* b = new TColor95Button(&scene.parent);
  b->setGeometry(100, 5, 75, 25);
  a->setGroupIndex(3);
  b->setGroupIndex(3);
  b->setGroupDown(true);
  Clicks clicks(a);
  int doubles = 0;
  QObject::connect(a, &TColor95Button::doubleClicked, a, [&] { ++doubles; });

  scene.press({10, 10});
  scene.release({10, 10});
  EXPECT_EQ(clicks.count, 1);
  EXPECT_TRUE(a->groupDown());
  EXPECT_FALSE(b->groupDown());

  // Held down and pressed again, it stays down; dragging off keeps it down.
  scene.press({10, 10});
  EXPECT_EQ(a->drawState(), stDown);
  scene.release({10, 10});
  EXPECT_TRUE(a->groupDown());
  EXPECT_EQ(a->drawState(), stDown);
  // A press that ends outside adds no click, so the count stays at the two from the releases
  // inside.
  scene.press({10, 10});
  scene.move({100, 10});
  EXPECT_EQ(a->drawState(), stDown);
  scene.release({100, 10});
  EXPECT_EQ(a->drawState(), stDown);
  EXPECT_EQ(clicks.count, 2);

  // The button is down and AllowAllUp is off, and the double click is reported. The later one
  // finds it up with AllowAllUp on, and doubles stays at 1.
  scene.mouse(QEvent::MouseButtonDblClick, {10, 10});
  scene.release({10, 10});
  EXPECT_EQ(doubles, 1);
  a->setAllowAllUp(true);
  a->setGroupDown(false);
  scene.mouse(QEvent::MouseButtonDblClick, {10, 10});
  EXPECT_EQ(doubles, 1);
  scene.release({10, 10});
}

// Caption colour from the face's grey level; positions are left to the font.
// Per pixel, the largest component of a black caption is near 0 and the
// smallest of a white one near 255; the face itself keeps each component
// within -48..+24 of C.
TEST(ButtonCaption, BlackOrWhiteFromTheGreyLevel) {
  // Red is the low byte of these colours, so 0x0000FF is pure red and 0x800000 a dark blue; both
  // are dark enough for a white caption, while pure green takes a black one.
  const struct {
    uint32_t color;
    bool black;
  } cases[] = {{0xC0C0C0, true}, {0x0000FF, false}, {16769202, true}, {0x00FF00, true}, {0x800000, false}};
  for (const auto& c : cases) {
    ButtonScene scene(75, 25, c.color);
    scene.button->setText("&Run WM");
    const auto shot = scene.shot();
    int darkest = 255, lightest = 0;
    // The scan starts two pixels in from the edges, so that the bevel is not taken for caption
    // pixels.
    for (int y = 2; y < 23; ++y)
      for (int x = 2; x < 72; ++x) {  // column 72 is the gap
        const QRgb px = shot.at(x, y);
        darkest = std::min(darkest, std::max({qRed(px), qGreen(px), qBlue(px)}));
        lightest = std::max(lightest, std::min({qRed(px), qGreen(px), qBlue(px)}));
      }
    int r, g, b;
    GetRGB(c.color, r, g, b);
    // Both limits are needed: one finds the expected caption, the other excludes the opposite
    // colour. For 0xC0C0C0 some pixel must be below 40 and none may be lighter than 192 + 24 = 216
    // in its smallest component.
    if (c.black) {
      EXPECT_LT(darkest, 40) << std::hex << c.color;
      EXPECT_LE(lightest, std::min({r, g, b}) + 24) << std::hex << c.color;
    } else {
      EXPECT_GT(lightest, 215) << std::hex << c.color;
      EXPECT_GE(darkest, std::max({r, g, b}) - 48) << std::hex << c.color;
    }
  }
}

TEST(ButtonCaption, DisabledCaptionIsEngraved) {
  ButtonScene scene(75, 25, 0x808080);
  scene.button->setText("WWW");
  scene.button->setEnabled(false);
  const auto shot = scene.shot();
  // The engraved caption is drawn in a light and a dark shade, so both must turn up. The limits of
  // 200 and 60 lie outside the range of the face, which is 80 to 152 for a C of 128.
  bool light = false, dark = false;
  for (int y = 2; y < 23; ++y)
    for (int x = 2; x < 72; ++x) {  // column 72 is the gap
      light = light || shot.grey(x, y) > 200;  // LightenColor(C, 96) = 224
      dark = dark || shot.grey(x, y) < 60;     // DarkenColor(C, 96) = 32
    }
  EXPECT_TRUE(light);
  EXPECT_TRUE(dark);
}

TEST(ButtonOwnerDraw, HandlerPaintsAndSetsTheContentRectangle) {
  ButtonScene scene;
  scene.button->setFaceStyle(bsOwnerDraw);
  // Without a handler the face is the bsNew one: outer bevel top-left in
  // LightenColor(C, 12).
  EXPECT_EQ(scene.shot().grey(0, 0), 140);

  WinRect seen;
  // The handler gets the rectangle by reference: it arrives as the full 75 x 25 face, and what the
  // handler leaves in it bounds the hover fill. Right and bottom are exclusive, so with 30 and 20
  // the pixel (29, 19) is filled and (30, 19) keeps the handler's colour.
  scene.button->setOwnerDraw([&](TColor95Button*, QPainter& p, WinRect& r) {
    seen = r;
    p.fillRect(0, 0, 75, 25, QColor(200, 10, 10));
    r = {10, 4, 30, 20};
  });
  scene.enter();
  const auto shot = scene.shot();
  EXPECT_EQ(seen, (WinRect{0, 0, 75, 25}));
  EXPECT_EQ(shot.at(5, 5), qRgb(200, 10, 10));
  EXPECT_EQ(shot.grey(10, 4), 152);  // hover fills the rectangle the handler left
  EXPECT_EQ(shot.grey(29, 19), 152);
  EXPECT_EQ(shot.at(30, 19), qRgb(200, 10, 10));
}

TEST(ButtonProperties, SettersAndDefaults) {
  QWidget parent;
  // The palette must be set before the button is made, because the button takes its colour from
  // the parent when it is constructed.
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, QColor(1, 2, 3));
  parent.setPalette(pal);
  TColor95Button b(&parent);
  EXPECT_EQ(b.color(), 0x030201u);  // the owner's colour
  EXPECT_EQ(b.size(), QSize(25, 25));
  EXPECT_EQ(b.faceStyle(), bsGradient);
  EXPECT_EQ(b.options(), unsigned(TColor95Button::boShowMouseFocus | TColor95Button::boDitherPattern |
                                  TColor95Button::boAutoBlackWhiteText));
  EXPECT_EQ(b.glyphLayout(), blGlyphLeft);
  EXPECT_EQ(b.margin(), -1);
  EXPECT_EQ(b.spacing(), 4);
  // The value -1 is the lowest margin, so -2 does not get through.
  b.setMargin(-2);
  EXPECT_EQ(b.margin(), -1);
  b.setMargin(3);
  EXPECT_EQ(b.margin(), 3);
  // Seven ends as 4, the highest number; 0 then leaves the 4 in place and is not raised to 1.
  b.setNumGlyphs(7);
  EXPECT_EQ(b.numGlyphs(), 4);
  b.setNumGlyphs(0);
  EXPECT_EQ(b.numGlyphs(), 4);
}

}  // namespace
