#include "lepage_search.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tavrik2 {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

int64_t checked_gcd(int64_t x, int64_t y) { return std::gcd(x < 0 ? -x : x, y < 0 ? -y : y); }

}  // namespace

// ---------------------------------------------------------------- rationals

Rational::Rational(int64_t num, int64_t den) {
  if (den == 0) throw std::domain_error("zero denominator");
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const int64_t g = checked_gcd(num, den);
  n = g > 1 ? num / g : num;
  d = g > 1 ? den / g : den;
}

namespace {
int64_t to_int64(__int128 v) {
  if (v > INT64_MAX || v < INT64_MIN) throw std::overflow_error("rational overflow");
  return static_cast<int64_t>(v);
}
Rational make(__int128 num, __int128 den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 a = num < 0 ? -num : num, b = den;
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  if (a > 1) {
    num /= a;
    den /= a;
  }
  return Rational(to_int64(num), to_int64(den));
}
}  // namespace

Rational operator+(const Rational& x, const Rational& y) {
  return make(static_cast<__int128>(x.n) * y.d + static_cast<__int128>(y.n) * x.d,
              static_cast<__int128>(x.d) * y.d);
}
Rational operator-(const Rational& x, const Rational& y) { return x + Rational(-y.n, y.d); }
Rational operator*(const Rational& x, const Rational& y) {
  return make(static_cast<__int128>(x.n) * y.n, static_cast<__int128>(x.d) * y.d);
}
Rational operator/(const Rational& x, const Rational& y) {
  if (y.n == 0) throw std::domain_error("division by zero");
  return make(static_cast<__int128>(x.n) * y.d, static_cast<__int128>(x.d) * y.n);
}

// ---------------------------------------------------------------- matrices

Mat3q to_rational(const Mat3i& m) {
  Mat3q q;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q[i][j] = Rational(m[i][j]);
  return q;
}

Mat3q multiply(const Mat3q& x, const Mat3q& y) {
  Mat3q r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Rational s;
      for (int k = 0; k < 3; ++k) s = s + x[i][k] * y[k][j];
      r[i][j] = s;
    }
  return r;
}

Mat3i multiply(const Mat3i& x, const Mat3i& y) {
  Mat3i r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += x[i][k] * y[k][j];
  return r;
}

