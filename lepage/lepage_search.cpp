// The search: the derived lattices of the reduced primitive cell, their
// twofold axes and symmetries, the settings nearest the input axes.
#include "lepage_search.h"

#include <algorithm>
#include <cmath>

#include "lattice_internal.h"

namespace tavrik2 {

using namespace detail;

namespace {

// Looks for lattice symmetries in the sublattices or superlattices of a cell. The input cell is
// first brought to a reduced primitive basis; each Hermite form then gives a derived basis, which
// is reduced, tested for twofold axes and fitted with a chain of symmetries. Bases are held as
// exact rational matrices on the input axes, and each metric is computed afresh from the input
// metric, so rounding does not pile up from step to step. A fit is listed in its setting nearest
// the input axes, unless its matrix cannot be printed or the same cell is already there.
bool same_cell(const Cell& x, const Cell& y) {
  const double lx[3] = {x.a, x.b, x.c}, ly[3] = {y.a, y.b, y.c};
  const double ax[3] = {x.alpha, x.beta, x.gamma}, ay[3] = {y.alpha, y.beta, y.gamma};
  for (int i = 0; i < 3; ++i) {
    // Edges are compared relative to the longer one, angles by an absolute 1e-6 degrees.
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
  // The loop overwrites fit.conventional, so the products must start from this copy; otherwise the
  // rotations would be applied on top of each other.
  const Mat3i first = fit.conventional;
  for (const auto& m : fit.rotations) {
    const Mat3i c = multiply(first, m);
    if (fit.system == LatticeSystem::rhombohedral && !obverse(c)) continue;
    const Mat3q t = multiply(to_rational(c), to_reduced);
    const double d = distance_from_identity(t);
    // The margin lets the earlier setting win a tie, so rounding noise does not pick the axes.
    if (d < best - 1e-9) {
      best = d;
      total = t;
      fit.conventional = c;
    }
  }
}

bool matrix_writable(const Mat3q& m) {
  // Only the verdict counts here and the text is dropped. write_listing relies on this test,
  // because it ignores the result of matrix_entry_text.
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
  // The rows are primitive axes on the hexagonal ones. The determinant is 1/3, so the primitive
  // cell has a third of the input volume.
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
      // The transposed inverse of a form of determinant k has determinant 1/k and so gives a
      // lattice k times finer. For k = 2, [[2,0,0],[1,1,0],[0,0,1]] becomes
      // [[1/2,-1/2,0],[0,1,0],[0,0,1]].
      if (in.mode == SearchMode::sub_cells) {
        const Mat3q inv = inverse(d);
        for (int x = 0; x < 3; ++x)
          for (int y = 0; y < 3; ++y) d[x][y] = inv[y][x];
      }
      const Mat3q t1 = multiply(d, base);
      const Mat3d gd = transform_metric(t1, g);
      // twofold_axes tries only rows with entries -2..2, which is meant for a reduced cell, so the
      // derived basis is reduced first.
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
        // The first find stays. As k rises, a cell met again at a higher index keeps its lowest
        // one.
        for (const auto& o : r.entries)
          if (o.fit.bravais == e.fit.bravais && same_cell(o.cell, e.cell)) {
            repeated = true;
            break;
          }
        if (!repeated) r.entries.push_back(e);
      }
    }
  }
  // A search that lists nothing is still ok; the error text is only for input that could not be
  // searched.
  r.ok = true;
  return r;
}

}  // namespace tavrik2
