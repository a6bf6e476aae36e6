// The Diagram window's controls: readout, zoom, click, scale, shift, reset,
// the θ/2θ switch, the forbidden lines, printing and the profile buttons.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "controls/colors.h"
#include "controls/image_control.h"
#include "controls/radio_group.h"
#include "controls/up_down.h"
#include "core/errors.h"
#include "tests/diagram_window/window_fixture.h"

namespace {

constexpr uint32_t kGreen = 0x008000, kGrey = 0x808080;

class DiagramCommands : public WindowTest {
 protected:
  // The order matters: the range must be set before the drawing, the window must be exposed before
  // it can take mouse events, and dessine_diagramme fills the vue that column() reads.
  void SetUp() override {
    WindowTest::SetUp();
    set_range(20, 60);
    f6().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f6()));
    f6().dessine_diagramme();
  }
  TImage* image() { return f6().Image1; }
  // Uses the scales of the last drawing, so the same angle gives another column after a zoom or a
  // shift. Tests that look at an old place keep the column they computed earlier.
  int column(double x) { return vers_pixel(f6().vue, x, 0).x; }
  // Counts over the full height of the picture, including the 50 rows under the axis.
  int rows_of(uint32_t colour, int x) {
    int n = 0;
    for (int y = 0; y < image()->picture.height(); ++y) n += from_qrgb(image()->picture.pixel(x, y)) == colour;
    return n;
  }
  static std::string fixed(const char* format, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
  }
};

}  // namespace

TEST_F(DiagramCommands, ControlsUnderTheirNamesAndPlaces) {
  EXPECT_EQ(f6().size(), QSize(1020, 280));
  EXPECT_EQ(f6().pos(), QPoint(0, 456));
  // The image starts at row 15 and the panel at image_height + 30, which leaves 15 free rows above
  // the image and 15 below it.
  const int image_height = f6().height() - f6().Panel1->height() - 30;
  EXPECT_EQ(image()->geometry(), QRect(0, 15, 1020, image_height));
  EXPECT_EQ(f6().Panel1->geometry(), QRect(0, image_height + 30, 1020, f6().Panel1->height()));
  EXPECT_EQ(background_of(f6().Panel1), 0xF4FFE1u);
  struct Place {
    const char* name;
    QRect rect;
    const char* hint;
  };
  // Places are relative to Panel1. The radio group begins 15 rows above the panel's top, and Qt
  // clips that part away.
  const Place places[] = {
      {"RadioGroup1", {1, -15, 100, 45}, ""},
      {"Edit4", {100, 3, 141, 24}, ""},
      {"BitBtn3", {242, 0, 30, 30}, "Load an observed diagram (RAW file)"},
      {"BitBtn5", {272, 0, 30, 30}, "Delete the RAW diagram"},
      {"UpDown1", {302, 0, 30, 30}, "Move the diagram"},
      {"UpDown2", {332, 0, 30, 30}, "Modify the diagram scale"},
      {"BitBtn4", {362, 0, 30, 30}, "Reset the diagram"},
      {"SpeedButton1", {394, 0, 30, 30}, "Print screen"},
      {"SpeedButton2", {424, 0, 30, 30}, "See forbidden lines"},
      {"BitBtn2", {455, 0, 30, 30}, "Reset the selected reflections"},
      {"Label4", {584, 8, 400, 16}, ""},
  };
  for (const Place& p : places) {
    // Controls are looked up by object name, so renaming one breaks this test even if the window
    // looks the same.
    QWidget* c = f6().Panel1->findChild<QWidget*>(p.name);
    ASSERT_NE(c, nullptr) << p.name;
    EXPECT_EQ(c->geometry(), p.rect) << p.name;
    EXPECT_EQ(c->toolTip().toStdString(), p.hint) << p.name;
  }
  for (const char* n : {"Image1", "Label1", "Label2", "Label3", "Panel1", "PopupMenu2"})
    EXPECT_NE(f6().findChild<QObject*>(n), nullptr) << n;
  EXPECT_EQ(f6().Label4->text(), "Click and drag a rectangle to \"Zoom\" and  on the \"Z- \" button to \"Unzoom\"");
  EXPECT_TRUE(f6().SpeedButton2->isChecked());  // down: forbidden lines hidden
  EXPECT_EQ(f6().UpDown1->position(), 180);
  EXPECT_EQ(f6().UpDown2->position(), 10);
  EXPECT_EQ(f6().RadioGroup1->item_index(), 1);
  EXPECT_TRUE(f6().Edit4->isReadOnly());
  // The order counts as well as the text: other code here picks a format by its index, with 1 for
  // the *.dat entry.
  const char* captions[] = {"&BrukerFormat (*.raw)", "&Rietveld Format (*.dat)", "&CPI Format (*.cpi)",
                            "&Philips Format (*.rd)"};
  ASSERT_EQ(f6().PopupMenu2->actions().size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f6().PopupMenu2->actions()[i]->text(), captions[i]);
}

