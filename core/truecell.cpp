/*
 * Searches the lattice of a starting cell for other cells of recognisable symmetry. The start is
 * checked and described first; the search then lists lattice vectors, tries triples of them as
 * cell axes, classifies each triple by its lengths and angles, and keeps those that pass the
 * volume and system limits. A completed search drops repeats, sorts by system and matches cells
 * against known candidates, after which the results can be handed back to the model or written as
 * a report. The model carries the starting cell and tolerances between these steps, so they must
 * run in that order.
 */
#include "core/truecell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/result_lines.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

// Lists one vector of each opposite pair, since (u v w) and (-u -v -w) describe the same axis. For
// n = 1 that leaves (27 - 1) / 2 = 13 vectors, for n = 2 it leaves 62. The listing order matters:
// it fixes the order in which cells are found, and so which of two similar cells counts as the
// earlier.
std::vector<vecteur_reseau> vecteurs_reseau(const Matrix3& bg, int32_t n) {
  std::vector<vecteur_reseau> out;
  for (int32_t u = n; u >= -n; --u)
    for (int32_t v = n; v >= -n; --v)
      for (int32_t w = n; w >= 0; --w) {
        if (u == 0 && v == 0 && w == 0) continue;
        // With this order the opposite of (u v w) is listed before it only
        // when w = 0 and (u, v) comes after (-u, -v).
        if (w == 0 && (u < 0 || (u == 0 && v < 0))) continue;
        if (static_cast<int>(out.size()) >= kMaxVecteursReseau) throw_range_error();
        Vector3 uvw, r;
        uvw[1] = u;
        uvw[2] = v;
        uvw[3] = w;
        matrice_vecteur(uvw, r, bg);
        vecteur_reseau x;
        x.u = u;
        x.v = v;
        x.w = w;
        x.x = r[1];
        x.y = r[2];
        x.z = r[3];
        x.longueur = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
        out.push_back(x);
      }
  return out;
}

// The first matching rule wins. CUBI has to come before RHOM because three equal lengths with
// right angles satisfy both. With small tolerances, 5 5 7 90 90 90 gives TETR, 5 5 7 90 90 120
// gives HEXA, 5 5 5 60 60 60 gives RHOM and 5 6 7 90 100 90 gives MONO. Code 7 with an empty name
// means that no rule fits.
SystemeCellule systeme_maille(const Cell& cell, reel tp, reel ta) {
  const reel a = cell[1], b = cell[2], c = cell[3];
  const reel al = cell[4], be = cell[5], ga = cell[6];
  const reel dab = std::fabs(a - b), dbc = std::fabs(b - c), dca = std::fabs(c - a);
  const bool al90 = std::fabs(al - 90) < ta, be90 = std::fabs(be - 90) < ta, ga90 = std::fabs(ga - 90) < ta;
  if (al90 && be90 && ga90) {
    if (dab < tp && dbc < tp && dca < tp) return {"CUBI", 1};
    if (dab < tp && dbc > tp) return {"TETR", 2};
    if (dab > tp && dbc > tp) return {"ORTH", 3};
  }
  if (dab < tp && al90 && be90 && std::fabs(ga - 120) < ta) return {"HEXA", 4};
  if (dab < tp && dbc < tp && dca < tp && std::fabs(al - be) < ta && std::fabs(al - ga) < ta &&
      std::fabs(ga - be) < ta)
    return {"RHOM", 5};
  if (al90 && ga90 && std::fabs(be - 90) > ta) return {"MONO", 6};
  return {"", 7};
}

// Looks for two axes of a right-angled cell in the ratio √3, which hides a hexagonal cell. The
// result is a number for matrice_hexagonale, not the position in the list, and 0 means no match: a
// = 5, b = 8.66 gives b/a = 1.732 and so 1. If several ratios match, the last one wins: 3, 1.732,
// 1 fits a/b and b/c and gives 5.
int32_t choix_orthohexagonal(reel a, reel b, reel c) {
  const reel t = std::sqrt(3.0);
  const struct {
    reel ratio;
    int32_t matrix;
  } tests[6] = {{a / b, 2}, {b / a, 1}, {a / c, 3}, {c / a, 4}, {b / c, 5}, {c / b, 6}};
  int32_t chosen = 0;
  for (const auto& x : tests)
    if (std::fabs(x.ratio - t) < 0.005) chosen = x.matrix;
  return chosen;
}

