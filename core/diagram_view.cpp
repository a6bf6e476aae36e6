/*
 * Maps between diffraction angles and window pixels, and turns mouse and slider actions into
 * changes of the displayed range or vertical zoom. calcule_vue derives the scales from the model's
 * range and has to run again after that range, the zoom or the window size changes, since the
 * conversions read the stored scales. A horizontal scale of 0 marks a view with nothing to show,
 * and the mouse functions that convert positions test for it first. Model angles stay in 2θ;
 * halving for a θ axis happens on the way to the screen.
 */
#include "core/diagram_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/errors.h"
#include "core/text.h"

namespace {

constexpr int kMaxGraduations = 100000;

// The limit is applied before rounding so that a far-off position cannot overflow the integer.
int32_t pixel_offset(reel value) {
  if (value > kLimitePixel) value = kLimitePixel;
  if (value < -kLimitePixel) value = -kLimitePixel;
  return round_half_even(value);
}

}  // namespace

bool calcule_vue(VueDiagramme& v, const Model& m) {
  v.dg_marge_gauche = kMargeGauche;
  v.dg_marge_bas = kMargeBas;
  if (m.theta2_max == 0) {
    v.dg_xscale = 0;
    return false;
  }
  reel s = m.theta2_max - m.theta2_min, a = m.theta2_min, b = m.theta2_max;
  if (v.theta) s /= 2, a /= 2, b /= 2;
  if (s == 0) {
    v.dg_xscale = 0;
    throw_division_by_zero();
  }
  // A margin of 2.5 % is added at both ends, hence the 1.05 in the scale. A range of 20 to 60 has
  // s = 40, is shown from 19 to 61, and spreads 42 degrees over the width less 2 pixels.
  v.dg_xmin = a - 0.025 * s;
  v.dg_xmax = b + 0.025 * s;
  v.dg_xscale = (v.largeur - 2) / (1.05 * s);
  // Intensities are percentages: at zoom 1 a value of 100 fills the height above the bottom
  // margin.
  v.dg_yscale = v.dg_zoom_vertical * (v.hauteur - kMargeBas) * 0.01;
  return true;
}

Pixel vers_pixel(const VueDiagramme& v, reel x, reel y) {
  return {pixel_offset((x - v.dg_xmin) * v.dg_xscale) + v.dg_marge_gauche,
          v.hauteur - pixel_offset(y * v.dg_yscale) - v.dg_marge_bas};
}

Pixel point_trace(const VueDiagramme& v, reel x, reel y) {
  Pixel p = vers_pixel(v, x, y);
  if (p.y < 1) p.y = 1;
  return p;
}

// Inverse of vers_pixel, up to the rounding of pixels. Both divisions go through checked_div
// because a scale can be 0.
PointDiagramme vers_angle(const VueDiagramme& v, int32_t px, int32_t py) {
  return {checked_div(px - v.dg_marge_gauche, v.dg_xscale) + v.dg_xmin,
          checked_div(v.hauteur - py - v.dg_marge_bas, v.dg_yscale)};
}

reel pas_graduation(reel span) {
  if (span < 0.1) return 0.01;
  if (span <= 1) return 0.1;  // 0.1 to 0.5 as 0.5 to 1
  if (span <= 10) return 1;
  if (span <= 50) return 5;
  if (span <= 100) return 10;
  if (span > 100) return 20;
  return 10;
}

void graduations(const VueDiagramme& v, std::vector<Graduation>& out) {
  out.clear();
  const reel x1 = v.dg_xmin, x2 = v.dg_xmax;
  const reel step = pas_graduation(std::fabs(x2 - x1));
  const int decimals = step == 0.01 ? 2 : 1;
  // Rounding to the nearest multiple can land left of the view, and the next line then moves one
  // step in. With a step of 5, a start of 19 gives 20 at once, while 21 gives 20 and then 25.
  reel first = round_half_even(x1 / step) * step;
  if (first < x1) first += step;
  // Ticks stop far beyond one a pixel, so that an absurd range cannot exhaust memory.
  for (int n = 0; n < kMaxGraduations; ++n) {
    // The value is rebuilt from n, so rounding errors do not add up from tick to tick. The negated
    // test also ends the loop for a value that is not a number.
    const reel value = first + n * step;
    if (!(value <= x2)) break;
    out.push_back({value, vers_pixel(v, value, 0), format_real(value, 5, decimals)});
  }
}

std::optional<std::string> texte_curseur(const VueDiagramme& v, reel lambda, int32_t px, int32_t py) {
  if (v.dg_xscale == 0) return std::nullopt;
  const reel x = vers_angle(v, px, py).x;
  // Bragg's law, d = λ / (2 sin θ). The divisor depends on whether x is read as θ or as 2θ; at
  // angle 0 the sine is 0, which is why checked_div is used.
  const reel d = checked_div(lambda, 2 * std::sin(x / (v.theta ? kLectureTheta : kLecture2Theta)));
  return std::string(v.theta ? "T=" : "2T=") + format_real(x, 8, 2) + "  d=" + format_real(d, 7, 3);
}