TEST_F(DiagramCommands, ReadoutUnderTheMouseInBothDisplays) {
  // At 20 to 60 this is column 21 * 1018 / 42 + 3 = 512, which reads back as exactly 40°, so d is
  // 1.54056 / (2 sin 20°) = 2.252.
  const int x = column(40), y = 60;
  QTest::mouseMove(image(), QPoint(x, y));
  const double a = (x - 3) / f6().vue.dg_xscale + f6().vue.dg_xmin;
  const double d = 1.54056 / (2 * std::sin(a / 114.592));
  EXPECT_EQ(f6().Edit4->text().toStdString(), "2T=" + fixed("%8.2f", a) + "  d=" + fixed("%7.3f", d));

  QTest::mouseClick(f6().RadioGroup1->item(0), Qt::LeftButton);
  ASSERT_TRUE(f6().vue.theta);
  // Goes one column aside first, so that coming back to x is a real change of position and the
  // readout is written again in θ.
  QTest::mouseMove(image(), QPoint(x + 1, y));
  QTest::mouseMove(image(), QPoint(x, y));
  const std::string theta = f6().Edit4->text().toStdString();
  EXPECT_EQ(theta.substr(0, 2), "T=");
  EXPECT_EQ(theta.substr(theta.find("d=")), "d=" + fixed("%7.3f", d));

  // The image begins at row 15, so row 5 belongs to the window alone and the readout must be
  // emptied.
  QTest::mouseMove(&f6(), QPoint(600, 5));  // over the window, off the image
  EXPECT_TRUE(f6().Edit4->text().isEmpty());
}

TEST_F(DiagramCommands, NoReadoutNorZoomWithoutAScale) {
  m.theta2_max = 0;
  f6().dessine_diagramme();
  QTest::mouseMove(image(), QPoint(300, 60));
  EXPECT_TRUE(f6().Edit4->text().isEmpty());
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(100, 50));
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(400, 80));
  // Without a scale a pixel has no angle, so even a drag of 300 columns must leave the range
  // unset.
  EXPECT_EQ(m.theta2_max, 0);

  m.theta2_min = m.theta2_max = 30;  // a zero-width range
  try {
    f6().dessine_diagramme();
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), kFloatDivisionByZero);
  }
  // The failed drawing leaves the scale at 0 instead of the earlier one, which is why the next
  // mouse move shows no readout.
  EXPECT_EQ(f6().vue.dg_xscale, 0);
  QTest::mouseMove(image(), QPoint(300, 60));
  EXPECT_TRUE(f6().Edit4->text().isEmpty());
}