// number must be 1 to 6; callers have to filter out the 0 of choix_orthohexagonal. Each row writes
// a new axis in terms of the old ones. With a = 5 and b = 8.66, matrix 1 makes b' = (b - a) / 2,
// whose length is √(2.5² + 4.33²) = 5 and whose angle to a is 120 degrees. Each matrix has
// determinant 0.5, so the hexagonal cell has half the volume.
const Matrix3& matrice_hexagonale(int32_t number) {
  static const Array<Matrix3, 6> matrices = [] {
    static constexpr reel rows[6][3][3] = {
        {{1, 0, 0}, {-0.5, 0.5, 0}, {0, 0, 1}},   // b/a = √3
        {{0.5, -0.5, 0}, {0, 1, 0}, {0, 0, 1}},   // a/b
        {{0, 0, 1}, {0.5, 0, -0.5}, {0, 1, 0}},   // a/c
        {{1, 0, 0}, {-0.5, 0, 0.5}, {0, -1, 0}},  // c/a
        {{0, 0, 1}, {0, 0.5, -0.5}, {-1, 0, 0}},  // b/c
        {{0, 1, 0}, {0, -0.5, 0.5}, {1, 0, 0}}};  // c/b
    Array<Matrix3, 6> out;
    for (int k = 1; k <= 6; ++k)
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) out[k](i, j) = rows[k - 1][i - 1][j - 1];
    return out;
  }();
  return matrices[number];
}

// The rows of p are the new axes in indices of the starting lattice. They are transposed into
// columns before the product with bg, so each column of axes is one axis in Cartesian coordinates.
// On false, cell and volume are untouched but p has already been overwritten.
bool cellule_orthohexagonale(const Matrix3& bg, const Matrix3& t, int32_t number, Cell& cell, Matrix3& p,
                             reel& volume) {
  produit_matrices(matrice_hexagonale(number), t, p);
  Matrix3 pt;
  copie_matrice(p, pt);
  transpose_matrice(pt);
  Matrix3 axes;
  produit_matrices(bg, pt, axes);
  reel len[4];
  for (int r = 1; r <= 3; ++r)
    len[r] = std::sqrt(axes(1, r) * axes(1, r) + axes(2, r) * axes(2, r) + axes(3, r) * axes(3, r));
  auto cosine = [&](int r, int s) {
    return (axes(1, r) * axes(1, s) + axes(2, r) * axes(2, s) + axes(3, r) * axes(3, s)) / (len[r] * len[s]);
  };
  const reel cg = cosine(1, 2), ca = cosine(2, 3), cb = cosine(3, 1);
  if (std::fabs(cg) > 1 || std::fabs(ca) > 1 || std::fabs(cb) > 1) return false;
  cell[1] = len[1];
  cell[2] = len[2];
  cell[3] = len[3];
  cell[4] = std::acos(ca) * kRadToDeg;
  cell[5] = std::acos(cb) * kRadToDeg;
  cell[6] = std::acos(cg) * kRadToDeg;
  // Uses the ideal 120-degree gamma, sin = √3 / 2, rather than the angle just computed.
  volume = cell[1] * cell[2] * cell[3] * std::sqrt(3.0) * 0.5;
  return true;
}

std::string ligne_cellule_trouvee(const chaine& systeme, const Cell& cell, reel volume, reel v_v0, const Matrix3& p) {
  std::string s = pad_right(systeme, 4) + partie_maille(cell) + format_volume(volume, 8) + format_real(v_v0, 6, 2) + "  ";
  for (int i = 1; i <= 3; ++i) {
    if (i > 1) s += ',';
    s += '(';
    for (int j = 1; j <= 3; ++j) s += format_real(p(i, j), 5, 2);
    s += ')';
  }
  return s;
}

std::string refus_systeme_truecell(const chaine& systeme_depart, const SystemChoice& systems) {
  if (systems.all) return {};
  const int32_t depart = numero_systeme(systeme_depart);
  // Items each starting system cannot reach.
  static constexpr bool refused[7][7] = {
      {},                                                     // (unused)
      {false, false, true, true, true, true, true},           // CUBI: 2-6
      {false, false, false, true, false, false, true},        // TETR: 3, 6
      {false, false, false, false, false, false, true},       // ORTH: 6
      {false, false, false, true, false, false, true},        // HEXA: 3, 6
      {false, false, false, false, true, false, true},        // RHOM: 4, 6
      {},                                                     // MONO: none
  };
  if (depart < 1 || depart > 6) return {};
  for (int32_t i = 1; i <= 6; ++i)
    if (systems.items[i] && refused[depart][i])
      return "From " + nom_systeme(depart) + " cell, Truecell cannot search for a " + nom_systeme(i) + " cell";
  return {};
}

