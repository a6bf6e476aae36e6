// Reduction to the three shortest axes, with Niggli signs.
#include "lepage_search.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lattice_internal.h"

namespace tavrik2 {

using namespace detail;

// Finds short axes for a lattice and returns them as an integer matrix on the old axes. Each round
// sorts the axes by length, shortens the second by multiples of the first and, once that changes
// nothing, the third by combinations of the other two. It ends when a round shortens nothing, then
// the signs of the axes are chosen and the matrix is made right-handed.
Mat3i reduce_cell(const Mat3d& g0) {
  Mat3i r = identity_i();
  Mat3d g = g0;
  const double scale = std::max({g0[0][0], g0[1][1], g0[2][2]});
  // Squared lengths must drop by more than this to count; otherwise rounding between equally long
  // vectors could keep the loop going.
  const double eps = 1e-11 * scale;
  for (int iteration = 0; iteration < 1000; ++iteration) {
    // shortest first
    std::array<int, 3> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return g[x][x] < g[y][y] - eps; });
    r = Mat3i{{r[order[0]], r[order[1]], r[order[2]]}};
    // Computed from g0 with the integer matrix each time, so rounding errors do not add up over
    // the rounds.
    g = transform(to_double(r), g0);
    bool changed = false;
    {
      // second vector against the first
      const double x = std::nearbyint(g[0][1] / g[0][0]);
      // Leaves the iteration loop with the basis reached so far; written so that NaN stops it too.
      // It also keeps the cast to int64_t in range.
      if (!(std::fabs(x) < 1e12)) break;
      double best = g[1][1];
      double t_best = 0;
      // With g00 = 1, g01 = 2.6 and g11 = 7, x is 3, and t = 2, 3, 4 give 0.6, 0.4 and 2.2, so 3
      // is taken.
      for (double t = x - 1; t <= x + 1; t += 1) {
        const double len = g[1][1] - 2 * t * g[0][1] + t * t * g[0][0];
        if (len < best - eps) {
          best = len;
          t_best = t;
        }
      }
      if (t_best != 0) {
        const auto t = static_cast<int64_t>(t_best);
        for (int j = 0; j < 3; ++j) r[1][j] -= t * r[0][j];
        changed = true;
      }
    }
    if (!changed) {
      // third vector against the plane of the first two
      const double det = g[0][0] * g[1][1] - g[0][1] * g[0][1];
      // s0 and s1 are the coordinates of the third vector's projection on the first two.
      const double s0 = (g[0][2] * g[1][1] - g[1][2] * g[0][1]) / det;
      const double s1 = (g[1][2] * g[0][0] - g[0][2] * g[0][1]) / det;
      const double x0 = std::nearbyint(s0), x1 = std::nearbyint(s1);
      if (!(std::fabs(x0) < 1e12 && std::fabs(x1) < 1e12)) break;
      double best = g[2][2];
      double t0_best = 0, t1_best = 0;
      // On oblique axes the nearest lattice point need not be the rounded one, so its neighbours
      // are tried as well.
      for (double t0 = x0 - 1; t0 <= x0 + 1; t0 += 1)
        for (double t1 = x1 - 1; t1 <= x1 + 1; t1 += 1) {
          const double len = g[2][2] - 2 * t0 * g[0][2] - 2 * t1 * g[1][2] + t0 * t0 * g[0][0] +
                             2 * t0 * t1 * g[0][1] + t1 * t1 * g[1][1];
          if (len < best - eps) {
            best = len;
            t0_best = t0;
            t1_best = t1;
          }
        }
      if (t0_best != 0 || t1_best != 0) {
        const auto t0 = static_cast<int64_t>(t0_best), t1 = static_cast<int64_t>(t1_best);
        for (int j = 0; j < 3; ++j) r[2][j] -= t0 * r[0][j] + t1 * r[1][j];
        changed = true;
      }
    }
    if (!changed) break;
    g = transform(to_double(r), g0);
  }
  // Niggli signs: all three angles acute, or all non-acute.
  g = transform(to_double(r), g0);
  const double tol = 1e-9 * scale;
  auto sign_of = [&](double v) { return v > tol ? 1 : (v < -tol ? -1 : 0); };
  int best_score = -1;
  std::array<int, 3> best_signs{1, 1, 1};
  // The first axis can stay as it is, since turning all three leaves the angles alone. Dot
  // products of signs +, -, - become all positive with s1 = 1 and s2 = -1.
  for (int s1 : {1, -1})
    for (int s2 : {1, -1}) {
      const int p01 = sign_of(g[0][1]) * s1, p02 = sign_of(g[0][2]) * s2, p12 = sign_of(g[1][2]) * s1 * s2;
      int score = -1;
      if (p01 > 0 && p02 > 0 && p12 > 0) score = 2;                 // type I
      else if (p01 <= 0 && p02 <= 0 && p12 <= 0) score = 1;         // type II
      if (score > best_score) {
        best_score = score;
        best_signs = {1, s1, s2};
      }
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] *= best_signs[i];
  // Negating all three rows flips the determinant but no dot product, so the chosen angles stay.
  if (determinant(r) < 0)
    for (auto& row : r)
      for (auto& v : row) v = -v;
  return r;
}

}  // namespace tavrik2