TEST_F(DiagramCommands, DragDrawsTheBandThenZoomsWhereverItStarted) {
  const int x0 = column(30), x1 = column(40), y0 = 40, y1 = image()->height() / 2;
  // A copy by value, taken before the press, so the band drawn later cannot alter it.
  const QImage before = image()->picture;
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(x0, y0));
  ASSERT_EQ(io.copied_images.size(), 1u);  // the picture goes to the clipboard at the press
  EXPECT_EQ(io.copied_images[0], before);
  QTest::mouseMove(image(), QPoint(x1, y1));
  EXPECT_GT(rows_of(kGrey, x0), 5);  // the band's left edge
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(x1, y1));
  // The angles are worked back from whole columns, so they differ slightly from those asked for:
  // 30° falls on column 270, which reads 267 * 42 / 1018 + 19 = 30.016, while column 512 gives
  // exactly 40.
  const double a = (x0 - 3) / ((1020 - 2) / (1.05 * 40)) + 19, b = (x1 - 3) / ((1020 - 2) / (1.05 * 40)) + 19;
  EXPECT_NEAR(m.theta2_min, a, 1e-9);
  EXPECT_NEAR(m.theta2_max, b, 1e-9);
  EXPECT_EQ(f1().Edit30->text().toStdString(), fixed("%8.2f", a));
  EXPECT_EQ(f1().Edit31->text().toStdString(), fixed("%8.2f", b));
  const int plot = image()->height() - 50;
  // The band's upper edge, y0, becomes the top of the plot whichever corner was pressed, so the
  // zoom is the plot height over the rows between y0 and the axis.
  const double zoom = double(plot) / (plot - y0);
  EXPECT_DOUBLE_EQ(f6().vue.dg_zoom_vertical, zoom);
  EXPECT_EQ(f6().UpDown2->position(), static_cast<int>(std::nearbyint(zoom * 10)));
  EXPECT_EQ(rows_of(kGrey, x0), 0);  // the band has gone with the redraw
  // The redraw adds its 2.5 % margin to the new range: 30.016 - 0.025 * 9.984 = 29.766.
  EXPECT_NEAR(f6().vue.dg_xmin, a - 0.025 * (b - a), 1e-9);

  const double min = m.theta2_min, max = m.theta2_max;  // right to left: the same range
  // The first scales must be back before the second drag, as x0 and x1 were computed with them;
  // the zoom returns to 1 because a drag builds on the current one.
  m.theta2_min = m.theta2_min_initial, m.theta2_max = m.theta2_max_initial;
  f6().vue.dg_zoom_vertical = 1;
  f6().dessine_diagramme();
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(x1, y1));
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(x0, y0));
  EXPECT_DOUBLE_EQ(m.theta2_min, min);
  EXPECT_DOUBLE_EQ(m.theta2_max, max);
}

TEST_F(DiagramCommands, FourPixelsAreAClickFiveAZoom) {
  const int x = column(35);
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(x, 50));
  QTest::mouseMove(image(), QPoint(x + 4, 60));
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(x + 4, 60));
  EXPECT_EQ(m.theta2_min, 20);
  EXPECT_EQ(m.theta2_max, 60);
  EXPECT_FALSE(f6().vue.dg_glisse);
  EXPECT_EQ(rows_of(kGrey, x), 0);  // the band drawn while the button was held is gone

  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(x, 50));
  QTest::mouseMove(image(), QPoint(x + 5, 60));
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(x + 5, 60));
  // Column 391 reads 35.008°, so five columns are enough to replace the lower limit of 20.
  EXPECT_NE(m.theta2_min, 20);
}

TEST_F(DiagramCommands, ReleaseAboveTheImageEndsTheDragAndRestoresThePicture) {
  const int x0 = column(30), x1 = column(45);
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(x0, 50));
  QTest::mouseMove(image(), QPoint(x1, 80));
  // Makes sure the band was really drawn; otherwise finding no grey at the end would prove
  // nothing.
  ASSERT_GT(rows_of(kGrey, x0), 5);
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(x1, -3));
  EXPECT_FALSE(f6().vue.dg_glisse);
  EXPECT_EQ(m.theta2_min, 20);
  EXPECT_EQ(rows_of(kGrey, x0), 0);
}

