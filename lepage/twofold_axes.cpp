// The twofold axes of a lattice: rows whose plane is nearly normal to them.
#include "lepage_search.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "lattice_internal.h"

namespace tavrik2 {

using namespace detail;

namespace {

// Built once, on the first call. Of the 124 nonzero triples with indices from -2 to 2 it keeps
// those that canonical() returns unchanged.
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

// Each direct row u is paired with the reciprocal row h that makes the smallest angle with it.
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
      // Products of 1 or 2 in size pass, so p is never zero below.
      if (uh != 1 && uh != -1 && uh != 2 && uh != -2) continue;
      const double nn = dot(h, gi, h);
      const double p = static_cast<double>(uh);
      // The clamp keeps a rounding error below zero out of the square root. In a cubic cell, u =
      // (1,0,0) and h = (1,1,0) give tt * nn = 2 and p = 1, hence 45 degrees.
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
  // Axes of equal delta stay in row order.
  std::stable_sort(axes.begin(), axes.end(),
                   [](const TwofoldAxis& x, const TwofoldAxis& y) { return x.delta < y.delta; });
  return axes;
}

}  // namespace tavrik2