TrueCellStart truecell_depart(Model& m, const solution& depart, const TrueCellOptions& options) {
  TrueCellStart s;
  // Checked before the model is touched; the refusals further down come after its cell and system
  // have been replaced.
  if (options.max_vector > kMaxMaxVector) {
    s.refusal = kMaxVectorTooLarge;
    return s;
  }
  m.fom_depart = depart.fom;
  m.maille = depart.maille;
  m.maille_depart = depart.maille;
  cherche_systeme(m);
  s.systeme = m.systeme;
  s.code_depart = code_depart(m.systeme);
  s.refusal = refus_systeme_truecell(m.systeme, options.systems);
  if (!s.refusal.empty()) return s;
  // This volume later divides each found volume, so a start with a refusal must not be passed on
  // to the search.
  s.volume_depart = volume_recherche(m.maille);
  if (!volume_depart_valide(s.volume_depart)) {
    s.refusal = kCellParametersError;
    return s;
  }
  m.nb_cellules = 1;
  s.ligne_depart = pad_right(m.systeme, 4) + partie_maille(m.maille) + format_volume(s.volume_depart, 9);
  s.ligne_provisoire = s.ligne_depart + copy_chars(depart.ligne.str(), 16, 4) + "    *";
  return s;
}

namespace {

struct Vecteur {
  int32_t u, v, w;
  // Bit 0 stands for u, bit 1 for v and bit 2 for w: (-1 2 1) gives 1 + 4 = 5.
  int32_t impairs;  // bit mask of the odd indices
  reel x, y, z, len;
};

inline reel cosinus(const Vecteur& a, const Vecteur& b) {
  return (a.x * b.x + a.y * b.y + a.z * b.z) / (a.len * b.len);
}

// What every triple of one run shares.
struct Triples {
  const std::vector<Vecteur>& vec;
  const Matrix3& bg;
  reel tp, ta, v0, max_ratio;
  bool depart_hexa;
  const SystemChoice& systems;

  // The triple (i, j, k) through every test of the search; true when it gives a kept cell.
  bool evalue(int i, int j, int k, reel cg, TrueCellFound& f) const {
    const Vecteur& p = vec[static_cast<std::size_t>(i)];
    const Vecteur& q = vec[static_cast<std::size_t>(j)];
    const Vecteur& r = vec[static_cast<std::size_t>(k)];
    // Such a triple is a smaller one doubled, as (2 0 0), (0 2 0), (0 0 2) is the unit cell
    // doubled.
    if ((p.impairs | q.impairs | r.impairs) == 0) return false;  // all nine indices even
    // Computed in integers, so the test for zero needs no tolerance.
    const long det = static_cast<long>(p.u) * (q.v * r.w - q.w * r.v) - static_cast<long>(p.v) * (q.u * r.w - q.w * r.u) +
                     static_cast<long>(p.w) * (q.u * r.v - q.v * r.u);
    if (det == 0) return false;  // coplanar
    const reel cb = cosinus(p, r), ca = cosinus(q, r);
    if (std::fabs(ca) >= 1 || std::fabs(cb) >= 1 || std::fabs(cg) >= 1) return false;
    Cell c;
    c[1] = p.len;
    c[2] = q.len;
    c[3] = r.len;
    c[4] = std::acos(ca) * kRadToDeg;
    c[5] = std::acos(cb) * kRadToDeg;
    c[6] = std::acos(cg) * kRadToDeg;
    reel volume = check_finite(volume_par_cosinus(c[1], c[2], c[3], ca, cb, cg));
    SystemeCellule s = systeme_maille(c, tp, ta);
    if (s.code == 7) return false;
    if (s.code == 3 && depart_hexa) return false;
    Matrix3 t;
    const Vecteur* rows[3] = {&p, &q, &r};
    for (int a = 1; a <= 3; ++a) {
      t(a, 1) = rows[a - 1]->u;
      t(a, 2) = rows[a - 1]->v;
      t(a, 3) = rows[a - 1]->w;
    }
    Matrix3 mat = t;
    // The hexagonal rewrite must precede the ratio and system tests below: it halves the volume
    // and turns code 3 into 4, so the limits apply to the cell that will be listed, not to the
    // right-angled one.
    if (s.code == 3) {
      const int32_t h = choix_orthohexagonal(c[1], c[2], c[3]);
      if (h != 0) {
        s = {"HEXA", 4};
        if (!cellule_orthohexagonale(bg, t, h, c, mat, volume)) return false;
      }
    }
    const reel ratio = volume / v0;
    if (ratio > max_ratio) return false;
    if (!systems.searched(s.code)) return false;
    // f is written only once all tests have passed, which lets the caller reuse one object for the
    // whole search.
    f.systeme = s.systeme;
    f.code = s.code;
    f.maille = c;
    f.volume = volume;
    f.v_v0 = ratio;
    f.matrice = mat;
    f.maille_ecrite = maille_ecrite(c);
    f.volume_ecrit = volume_ecrit(volume, 8);
    f.v_v0_ecrit = valeur_ecrite(ratio, 6, 2);
    f.ligne = ligne_cellule_trouvee(s.systeme, c, volume, ratio, mat);
    return true;
  }
};

// Upper bound of |cos| for an angle within ta of 90 degrees as the search
// computes it (arc cosine times 57.2957), with a margin for rounding.
reel cosinus_quasi_droit(reel ta) {
  // |cos(90 ± ta)| equals sin(ta): a tolerance of 1 degree gives about sin(0.01755). The sine
  // would fall again past 90 degrees, so wide tolerances return 2.0, which no cosine reaches, and
  // nothing is filtered out.
  const reel x = std::max<reel>(ta, 0) / kRadToDeg + 1e-4;
  return x >= 1.5 ? 2.0 : std::sin(x);
}

}  // namespace

