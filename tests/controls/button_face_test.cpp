// The gradient face drawn by the widget, checked pixel by pixel for a grey
// button (C = 128): released stops 152, 128, 104, 80 over 3 segments, pressed
// stops 128, 104, 64 over 2, bands of 2 rows, bevel 152 / 32.
#include <gtest/gtest.h>

#include <vector>

#include "button_scene.h"

namespace {

constexpr int kW = 75;
constexpr int kLight = 152, kDark = 32;

std::vector<int> doubled(std::initializer_list<int> bands, int last, int last_rows) {
  std::vector<int> rows;
  for (int b : bands) rows.insert(rows.end(), 2, b);
  rows.insert(rows.end(), last_rows, last);
  return rows;
}

struct FaceCase {
  const char* name;
  int height;
  bool pressed;
  std::vector<int> rows;  // gradient rows 1, 2, ... at columns 1 and W - 4
};

const std::vector<FaceCase>& face_cases() {
  static const std::vector<FaceCase> cases{
      {"released odd", 25, false, doubled({152, 145, 138, 131, 125, 118, 111, 104, 97}, 90, 4)},
      {"released even", 24, false, doubled({152, 144, 136, 128, 120, 112, 104, 96}, 88, 6)},
      {"pressed odd", 25, true, doubled({128, 123, 118, 114, 109, 101, 93, 85, 77}, 69, 4)},
      {"pressed even", 24, true, doubled({128, 123, 118, 114, 109, 101, 93, 85, 77}, 69, 4)},
  };
  return cases;
}

TEST(GradientFace, ReleasedAndPressedAtOddAndEvenHeight) {
  for (const FaceCase& c : face_cases()) {
    SCOPED_TRACE(c.name);
    ButtonScene scene(kW, c.height);
    if (c.pressed) scene.press({10, 10});
    ASSERT_EQ(scene.button->drawState(), c.pressed ? stPressed : stUp);
    const auto shot = scene.shot();
    const int h = c.height, b = h - 2;
    const int top = c.pressed ? kDark : kLight, bottom = c.pressed ? kLight : kDark;

    ASSERT_EQ(c.rows.size(), 22u);
    for (int y = 1; y <= 22; ++y) {
      EXPECT_EQ(shot.grey(1, y), c.rows[y - 1]) << "row " << y;
      EXPECT_EQ(shot.grey(kW - 4, y), c.rows[y - 1]) << "row " << y;
    }
    // Bevel: top row to x = W - 3, right column from the top, bottom row
    // from x = 0 (the last band of an even face covers it from x = 1 to W - 4).
    EXPECT_EQ(shot.grey(0, 0), top);
    EXPECT_EQ(shot.grey(10, 0), top);
    EXPECT_EQ(shot.grey(kW - 3, 0), top);
    EXPECT_EQ(shot.grey(0, 10), top);
    EXPECT_EQ(shot.grey(0, b - 1), top);
    EXPECT_EQ(shot.grey(kW - 2, 0), bottom);
    EXPECT_EQ(shot.grey(kW - 2, 10), bottom);
    EXPECT_EQ(shot.grey(0, b), bottom);
    EXPECT_EQ(shot.grey(kW - 3, b), bottom);
    EXPECT_EQ(shot.grey(kW - 2, b), bottom);
    if (h % 2 == 1) {
      EXPECT_EQ(shot.grey(10, b), bottom);
    }
    // Left unpainted: the gap column, the right column and the bottom row.
    for (int y = 1; y < b; ++y) EXPECT_EQ(shot.at(kW - 3, y), kParentBackground) << y;
    for (int y = 0; y < h; ++y) EXPECT_EQ(shot.at(kW - 1, y), kParentBackground) << y;
    for (int x = 0; x < kW; ++x) EXPECT_EQ(shot.at(x, h - 1), kParentBackground) << x;
  }
}

TEST(GradientFace, HoverFillsTheContentRectangleFlat) {
  for (int h : {25, 24}) {
    SCOPED_TRACE(h);
    const auto& rows = face_cases()[h == 25 ? 0 : 1].rows;
    ButtonScene scene(kW, h);
    scene.enter();
    ASSERT_TRUE(scene.button->hovered());
    const auto shot = scene.shot();
    for (int y = 2; y <= h - 3; ++y) {
      EXPECT_EQ(shot.grey(1, y), rows[y - 1]) << y;  // ring of gradient left of it
      EXPECT_EQ(shot.grey(2, y), 152) << y;
      EXPECT_EQ(shot.grey(kW - 3, y), 152) << y;  // over the gap column too
    }
    EXPECT_EQ(shot.at(kW - 3, 1), kParentBackground);
    EXPECT_EQ(shot.grey(10, h - 2), h % 2 ? kDark : rows[h - 3]);

    scene.leave();
    EXPECT_FALSE(scene.button->hovered());
    EXPECT_EQ(scene.shot().grey(2, 10), rows[9]);
  }
}

TEST(GradientFace, NoHoverWithoutTheOptionOrWhilePressed) {
  {
    ButtonScene scene;
    scene.button->setOptions(TColor95Button::boAutoBlackWhiteText);
    scene.enter();
    EXPECT_FALSE(scene.button->hovered());
  }
  {
    ButtonScene scene;
    scene.enter();
    scene.press({10, 10});
    EXPECT_EQ(scene.shot().grey(2, 10), 109);  // pressed gradient, row 10
  }
}

// Dragged off while held, the button loses its hover and shows the released
// gradient; back over it, the hover returns.
TEST(GradientFace, HoverFollowsThePointerWhileHeld) {
  const auto& released = face_cases()[0].rows;
  for (bool focus : {true, false}) {
    SCOPED_TRACE(focus);
    ButtonScene scene(kW, 25);
    if (!focus) scene.button->setOptions(TColor95Button::boAutoBlackWhiteText);
    scene.enter();
    scene.press({10, 10});
    EXPECT_EQ(scene.shot().grey(2, 10), 109);  // pressed gradient, row 10
    scene.move({90, 10});
    EXPECT_EQ(scene.button->drawState(), stUp);
    EXPECT_FALSE(scene.button->hovered());
    EXPECT_EQ(scene.shot().grey(2, 10), released[9]);
    scene.move({20, 12});
    EXPECT_EQ(scene.button->drawState(), stPressed);
    EXPECT_EQ(scene.button->hovered(), focus);
    scene.release({20, 12});
    EXPECT_EQ(scene.shot().grey(2, 10), focus ? kLight : released[9]);
  }
}

TEST(GradientFace, DisabledShowsTheReleasedFaceWithoutHover) {
  for (int h : {25, 24}) {
    SCOPED_TRACE(h);
    const auto& rows = face_cases()[h == 25 ? 0 : 1].rows;
    ButtonScene scene(kW, h);
    scene.enter();
    scene.button->setEnabled(false);
    const auto shot = scene.shot();
    EXPECT_EQ(scene.button->drawState(), stDisabled);
    for (int y = 1; y <= 22; ++y) EXPECT_EQ(shot.grey(2, y), rows[y - 1]) << y;
    EXPECT_EQ(shot.grey(0, 0), kLight);
    EXPECT_EQ(shot.grey(kW - 2, 0), kDark);

    scene.button->setEnabled(true);
    EXPECT_EQ(scene.button->drawState(), stUp);
  }
}

TEST(GradientFace, DownInAGroupIsDitheredInsideThePressedFace) {
  ButtonScene scene(kW, 25);
  scene.button->setGroupIndex(1);
  scene.button->setGroupDown(true);
  ASSERT_EQ(scene.button->drawState(), stDown);
  auto shot = scene.shot();
  // Content (3, 3, 72, 22) less its right column and bottom row.
  for (int y = 3; y <= 20; ++y)
    for (int x = 3; x <= 70; ++x)
      ASSERT_EQ(shot.grey(x, y), x % 2 == y % 2 ? 255 : 128) << x << "," << y;
  EXPECT_EQ(shot.grey(71, 20), 69);
  EXPECT_EQ(shot.grey(70, 21), 69);
  EXPECT_EQ(shot.grey(2, 4), 123);
  EXPECT_EQ(shot.grey(0, 0), kDark);

  scene.button->setOptions(TColor95Button::boShowMouseFocus);
  shot = scene.shot();
  EXPECT_EQ(shot.grey(3, 3), 123);
  EXPECT_EQ(shot.grey(4, 3), 123);
}

// Faces smaller than the bevels, and faces whose gradient is shorter than its
// segments: a step of 1, so one band of the first stop (5 x 4, 40 x 5), then
// one that has moved two steps (40 x 6). Map: T top colour of the bevel, B its
// bottom colour, G the first band (152 released, 128 pressed), H the second
// (152 - 2 x 24 released; pressed, whose step is 1 anyway, 128 - 2 x 40),
// . not painted.
TEST(GradientFace, TinyFaces) {
  const std::string row40 = "T" + std::string(36, 'G') + ".B.";
  const std::string second40 = std::string(36, 'H');
  const struct {
    int w, h;
    std::vector<std::string> map;
  } cases[] = {
      {1, 1, {"."}},
      {2, 2, {"B.", ".."}},
      {3, 3, {"TB.", "BB.", "..."}},
      {5, 4, {"TTTB.", "TG.B.", "BGBB.", "....."}},
      {40, 5, {std::string(38, 'T') + "B.", row40, row40, std::string(39, 'B') + ".", std::string(40, '.')}},
      {40, 6, {std::string(38, 'T') + "B.", row40, row40, "T" + second40 + ".B.", "B" + second40 + "BB.",
               std::string(40, '.')}},
  };
  for (const auto& c : cases) {
    for (bool pressed : {false, true}) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (pressed ? " pressed" : " released"));
      ButtonScene scene(c.w, c.h);
      if (pressed) scene.press({0, 0});
      const auto shot = scene.shot();
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          const char k = c.map[std::size_t(y)][std::size_t(x)];
          if (k == '.') {
            EXPECT_EQ(shot.at(x, y), kParentBackground) << x << "," << y;
          } else {
            const int g = k == 'G'   ? (pressed ? 128 : kLight)
                          : k == 'H' ? (pressed ? 48 : 104)
                                     : ((k == 'T') != pressed ? kLight : kDark);
            EXPECT_EQ(shot.grey(x, y), g) << x << "," << y << " " << k;
          }
        }
      // A caption laid out in no room draws without fault, away from the edges.
      scene.button->setText("&Go");
      const auto captioned = scene.shot();
      if (c.w >= 40)
        for (int y = 0; y < c.h; ++y)
          for (int x : {0, 1, c.w - 3, c.w - 2, c.w - 1}) EXPECT_EQ(captioned.at(x, y), shot.at(x, y)) << x << "," << y;
      if (pressed) scene.release({0, 0});
    }
  }
}

}  // namespace
