/*
 * Tests the main window along with the other fifteen windows that are created with it. The fixture
 * writes the start files into a scratch folder and builds the windows on one model and scripted
 * ports, so a test can change the model, call a window method and read the result in the widgets,
 * the model or the recorded messages. Cell painters are called directly with a canvas that logs
 * what they draw, and diagram repaints are caught by an application-wide event filter. Tests that
 * show windows hide them again before they end, the diagram included, since activating the main
 * window brings it up.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QPaintEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "analysis/cell_transformation_window.h"
#include "app/windows.h"
#include "controls/cell_canvas.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "core/startup.h"
#include "mainwindow/conditions_window.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"

namespace {

// One logged drawing call. A "fill" entry carries rect and color, a "text" entry carries color, x,
// y and text, and the remaining fields keep their defaults.
struct Call {
  std::string what;
  QRect rect;
  uint32_t color = 0;
  int x = 0, y = 0;
  QString text;
};

// Stands in for the screen when a cell painter is called. The calls are kept in drawing order, so
// after one cell calls[0] is its background and calls[1] its text; tests index them that way.
class RecordingCanvas : public CellCanvas {
 public:
  std::vector<Call> calls;
  // Colour changes are not logged as calls. The current ink is held here and copied into the next
  // text entry, which keeps the count at two calls for a painted cell.
  uint32_t ink = 0;
  void fill_rect(const QRect& r, uint32_t c) override { calls.push_back({"fill", r, c, 0, 0, QString()}); }
  void set_font_color(uint32_t c) override { ink = c; }
  // A fixed 6 pixels per character makes centring independent of the installed fonts: "12.34" has
  // 5 characters and so measures 30.
  int text_width(const QString& t) override { return 6 * int(t.size()); }
  void text_out(int x, int y, const QString& t) override { calls.push_back({"text", {}, ink, x, y, t}); }
};

// Gives each test a fresh folder, model, ports and set of windows. Members are destroyed in
// reverse order of declaration, so w goes first, while the model and ports that the windows were
// built with still exist. Keep w last.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The start files must be in the folder before create_windows is given its path. If creation
    // fails, the ASSERT in SetUp stops googletest from running the test body, which would
    // otherwise use windows that are not there.
    for (const char* n : kRequiredStartFiles) dir_.write(n, "x");
    ASSERT_TRUE(create_windows(w, m, io, dir_.str()));
  }
  Tform1& f() { return *w.form1; }

  ScratchDir dir_{"zelkwin_mw"};
  Model m;
  ScriptedWindowPorts io;
  Windows w;
};

TEST_F(MainWindowTest, SixteenWindowsInOrderWithTheirCaptions) {
  const char* captions[] = {"Zelkwin  (15/05/03)",
                            "Diagram",
                            "Existence Conditions",
                            "About MORVIX",
                            "Lambda missing",
                            "Transfert to Excel",
                            "Best Space Group test",
                            "Best solution test",
                            "Truecell. Search for a multiple more symetric cell",
                            "Best solution for Truecell",
                            "Sort of the Crysfire solutions",
                            "Cell transformation",
                            "Lepage Program. Supercells or subcells search",
                            "Lepage instructions",
                            " Density Calculation",
                            "best Solution Sort"};
  auto all = w.all();
  // The count is asserted before the loop, since the loop indexes 0 to 15 without another check;
  // the null check inside it likewise protects the calls that follow.
  ASSERT_EQ(all.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    ASSERT_NE(all[i], nullptr) << i;
    EXPECT_EQ(all[i]->windowTitle().toStdString(), captions[i]);
    EXPECT_FALSE(all[i]->isVisible()) << captions[i];
  }
  EXPECT_EQ(f().frameGeometry().size(), QSize(1020, 455));
  EXPECT_EQ(f().pos(), QPoint(0, 0));
  EXPECT_EQ(f().PageControl1->count(), 4);
  EXPECT_EQ(f().PageControl1->currentIndex(), 0);
  EXPECT_EQ(f().Edit26->text(), " 0.150");
  EXPECT_EQ(f().Edit37->text(), " 0.150");
  EXPECT_EQ(f().StringGrid2->cells(0, 0), "2Theta");
}

// Frame sizes are known once a window is on screen, so this is measured after show(). The diagram
// is first put at (300, 600), away from its place, to prove that showing the main window moves it.
TEST_F(MainWindowTest, FramedAtFirstShowWithTheGivenOuterSizeAndTheDiagramUnderIt) {
  w.form6->move(300, 600);
  w.form6->show();
  f().show();
  const QRect frame = f().frameGeometry();
  EXPECT_EQ(frame.size(), QSize(1020, 455));
  EXPECT_LT(f().height(), 455);  // the frame is outside the window's own area
  // QRect::bottom() is top + height - 1, the last row inside the frame. With the frame at y = 0
  // and 455 high it is 454, so the diagram has to start at 455, touching the frame without
  // covering it.
  EXPECT_EQ(w.form6->frameGeometry().topLeft(), QPoint(frame.left(), frame.bottom() + 1));
  w.form6->hide();
  f().hide();
}

TEST_F(MainWindowTest, EveryPanelFitsInsideTheFramedWindow) {
  f().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
  // A child's geometry() is in its parent's coordinates, the same system as the parent's rect(),
  // so the two compare directly. Grandchildren are skipped because their geometry is relative to
  // another widget.
  auto check_children = [](QWidget* area) {
    for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(area->rect().contains(child->geometry()))
          << child->objectName().toStdString() << " leaves " << area->objectName().toStdString();
  };
  check_children(f().centralWidget());
  for (QWidget* page : {f().TabSheet1, f().TabSheet2, f().TabSheet3, f().TabSheet4}) {
    // The page is brought to the front and pending events are run before measuring, so that its
    // children are checked in the place they have when the user sees the page.
    f().PageControl1->setCurrentWidget(page);
    QCoreApplication::processEvents();
    check_children(page);
  }
  f().PageControl1->setCurrentIndex(0);
  f().hide();
  w.form6->hide();
}

TEST_F(MainWindowTest, HelpTextsKeepEachGivenLineWhole) {
  f().show();
  struct Case {
    QPlainTextEdit* memo;
    int lines;
  } cases[] = {{f().Memo2, 13}, {f().Memo1, 23}};
  for (const Case& c : cases) {
    f().PageControl1->setCurrentWidget(c.memo->parentWidget());
    QCoreApplication::processEvents();
    const std::string name = c.memo->objectName().toStdString();
    EXPECT_EQ(c.memo->lineWrapMode(), QPlainTextEdit::NoWrap) << name;
    EXPECT_EQ(c.memo->blockCount(), c.lines) << name;
    QFontMetrics metrics(c.memo->font());
    // The text can use the viewport width less the document margin on both sides. With wrapping
    // off, a line wider than this would be cut at the edge.
    const int room = c.memo->viewport()->width() - 2 * int(c.memo->document()->documentMargin());
    for (const QString& line : c.memo->toPlainText().split('\n'))
      EXPECT_LE(metrics.horizontalAdvance(line), room) << name << ": " << line.toStdString();
    // A scroll bar with maximum 0 has nowhere to go, which means all the lines show at once. The
    // font size check after it keeps this from being met by shrinking the text below 6.5 points.
    EXPECT_EQ(c.memo->verticalScrollBar()->maximum(), 0) << name << ": lines hidden below";
    EXPECT_GE(c.memo->font().pointSizeF(), 6.5) << name;
  }
  f().PageControl1->setCurrentIndex(0);
  f().hide();
  w.form6->hide();
}

TEST_F(MainWindowTest, StartUpColours) {
  EXPECT_EQ(f().Color95Button9->color(), kLightRed);
  EXPECT_EQ(f().Color95Button16->color(), kLightRed);
  for (TColor95Button* b : {f().Color95Button10, f().Color95Button11, f().Color95Button12, f().Color95Button13,
                            f().Color95Button17, f().Color95Button18})
    EXPECT_EQ(b->color(), kLightCyan) << b->objectName().toStdString();
  EXPECT_EQ(background_of(f().radiogroup1), kSilver);
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  EXPECT_EQ(background_of(f().Memo1), kPink);
}

TEST_F(MainWindowTest, ThetaSwitchHalvesShownAnglesOnly) {
  m.theta2_min = 10;
  m.theta2_max = 80;
  m.lambda = 1.5406;
  m.pics_lambda = 1.5406;
  m.pics_2theta_debut = 10;
  m.pics_2theta_fin = 80;
  m.profil_lambda = 1.54;
  m.profil_2theta_debut = 20;
  m.profil_2theta_fin = 60;
  f().radiogroup1->set_item_index(0);
  f().change_angles();
  EXPECT_EQ(f().Edit30->text(), "    5.00");
  EXPECT_EQ(f().Edit31->text(), "   40.00");
  EXPECT_EQ(f().edit7->text(), " 1.54060");
  EXPECT_EQ(f().Edit38->text(), "    5.00");
  EXPECT_EQ(f().Edit43->text(), "   30.00");
  EXPECT_EQ(f().label_q1_courant->text(), "θ1 =");
  EXPECT_EQ(f().label_q2_pics->text(), "θ2");
  EXPECT_EQ(f().Label6->text(), "Measured reflections (Theta)");
  EXPECT_EQ(f().Label34->text(), "Δθ");
  EXPECT_EQ(w.form6->RadioGroup1->item_index(), 0);
  // The window is never shown in this test, so isVisible() would be false whatever the panel's
  // state. isVisibleTo() asks whether the panel would appear if the window did.
  EXPECT_TRUE(f().Panel20->isVisibleTo(&f()));
  EXPECT_EQ(m.theta2_min, 10);
  EXPECT_EQ(m.theta2_max, 80);

  f().radiogroup1->set_item_index(1);
  f().change_angles();
  EXPECT_EQ(f().Edit30->text(), "   10.00");
  EXPECT_EQ(f().Edit31->text(), "   80.00");
  EXPECT_EQ(f().label_q1_courant->text(), "2θ1 =");
  EXPECT_EQ(f().label_q2_courant->text(), "2θ2 =");
  EXPECT_EQ(f().Label34->text(), "2Δθ");
  EXPECT_EQ(w.form6->RadioGroup1->item_index(), 1);
}

// What a window and its children repaint, in the window's coordinates, apart
// from one child.
class PaintRecorder : public QObject {
 public:
  // A filter on the application object sees the events of all widgets, children included, without
  // installing one on each of them. It works from construction to destruction, so the object's
  // scope sets the period that is recorded.
  PaintRecorder(QWidget* window, QWidget* left_out) : window_(window), left_out_(left_out) {
    qApp->installEventFilter(this);
  }
  ~PaintRecorder() override { qApp->removeEventFilter(this); }
  bool painted() const { return !painted_.isEmpty(); }

  // Collects the painted area of window_ and its descendants, leaving out left_out_ and whatever
  // lies inside it. Returning false lets the event go on, so the widgets still paint as usual.
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::Paint && w && (w == window_ || window_->isAncestorOf(w)) && w != left_out_ &&
        !left_out_->isAncestorOf(w)) {
      QRegion r = static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(window_, QPoint(0, 0)));
      // The window also repaints its own background beneath the left-out child, so that area is
      // cut out too. geometry() is relative to the child's parent, which agrees with window_
      // coordinates when the child sits directly in the window.
      painted_ += r.subtracted(QRegion(left_out_->geometry()));
    }
    return false;
  }

 private:
  QWidget* window_;
  QWidget* left_out_;
  QRegion painted_;
};

// The indices run 0, 1, 0, 1, so from the second click on, each one reverses the display the
// previous one set. The clicked radio group is left out of the recording, or its own repaint would
// pass for a redrawn diagram.
TEST_F(MainWindowTest, EitherSwitchSetsBothAndRedrawsTheDiagram) {
  Tform6& d = *w.form6;
  f().show();
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  struct Case {
    const char* name;
    TRadioGroup* clicked;
    int index;
  } cases[] = {{"main window to θ", f().radiogroup1, 0},
               {"diagram to 2θ", d.RadioGroup1, 1},
               {"diagram to θ", d.RadioGroup1, 0},
               {"main window to 2θ", f().radiogroup1, 1}};
  for (const Case& c : cases) {
    // Paint events still waiting from the previous step are delivered before the recorder exists,
    // so they cannot count for this click.
    QCoreApplication::processEvents();
    PaintRecorder paints(&d, d.RadioGroup1);
    QTest::mouseClick(c.clicked->item(c.index), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f().radiogroup1->item_index(), c.index) << c.name;
    EXPECT_EQ(d.RadioGroup1->item_index(), c.index) << c.name;
    EXPECT_EQ(f().Label6->text().toStdString(),
              c.index == 0 ? "Measured reflections (Theta)" : "Measured reflections (2Theta)")
        << c.name;
    EXPECT_TRUE(paints.painted()) << c.name << ": the diagram is not redrawn";
  }
  d.hide();
  f().hide();
}

TEST_F(MainWindowTest, OneWriterForEveryToleranceBox) {
  m.tolerance_angulaire = 0.25;
  f().affiche_tolerance();
  EXPECT_EQ(f().Edit26->text(), " 0.250");
  EXPECT_EQ(f().Edit37->text(), " 0.250");
}

// With mode_decalage at 2 the label belongs to the displacement setting. change_angles() must then
// leave it alone, while with the default mode the θ switch test expects it to become "Δθ".
TEST_F(MainWindowTest, SampleDisplacementKeepsItsLabel) {
  m.mode_decalage = 2;
  f().Label34->setText("e/R(°)");
  f().radiogroup1->set_item_index(0);
  f().change_angles();
  EXPECT_EQ(f().Label34->text(), "e/R(°)");
}

TEST_F(MainWindowTest, CalculatedTableHighlightsItsChosenRow) {
  f().StringGrid5->set_row_count(3);
  f().StringGrid5->set_cells(0, 1, "12.34");
  f().StringGrid5->set_cells(0, 2, "20.5");
  m.ligne_calc_choisie = 2;
  RecordingCanvas c;
  // The chosen row is painted first, giving calls 0 and 1, then a plain row, giving calls 2 and 3.
  // Highlighted text starts 2 pixels inside the corner, so (10, 40) gives (12, 42). The plain text
  // is centred at 10 + (50 - 2 - 30) / 2 = 19.
  f().Peint_cellule5(0, 2, QRect(10, 40, 50, 18), c);
  f().Peint_cellule5(0, 1, QRect(10, 22, 50, 18), c);
  ASSERT_EQ(c.calls.size(), 4u);
  EXPECT_EQ(c.calls[0].color, kRed);
  EXPECT_EQ(c.calls[1].color, kWhite);
  EXPECT_EQ(c.calls[1].x, 12);
  EXPECT_EQ(c.calls[1].y, 42);
  EXPECT_EQ(c.calls[1].text, "20.5");
  EXPECT_EQ(c.calls[2].color, kSilver);
  EXPECT_EQ(c.calls[3].color, kBlack);
  EXPECT_EQ(c.calls[3].x, 10 + (50 - 2 - 30) / 2);  // centred, at the top edge
  EXPECT_EQ(c.calls[3].y, 22);
}

// Runs the other painters through one table of expected colours and positions. Cells are left
// empty on purpose: a painter still has to make its text call, and the text position then depends
// on the rectangle alone.
TEST_F(MainWindowTest, EachPainterFillsAndInksItsRows) {
  using Painter = void (Tform1::*)(int, int, const QRect&, CellCanvas&);
  struct Case {
    const char* name;
    Painter paint;
    int row;
    uint32_t fill, ink;
    bool highlighted;
  };
  // The two choices differ so that a painter following the wrong one is caught. Grid 6 must stay
  // plain on row 2, the chosen peak, and grids 2 and 3 must stay plain on row 3, which is the
  // chosen row of grids 6 and 8.
  m.ligne_pic_choisie = 2;
  m.ligne_affinement_choisie = 3;
  const Case cases[] = {
      {"grid4 chosen", &Tform1::peint_cellule4, 2, kCyan, kBlack, true},
      {"grid4 other", &Tform1::peint_cellule4, 1, kSilver, kBlack, false},
      {"grid6 chosen", &Tform1::peint_cellule6, 3, kLilac, kBlack, true},
      {"grid6 other", &Tform1::peint_cellule6, 2, kWhite, kBlack, false},
      {"grid8 chosen", &Tform1::peint_cellule8, 3, kLilac, kBlack, true},
      {"grid8 other", &Tform1::peint_cellule8, 1, kWhite, kBlack, false},
      {"grid2", &Tform1::peint_cellule2, 3, kWhite, kBlack, false},
      {"grid3", &Tform1::peint_cellule3, 3, kWhite, kBlack, false},
  };
  const QRect rect(20, 36, 60, 18);
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    (f().*c.paint)(0, c.row, rect, canvas);
    ASSERT_EQ(canvas.calls.size(), 2u) << c.name;
    EXPECT_EQ(canvas.calls[0].rect, rect) << c.name;
    EXPECT_EQ(canvas.calls[0].color, c.fill) << c.name;
    EXPECT_EQ(canvas.calls[1].color, c.ink) << c.name;
    // Empty text: centred at (60 - 2) / 2 on the top edge, or from the corner + 2.
    EXPECT_EQ(canvas.calls[1].x, c.highlighted ? 22 : 20 + 29) << c.name;
    EXPECT_EQ(canvas.calls[1].y, c.highlighted ? 38 : 36) << c.name;
  }
}

// Table rows and raies_diagramme both count from 1, row 0 being the header. Row 2 is cyan when its
// line is flagged and the display is on; row 3 lies past nb_raies_diagramme and has to be plain.
TEST_F(MainWindowTest, ForbiddenRowsAreCyanOnlyWhileShown) {
  m.nb_raies_diagramme = 2;
  m.raies_diagramme[1].interdite = 0;
  m.raies_diagramme[2].interdite = 1;
  auto fill_of = [&](int row) {
    RecordingCanvas c;
    f().peint_cellule1(0, row, QRect(0, 0, 40, 18), c);
    return c.calls.at(0).color;
  };
  w.form6->set_forbidden_lines_shown(true);
  EXPECT_EQ(fill_of(1), kSilver);
  EXPECT_EQ(fill_of(2), kCyan);
  EXPECT_EQ(fill_of(3), kSilver);  // beyond the list
  w.form6->set_forbidden_lines_shown(false);
  EXPECT_EQ(fill_of(2), kSilver);
}

TEST_F(MainWindowTest, EditMenuRefusesWithoutData) {
  f().edit_fichier_dif();
  f().edit_raies_calculees();
  f().edit_raw();
  // The whole list is compared, so a missing, repeated or extra message fails as well as a wrong
  // one.
  EXPECT_EQ(io.errors(), (std::vector<std::string>{"No measured peaks!", "No calculated peaks!", "No diagram!"}));
}

TEST_F(MainWindowTest, EraseCellKeepsTheCellBoxes) {
  f().edit1->setText("5.4300");
  m.maille[1] = 5.43;
  m.nb_raies_calc = 5;
  m.nb_indexees = 2;
  f().StringGrid1->set_cells(0, 1, "111");
  f().erase_indx();
  EXPECT_EQ(f().edit1->text(), "5.4300");
  EXPECT_EQ(m.maille[1], 5.43);
  EXPECT_EQ(m.nb_raies_calc, 0);
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(f().StringGrid1->cells(0, 1), "");
}

TEST_F(MainWindowTest, ErasingKeepsThePairHeaderEmptiesTheDeviationsAndHidesForbiddenLines) {
  struct Case {
    const char* name;
    void (Tform1::*command)();
    bool forbidden_lines_stay;
  } cases[] = {
      {"peaks", &Tform1::erase_peak, true}, {"cell", &Tform1::erase_indx, false}, {"all", &Tform1::raze_tout, false}};
  for (const Case& c : cases) {
    // The state is filled again on every pass because the previous command emptied it and may have
    // switched the forbidden lines off. The odd header text "h k l" would show up any rewriting of
    // row 0.
    w.form6->set_forbidden_lines_shown(true);
    f().StringGrid3->set_cells(0, 0, "h k l");
    f().StringGrid3->set_cells(0, 1, "1 1 1");
    f().edit40->setText("0.012");
    f().edit41->setText("0.010");
    (f().*c.command)();
    EXPECT_EQ(f().StringGrid3->cells(0, 0), "h k l") << c.name;
    EXPECT_EQ(f().StringGrid3->cells(0, 1), "") << c.name;
    EXPECT_EQ(f().edit40->text(), "") << c.name;
    EXPECT_EQ(f().edit41->text(), "") << c.name;
    EXPECT_EQ(w.form6->forbidden_lines_shown(), c.forbidden_lines_stay) << c.name;
  }
}

// init() is what activation runs. It moves the window from (120, 80) back to the corner, resets
// the chosen refinement row from 4 to -1, meaning none, and opens the diagram below the frame.
TEST_F(MainWindowTest, ActivationPutsTheWindowBackAndShowsTheDiagram) {
  f().move(120, 80);
  m.ligne_affinement_choisie = 4;
  f().init();
  EXPECT_EQ(f().pos(), QPoint(0, 0));
  EXPECT_EQ(m.ligne_affinement_choisie, -1);
  EXPECT_TRUE(w.form6->isVisible());
  EXPECT_GT(w.form6->y(), f().frameGeometry().bottom());
  w.form6->hide();
}

TEST_F(MainWindowTest, ActivationOffersReplaceInTheCellTransformationWindowAgain) {
  QWidget* replace = w.fsupercell->findChild<QWidget*>("BitBtn2");
  if (!replace) {  // a stand-in while the window has no button of its own
    replace = new QPushButton("Replace", w.fsupercell.get());
    replace->setObjectName("BitBtn2");
  }
  replace->hide();  // as TrueCell and Lepage leave it
  f().init();
  // isHidden() reports the button's own flag. isVisible() would not do here, as it is also false
  // while the window around the button is closed.
  EXPECT_FALSE(replace->isHidden());
  w.form6->hide();
}

TEST_F(MainWindowTest, PrintScreenSendsTheWindowImage) {
  f().print_screen();
  ASSERT_EQ(io.printed.size(), 1u);
  EXPECT_FALSE(io.printed[0].isNull());
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheLoop) {
  f().show();
  f().init();
  // The diagram has to be open when the main window closes. Otherwise the loop could end merely
  // because the last visible window had gone, and the test would prove nothing about the main
  // window.
  ASSERT_TRUE(w.form6->isVisible());
  bool timed_out = false;
  QTimer::singleShot(0, &f(), [this] { f().close(); });
  QTimer::singleShot(5000, [&] {
    timed_out = true;
    QCoreApplication::exit(2);
  });
  // A normal quit returns 0, while the time limit leaves with 2, so a loop that closing does not
  // end fails here instead of hanging the run.
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(timed_out);
  w.form6->hide();
}

TEST_F(MainWindowTest, ActivationFromOurWindowsOnlyNotFromABox) {
  f().show();
  w.fconditions->show();
  QWidget box;  // stands for a message box: not one of the sixteen
  box.show();
  // Focus changes are reported by hand, which keeps the test independent of the window manager.
  // windowHandle() is null until the native window exists, so the windows are shown first.
  w.note_focus_window(w.fconditions->windowHandle());
  // The move makes activation visible, since init() returns the window to (0, 0). In the first
  // round the last of our windows before the box was fconditions, so returning activates. In the
  // second it was the main window itself, so it stays at (60, 40).
  f().move(60, 40);
  w.note_focus_window(box.windowHandle());
  w.note_focus_window(f().windowHandle());
  EXPECT_EQ(f().pos(), QPoint(0, 0));  // from another window of ours
  f().move(60, 40);
  w.note_focus_window(box.windowHandle());
  w.note_focus_window(f().windowHandle());
  EXPECT_EQ(f().pos(), QPoint(60, 40));  // back from the box only
  w.fconditions->hide();
  w.form6->hide();
}

TEST_F(MainWindowTest, EveryButtonCaptionFitsReadably) {
  int buttons = 0;
  for (QAbstractButton* b : f().findChildren<QAbstractButton*>()) {
    if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b) || b->text().isEmpty()) continue;
    ++buttons;
    QFontMetrics fm(b->font());
    // The 6 pixels leave room for the button's edges beside the text. Radio buttons, check boxes
    // and buttons without text are skipped above.
    EXPECT_LE(fm.horizontalAdvance(b->text()) + 6, b->width()) << b->text().toStdString();
    EXPECT_GE(b->font().pointSizeF(), 7.0) << b->text().toStdString();
  }
  // Guards against an empty pass: if the search or the filter stopped finding buttons, the loop
  // would check nothing and still succeed.
  EXPECT_GT(buttons, 25);
}

}  // namespace
