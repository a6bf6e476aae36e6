#pragma once
// Cells through their metric tensors, with the true value of pi: the
// independent side of the tests of the cell searches.
#include <array>
#include <cmath>
#include <numbers>

namespace metric {

using Mat = std::array<std::array<double, 3>, 3>;

struct Cell {
  double a = 0, b = 0, c = 0, alpha = 0, beta = 0, gamma = 0;
};

inline double rad(double d) { return d * std::numbers::pi / 180.0; }
inline double deg(double r) { return r * 180.0 / std::numbers::pi; }

inline Mat of_cell(const Cell& x) {
  const double ca = std::cos(rad(x.alpha)), cb = std::cos(rad(x.beta)), cg = std::cos(rad(x.gamma));
  return {{{x.a * x.a, x.a * x.b * cg, x.a * x.c * cb},
           {x.a * x.b * cg, x.b * x.b, x.b * x.c * ca},
           {x.a * x.c * cb, x.b * x.c * ca, x.c * x.c}}};
}

inline Cell cell_of(const Mat& g) {
  Cell x;
  x.a = std::sqrt(g[0][0]);
  x.b = std::sqrt(g[1][1]);
  x.c = std::sqrt(g[2][2]);
  x.alpha = deg(std::acos(g[1][2] / (x.b * x.c)));
  x.beta = deg(std::acos(g[0][2] / (x.a * x.c)));
  x.gamma = deg(std::acos(g[0][1] / (x.a * x.b)));
  return x;
}

inline double det(const Mat& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

inline double volume(const Cell& x) { return std::sqrt(det(of_cell(x))); }

// G' = T G Tᵀ: the rows of T are the new axes on the old ones.
inline Mat transform(const Mat& t, const Mat& g) {
  Mat tg{}, out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) tg[i][j] += t[i][k] * g[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) out[i][j] += tg[i][k] * t[j][k];
  return out;
}

inline Cell transform(const Mat& t, const Cell& x) { return cell_of(transform(t, of_cell(x))); }

}  // namespace metric
