/*
 * Turns triples of integer vectors into cells and writes one line for each cell kept, so a test
 * can hold these lines against those of truecell_recherche. Data runs from the vector list through
 * systeme_maille, the orthohexagonal change and the volume and system filters into made; a second
 * stage drops repeats, orders by system code and matches candidates. The codes vector runs
 * parallel to made, 0 marking a dropped line. The Model must already hold the starting cell,
 * because calcul_reciproque is run on it before its matrix is read.
 */
#pragma once
// The TrueCell search written step for step as the loops read, with no
// pruning: k runs over every vector, the opposite vectors are searched in
// the list, the determinant is the real one. Slow; for small "Max vector".
#include <cmath>
#include <string>
#include <vector>

#include "core/cell_geometry.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/truecell.h"
#include "tests/support/line_numbers.h"

namespace reference {

// When the limit stops the run, made still holds the lines so far and listed stays empty.
struct Run {
  TrueCellEnd fin = TrueCellEnd::completed;
  int nb_vecteurs = 0;
  std::vector<std::string> made;    // every found-cell line, in the order found
  std::vector<std::string> listed;  // the listed lines of a completed run
};

struct Vec {
  int u, v, w;
  reel len, x, y, z;
};

inline std::vector<double> numbers(const std::string& text) { return line_numbers(text); }

inline Run truecell(Model& m, const TrueCellStart& start, const TrueCellOptions& o,
                    const std::vector<solution>& candidats) {
  Run run;
  calcul_reciproque(m);
  const Matrix3& bg = m.matrice_bg;
  const int n_max = o.max_vector;
  std::vector<Vec> vec;
  for (int u = n_max; u >= -n_max; --u)
    for (int v = n_max; v >= -n_max; --v)
      for (int w = n_max; w >= 0; --w) {
        if (u == 0 && v == 0 && w == 0) continue;
        // Only the w = 0 plane can hold both a vector and its opposite, as w does not go below 0.
        // For a bound of 1 the 17 non-zero triples lose 4 there, leaving 13.
        bool opposite = false;
        for (const Vec& e : vec) opposite = opposite || (e.u == -u && e.v == -v && e.w == -w);
        if (opposite) continue;
        Vec e{u, v, w, 0, 0, 0, 0};
        e.x = bg(1, 1) * u + bg(1, 2) * v + bg(1, 3) * w;
        e.y = bg(2, 1) * u + bg(2, 2) * v + bg(2, 3) * w;
        e.z = bg(3, 1) * u + bg(3, 2) * v + bg(3, 3) * w;
        e.len = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
        vec.push_back(e);
      }
  const int n = static_cast<int>(vec.size());
  run.nb_vecteurs = n;
  // The remainder of a negative odd index is -1, hence the test against 0 and not against 1.
  auto odd = [](const Vec& e) { return (e.u % 2 != 0) + (e.v % 2 != 0) + (e.w % 2 != 0); };
  auto dot = [](const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  const reel tp = m.tol_param, ta = m.tol_angle;

  int nb_cellules = 1;
  std::vector<int> codes;
  for (int i = 1; i <= n - 1; ++i) {
    const Vec& vi = vec[i - 1];
    const int odd_i = odd(vi);
    for (int j = i + 1; j <= n; ++j) {
      const Vec& vj = vec[j - 1];
      const reel cg = dot(vi, vj) / (vi.len * vj.len);
      for (int k = 1; k <= n; ++k) {
        if (!(k > j)) continue;
        const Vec& vk = vec[k - 1];
        // Three all-even rows describe a doubled cell whose halves are whole-number rows too: (2 0
        // 0), (0 2 0), (0 0 2) is the starting cell at twice its size.
        if (odd_i == 0 && odd(vj) == 0 && odd(vk) == 0) continue;
        Matrix3 t;
        const Vec* rows[3] = {&vi, &vj, &vk};
        for (int r = 1; r <= 3; ++r) {
          t(r, 1) = rows[r - 1]->u;
          t(r, 2) = rows[r - 1]->v;
          t(r, 3) = rows[r - 1]->w;
        }
        // The rows are whole numbers, so the determinant is 0 for coplanar vectors and at least 1
        // in size otherwise; 0.0001 only absorbs rounding.
        if (std::fabs(determinant(t)) < 0.0001) continue;
        const reel cb = dot(vi, vk) / (vi.len * vk.len);
        const reel ca = dot(vj, vk) / (vj.len * vk.len);
        if (std::fabs(cg) >= 1 || std::fabs(cb) >= 1 || std::fabs(ca) >= 1) continue;
        Cell c;
        c[1] = vi.len;
        c[2] = vj.len;
        c[3] = vk.len;
        c[4] = std::acos(ca) * 57.2957;
        c[5] = std::acos(cb) * 57.2957;
        c[6] = std::acos(cg) * 57.2957;
        reel volume = c[1] * c[2] * c[3] * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
        Matrix3 p = t;
        SystemeCellule s = systeme_maille(c, tp, ta);
        if (s.code == 7) continue;
        if (s.systeme == "ORTH" && start.systeme == "HEXA") continue;
        if (s.systeme == "ORTH") {
          const reel r3 = std::sqrt(3.0);
          // Not an else chain, so the last ratio that fits wins: axes 1, 1.732, 3 set 1 and then
          // 6.
          int chosen = 0;
          if (std::fabs(c[1] / c[2] - r3) < 0.005) chosen = 2;
          if (std::fabs(c[2] / c[1] - r3) < 0.005) chosen = 1;
          if (std::fabs(c[1] / c[3] - r3) < 0.005) chosen = 3;
          if (std::fabs(c[3] / c[1] - r3) < 0.005) chosen = 4;
          if (std::fabs(c[2] / c[3] - r3) < 0.005) chosen = 5;
          if (std::fabs(c[3] / c[2] - r3) < 0.005) chosen = 6;
          if (chosen != 0) {
            s = {"HEXA", 4};
            if (!cellule_orthohexagonale(bg, t, chosen, c, p, volume)) continue;
          }
        }
        // Taken after the orthohexagonal change, which replaces the volume as well as the cell.
        const reel ratio = volume / start.volume_depart;
        if (ratio > o.max_v_vo) continue;
        if (!o.systems.all && !o.systems.items[s.code]) continue;
        run.made.push_back(ligne_cellule_trouvee(s.systeme, c, volume, ratio, p));
        ++nb_cellules;
        // The count starts at 1, so the run stops with the 500th line in made.
        if (nb_cellules > 500) {
          run.fin = TrueCellEnd::too_many;
          return run;
        }
        codes.push_back(s.code);
      }
    }
  }
  if (nb_cellules == 1) {
    run.fin = TrueCellEnd::no_other_cell;
    return run;
  }
  const std::size_t nf = run.made.size();
  if (!o.repeat_identical && nb_cellules > 2)
    for (std::size_t i = 0; i < nf; ++i) {
      // A dropped line drops no others: with tp 0.25 and otherwise equal cells of a = 5.0, 5.2 and
      // 5.4, the second goes and the third stays.
      if (codes[i] == 0) continue;
      const auto x = numbers(copy_chars(run.made[i], 5, 42));
      for (std::size_t j = i + 1; j < nf; ++j) {
        if (codes[j] == 0) continue;
        const auto y = numbers(copy_chars(run.made[j], 5, 42));
        bool same = true;
        for (int q = 0; q < 3; ++q) same = same && std::fabs(x[q] - y[q]) < tp;
        for (int q = 3; q < 6; ++q) same = same && std::fabs(x[q] - y[q]) < ta;
        if (same) codes[j] = 0;
      }
    }
  int running = 0;
  for (int code = 1; code <= 6; ++code)
    for (std::size_t i = 0; i < nf; ++i) {
      if (codes[i] != code) continue;
      // Fifty characters take in the six cell values and the volume as rounded in the line; x[6]
      // is that volume.
      const auto x = numbers(copy_chars(copy_chars(run.made[i], 5, std::string::npos), 1, 50));
      int found = 0;
      for (const solution& s : candidats) {
        // Strict comparisons keep a candidate that lies exactly on a limit, and the first one that
        // fits ends the loop.
        if (std::fabs(x[6] - s.volume) > 10.0) continue;
        bool out = false;
        for (int q = 0; q < 3; ++q) out = out || std::fabs(x[q] - s.maille[q + 1]) > m.tol_param_crysfire;
        for (int q = 3; q < 6; ++q) out = out || std::fabs(x[q] - s.maille[q + 1]) > m.tol_angle_crysfire;
        if (out) continue;
        found = s.nb;
        break;
      }
      std::string line = run.made[i] + (found > 0 ? format_int(found, 3) + "  " : "     ");
      line += format_int(++running, 3);
      run.listed.push_back(line);
    }
  return run;
}

}  // namespace reference
