// The grouping of twofold axes into a lattice symmetry, its conventional cell
// and Bravais symbol, and the chain of symmetries for decreasing tolerance.
#include "lepage_search.h"

#include <algorithm>
#include <set>

#include "lattice_internal.h"

namespace tavrik2 {

using namespace detail;

// Turns a list of twofold axes into lattice symmetries, from the largest set of axes down to the
// smallest. symmetry_chain sorts the axes by delta and hands ever shorter leading sets to
// fit_symmetry, which closes their rotations into a group, names the system from the group's order
// and axis count, and picks conventional axes. The centring translations of that cell then give
// the Bravais letter. Vectors are integer rows, rotations multiply them from the right, and
// lengths come from the metric g.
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

// Sends a row x to 2(x·h)u/uh - x, so rows with x·h = 0 are reversed. With h = u = (0 0 1) and uh
// = 1 this is diag(-1, -1, 1). The division is an integer one, exact only when uh divides each
// 2·h[i]·u[j].
Mat3i twofold_matrix(const TwofoldAxis& ax) {
  Mat3i m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = 2 * ax.h[i] * ax.u[j] / ax.uh - (i == j ? 1 : 0);
  return m;
}

// The fixed row of a rotation: a non-zero row of sum_{k<n} m^k.
Vec3i rotation_axis(const Mat3i& m, int order) {
  // When m^order is the identity, multiplying the sum by m only reorders its terms, so its rows
  // are fixed by m. For diag(-1, -1, 1) and order 2 the sum is diag(0, 0, 2), giving (0 0 1).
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

// Smallest k from 1 to 6 with m^k the identity, else 0; lattice rotations have orders 1, 2, 3, 4
// or 6.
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
  // The group grows while it is walked, hence the index rather than an iterator. Multiplying by
  // generators alone is enough, because in a finite group inverses are powers.
  for (std::size_t i = 0; i < group.size(); ++i) {
    for (const auto& gen : generators) {
      const Mat3i p = multiply(group[i], gen);
      // Axes that do not belong together can generate an endless group; the entry limit stops it
      // while the products are still small.
      for (const auto& row : p)
        for (const auto v : row)
          if (v > 64 || v < -64) return {};
      if (seen.insert(p).second) {
        group.push_back(p);
        // 24 is the order of the cubic rotation group, the largest a lattice can have.
        if (group.size() > 24) return {};
      }
    }
  }
  return group;
}

Mat3q cell_centring_inverse(const Mat3i& c) { return inverse(to_rational(c)); }

// Centring translations of the lattice (reduced rows) in the conventional cell.
std::vector<std::array<Rational, 3>> centrings(const Mat3i& conventional) {
  // Row r of the inverse is reduced axis r written on the conventional axes; sums of these rows
  // modulo 1 give the centring translations.
  const Mat3q inv = cell_centring_inverse(conventional);
  auto frac = [](const Rational& q) {
    // Brings a coordinate into [0, 1) so that equal translations compare equal: -1/2 leaves
    // remainder -1, then becomes 1/2.
    int64_t n = q.n % q.d;
    if (n < 0) n += q.d;
    return Rational(n, q.d);
  };
  std::vector<std::array<Rational, 3>> set{{Rational(0), Rational(0), Rational(0)}};
  // A finished set has as many entries as the cell has lattice points. Past 8 the walk stops
  // early, and centring_letter answers '?' for such sizes.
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

}  // namespace

namespace detail {

// The obverse setting has a lattice point at (2/3 1/3 1/3), the reverse one at (1/3 2/3 1/3).
bool obverse(const Mat3i& conventional) {
  const auto set = centrings(conventional);
  return std::find(set.begin(), set.end(),
                   std::array<Rational, 3>{Rational(2, 3), Rational(1, 3), Rational(1, 3)}) != set.end();
}

}  // namespace detail

namespace {

std::string bravais_symbol(LatticeSystem s, char centring) {
  switch (s) {
    case LatticeSystem::cubic: return std::string("c") + centring;
    case LatticeSystem::tetragonal: return std::string("t") + centring;
    case LatticeSystem::orthorhombic:
      // Only the symbol is normalised to C; the conventional rows keep their order.
      return std::string("o") + (centring == 'A' || centring == 'B' ? 'C' : centring);
    case LatticeSystem::hexagonal: return std::string("h") + centring;
    case LatticeSystem::rhombohedral: return std::string("h") + centring;
    case LatticeSystem::monoclinic: return std::string("m") + (centring == 'P' ? 'P' : 'C');
  }
  return "";
}

// Shortest of the given rows (by the metric).
Vec3i shortest(const std::vector<Vec3i>& rows, const Mat3d& g) {
  // The list must not be empty. The relative margin keeps the earlier row when lengths tie to
  // within rounding.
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

// The set must be non-empty and sorted by rising delta, as its last entry supplies max_delta. fit
// is written only on success.
bool fit_symmetry(const Mat3d& g, const std::vector<TwofoldAxis>& set, SymmetryFit& fit) {
  std::vector<Mat3i> generators;
  for (const auto& ax : set) generators.push_back(twofold_matrix(ax));
  const auto group = closure(generators);
  if (group.empty()) return false;
  // the twofold axes of the group must be exactly the set
  std::set<Vec3i> axes_of_set, axes_of_group;
  // Closure may create twofold axes the set lacks: two perpendicular ones imply a third, so the
  // pair alone is refused. ax.u must be in canonical form to match rotation_axis.
  for (const auto& ax : set) axes_of_set.insert(ax.u);
  for (const auto& m : group)
    if (!is_identity(m) && trace(m) == -1 && is_identity(multiply(m, m))) axes_of_group.insert(rotation_axis(m, 2));
  if (axes_of_set != axes_of_group) return false;
  const std::size_t order = group.size(), n = set.size();
  LatticeSystem system;
  // Three axes fit both orthorhombic and rhombohedral, so the group order is needed to separate
  // them.
  if (order == 2 && n == 1) system = LatticeSystem::monoclinic;
  else if (order == 4 && n == 3) system = LatticeSystem::orthorhombic;
  else if (order == 6 && n == 3) system = LatticeSystem::rhombohedral;
  else if (order == 8 && n == 5) system = LatticeSystem::tetragonal;
  else if (order == 12 && n == 7) system = LatticeSystem::hexagonal;
  else if (order == 24 && n == 9) system = LatticeSystem::cubic;
  else return false;

  // The trace is 1 + 2cos(angle): 1 for a fourfold, 2 for a sixfold, 0 for a threefold rotation.
  // The pointer refers into group, which must stay unchanged.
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
        // p and x span the whole plane net only if their cross product is ±h. For h = (0 1 0) and
        // p = (1 0 0), (0 0 1) passes but (0 0 2) gives (0 -2 0) and is left out.
        const Vec3i cr = cross(p, x);
        if (cr == h || cr == negated(h)) others.push_back(x);
      }
      if (others.empty()) return false;
      Vec3i q = shortest(others, g);
      if (dot(p, g, q) > 0) q = negated(q);  // beta obtuse
      conv = from_rows(p, b, q);
      // Handedness is corrected on b, since reversing p or q alone would make beta acute again.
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
      // The square of the fourfold rotation is the twofold one about the same axis, so c comes out
      // in the same canonical form as axis_rows and can be excluded below.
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
      // Each fourfold axis turns up twice, as a rotation and its inverse; the canonical row merges
      // them, leaving three cell edges.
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
      // The threefold rotation puts b at 120 degrees from a; the sixfold one would give 60.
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
      // Reversing a and b is a half turn about c: it swaps reverse for obverse and keeps the
      // determinant positive. c is taken from conv because it may have been negated.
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
  // A set that fits no system is skipped, not fatal. Axes of equal delta leave together: deltas 0,
  // 0.5, 0.5, 2 give sets of 4, 3 and 1 axes.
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

}  // namespace tavrik2
