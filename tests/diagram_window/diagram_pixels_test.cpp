// The Diagram window's picture, layer by layer.
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <cmath>

#include "controls/colors.h"
#include "controls/image_control.h"
#include "tests/diagram_window/window_fixture.h"

namespace {

// Blue sits in the high byte here, the reverse of QImage's own order, so pixels go through
// from_qrgb before they are compared. Green and grey read the same either way.
constexpr uint32_t kGreen = 0x008000, kGrey = 0x808080, kBlue = 0xFF0000;

class DiagramPixels : public WindowTest {
 protected:
  // 20..60 in 2θ; an I lattice, so that 1 0 0 is flagged and 1 1 0 is not.
  void SetUp() override {
    WindowTest::SetUp();
    set_range(20, 60);
    m.systeme = "CUBI";
    m.groupe_espace = "I23";
    m.reseau = "I";
    m.nb_cond = 0;
    add_line(1, 1, 0, 26.2);
    add_line(1, 0, 0, 31.4);
    // Written straight into the list, which counts from 1, so the drawing is tested apart from the
    // calculation of forbidden lines.
    m.raies_interdites[1].theta2 = 36.3;
    m.raies_interdites[2].theta2 = 46.1;
    m.nb_raies_interdites = 2;
  }
  void add_line(int h, int k, int l, double t2) {
    // Raising the count first makes entry 1 the first one used. The spacing is derived from the
    // angle: 26.2° gives about 3.40.
    raie_calc& r = m.raies_calc[++m.nb_raies_calc];
    r.h = h, r.k = k, r.l = l, r.theta2 = t2, r.d = 1.54056 / (2 * std::sin(t2 / 114.5916));
  }
  // Returns the control's own picture, not a copy, so a second draw() changes what an earlier
  // reference shows. Call it before column() or row() too, since they read the scales it sets.
  const QImage& draw() {
    f6().dessine_diagramme();
    return f6().Image1->picture;
  }
  int column(double two_theta) const { return vers_pixel(w.form6->vue, two_theta, 0).x; }
  int row(double intensity) const { return vers_pixel(w.form6->vue, 0, intensity).y; }
  static uint32_t at(const QImage& img, int x, int y) { return from_qrgb(img.pixel(x, y)); }
  // How many rows of a column, from y1 to y2 inclusive, have the colour.
  static int count(const QImage& img, int x, int y1, int y2, uint32_t c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += at(img, x, y) == c;
    return n;
  }
};

}  // namespace

TEST_F(DiagramPixels, FrameOnlyBeforeAnyRange) {
  m.theta2_max = 0;
  const QImage& img = draw();
  const int W = img.width(), H = img.height();
  EXPECT_EQ(img.size(), f6().Image1->size());
  EXPECT_EQ(at(img, 0, 0), kBlack);
  EXPECT_EQ(at(img, W - 2, H / 2), kBlack);  // the right and bottom edges end one pixel in
  EXPECT_EQ(at(img, W / 2, H - 2), kBlack);
  EXPECT_EQ(at(img, W - 1, H / 2), kWhite);
  EXPECT_EQ(at(img, W / 2, H - 1), kWhite);
  for (int x = 1; x < W - 2; x += 7)
    for (int y = 1; y < H - 2; y += 5) ASSERT_EQ(at(img, x, y), kWhite) << x << "," << y;
  EXPECT_EQ(f6().vue.dg_xscale, 0);
}

TEST_F(DiagramPixels, AxisTicksAndTheirLabels) {
  const QImage& img = draw();
  const int axis = img.height() - 50;
  EXPECT_EQ(count(img, 3, axis, axis, kBlack), 1);
  EXPECT_EQ(count(img, img.width() / 2, axis, axis, kBlack), 1);
  for (double tick : {20.0, 25.0, 60.0}) {
    const int x = column(tick);
    EXPECT_EQ(count(img, x, axis, axis + 4, kBlack), 5) << tick;
    int ink = 0;  // the label under the tick: pixels not left white
    // Looks at 25 columns by 13 rows under the tick and counts whatever is not white, which avoids
    // depending on the font's exact shapes.
    for (int dx = -10; dx < 15; ++dx) ink += 13 - count(img, x + dx, axis + 6, axis + 18, kWhite);
    EXPECT_GT(ink, 10) << tick;
  }
  // The step for a span of 40 is 5, so 22.5 lies midway between two ticks.
  EXPECT_EQ(count(img, column(22.5), axis + 1, axis + 4, kBlack), 0);  // no tick between
}

TEST_F(DiagramPixels, AllowedLinesSolidAndForbiddenOnesDottedOnlyWhileShown) {
  const QImage& img0 = draw();
  const int H = img0.height(), axis = H - 50;
  const int allowed = column(26.2), flagged = column(31.4), forbidden = column(36.3);
  EXPECT_EQ(count(img0, allowed, axis, H - 2, kGreen), H - 1 - axis);  // every row down to H - 2
  EXPECT_NE(at(img0, allowed, H - 1), kGreen);                          // the end point is left out
  EXPECT_EQ(count(img0, allowed, 1, axis - 1, kGreen), 0);              // nothing above the axis
  EXPECT_EQ(count(img0, flagged, axis, H - 2, kGreen), 0);
  EXPECT_EQ(count(img0, forbidden, axis, H - 2, kGreen), 0);            // hidden: the toggle is down

  f6().set_forbidden_lines_shown(true);
  const QImage& img = draw();
  const int n = count(img, forbidden, axis, H - 2, kGreen);
  // With 49 rows from the axis to H - 2, the dotted line must colour 17 to 31 of them, so neither
  // a solid line nor a few stray dots would pass.
  EXPECT_GT(n, (H - 1 - axis) / 3);
  EXPECT_LT(n, 2 * (H - 1 - axis) / 3);
  EXPECT_EQ(at(img, forbidden, axis), kGreen);
  bool gap = false;  // a green run is followed by a pixel left white
  for (int y = axis; y < H - 2; ++y) gap |= at(img, forbidden, y) == kGreen && at(img, forbidden, y + 1) == kWhite;
  EXPECT_TRUE(gap);
  // The same count in another column shows that the pattern starts afresh for each line.
  EXPECT_EQ(count(img, column(46.1), axis, H - 2, kGreen), n);
  EXPECT_EQ(count(img, flagged, axis, H - 2, kGreen), 0);  // flagged lines are not drawn solid
}