TEST_F(DiagramCommands, ScaleShiftAndResetOnTheSharedRange) {
  // Fills the main window's fields with 20.00 and 60.00, so that the check after the shift can
  // tell they were left alone.
  f1().affiche_valeurs_courantes();
  QTest::mouseClick(f6().UpDown2->up_button(), Qt::LeftButton);
  EXPECT_EQ(f6().UpDown2->position(), 15);
  EXPECT_DOUBLE_EQ(f6().vue.dg_zoom_vertical, 1.5);
  EXPECT_DOUBLE_EQ(f6().vue.dg_yscale, 1.5 * (image()->height() - 50) * 0.01);

  QTest::mouseClick(f6().UpDown1->up_button(), Qt::LeftButton);  // the step is -1
  EXPECT_EQ(f6().UpDown1->position(), 179);
  EXPECT_EQ(m.theta2_min, 19);
  EXPECT_EQ(m.theta2_max, 59);
  EXPECT_EQ(f1().Edit30->text(), "   20.00");  // a shift leaves "Current values" alone
  QTest::mouseClick(f6().UpDown1->down_button(), Qt::LeftButton);
  QTest::mouseClick(f6().UpDown1->down_button(), Qt::LeftButton);
  EXPECT_EQ(m.theta2_min, 21);

  // The control and the view's stored position are set together. The shift is the difference
  // between them, so with 181 still stored the click would count as a move of 179°.
  f6().UpDown1->set_position(360);  // at the limit a click changes nothing
  f6().vue.dg_position_decalage = 360;
  QTest::mouseClick(f6().UpDown1->down_button(), Qt::LeftButton);
  EXPECT_EQ(f6().UpDown1->position(), 360);
  EXPECT_EQ(m.theta2_min, 21);

  // Changes the range, the zoom and the main window's fields, which gives the reset something to
  // undo in each of them.
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(column(30), 40));
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(column(40), 100));
  QTest::mouseClick(f6().BitBtn4, Qt::LeftButton);
  EXPECT_EQ(m.theta2_min, 20);
  EXPECT_EQ(m.theta2_max, 60);
  EXPECT_EQ(f6().vue.dg_zoom_vertical, 1.0);
  EXPECT_EQ(f6().UpDown2->position(), 10);
  EXPECT_EQ(f6().UpDown1->position(), 360);  // the shift control keeps its place
  EXPECT_EQ(f1().Edit30->text(), "   20.00");
  EXPECT_EQ(f1().Edit31->text(), "   60.00");
}