void appui_souris(VueDiagramme& v, int32_t px, int32_t py) {
  v.dg_x0 = px;
  v.dg_y0 = py;
  v.dg_glisse = true;
}

std::optional<std::array<Pixel, 5>> rectangle_elastique(const VueDiagramme& v, int32_t px, int32_t py) {
  if (!v.dg_glisse || v.dg_xscale == 0) return std::nullopt;
  return std::array<Pixel, 5>{Pixel{px, py}, Pixel{v.dg_x0, py}, Pixel{v.dg_x0, v.dg_y0}, Pixel{px, v.dg_y0},
                              Pixel{px, py}};
}

ResultatRelache relache_souris(VueDiagramme& v, Model& m, int32_t px, int32_t py) {
  v.dg_glisse = false;
  // The drag has already been ended above, so a release over the top edge or without a scale
  // cancels the selection and changes nothing else.
  if (py < 0 || v.dg_xscale == 0) return {};
  if (std::abs(px - v.dg_x0) <= kSeuilGlisse) return {ActionRelache::Clic, 0};

  // Both ends are converted with the view that was on screen during the drag, before the model's
  // range is replaced. Swapping them allows a drag in either direction.
  reel a = vers_angle(v, v.dg_x0, v.dg_y0).x, b = vers_angle(v, px, py).x;
  if (a > b) std::swap(a, b);
  if (v.theta) a *= 2, b *= 2;
  m.theta2_min = a;
  m.theta2_max = b;

  const int32_t plot = v.hauteur - kMargeBas;
  // Measures from the higher corner down to the axis, with a floor of 2 to keep the division
  // bounded. With a plot height of 400 and the top corner at row 200, h is 200 and the zoom
  // doubles.
  const int32_t h = std::max(plot - std::min(v.dg_y0, py), 2);
  v.dg_zoom_vertical = v.dg_zoom_vertical * plot / h;
  // The slider holds ten times the zoom, matching change_echelle. The clamp limits the returned
  // position, not the zoom just stored.
  const reel position = std::clamp<reel>(v.dg_zoom_vertical * 10, kUpDown2Min, kUpDown2Max);
  return {ActionRelache::Zoom, round_half_even(position)};
}

void change_echelle(VueDiagramme& v, int32_t position) { v.dg_zoom_vertical = position / 10.0; }

bool decale_diagramme(VueDiagramme& v, Model& m, int32_t position) {
  // The slider position is absolute, so the range moves by the difference from the last one
  // applied, in whole degrees of 2θ even on a θ axis.
  const int32_t delta = position - v.dg_position_decalage;
  if (delta == 0) return false;
  m.theta2_min += delta;
  m.theta2_max += delta;
  v.dg_position_decalage = position;
  return true;
}

int32_t reinitialise_diagramme(VueDiagramme& v, Model& m) {
  v.dg_glisse = false;
  m.theta2_min = m.theta2_min_initial;
  m.theta2_max = m.theta2_max_initial;
  v.dg_zoom_vertical = 1.0;
  return kUpDown2Depart;
}

// Finds the first point at or above the lower limit and the last at or below the upper one,
// assuming rising angles. An index of 0 means none was found, which also covers an empty profile.
bool bornes_profil(const Model& m, int32_t& i1, int32_t& i2) {
  i1 = i2 = 0;
  const int32_t n = m.nb_points_profil;
  for (int32_t i = 1; i <= n && i1 == 0; ++i)
    if (m.profil_2theta[i] >= m.theta2_min) i1 = i;
  for (int32_t i = n; i >= 1 && i2 == 0; --i)
    if (m.profil_2theta[i] <= m.theta2_max) i2 = i;
  return i1 != 0 && i2 != 0 && i1 <= i2;
}

void points_profil(const VueDiagramme& v, const Model& m, std::vector<Pixel>& out) {
  out.clear();
  int32_t i1 = 0, i2 = 0;
  if (!bornes_profil(m, i1, i2)) return;
  out.reserve(kPointsProfil);
  for (int j = 1; j <= kPointsProfil; ++j) {
    // Spreads a fixed number of samples evenly from i1 to i2, both included. A short stretch
    // repeats points and a long one skips some, so a narrow maximum between samples may not be
    // drawn.
    const int32_t idx = round_half_even(i1 + static_cast<reel>(j - 1) * (i2 - i1) / (kPointsProfil - 1));
    out.push_back(vers_pixel(v, angle_affiche(v, m.profil_2theta[idx]), m.profil_int[idx]));
  }
}
