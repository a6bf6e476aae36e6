#pragma once
// What the files of the Le Page search share beyond lepage_search.h: the
// degree, and the small row and matrix helpers on integer rows and metrics.
// Not part of the library's interface.
#include <cstdint>
#include <numeric>

#include "lepage_search.h"

namespace tavrik2::detail {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegree = kPi / 180.0;

inline int64_t checked_gcd(int64_t x, int64_t y) { return std::gcd(x < 0 ? -x : x, y < 0 ? -y : y); }

inline Mat3i identity_i() { return Mat3i{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

inline Mat3d to_double(const Mat3q& q) {
  Mat3d d;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d[i][j] = q[i][j].value();
  return d;
}

inline Mat3d to_double(const Mat3i& m) {
  Mat3d d;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d[i][j] = static_cast<double>(m[i][j]);
  return d;
}

inline Mat3d transform(const Mat3d& t, const Mat3d& g) {
  Mat3d tg{}, r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) tg[i][j] += t[i][k] * g[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += tg[i][k] * t[j][k];
  // exact symmetry
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) r[j][i] = r[i][j] = 0.5 * (r[i][j] + r[j][i]);
  return r;
}

inline double det_d(const Mat3d& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

inline Mat3d inverse_d(const Mat3d& m) {
  const double det = det_d(m);
  Mat3d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      r[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
    }
  return r;
}

// x G y^t for coefficient rows
inline double dot(const Vec3i& x, const Mat3d& g, const Vec3i& y) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s += static_cast<double>(x[i]) * g[i][j] * static_cast<double>(y[j]);
  return s;
}

inline Vec3i row_times(const Vec3i& x, const Mat3i& m) {
  Vec3i r{};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) r[j] += x[i] * m[i][j];
  return r;
}

inline Vec3i cross(const Vec3i& x, const Vec3i& y) {
  return {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
}

inline int64_t idot(const Vec3i& x, const Vec3i& y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }

inline bool is_zero(const Vec3i& x) { return x[0] == 0 && x[1] == 0 && x[2] == 0; }

inline Vec3i negated(const Vec3i& x) { return {-x[0], -x[1], -x[2]}; }

// Primitive row with its first non-zero entry positive.
inline Vec3i canonical(Vec3i x) {
  const int64_t g = checked_gcd(checked_gcd(x[0], x[1]), x[2]);
  if (g > 1)
    for (auto& v : x) v /= g;
  for (const auto v : x) {
    if (v < 0) return negated(x);
    if (v > 0) break;
  }
  return x;
}

inline Mat3i from_rows(const Vec3i& a, const Vec3i& b, const Vec3i& c) {
  return Mat3i{{{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]}}};
}


// Whether a rhombohedral conventional cell (rows on the reduced axes) is in
// the obverse setting.
bool obverse(const Mat3i& conventional);

}  // namespace tavrik2::detail