Rational determinant(const Mat3q& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

int64_t determinant(const Mat3i& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Mat3q inverse(const Mat3q& m) {
  const Rational det = determinant(m);
  Mat3q r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // cofactor of (j, i)
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      r[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
    }
  return r;
}

namespace {

Mat3i identity_i() { return Mat3i{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

Mat3d to_double(const Mat3q& q) {
  Mat3d d;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d[i][j] = q[i][j].value();
  return d;
}

Mat3d to_double(const Mat3i& m) {
  Mat3d d;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d[i][j] = static_cast<double>(m[i][j]);
  return d;
}

Mat3d transform(const Mat3d& t, const Mat3d& g) {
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

double det_d(const Mat3d& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Mat3d inverse_d(const Mat3d& m) {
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
double dot(const Vec3i& x, const Mat3d& g, const Vec3i& y) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s += static_cast<double>(x[i]) * g[i][j] * static_cast<double>(y[j]);
  return s;
}

Vec3i row_times(const Vec3i& x, const Mat3i& m) {
  Vec3i r{};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) r[j] += x[i] * m[i][j];
  return r;
}

Vec3i cross(const Vec3i& x, const Vec3i& y) {
  return {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
}

int64_t idot(const Vec3i& x, const Vec3i& y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }

bool is_zero(const Vec3i& x) { return x[0] == 0 && x[1] == 0 && x[2] == 0; }

Vec3i negated(const Vec3i& x) { return {-x[0], -x[1], -x[2]}; }

// Primitive row with its first non-zero entry positive.
Vec3i canonical(Vec3i x) {
  const int64_t g = checked_gcd(checked_gcd(x[0], x[1]), x[2]);
  if (g > 1)
    for (auto& v : x) v /= g;
  for (const auto v : x) {
    if (v < 0) return negated(x);
    if (v > 0) break;
  }
  return x;
}

Mat3i from_rows(const Vec3i& a, const Vec3i& b, const Vec3i& c) {
  return Mat3i{{{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]}}};
}

}  // namespace

Mat3d transform_metric(const Mat3q& t, const Mat3d& g) { return transform(to_double(t), g); }
Mat3d transform_metric(const Mat3i& t, const Mat3d& g) { return transform(to_double(t), g); }

// ---------------------------------------------------------------- cells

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
  return std::isfinite(q) && q > 1e-10 && std::isfinite(det_d(g)) && det_d(g) > 0;
}

Cell cell_of_metric(const Mat3d& g) {
  Cell c;
  c.a = std::sqrt(g[0][0]);
  c.b = std::sqrt(g[1][1]);
  c.c = std::sqrt(g[2][2]);
  auto angle = [](double x, double p) { return std::acos(std::clamp(x / p, -1.0, 1.0)) / kDegree; };
  c.alpha = angle(g[1][2], c.b * c.c);
  c.beta = angle(g[0][2], c.a * c.c);
  c.gamma = angle(g[0][1], c.a * c.b);
  return c;
}

double volume_of_metric(const Mat3d& g) { return std::sqrt(std::max(0.0, det_d(g))); }

// ---------------------------------------------------------------- Hermite forms

std::vector<Mat3i> hermite_forms(int index) {
  std::vector<Mat3i> forms;
  if (index < 1) return forms;
  for (int64_t a = 1; a <= index; ++a) {
    if (index % a) continue;
    for (int64_t c = 1; c <= index / a; ++c) {
      if ((index / a) % c) continue;
      const int64_t f = index / a / c;
      for (int64_t b = 0; b < a; ++b)
        for (int64_t d = 0; d < a; ++d)
          for (int64_t e = 0; e < c; ++e) forms.push_back(Mat3i{{{a, 0, 0}, {b, c, 0}, {d, e, f}}});
    }
  }
  return forms;
}

// ---------------------------------------------------------------- reduction

Mat3i reduce_cell(const Mat3d& g0) {
  Mat3i r = identity_i();
  Mat3d g = g0;
  const double scale = std::max({g0[0][0], g0[1][1], g0[2][2]});
  const double eps = 1e-11 * scale;
  for (int iteration = 0; iteration < 1000; ++iteration) {
    // shortest first
    std::array<int, 3> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return g[x][x] < g[y][y] - eps; });
    r = Mat3i{{r[order[0]], r[order[1]], r[order[2]]}};
    g = transform(to_double(r), g0);
    bool changed = false;
    {
      // second vector against the first
      const double x = std::nearbyint(g[0][1] / g[0][0]);
      if (!(std::fabs(x) < 1e12)) break;
      double best = g[1][1];
      double t_best = 0;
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
      const double s0 = (g[0][2] * g[1][1] - g[1][2] * g[0][1]) / det;
      const double s1 = (g[1][2] * g[0][0] - g[0][2] * g[0][1]) / det;
      const double x0 = std::nearbyint(s0), x1 = std::nearbyint(s1);
      if (!(std::fabs(x0) < 1e12 && std::fabs(x1) < 1e12)) break;
      double best = g[2][2];
      double t0_best = 0, t1_best = 0;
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
  if (determinant(r) < 0)
    for (auto& row : r)
      for (auto& v : row) v = -v;
  return r;
}

// ---------------------------------------------------------------- twofold axes

namespace {

const std::vector<Vec3i>& small_rows() {
  static const std::vector<Vec3i> rows = [] {
    std::vector<Vec3i> v;
    std::set<Vec3i> seen;
    for (int64_t i = -2; i <= 2; ++i)
      for (int64_t j = -2; j <= 2; ++j)
        for (int64_t k = -2; k <= 2; ++k) {
          const Vec3i x{i, j, k};
          if (is_zero(x)) continue;
          const Vec3i c = canonical(x);
          if (c == x && seen.insert(c).second) v.push_back(c);
        }
    return v;
  }();
  return rows;
}

}  // namespace

std::vector<TwofoldAxis> twofold_axes(const Mat3d& g, double delta_max) {
  std::vector<TwofoldAxis> axes;
  const Mat3d gi = inverse_d(g);
  const auto& rows = small_rows();
  for (const auto& u : rows) {
    const double tt = dot(u, g, u);
    TwofoldAxis best;
    bool found = false;
    for (const auto& h : rows) {
      const int64_t uh = idot(u, h);
      if (uh != 1 && uh != -1 && uh != 2 && uh != -2) continue;
      const double nn = dot(h, gi, h);
      const double p = static_cast<double>(uh);
      const double delta = std::atan2(std::sqrt(std::max(0.0, tt * nn - p * p)), std::fabs(p)) / kDegree;
      if (!found || delta < best.delta) {
        found = true;
        best.u = u;
        best.h = h;
        best.uh = uh;
        best.delta = delta;
      }
    }
    if (found && best.delta <= delta_max) axes.push_back(best);
  }
  std::stable_sort(axes.begin(), axes.end(),
                   [](const TwofoldAxis& x, const TwofoldAxis& y) { return x.delta < y.delta; });
  return axes;
}

// ---------------------------------------------------------------- symmetry

const char* system_code(LatticeSystem s) {
  switch (s) {
    case LatticeSystem::cubic: return "CUBI";
    case LatticeSystem::tetragonal: return "TETR";
    case LatticeSystem::orthorhombic: return "ORTH";
    case LatticeSystem::hexagonal: return "HEXA";
    case LatticeSystem::rhombohedral: return "RHOM";
    case LatticeSystem::monoclinic: return "MONO";
  }
  return "";
}

const char* system_name(LatticeSystem s) {
  switch (s) {
    case LatticeSystem::cubic: return "CUBIC";
    case LatticeSystem::tetragonal: return "TETRAGONAL";
    case LatticeSystem::orthorhombic: return "ORTHORHOMBIC";
    case LatticeSystem::hexagonal: return "HEXAGONAL";
    case LatticeSystem::rhombohedral: return "RHOMBOHEDRAL";
    case LatticeSystem::monoclinic: return "MONOCLINIC";
  }
  return "";
}

namespace {

bool is_identity(const Mat3i& m) { return m == identity_i(); }

int64_t trace(const Mat3i& m) { return m[0][0] + m[1][1] + m[2][2]; }

Mat3i twofold_matrix(const TwofoldAxis& ax) {
  Mat3i m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = 2 * ax.h[i] * ax.u[j] / ax.uh - (i == j ? 1 : 0);
  return m;
}

// The fixed row of a rotation: a non-zero row of sum_{k<n} m^k.
Vec3i rotation_axis(const Mat3i& m, int order) {
  Mat3i s{}, p = identity_i();
  for (int k = 0; k < order; ++k) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) s[i][j] += p[i][j];
    p = multiply(p, m);
  }
  for (const auto& row : s) {
    const Vec3i v{row[0], row[1], row[2]};
    if (!is_zero(v)) return canonical(v);
  }
  return Vec3i{};
}

int element_order(const Mat3i& m) {
  Mat3i p = m;
  for (int k = 1; k <= 6; ++k) {
    if (is_identity(p)) return k;
    p = multiply(p, m);
  }
  return 0;
}

// Closure of the generators; empty when it grows beyond a lattice point group.
std::vector<Mat3i> closure(const std::vector<Mat3i>& generators) {
  std::vector<Mat3i> group{identity_i()};
  std::set<Mat3i> seen{identity_i()};
  for (std::size_t i = 0; i < group.size(); ++i) {
    for (const auto& gen : generators) {
      const Mat3i p = multiply(group[i], gen);
      for (const auto& row : p)
        for (const auto v : row)
          if (v > 64 || v < -64) return {};
      if (seen.insert(p).second) {
        group.push_back(p);
        if (group.size() > 24) return {};
      }
    }
  }
  return group;
}

Mat3q cell_centring_inverse(const Mat3i& c) { return inverse(to_rational(c)); }

// Centring translations of the lattice (reduced rows) in the conventional cell.
std::vector<std::array<Rational, 3>> centrings(const Mat3i& conventional) {
  const Mat3q inv = cell_centring_inverse(conventional);
  auto frac = [](const Rational& q) {
    int64_t n = q.n % q.d;
    if (n < 0) n += q.d;
    return Rational(n, q.d);
  };
  std::vector<std::array<Rational, 3>> set{{Rational(0), Rational(0), Rational(0)}};
  for (std::size_t i = 0; i < set.size() && set.size() <= 8; ++i)
    for (int r = 0; r < 3; ++r) {
      std::array<Rational, 3> v{frac(set[i][0] + inv[r][0]), frac(set[i][1] + inv[r][1]),
                                frac(set[i][2] + inv[r][2])};
      if (std::find(set.begin(), set.end(), v) == set.end()) set.push_back(v);
    }
  return set;
}

char centring_letter(const Mat3i& conventional) {
  const auto set = centrings(conventional);
  const Rational z(0), h(1, 2);
  auto has = [&](Rational x, Rational y, Rational w) {
    return std::find(set.begin(), set.end(), std::array<Rational, 3>{x, y, w}) != set.end();
  };
  switch (set.size()) {
    case 1: return 'P';
    case 2:
      if (has(z, h, h)) return 'A';
      if (has(h, z, h)) return 'B';
      if (has(h, h, z)) return 'C';
      if (has(h, h, h)) return 'I';
      return '?';
    case 3: return 'R';
    case 4: return has(z, h, h) && has(h, z, h) && has(h, h, z) ? 'F' : '?';
    default: return '?';
  }
}

bool obverse(const Mat3i& conventional) {
  const auto set = centrings(conventional);
  return std::find(set.begin(), set.end(),
                   std::array<Rational, 3>{Rational(2, 3), Rational(1, 3), Rational(1, 3)}) != set.end();
}

std::string bravais_symbol(LatticeSystem s, char centring) {
  switch (s) {
    case LatticeSystem::cubic: return std::string("c") + centring;
    case LatticeSystem::tetragonal: return std::string("t") + centring;
    case LatticeSystem::orthorhombic:
      return std::string("o") + (centring == 'A' || centring == 'B' ? 'C' : centring);
    case LatticeSystem::hexagonal: return std::string("h") + centring;
    case LatticeSystem::rhombohedral: return std::string("h") + centring;
    case LatticeSystem::monoclinic: return std::string("m") + (centring == 'P' ? 'P' : 'C');
  }
  return "";
}

// Shortest of the given rows (by the metric).
Vec3i shortest(const std::vector<Vec3i>& rows, const Mat3d& g) {
  Vec3i best = rows.front();
  double len = dot(best, g, best);
  for (const auto& r : rows) {
    const double l = dot(r, g, r);
    if (l < len * (1 - 1e-12)) {
      len = l;
      best = r;
    }
  }
  return best;
}

bool fit_symmetry(const Mat3d& g, const std::vector<TwofoldAxis>& set, SymmetryFit& fit) {
  std::vector<Mat3i> generators;
  for (const auto& ax : set) generators.push_back(twofold_matrix(ax));
  const auto group = closure(generators);
  if (group.empty()) return false;
  // the twofold axes of the group must be exactly the set
  std::set<Vec3i> axes_of_set, axes_of_group;
  for (const auto& ax : set) axes_of_set.insert(ax.u);
  for (const auto& m : group)
    if (!is_identity(m) && trace(m) == -1 && is_identity(multiply(m, m))) axes_of_group.insert(rotation_axis(m, 2));
  if (axes_of_set != axes_of_group) return false;
  const std::size_t order = group.size(), n = set.size();
  LatticeSystem system;
  if (order == 2 && n == 1) system = LatticeSystem::monoclinic;
  else if (order == 4 && n == 3) system = LatticeSystem::orthorhombic;
  else if (order == 6 && n == 3) system = LatticeSystem::rhombohedral;
  else if (order == 8 && n == 5) system = LatticeSystem::tetragonal;
  else if (order == 12 && n == 7) system = LatticeSystem::hexagonal;
  else if (order == 24 && n == 9) system = LatticeSystem::cubic;
  else return false;

  auto element_of = [&](int ord, int64_t tr) -> const Mat3i* {
    for (const auto& m : group)
      if (trace(m) == tr && element_order(m) == ord) return &m;
    return nullptr;
  };
  std::vector<Vec3i> axis_rows(axes_of_set.begin(), axes_of_set.end());
  Mat3i conv{};
  switch (system) {
    case LatticeSystem::monoclinic: {
      Vec3i b = set[0].u;
      const Vec3i h = set[0].h;
      // the plane net perpendicular to the axis: its two shortest rows
      std::vector<Vec3i> plane;
      for (int64_t i = -4; i <= 4; ++i)
        for (int64_t j = -4; j <= 4; ++j)
          for (int64_t k = -4; k <= 4; ++k) {
            const Vec3i x{i, j, k};
            if (!is_zero(x) && idot(x, h) == 0) plane.push_back(x);
          }
      const Vec3i p = shortest(plane, g);
      std::vector<Vec3i> others;
      for (const auto& x : plane) {
        const Vec3i cr = cross(p, x);
        if (cr == h || cr == negated(h)) others.push_back(x);
      }
      if (others.empty()) return false;
      Vec3i q = shortest(others, g);
      if (dot(p, g, q) > 0) q = negated(q);  // beta obtuse
      conv = from_rows(p, b, q);
      if (determinant(conv) < 0) {
        b = negated(b);
        conv = from_rows(p, b, q);
      }
      break;
    }
    case LatticeSystem::orthorhombic: {
      std::sort(axis_rows.begin(), axis_rows.end(),
                [&](const Vec3i& x, const Vec3i& y) { return dot(x, g, x) < dot(y, g, y); });
      conv = from_rows(axis_rows[0], axis_rows[1], axis_rows[2]);
      if (determinant(conv) < 0) conv = from_rows(axis_rows[0], axis_rows[1], negated(axis_rows[2]));
      break;
    }
    case LatticeSystem::tetragonal: {
      const Mat3i* r4 = element_of(4, 1);
      if (!r4) return false;
      const Vec3i c = rotation_axis(multiply(*r4, *r4), 2);
      std::vector<Vec3i> plane;
      for (const auto& x : axis_rows)
        if (x != c) plane.push_back(x);
      const Vec3i a = shortest(plane, g);
      const Vec3i b = row_times(a, *r4);
      conv = from_rows(a, b, c);
      if (determinant(conv) < 0) conv = from_rows(a, b, negated(c));
      break;
    }
    case LatticeSystem::cubic: {
      std::vector<Vec3i> four;
      for (const auto& m : group)
        if (trace(m) == 1 && element_order(m) == 4) {
          const Vec3i x = rotation_axis(multiply(m, m), 2);
          if (std::find(four.begin(), four.end(), x) == four.end()) four.push_back(x);
        }
      if (four.size() != 3) return false;
      conv = from_rows(four[0], four[1], four[2]);
      if (determinant(conv) < 0) conv = from_rows(four[0], four[1], negated(four[2]));
      break;
    }
    case LatticeSystem::hexagonal: {
      const Mat3i* r6 = element_of(6, 2);
      if (!r6) return false;
      const Mat3i r3 = multiply(*r6, *r6);
      const Vec3i c = rotation_axis(multiply(r3, *r6), 2);
      std::vector<Vec3i> plane;
      for (const auto& x : axis_rows)
        if (x != c) plane.push_back(x);
      const Vec3i a = shortest(plane, g);
      const Vec3i b = row_times(a, r3);
      conv = from_rows(a, b, c);
      if (determinant(conv) < 0) conv = from_rows(a, b, negated(c));
      break;
    }
    case LatticeSystem::rhombohedral: {
      const Mat3i* r3 = element_of(3, 0);
      if (!r3) return false;
      const Vec3i c = rotation_axis(*r3, 3);
      if (is_zero(c)) return false;
      Vec3i a = shortest(axis_rows, g);
      Vec3i b = row_times(a, *r3);
      conv = from_rows(a, b, c);
      if (determinant(conv) < 0) conv = from_rows(a, b, negated(c));
      if (!obverse(conv)) conv = from_rows(negated(a), negated(b), Vec3i{conv[2][0], conv[2][1], conv[2][2]});
      break;
    }
  }
  if (determinant(conv) <= 0) return false;
  fit.system = system;
  fit.axes = static_cast<int>(n);
  fit.max_delta = set.back().delta;
  fit.conventional = conv;
  fit.bravais = bravais_symbol(system, centring_letter(conv));
  fit.rotations = group;
  return true;
}

}  // namespace

std::vector<SymmetryFit> symmetry_chain(const Mat3d& g, const std::vector<TwofoldAxis>& axes_in) {
  std::vector<TwofoldAxis> axes = axes_in;
  std::stable_sort(axes.begin(), axes.end(),
                   [](const TwofoldAxis& x, const TwofoldAxis& y) { return x.delta < y.delta; });
  std::vector<SymmetryFit> chain;
  std::size_t end = axes.size();
  while (end > 0) {
    const std::vector<TwofoldAxis> set(axes.begin(), axes.begin() + static_cast<std::ptrdiff_t>(end));
    SymmetryFit fit;
    if (fit_symmetry(g, set, fit)) chain.push_back(fit);
    // drop the worst axis (with those of the same delta)
    const double worst = axes[end - 1].delta;
    while (end > 0 && axes[end - 1].delta >= worst - 1e-6) --end;
  }
  return chain;
}

// ---------------------------------------------------------------- search

namespace {

bool same_cell(const Cell& x, const Cell& y) {
  const double lx[3] = {x.a, x.b, x.c}, ly[3] = {y.a, y.b, y.c};
  const double ax[3] = {x.alpha, x.beta, x.gamma}, ay[3] = {y.alpha, y.beta, y.gamma};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(lx[i] - ly[i]) > 1e-6 * std::max(lx[i], ly[i])) return false;
    if (std::fabs(ax[i] - ay[i]) > 1e-6) return false;
  }
  return true;
}

// How far a matrix is from keeping the input axes.
double distance_from_identity(const Mat3q& m) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s += std::fabs(m[i][j].value() - (i == j ? 1.0 : 0.0));
  return s;
}