TEST_F(DiagramPixels, LinesMirroredBelowZero) {
  m.theta2_min = 0;
  m.theta2_max = 10;
  // Drops the lines added by SetUp, so the next one becomes entry 1 again.
  m.nb_raies_calc = 0;
  add_line(1, 1, 0, 2.0);
  f6().set_forbidden_lines_shown(true);
  m.raies_interdites[1].theta2 = 3.0;
  m.nb_raies_interdites = 1;
  const QImage& img = draw();
  // The 2.5 % margin on a span of 10 moves the left edge to -0.25, so the view reaches below zero
  // although the range does not.
  ASSERT_LT(f6().vue.dg_xmin, 0);
  const int H = img.height(), axis = H - 50;
  EXPECT_EQ(count(img, column(2.0), axis, H - 2, kGreen), H - 1 - axis);
  m.theta2_min = -8;  // a view reaching to -8.9
  const QImage& wide = draw();
  // No line is stored at -2; it is the reflection of the one at 2 and has to be just as solid.
  EXPECT_EQ(count(wide, column(-2.0), axis, H - 2, kGreen), H - 1 - axis);
  const int dotted = count(wide, column(-3.0), axis, H - 2, kGreen);
  EXPECT_GT(dotted, 0);
  EXPECT_LT(dotted, H - 1 - axis);
}

TEST_F(DiagramPixels, ProfilePolylineOnlyWhileItsFileIsNamed) {
  m.nb_points_profil = 401;
  for (int i = 1; i <= 401; ++i) {
    m.profil_2theta[i] = static_cast<single>(20 + 0.1 * (i - 1));
    m.profil_int[i] = 50;
  }
  const QImage& bare = draw();
  const int y = row(50), x = column(55);
  EXPECT_EQ(at(bare, x, y), kWhite);
  // The points were already loaded for the first picture; naming the file is the only change that
  // brings the curve out.
  m.fichier_profil = "/data/scan.raw";
  const QImage& img = draw();
  EXPECT_EQ(at(img, x, y), kBlack);
  EXPECT_EQ(at(img, column(21), y), kBlack);
  // A constant intensity gives a level line, and the white pixel above it shows that it is one
  // pixel thick.
  EXPECT_EQ(at(img, x, y - 1), kWhite);
  EXPECT_EQ(f6().Label1->text(), "Observed profile: scan.raw");
  const QLabel* l = f6().Label1;  // right-aligned
  EXPECT_EQ(l->x(), f6().Panel1->width() - 2 - l->fontMetrics().horizontalAdvance(l->text()));
}

TEST_F(DiagramPixels, PeakSticksGreyToTheTopAndBlackToTheirIntensity) {
  m.nb_pics = 1;
  m.pic_2theta[1] = 40;
  m.pic_aire[1] = 30;
  m.fichier_pics = "/data/peaks.dif";
  const QImage& img = draw();
  const int x = column(40), axis = img.height() - 50, top = row(30);
  // Black fills the rows from top + 1 to the axis. Grey takes over at top and goes up to row 2,
  // which makes top - 1 rows and leaves row 1 white.
  EXPECT_EQ(count(img, x, top + 1, axis, kBlack), axis - top);
  EXPECT_EQ(at(img, x, top), kGrey);
  EXPECT_EQ(count(img, x, 2, top, kGrey), top - 1);
  EXPECT_EQ(at(img, x, 1), kWhite);
  EXPECT_EQ(f6().Label2->text(), "Measured reflections: peaks.dif");
}

TEST_F(DiagramPixels, PairMarkersBlueAndTheChosenRowRed) {
  m.nb_indexees = 2;
  m.ind_obs[1] = 28, m.ind_calc[1] = 28.4f;
  m.ind_obs[2] = 50, m.ind_calc[2] = 50.3f;
  // Rows count from 1, so the second pair is the one drawn in red, on both its observed and its
  // calculated side.
  m.ligne_affinement_choisie = 2;
  const QImage& img = draw();
  const int H = img.height(), axis = H - 50;
  const int o1 = column(28), c1 = column(28.4f), o2 = column(50), c2 = column(50.3f);
  EXPECT_EQ(count(img, o1, 30, axis, kBlue), axis - 29);  // up from the axis, under the number
  // Calculated positions hang below the axis: from axis to H - 16 inclusive is H - 15 - axis = 35
  // rows, which leaves the bottom for the number.
  EXPECT_EQ(count(img, c1, axis, H - 16, kBlue), H - 15 - axis);
  EXPECT_EQ(count(img, o2, 30, axis, kRed), axis - 29);
  EXPECT_EQ(count(img, c2, axis + 1, H - 16, kRed), H - 16 - axis);
  EXPECT_EQ(at(img, o1 - 4, 15), kYellow);  // numbers on yellow
  EXPECT_EQ(at(img, c2 - 4, H - 15), kYellow);
  EXPECT_EQ(at(img, o1, 14), kWhite);
}
