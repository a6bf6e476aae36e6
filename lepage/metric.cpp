// Cells and their metric tensors.
#include "lepage_search.h"

#include <algorithm>
#include <cmath>

#include "lattice_internal.h"

namespace tavrik2 {

using namespace detail;

// Converts between cell parameters and the metric tensor, the matrix of dot products of the axes,
// and carries that tensor to other bases. metric_of_cell checks a cell and builds its tensor; the
// transforms give the tensor of new axes, from which edges, angles and volume are read back.
Mat3d transform_metric(const Mat3q& t, const Mat3d& g) { return transform(to_double(t), g); }
Mat3d transform_metric(const Mat3i& t, const Mat3d& g) { return transform(to_double(t), g); }

bool metric_of_cell(const Cell& c, Mat3d& g) {
  const double v[6] = {c.a, c.b, c.c, c.alpha, c.beta, c.gamma};
  for (double x : v)
    if (!std::isfinite(x)) return false;
  if (c.a <= 0 || c.b <= 0 || c.c <= 0) return false;
  for (int i = 3; i < 6; ++i)
    if (v[i] <= 0 || v[i] >= 180) return false;
  const double ca = std::cos(c.alpha * kDegree), cb = std::cos(c.beta * kDegree),
               cg = std::cos(c.gamma * kDegree);
  g = Mat3d{{{c.a * c.a, c.a * c.b * cg, c.a * c.c * cb},
             {c.a * c.b * cg, c.b * c.b, c.b * c.c * ca},
             {c.a * c.c * cb, c.b * c.c * ca, c.c * c.c}}};
  // volume relative to a*b*c: an impossible set of angles gives none
  const double q = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  // Three angles of 120 degrees give 1 - 0.75 - 0.25 = 0, a flat cell, and are refused. g is
  // already filled when this returns false.
  return std::isfinite(q) && q > 1e-10 && std::isfinite(det_d(g)) && det_d(g) > 0;
}

Cell cell_of_metric(const Mat3d& g) {
  Cell c;
  c.a = std::sqrt(g[0][0]);
  c.b = std::sqrt(g[1][1]);
  c.c = std::sqrt(g[2][2]);
  // Rounding can push the cosine just past 1 or -1, where acos would give NaN.
  auto angle = [](double x, double p) { return std::acos(std::clamp(x / p, -1.0, 1.0)) / kDegree; };
  c.alpha = angle(g[1][2], c.b * c.c);
  c.beta = angle(g[0][2], c.a * c.c);
  c.gamma = angle(g[0][1], c.a * c.b);
  return c;
}

// A determinant that rounding makes slightly negative counts as volume 0.
double volume_of_metric(const Mat3d& g) { return std::sqrt(std::max(0.0, det_d(g))); }

}  // namespace tavrik2