int32_t TrueCellResult::nb_lignes_cellules() const {
  int32_t n = 0;
  for (int32_t c : cellule_de_ligne) n += c >= 0 ? 1 : 0;
  return n;
}

// Returns the 1-based position of the first candidate that fits, even if a later one is closer, or
// 0 for none. A difference equal to the tolerance still fits.
int32_t compare_crysfire(const Cell& maille, reel volume, const std::vector<solution>& candidats, reel tol_param,
                         reel tol_angle) {
  for (std::size_t k = 0; k < candidats.size(); ++k) {
    const solution& s = candidats[k];
    if (std::fabs(volume - s.volume) > 10.0) continue;
    bool ok = true;
    for (int i = 1; i <= 3 && ok; ++i) ok = !(std::fabs(maille[i] - s.maille[i]) > tol_param);
    for (int i = 4; i <= 6 && ok; ++i) ok = !(std::fabs(maille[i] - s.maille[i]) > tol_angle);
    if (ok) return static_cast<int32_t>(k) + 1;
  }
  return 0;
}

TrueCellResult truecell_recherche(Model& m, const TrueCellStart& start, const TrueCellOptions& options,
                                  const std::vector<solution>& candidats, SearchObserver& observer) {
  TrueCellResult res;
  calcul_reciproque(m);
  std::vector<Vecteur> vec;
  for (const vecteur_reseau& v : vecteurs_reseau(m.matrice_bg, options.max_vector))
    vec.push_back({v.u, v.v, v.w, (v.u & 1) | ((v.v & 1) << 1) | ((v.w & 1) << 2), v.x, v.y, v.z, v.longueur});
  const int n = static_cast<int>(vec.size());
  res.nb_vecteurs = n;

  const Triples triples{vec, m.matrice_bg, m.tol_param, m.tol_angle, start.volume_depart, options.max_v_vo,
                        start.systeme == "HEXA", options.systems};

  // Every rule that names a system needs alpha near 90 degrees (with gamma or
  // beta near 90 too), or three nearly equal lengths. Only the triples that
  // can meet one of these go through the full tests, in the search's order.
  const reel cmax = cosinus_quasi_droit(m.tol_angle);
  const reel dl = std::max<reel>(m.tol_param, 0) + 1e-9;
  std::vector<std::vector<int>> droits(static_cast<std::size_t>(n));  // k > j, angle (j, k) near 90
  // Built once for all pairs, so the main loop need not recompute the angle (j, k) for each i.
  for (int j = 0; j < n; ++j)
    for (int k = j + 1; k < n; ++k)
      if (std::fabs(cosinus(vec[static_cast<std::size_t>(j)], vec[static_cast<std::size_t>(k)])) < cmax)
        droits[static_cast<std::size_t>(j)].push_back(k);
  std::vector<int> par_longueur(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) par_longueur[static_cast<std::size_t>(k)] = k;
  std::sort(par_longueur.begin(), par_longueur.end(),
            [&](int a, int b) { return vec[static_cast<std::size_t>(a)].len < vec[static_cast<std::size_t>(b)].len; });
  // Kept parallel to par_longueur: a position found in one is valid in the other.
  std::vector<reel> longueurs;
  for (int k : par_longueur) longueurs.push_back(vec[static_cast<std::size_t>(k)].len);

  // The number of triples, n(n-1)(n-2)/6, is 286 for 13 vectors. Each pair adds all its possible
  // k, including those filtered out, so progress ends at 100; the first pair adds 11, or 3.85 %,
  // shown as 4.
  const double total = n >= 3 ? static_cast<double>(n) * (n - 1) * (n - 2) / 6.0 : 0.0;
  double steps = 0;
  int32_t shown = -1;
  std::vector<int> cand;
  TrueCellFound f;
  auto stop_line = [&](const char* text) {
    res.lignes.push_back(text);
    res.cellule_de_ligne.push_back(-1);
  };

  for (int i = 0; i + 1 < n; ++i) {
    const Vecteur& vi = vec[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < n; ++j) {
      const Vecteur& vj = vec[static_cast<std::size_t>(j)];
      const reel cg = cosinus(vi, vj);
      if (observer.abort_requested()) {
        // An early stop keeps the lines in the order found, repeats included, and leaves listees
        // empty.
        res.fin = TrueCellEnd::stopped_by_user;
        stop_line(kStoppedByUser);
        return res;
      }
      steps += n - 1 - j;
      if (total > 0) {
        const int32_t value = round_half_even(steps * 100.0 / total);
        if (value != shown) {
          shown = value;
          observer.progress(value);
        }
      }
      cand.clear();
      const bool gamma_droit = std::fabs(cg) < cmax;
      for (int k : droits[static_cast<std::size_t>(j)])
        if (gamma_droit || std::fabs(cosinus(vi, vec[static_cast<std::size_t>(k)])) < cmax) cand.push_back(k);
      if (std::fabs(vi.len - vj.len) < dl) {
        const std::size_t before = cand.size();
        auto it = std::lower_bound(longueurs.begin(), longueurs.end(), vi.len - dl);
        for (; it != longueurs.end() && *it < vi.len + dl; ++it) {
          const int k = par_longueur[static_cast<std::size_t>(it - longueurs.begin())];
          if (k > j) cand.push_back(k);
        }
        // A k can arrive by both routes. Sorting restores the search's order and lets unique
        // remove the second copy, which would otherwise list the same cell twice.
        if (cand.size() != before) {
          std::sort(cand.begin(), cand.end());
          cand.erase(std::unique(cand.begin(), cand.end()), cand.end());
        }
      }
      for (int k : cand) {
        if (!triples.evalue(i, j, k, cg, f)) continue;
        res.trouvees.push_back(f);
        res.lignes.push_back(f.ligne);
        res.cellule_de_ligne.push_back(static_cast<int32_t>(res.trouvees.size()) - 1);
        observer.line_found(f.ligne);
        // The added 1 is the starting cell, which takes the first place when the results are
        // handed back.
        if (1 + static_cast<int>(res.trouvees.size()) > kMaxCellulesTrueCell) {
          res.fin = TrueCellEnd::too_many;
          return res;
        }
      }
    }
  }

  if (res.trouvees.empty()) {
    res.fin = TrueCellEnd::no_other_cell;
    stop_line(kNoOtherCell);
    return res;
  }

  // Repeats: a later cell whose printed values are within the tolerances of an earlier one goes.
  const std::size_t nf = res.trouvees.size();
  std::vector<bool> garde(nf, true);
  if (!options.repeat_identical && nf > 1)
    for (std::size_t a = 0; a < nf; ++a) {
      // A dropped cell drops no others: if B resembles A and C resembles only B, both A and C
      // stay.
      if (!garde[a]) continue;
      for (std::size_t b = a + 1; b < nf; ++b)
        if (garde[b] &&
            meme_maille(res.trouvees[a].maille_ecrite, res.trouvees[b].maille_ecrite, m.tol_param, m.tol_angle))
          garde[b] = false;
    }

  // The lines shown during the search are replaced by a list ordered by system code, in order of
  // discovery within a system. trouvees itself keeps its order and its repeats, so the stored
  // indices stay valid.
  res.lignes.clear();
  res.cellule_de_ligne.clear();
  for (int32_t code = 1; code <= 6; ++code)
    for (std::size_t a = 0; a < nf; ++a) {
      const TrueCellFound& t = res.trouvees[a];
      if (!garde[a] || t.code != code) continue;
      TrueCellListed l;
      l.trouvee = static_cast<int32_t>(a);
      l.candidat = compare_crysfire(t.maille_ecrite, t.volume_ecrit, candidats, m.tol_param_crysfire,
                                    m.tol_angle_crysfire);
      l.numero = l.candidat > 0 ? candidats[static_cast<std::size_t>(l.candidat - 1)].nb : 0;
      std::string line = t.ligne;
      // Both branches add five characters, so the running number after them stays aligned.
      line += l.numero > 0 ? format_int(l.numero, 3) + "  " : "     ";
      line += format_int(static_cast<long long>(res.listees.size()) + 1, 3);
      res.listees.push_back(l);
      res.lignes.push_back(line);
      res.cellule_de_ligne.push_back(l.trouvee);
    }
  res.fin = TrueCellEnd::completed;
  return res;
}