// Among the conventional bases that the symmetry makes equivalent, the one
// nearest the input axes (the input axes themselves when they are one).
void nearest_setting(SymmetryFit& fit, const Mat3q& to_reduced, Mat3q& total) {
  total = multiply(to_rational(fit.conventional), to_reduced);
  double best = distance_from_identity(total);
  const Mat3i first = fit.conventional;
  for (const auto& m : fit.rotations) {
    const Mat3i c = multiply(first, m);
    if (fit.system == LatticeSystem::rhombohedral && !obverse(c)) continue;
    const Mat3q t = multiply(to_rational(c), to_reduced);
    const double d = distance_from_identity(t);
    if (d < best - 1e-9) {
      best = d;
      total = t;
      fit.conventional = c;
    }
  }
}

bool matrix_writable(const Mat3q& m) {
  std::string text;
  for (const auto& row : m)
    for (const auto& q : row)
      if (!matrix_entry_text(q, text)) return false;
  return true;
}

}  // namespace

SearchResult lepage_search(const SearchInput& in, double delta_max) {
  SearchResult r;
  r.input = in.cell;
  Mat3d g;
  if (!metric_of_cell(in.cell, g)) {
    r.error = "IMPOSSIBLE CELL";
    return r;
  }
  // edges from 0.001 to 10^6 Å keep every integer step of the reduction exact
  const double edges[3] = {in.cell.a, in.cell.b, in.cell.c};
  for (double x : edges)
    if (x < 1e-3 || x > 1e6) {
      r.error = "CELL OUT OF RANGE";
      return r;
    }
  if (in.index < 1 || in.index > 6) {
    r.error = "INDEX OUT OF RANGE (1 TO 6)";
    return r;
  }
  r.input_volume = volume_of_metric(g);
  Mat3q p0 = to_rational(identity_i());
  if (in.rhombohedral)
    p0 = Mat3q{{{Rational(2, 3), Rational(1, 3), Rational(1, 3)},
                {Rational(-1, 3), Rational(1, 3), Rational(1, 3)},
                {Rational(-1, 3), Rational(-2, 3), Rational(1, 3)}}};
  r.primitive_matrix = p0;
  const Mat3d gp = transform_metric(p0, g);
  if (!(volume_of_metric(gp) > 0)) {
    r.error = "IMPOSSIBLE CELL";
    return r;
  }
  r.primitive = cell_of_metric(gp);
  r.primitive_volume = volume_of_metric(gp);
  const Mat3i rp = reduce_cell(gp);
  const Mat3q base = multiply(to_rational(rp), p0);  // reduced primitive axes on the input axes
  const Mat3d gr = transform_metric(base, g);
  r.reduced = cell_of_metric(gr);
  r.reduced_volume = volume_of_metric(gr);

  for (int k = 1; k <= in.index; ++k) {
    const auto forms = hermite_forms(k);
    for (std::size_t j = 0; j < forms.size(); ++j) {
      ++r.derived_lattices;
      Mat3q d = to_rational(forms[j]);
      if (in.mode == SearchMode::sub_cells) {
        const Mat3q inv = inverse(d);
        for (int x = 0; x < 3; ++x)
          for (int y = 0; y < 3; ++y) d[x][y] = inv[y][x];
      }
      const Mat3q t1 = multiply(d, base);
      const Mat3d gd = transform_metric(t1, g);
      const Mat3i rd = reduce_cell(gd);
      const Mat3q t2 = multiply(to_rational(rd), t1);
      const Mat3d gdr = transform_metric(t2, g);
      const auto axes = twofold_axes(gdr, delta_max);
      if (axes.empty()) continue;
      for (const auto& fit : symmetry_chain(gdr, axes)) {
        SearchEntry e;
        e.index = k;
        e.lattice = static_cast<int>(j) + 1;
        e.fit = fit;
        nearest_setting(e.fit, t2, e.matrix);
        e.fit.rotations.clear();
        if (!matrix_writable(e.matrix)) continue;
        const Mat3d gc = transform_metric(e.matrix, g);
        e.cell = cell_of_metric(gc);
        e.volume = volume_of_metric(gc);
        e.derived_reduced = cell_of_metric(gdr);
        bool repeated = false;
        for (const auto& o : r.entries)
          if (o.fit.bravais == e.fit.bravais && same_cell(o.cell, e.cell)) {
            repeated = true;
            break;
          }
        if (!repeated) r.entries.push_back(e);
      }
    }
  }
  r.ok = true;
  return r;
}