TEST_F(DiagramCommands, ThetaSwitchMirrorsTheMainWindowAndRedraws) {
  QTest::mouseClick(f6().RadioGroup1->item(0), Qt::LeftButton);
  EXPECT_EQ(f1().radiogroup1->item_index(), 0);
  EXPECT_TRUE(f6().vue.theta);
  EXPECT_DOUBLE_EQ(f6().vue.dg_xmin, 9.5);
  EXPECT_DOUBLE_EQ(f6().vue.dg_xmax, 30.5);
  // The field follows the display, 20 / 2 = 10.00, while the range in the model remains in 2θ.
  EXPECT_EQ(f1().Edit30->text(), "   10.00");
  QTest::mouseClick(f6().RadioGroup1->item(1), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(f6().vue.dg_xmin, 19);
}

TEST_F(DiagramCommands, ForbiddenLinesToggle) {
  QTest::mouseClick(f6().SpeedButton2, Qt::LeftButton);
  EXPECT_TRUE(f6().SpeedButton2->isChecked());  // no calculated line: it stays down

  // I-centred cubic, a = 4 Å: 1 0 0 is forbidden (2θ 22.2°).
  m.maille[1] = m.maille[2] = m.maille[3] = 4;
  m.maille[4] = m.maille[5] = m.maille[6] = 90;
  m.systeme = "CUBI";
  m.groupe_espace = "I23";
  m.nb_raies_calc = 1;
  // Entries count from 1. For a = 4 the spacing is 4 / √2 = 2.828, and sin θ = 1.54056 / (2 *
  // 2.828) = 0.272 puts the line at about 31.6° in 2θ.
  m.raies_calc[1] = raie_calc{1, 1, 0, 0, 4 / std::sqrt(2.0), 2 * 57.29578 * std::asin(1.54056 * std::sqrt(2.0) / 8)};
  QTest::mouseClick(f6().SpeedButton2, Qt::LeftButton);
  EXPECT_FALSE(f6().SpeedButton2->isChecked());
  ASSERT_GT(m.nb_raies_interdites, 0);
  EXPECT_NEAR(m.raies_interdites[1].d, 4, 1e-9);
  const int x = column(m.raies_interdites[1].theta2);
  const int h = image()->height(), dotted = rows_of(kGreen, x);
  // The strip under the axis has 50 rows; a dotted line colours some of them, but clearly fewer
  // than a solid one.
  EXPECT_GT(dotted, 10);
  EXPECT_LT(dotted, 50 - 10);
  // A solid line runs from the axis at h - 50 down to h - 2, which makes 49 rows.
  EXPECT_EQ(rows_of(kGreen, column(m.raies_calc[1].theta2)), h - 1 - (h - 50));

  QTest::mouseClick(f6().SpeedButton2, Qt::LeftButton);
  EXPECT_TRUE(f6().SpeedButton2->isChecked());
  EXPECT_EQ(m.nb_raies_interdites, 0);
  EXPECT_EQ(rows_of(kGreen, x), 0);
}

TEST_F(DiagramCommands, PrintsItselfAndPopsUpTheProfileKinds) {
  QTest::mouseClick(f6().SpeedButton1, Qt::LeftButton);
  ASSERT_EQ(io.printed.size(), 1u);
  EXPECT_EQ(io.printed[0].size(), f6().size());
  QTest::mouseClick(f6().BitBtn3, Qt::LeftButton);
  EXPECT_TRUE(f6().PopupMenu2->isVisible());
  // A popup left open would keep taking the mouse input.
  f6().PopupMenu2->hide();
}

TEST_F(DiagramCommands, DeletingTheRawDiagramErasesTheProfile) {
  // Queues the answer to the next open dialog: 401 points from 20° in steps of 0.1°, up to 60°.
  // The format picked next has to match this file.
  io.script.choose_open(dir.write("scan.dat", rietveld_scan(20, 0.1, std::vector<int>(401, 500))));
  f6().PopupMenu2->actions()[1]->trigger();
  ASSERT_EQ(m.nb_points_profil, 401);
  ASSERT_TRUE(f6().Label1->isVisible());
  // isVisibleTo asks whether the panel would show along with its window, so the answer does not
  // depend on f1 being on screen.
  ASSERT_TRUE(f1().Panel21->isVisibleTo(&f1()));
  QTest::mouseClick(f6().BitBtn5, Qt::LeftButton);
  EXPECT_EQ(m.nb_points_profil, 0);
  EXPECT_EQ(m.profil_lambda, 0);
  EXPECT_TRUE(m.fichier_profil.empty());
  EXPECT_TRUE(f6().Label1->text().isEmpty());
  EXPECT_FALSE(f1().Panel21->isVisibleTo(&f1()));
  // A peak file at another wavelength is no longer refused.
  io.script.choose_open(dir.write("p.dif", dif2_file(0, {{30, 100}}, "", "Co", 1.78897f, 1.79285f, 0.5f)));
  // The profile's wavelength went back to 0 with the deletion, so the 1.78897 of this file has
  // nothing left to disagree with.
  f1().ouvre_fichier_pics(1);
  EXPECT_EQ(m.nb_pics, 1);
  EXPECT_TRUE(io.errors().empty());
}

TEST_F(DiagramCommands, BecomingActiveEndsADrag) {
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(column(30), 50));
  ASSERT_TRUE(f6().vue.dg_glisse);
  // windowHandle() is null until a native window exists, and showing f1 creates it. The focus
  // changes are then reported by hand, f1 before f6, so that f6 becomes active anew without
  // relying on the desktop.
  f1().show();
  w.note_focus_window(f1().windowHandle());
  w.note_focus_window(f6().windowHandle());
  EXPECT_FALSE(f6().vue.dg_glisse);
  QTest::mouseMove(image(), QPoint(column(45), 90));
  EXPECT_EQ(rows_of(kGrey, column(30)), 0);  // no band any more
}