std::string format_crysfire(const TrueCellFound& f, int32_t i20_depart, reel fom_depart) {
  return "   0" + format_int(i20_depart, 3) + format_real(fom_depart, 8, 2) + format_real(f.v_v0, 6, 2) + " " +
         partie_maille(f.maille) + format_volume(f.volume, 9);
}

std::vector<std::string> truecell_remise(Model& m, const TrueCellResult& result, const solution& depart,
                                         const std::vector<solution>& candidats) {
  std::vector<std::string> lines;
  std::string s = depart.ligne;
  ajoute_numero(s, 1);
  // Set before the loop, whose new cells take their I20 from it.
  m.i20_depart = depart.i20;
  lines.push_back(s);
  ecrit_cellule_trouvee(m, 1, depart, s);
  int32_t k = 1;
  for (const TrueCellListed& l : result.listees) {
    ++k;
    const TrueCellFound& f = result.trouvees[static_cast<std::size_t>(l.trouvee)];
    solution rec;
    std::string line;
    if (l.candidat > 0) {
      rec = candidats[static_cast<std::size_t>(l.candidat - 1)];
      line = rec.ligne;
    } else {
      line = format_crysfire(f, m.i20_depart, m.fom_depart);
      rec.nb = 0;
      rec.i20 = m.i20_depart;
      // The record takes the values as rounded for printing, so it agrees with the text line
      // beside it.
      rec.fom = valeur_ecrite(m.fom_depart, 8, 2);
      rec.v_v1 = f.v_v0_ecrit;
      rec.maille = f.maille_ecrite;
      rec.volume = volume_ecrit(f.volume, 9);
    }
    ajoute_numero(line, k);
    lines.push_back(line);
    ecrit_cellule_trouvee(m, k, rec, line);
  }
  // The last cell handed back becomes the current one; with nothing listed, k is 1 and that is the
  // starting cell.
  m.nb_cellules = k;
  m.maille = m.cellules_trouvees[k].maille;
  m.systeme = m.cellules_trouvees[k].systeme;
  return lines;
}

void ecrit_rapport_truecell(const Model& m, const TrueCellStart& start, const TrueCellResult& result) {
  const std::string path = work_path(m, "truecell.tmp");
  ote_lecture_seule(path);
  TextWriter w(path);
  w.write_line("Initial cell");
  w.write_line(kEnteteMailleInitiale);
  w.write_line(start.ligne_depart);
  w.write_line("");
  w.write_line("Found cell(s)");
  w.write_line(kEnteteCellulesTrouvees);
  for (std::size_t i = 0; i < result.lignes.size(); ++i)
    if (result.cellule_de_ligne[i] >= 0) w.write_line(result.lignes[i]);
  // Closed explicitly because the destructor would not report a failed write.
  w.close();
}
