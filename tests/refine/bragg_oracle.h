#pragma once
// Exact Bragg angles for the tests, computed from the direct metric tensor
// (independently of the reciprocal-cell formulas of the refinements).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace oracle {

struct Hkl {
  int h, k, l;
};

struct Cell {
  double a, b, c, alpha, beta, gamma;  // Å, degrees
};

inline double rad(double deg) { return deg * std::numbers::pi / 180.0; }
inline double deg(double r) { return r * 180.0 / std::numbers::pi; }

// 1/d² = hᵀ G⁻¹ h with G the direct metric tensor.
inline double inverse_d2(const Cell& c, const Hkl& r) {
  const double ca = std::cos(rad(c.alpha)), cb = std::cos(rad(c.beta)), cg = std::cos(rad(c.gamma));
  const double g[3][3] = {{c.a * c.a, c.a * c.b * cg, c.a * c.c * cb},
                          {c.a * c.b * cg, c.b * c.b, c.b * c.c * ca},
                          {c.a * c.c * cb, c.b * c.c * ca, c.c * c.c}};
  const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                     g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                     g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
  double inv[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
      inv[i][j] = (g[r1][c1] * g[r2][c2] - g[r1][c2] * g[r2][c1]) / det;
    }
  const double v[3] = {double(r.h), double(r.k), double(r.l)};
  double q = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q += v[i] * inv[i][j] * v[j];
  return q;
}

inline double d_spacing(const Cell& c, const Hkl& r) { return 1.0 / std::sqrt(inverse_d2(c, r)); }

// True 2θ (degrees); NaN when the reflection cannot diffract.
inline double two_theta(const Cell& c, const Hkl& r, double lambda) {
  const double s = lambda / (2 * d_spacing(c, r));
  return s > 1 ? std::nan("") : 2 * deg(std::asin(s));
}

// Observed 2θ with a zero term Z (2θ degrees): constant, or scaled by cos θobs
// (solved by iteration, θobs appearing on both sides).
inline double observed(double two_theta_true, double zero, bool displacement) {
  if (!displacement) return two_theta_true + zero;
  double t = two_theta_true;
  for (int i = 0; i < 50; ++i) t = two_theta_true + std::cos(rad(t / 2)) * zero;
  return t;
}

// Reflections of a cell with 2θ in (lo, hi), one of each ±hkl pair, indices
// up to n; at most `max` of them, picked evenly through the index ranges.
inline std::vector<Hkl> reflections(const Cell& c, double lambda, int n, double lo, double hi,
                                    std::size_t max = 500, bool friedel_only = true) {
  std::vector<Hkl> out;
  for (int h = -n; h <= n; ++h)
    for (int k = -n; k <= n; ++k)
      for (int l = -n; l <= n; ++l) {
        if (h == 0 && k == 0 && l == 0) continue;
        if (friedel_only && (h < 0 || (h == 0 && k < 0) || (h == 0 && k == 0 && l < 0))) continue;
        const double t = two_theta(c, {h, k, l}, lambda);
        if (std::isnan(t) || t <= lo || t >= hi) continue;
        out.push_back({h, k, l});
      }
  if (out.size() <= max) return out;
  std::vector<Hkl> picked;
  for (std::size_t i = 0; i < max; ++i) picked.push_back(out[i * out.size() / max]);
  return picked;
}

}  // namespace oracle
