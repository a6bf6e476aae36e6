/*
 * Exercises the geometry and mouse logic behind the diagram without opening a window. The
 * displayed range lives in a Model, in 2θ, while a VueDiagramme holds the scales, the vertical
 * zoom and the drag state. calcule_vue has to turn the range into scales before pixels, ticks or
 * readouts mean anything; a press followed by a release then writes a new range to the Model and a
 * new zoom to the view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/diagram_view.h"
#include "core/errors.h"
#include "core/startup.h"

namespace {

constexpr int kW = 1020, kH = 250;

struct View {
  Model m;
  VueDiagramme v;
  // The range is given in 2θ even when theta is true. calcule_vue comes last because it needs the
  // size, the display mode and the range; its result is dropped, so View(0, 0) can still be built.
  View(double t2min, double t2max, bool theta = false) {
    m.theta2_min = t2min;
    m.theta2_max = t2max;
    v.largeur = kW;
    v.hauteur = kH;
    v.theta = theta;
    calcule_vue(v, m);
  }
};

std::string fixed(const char* format, double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, x);
  return buf;
}

}  // namespace

TEST(DiagramView, IntervalScalesAndTicksInBothDisplays) {
  struct Case {
    bool theta;
    double xmin, xmax, first, last, step;
  };
  for (const Case c : {Case{false, 19, 61, 20, 60, 5}, Case{true, 9.5, 30.5, 10, 30, 5}}) {
    View w(20, 60, c.theta);
    // In θ the span is halved, 40 to 20. The view adds 2.5 % on each side: 1.05 * 40 = 42 gives 19
    // to 61, at 1018 / 42 = 24.24 pixels per degree.
    const double s = c.theta ? 20 : 40;
    EXPECT_DOUBLE_EQ(w.v.dg_xmin, c.xmin);
    EXPECT_DOUBLE_EQ(w.v.dg_xmax, c.xmax);
    EXPECT_DOUBLE_EQ(w.v.dg_xscale, (kW - 2) / (1.05 * s));
    EXPECT_DOUBLE_EQ(w.v.dg_yscale, (kH - 50) * 0.01);
    std::vector<Graduation> g;
    graduations(w.v, g);
    // Both end ticks count: (60 - 20) / 5 + 1 = 9 in 2θ, (30 - 10) / 5 + 1 = 5 in θ.
    ASSERT_EQ(g.size(), static_cast<std::size_t>((c.last - c.first) / c.step + 1));
    EXPECT_DOUBLE_EQ(g.front().valeur, c.first);
    EXPECT_DOUBLE_EQ(g.back().valeur, c.last);
    EXPECT_EQ(g.front().texte, fixed("%5.1f", c.first));
    EXPECT_EQ(g.front().position, (Pixel{static_cast<int>(std::nearbyint((c.first - c.xmin) * w.v.dg_xscale)) + 3, kH - 50}));
  }
}

TEST(DiagramView, TickLadder) {
  // From 1 upwards a bound still belongs to the finer step: a span of 10 takes 1, 10.01 takes 5.
  // At 0.1 it is the reverse, the bound itself already taking the coarser step.
  const std::pair<double, double> cases[] = {{0.05, 0.01}, {0.0999, 0.01}, {0.1, 0.1},  {0.3, 0.1},     {0.5, 0.1},
                                             {0.5001, 0.1}, {1, 0.1},     {1.001, 1},  {10, 1},        {10.01, 5},
                                             {50, 5},       {50.01, 10},  {100, 10},   {100.01, 20},   {720, 20}};
  for (const auto& [span, step] : cases) EXPECT_EQ(pas_graduation(span), step) << span;
  EXPECT_EQ(pas_graduation(std::nan("")), 10);
}

// At the step 0.01 the labels keep two decimals, so neighbouring ticks differ.
TEST(DiagramView, HundredthTicksReadApart) {
  View w(20.00, 20.06);
  std::vector<Graduation> g;
  graduations(w.v, g);
  ASSERT_EQ(g.size(), 7u);
  for (std::size_t i = 0; i < g.size(); ++i) EXPECT_EQ(g[i].texte, fixed("%5.2f", 20.00 + 0.01 * i));
}

TEST(DiagramView, PixelsRoundHalvesToEvenAndStayWithinTheBand) {
  // Filled by hand with unit scales, so a pixel is just the rounded value plus its offset.
  VueDiagramme v;
  v.hauteur = kH;
  v.dg_xmin = 0;
  v.dg_xscale = 1;
  v.dg_yscale = 1;
  EXPECT_EQ(vers_pixel(v, 2.5, 0).x, 2 + 3);
  EXPECT_EQ(vers_pixel(v, 3.5, 0).x, 4 + 3);
  EXPECT_EQ(vers_pixel(v, 0, 2.5).y, kH - 2 - 50);
  // The rounded value is held to ±1000000 before the offset is added, which keeps the conversion
  // to int within range.
  EXPECT_EQ(vers_pixel(v, 1e300, 0).x, 1000000 + 3);
  EXPECT_EQ(vers_pixel(v, -1e300, 1e300).x, -1000000 + 3);
  EXPECT_EQ(vers_pixel(v, 0, 1e300).y, kH - 1000000 - 50);
  // Unlike vers_pixel, which gives row -999800 here, point_trace stops at row 1, inside the frame.
  EXPECT_EQ(point_trace(v, 0, 1e300).y, 1);
  EXPECT_EQ(point_trace(v, 0, 3).y, kH - 53);
}

TEST(DiagramView, AngleIsThePixelsInverse) {
  View w(20, 60);
  for (double x : {19.0, 20.3, 44.44, 60.9}) {
    const Pixel p = vers_pixel(w.v, x, 50);
    const PointDiagramme back = vers_angle(w.v, p.x, p.y);
    // Rounding to a whole pixel loses up to half a pixel, here 0.5 / 24.24 = 0.02° and 0.5 / 2 =
    // 0.25 in intensity.
    EXPECT_NEAR(back.x, x, 0.5 / w.v.dg_xscale);
    EXPECT_NEAR(back.y, 50, 0.5 / w.v.dg_yscale);
  }
}

TEST(DiagramView, NoRangeDrawsNothingAndZeroWidthIsRefused) {
  View none(0, 0);
  EXPECT_FALSE(calcule_vue(none.v, none.m));
  EXPECT_EQ(none.v.dg_xscale, 0);
  EXPECT_FALSE(texte_curseur(none.v, 1.5406, 100, 100));

  // Starts from a valid scale, so the zero checked at the end shows that a failed calculation does
  // not leave the old one in place.
  View w(20, 60);
  w.m.theta2_min = w.m.theta2_max = 30;
  try {
    calcule_vue(w.v, w.m);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  EXPECT_EQ(w.v.dg_xscale, 0);
}

TEST(DiagramView, ReadoutGivesTheSameDInBothDisplays) {
  const double lambda = 1.54056;
  View two(20, 60), one(20, 60, true);
  const int px = 517, py = 90;
  // Column 517 is 514 / 24.24 + 19 = 40.21° in 2θ. The divisor 114.592 is twice 57.296, which
  // halves the angle and turns it into radians; d comes to 2.241.
  const double x = (px - 3) / ((kW - 2) / 42.0) + 19;
  const double d = lambda / (2 * std::sin(x / 114.592));
  EXPECT_EQ(*texte_curseur(two.v, lambda, px, py), "2T=" + fixed("%8.2f", x) + "  d=" + fixed("%7.3f", d));
  const std::string t = *texte_curseur(one.v, lambda, px, py);
  EXPECT_EQ(t, "T=" + fixed("%8.2f", x / 2) + "  d=" + fixed("%7.3f", d));
}

TEST(DiagramView, DragZoomsClickDoesNot) {
  View w(20, 60);
  const double scale = (kW - 2) / 42.0;
  auto angle = [&](int px) { return (px - 3) / scale + 19; };
  for (auto [x0, x1] : {std::pair{100, 300}, std::pair{300, 100}}) {
    // A new view for each direction, because a release changes both the range and the zoom.
    View z(20, 60);
    appui_souris(z.v, x0, 120);
    EXPECT_TRUE(z.v.dg_glisse);
    const ResultatRelache r = relache_souris(z.v, z.m, x1, 120);
    EXPECT_FALSE(z.v.dg_glisse);
    ASSERT_EQ(r.action, ActionRelache::Zoom);
    EXPECT_NEAR(z.m.theta2_min, angle(100), 1e-12);
    EXPECT_NEAR(z.m.theta2_max, angle(300), 1e-12);
    EXPECT_DOUBLE_EQ(z.v.dg_zoom_vertical, 200.0 / 80);  // the rectangle's top becomes the drawing's top
    // Row 120 lies 80 rows above the axis at 200, so the zoom is 200 / 80 = 2.5 and the control
    // stands at ten times that.
    EXPECT_EQ(r.position_updown2, 25);
  }
  appui_souris(w.v, 200, 120);
  // Only the horizontal distance decides: 4 columns are a click despite 110 rows of travel, while
  // 5 columns to the left are a zoom.
  EXPECT_EQ(relache_souris(w.v, w.m, 204, 10).action, ActionRelache::Clic);
  EXPECT_EQ(w.m.theta2_min, 20);
  appui_souris(w.v, 200, 120);
  EXPECT_EQ(relache_souris(w.v, w.m, 195, 120).action, ActionRelache::Zoom);
}

TEST(DiagramView, HorizontalDragAtHalfHeightDoublesTheVerticalZoom) {
  View w(20, 60);
  appui_souris(w.v, 100, 100);
  EXPECT_EQ(relache_souris(w.v, w.m, 400, 100).position_updown2, 20);
  EXPECT_DOUBLE_EQ(w.v.dg_zoom_vertical, 2);
}

TEST(DiagramView, ZoomInThetaDisplayStoresTwoTheta) {
  View w(20, 60, true);
  const double scale = (kW - 2) / 21.0;
  appui_souris(w.v, 100, 20);
  relache_souris(w.v, w.m, 300, 20);
  EXPECT_NEAR(w.m.theta2_min, 2 * ((100 - 3) / scale + 9.5), 1e-12);
  EXPECT_NEAR(w.m.theta2_max, 2 * ((300 - 3) / scale + 9.5), 1e-12);
}

TEST(DiagramView, ScalePositionStaysWithinItsLimits) {
  View w(20, 60);
  ResultatRelache r;
  for (int i = 0; i < 4; ++i) {
    // Puts the range stored by the previous drag into the scales before the next press. One drag
    // at row 190 asks for 200 / 10 = 20, so passing 50 takes several that multiply.
    calcule_vue(w.v, w.m);
    appui_souris(w.v, 100, 190);
    r = relache_souris(w.v, w.m, 300, 190);
  }
  EXPECT_GT(w.v.dg_zoom_vertical, 50);
  EXPECT_EQ(r.position_updown2, 500);
}

TEST(DiagramView, ReleaseAboveTheImageOrBeforeAnyDrawingOnlyEndsTheDrag) {
  View w(20, 60);
  appui_souris(w.v, 100, 100);
  EXPECT_EQ(relache_souris(w.v, w.m, 400, -1).action, ActionRelache::Rien);
  EXPECT_FALSE(w.v.dg_glisse);
  EXPECT_EQ(w.m.theta2_max, 60);
  View none(0, 0);
  appui_souris(none.v, 100, 100);
  EXPECT_FALSE(rectangle_elastique(none.v, 300, 50));
  EXPECT_EQ(relache_souris(none.v, none.m, 300, 100).action, ActionRelache::Rien);
}

TEST(DiagramView, RubberBandThroughPressAndCursor) {
  View w(20, 60);
  EXPECT_FALSE(rectangle_elastique(w.v, 300, 50));
  appui_souris(w.v, 100, 120);
  const auto r = rectangle_elastique(w.v, 300, 50);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (std::array<Pixel, 5>{Pixel{300, 50}, Pixel{100, 50}, Pixel{100, 120}, Pixel{300, 120}, Pixel{300, 50}}));
}

TEST(DiagramView, ShiftScaleAndReset) {
  View w(20, 60);
  w.m.theta2_min_initial = 18;
  w.m.theta2_max_initial = 62;
  EXPECT_FALSE(decale_diagramme(w.v, w.m, 180));  // at a limit the position does not change
  EXPECT_TRUE(decale_diagramme(w.v, w.m, 181));
  // The shift follows the position, not the number of calls: 181 moves the range up by 1, then 179
  // moves it down by 2, ending at 19 to 59.
  EXPECT_TRUE(decale_diagramme(w.v, w.m, 179));
  EXPECT_EQ(w.m.theta2_min, 19);
  EXPECT_EQ(w.m.theta2_max, 59);
  change_echelle(w.v, 35);
  EXPECT_DOUBLE_EQ(w.v.dg_zoom_vertical, 3.5);
  w.v.dg_glisse = true;
  EXPECT_EQ(reinitialise_diagramme(w.v, w.m), 10);
  EXPECT_EQ(w.m.theta2_min, 18);
  EXPECT_EQ(w.m.theta2_max, 62);
  EXPECT_EQ(w.v.dg_zoom_vertical, 1.0);
  EXPECT_FALSE(w.v.dg_glisse);
  EXPECT_EQ(w.v.dg_position_decalage, 179);  // the shift control keeps its place
}

TEST(DiagramView, ProfileIsSampledAt1020EvenlySpacedPoints) {
  View w(20, 60);
  w.m.nb_points_profil = 30000;
  for (int i = 1; i <= 30000; ++i) {
    w.m.profil_2theta[i] = static_cast<single>(5 + 0.003 * (i - 1));
    // Intensities stay at 0 to 96, below the 100 that fills the band, so vers_pixel gives the
    // expected ends without a cap at the top.
    w.m.profil_int[i] = static_cast<single>(i % 97);
  }
  int32_t i1 = 0, i2 = 0;
  ASSERT_TRUE(bornes_profil(w.m, i1, i2));
  // The limits are checked by value, as single precision may put the point nearest 20 on either
  // side of it.
  EXPECT_GE(w.m.profil_2theta[i1], 20);
  EXPECT_LT(w.m.profil_2theta[i1 - 1], 20);
  EXPECT_LE(w.m.profil_2theta[i2], 60);
  EXPECT_GT(w.m.profil_2theta[i2 + 1], 60);
  std::vector<Pixel> pts;
  points_profil(w.v, w.m, pts);
  ASSERT_EQ(pts.size(), 1020u);
  EXPECT_EQ(pts.front(), vers_pixel(w.v, w.m.profil_2theta[i1], w.m.profil_int[i1]));
  EXPECT_EQ(pts.back(), vers_pixel(w.v, w.m.profil_2theta[i2], w.m.profil_int[i2]));
  for (int j = 1; j < 1020; ++j) EXPECT_LE(pts[j - 1].x, pts[j].x);

  w.m.theta2_min = 20.0001;  // between two points: nothing inside
  w.m.theta2_max = 20.0002;
  // pts still holds 1020 points, so an empty range has to clear it.
  points_profil(w.v, w.m, pts);
  EXPECT_TRUE(pts.empty());
  w.m.theta2_min = 100;
  w.m.theta2_max = 120;
  EXPECT_FALSE(bornes_profil(w.m, i1, i2));
}