// ---------------------------------------------------------------- input

namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> t;
  std::istringstream s(line);
  std::string w;
  while (s >> w) t.push_back(w);
  return t;
}

std::string upper(std::string s) {
  for (auto& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

bool to_number(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  const auto res = std::from_chars(b, e, v);
  return res.ec == std::errc() && res.ptr == e && std::isfinite(v);
}

}  // namespace

bool parse_input(const std::string& text, SearchInput& input, std::string& error) {
  bool have_cell = false;
  input = SearchInput{};
  input.index = 1;
  for (const auto& line : split_lines(text)) {
    const auto t = tokens(line);
    if (t.empty()) continue;
    const std::string key = upper(t[0]);
    if (key == "CELL") {
      double v[6];
      if (t.size() < 7) {
        error = "CELL NEEDS SIX PARAMETERS";
        return false;
      }
      for (int i = 0; i < 6; ++i)
        if (!to_number(t[i + 1], v[i])) {
          error = "BAD NUMBER IN CELL";
          return false;
        }
      input.cell = Cell{v[0], v[1], v[2], v[3], v[4], v[5]};
      input.rhombohedral = t.size() > 7 && upper(t[7]) == "R";
      have_cell = true;
    } else if (key == "SUPER" || key == "SUB") {
      input.mode = key == "SUPER" ? SearchMode::super_cells : SearchMode::sub_cells;
      input.index = 4;
      if (t.size() > 1) {
        double k = 0;
        if (!to_number(t[1], k) || k != std::floor(k) || k < 1 || k > 6) {
          error = "BAD INDEX";
          return false;
        }
        input.index = static_cast<int>(k);
      }
    } else if (key == "QUIT") {
      break;
    }
  }
  if (!have_cell) {
    error = "NO CELL GIVEN";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- listing

namespace {

// Fixed-point text, locale-free; a wide value widens its field.
std::string fixed(double v, int width, int decimals) {
  char buf[64];
  if (!std::isfinite(v)) v = 0;
  if (std::fabs(v) >= 1e15) v = std::copysign(1e15, v);
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// A volume in 9 columns with at least one leading blank where it can; from
// 10^9 in exponent form, which still fits them.
std::string volume_field(double v) {
  for (int d = 2; d >= 0; --d) {
    const std::string s = fixed(v, 9, d);
    if (s.size() == 9 && s[0] == ' ') return s;
  }
  const std::string s = fixed(v, 9, 0);
  if (s.size() <= 9) return s;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 2);
  const std::string e(buf, res.ptr);
  return e.size() < 9 ? std::string(9 - e.size(), ' ') + e : e;
}

std::string pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// A number in its field, widened so that a blank always comes before it.
std::string spaced(double v, int width, int decimals) {
  std::string s = fixed(v, width, decimals);
  if (s.empty() || s[0] != ' ') s.insert(0, " ");
  return s;
}

// The six parameters in columns 18-74.
std::string cell_fields(const Cell& c) {
  return spaced(c.a, 10, 4) + spaced(c.b, 10, 4) + spaced(c.c, 10, 4) + spaced(c.alpha, 9, 4) +
         spaced(c.beta, 9, 4) + spaced(c.gamma, 9, 4);
}

// A cell line's numbers after its 22-character label.
std::string cell_line(const Cell& c) {
  return spaced(c.a, 10, 4) + spaced(c.b, 10, 4) + spaced(c.c, 10, 4) + spaced(c.alpha, 10, 4) +
         spaced(c.beta, 10, 4) + spaced(c.gamma, 10, 4);
}

const char* const kMatrixKeyword = "=== TRANSFORMATION MATRIX";
const char* const kLatticeKeyword = "LAT0";

}  // namespace

bool matrix_entry_text(const Rational& q, std::string& text) {
  const double v = q.value();
  std::string best;
  bool exact = false;
  for (int decimals = 0; decimals <= 3 && !exact; ++decimals) {
    std::string s = fixed(v, 0, decimals);
    // "-0.25" fits as "-.25"; a text never starts with a point, since the
    // reader's repair would turn the blank before it into a digit
    if (s.rfind("-0.", 0) == 0 && s.size() > 4) s.erase(1, 1);
    if (s.size() > 4) continue;
    double back = 0;
    std::string t = s;
    if (t.rfind("-.", 0) == 0) t.insert(1, "0");
    const auto res = std::from_chars(t.data(), t.data() + t.size(), back);
    if (res.ec != std::errc()) continue;
    if (std::fabs(back - v) <= 0.004 + 1e-12) {
      best = s;
      exact = std::fabs(back - v) < 1e-12;
    }
  }
  if (best.empty()) return false;
  text = std::string(4 - best.size(), ' ') + best;
  return true;
}

std::string write_listing(const SearchInput& in, const SearchResult& r) {
  std::vector<std::string> out;
  const std::string rule(79, '-');
  out.push_back(" TAVRIK2   LE PAGE LATTICE SYMMETRY SEARCH");
  out.push_back(" (Y. Le Page, J. Appl. Cryst. 15 (1982) 255-259)");
  out.push_back("");
  if (!r.ok && r.error.empty()) {
    out.push_back(" *** NO INPUT");
  }
  if (r.ok || !r.error.empty()) {
    if (r.ok) {
      out.push_back(std::string(" MODE: ") + (in.mode == SearchMode::super_cells ? "SUPER " : "SUB ") +
                    std::to_string(in.index) +
                    (in.mode == SearchMode::super_cells ? "   (SUPERCELLS, DERIVED SUBLATTICES OF INDEX 1 TO "
                                                        : "   (SUBCELLS, DERIVED SUPERLATTICES OF INDEX 1 TO ") +
                    std::to_string(in.index) + ")");
      out.push_back(std::string(" LATTICE OF THE INPUT AXES: ") +
                    (in.rhombohedral ? "R (OBVERSE, HEXAGONAL AXES)" : "P"));
      out.push_back(" MAXIMUM DELTA FOR A TWOFOLD AXIS: " + fixed(kDeltaMax, 0, 2) + " DEG");
      out.push_back("");
      out.push_back(pad("", 17) + "         a         b         c    alpha     beta    gamma   volume");
      out.push_back(pad("   INPUT CELL", 17) + cell_fields(r.input) + volume_field(r.input_volume));
      out.push_back(pad("   PRIMITIVE", 17) + cell_fields(r.primitive) + volume_field(r.primitive_volume));
      out.push_back("   (REDUCED: THE THREE SHORTEST AXES, NIGGLI SIGNS)");
      out.push_back(pad("   REDUCED", 17) + cell_fields(r.reduced) + " " + volume_field(r.reduced_volume));
      out.push_back("");
      out.push_back(" DERIVED LATTICES SEARCHED: " + std::to_string(r.derived_lattices));
    } else {
      out.push_back(" *** " + r.error);
      if (r.error == "IMPOSSIBLE CELL" || r.error == "CELL OUT OF RANGE") out.push_back(pad("   CELL READ", 17) + cell_fields(r.input));
    }
  }
  int listed = 0;
  for (const auto& e : r.entries) {
    ++listed;
    out.push_back(rule);
    out.push_back(" ENTRY " + fixed(listed, 3, 0) + "   " + pad(system_name(e.fit.system), 12) + " " +
                  e.fit.bravais + "   INDEX " + std::to_string(e.index) + "   LATTICE " +
                  fixed(e.lattice, 2, 0) + "   TWOFOLD AXES " + std::to_string(e.fit.axes) +
                  "   MAX DELTA " + fixed(e.fit.max_delta, 0, 3));
    out.push_back(std::string(" ") + kMatrixKeyword + "   (ROWS C, B, A: NEW AXES ON THE INPUT AXES)");
    out.push_back("");
    const char* labels[3] = {"C", "B", "A"};
    for (int row = 0; row < 3; ++row) {
      const auto& m = e.matrix[2 - row];
      std::string line = pad(std::string("    ") + labels[row] + " =", 9) + "(";
      for (int j = 0; j < 3; ++j) {
        std::string text;
        matrix_entry_text(m[j], text);
        line += text + (j < 2 ? " " : " )");
      }
      if (row == 1) line = pad(line, 56) + "SYSTEM  " + system_code(e.fit.system);
      out.push_back(line);
    }
    out.push_back("");
    out.push_back(std::string("  ") + kLatticeKeyword + "   " + system_name(e.fit.system) + " " +
                  e.fit.bravais.substr(1) + "   VOLUME RATIO " + fixed(e.volume / r.input_volume, 0, 3));
    out.push_back(pad("  DERIVED REDUCED", 22) + cell_line(e.derived_reduced));
    out.push_back(std::string(e.fit.system == LatticeSystem::hexagonal ||
                                      e.fit.system == LatticeSystem::rhombohedral
                                  ? "  (HEXAGONAL AXES)"
                                  : ""));
    out.push_back(pad("", 22) + "         a         b         c     alpha      beta     gamma      volume");
    out.push_back(pad("  CONVENTIONAL CELL", 22) + cell_line(e.cell) + spaced(e.volume, 12, 3));
  }
  out.push_back(rule);
  if (listed == 0) out.push_back("   NO CELL FOUND");
  else out.push_back(" CELLS LISTED: " + std::to_string(listed));
  out.push_back(" END OF LISTING");
  std::string text;
  for (const auto& l : out) text += l + "\r\n";
  return text;
}

// ---------------------------------------------------------------- files

void run_in_directory(const std::string& directory) {
  const auto path = [&](const char* name) { return directory.empty() ? std::string(name) : directory + "/" + name; };
  std::string listing;
  try {
    SearchInput input;
    SearchResult result;
    std::ifstream f(path("lepage.inp"), std::ios::binary);
    std::string text;
    if (!f) {
      result.error = "FILE lepage.inp NOT FOUND";
    } else {
      text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
      if (f.bad()) result.error = "FILE lepage.inp UNREADABLE";
    }
    std::string error;
    if (result.error.empty()) {
      if (!parse_input(text, input, error)) result.error = "lepage.inp: " + error;
      else result = lepage_search(input);
    }
    listing = write_listing(input, result);
  } catch (...) {
    try {
      SearchResult failed;
      failed.error = "SEARCH FAILED";
      listing = write_listing(SearchInput{}, failed);
    } catch (...) {
      listing = " *** SEARCH FAILED\r\n   NO CELL FOUND\r\n";
    }
  }
  try {
    std::ofstream o(path("lepage.lis"), std::ios::binary | std::ios::trunc);
    o << listing;
  } catch (...) {
  }
}

}  // namespace tavrik2
