#pragma once
// Small builders shared by the TrueCell tests.
#include <string>
#include <vector>

#include "core/found_cells.h"
#include "core/model.h"
#include "tests/support/metric.h"

namespace tc {

inline Cell make_cell(reel a, reel b, reel c, reel al, reel be, reel ga) {
  Cell x;
  x[1] = a;
  x[2] = b;
  x[3] = c;
  x[4] = al;
  x[5] = be;
  x[6] = ga;
  return x;
}

inline metric::Cell to_metric(const Cell& c) { return {c[1], c[2], c[3], c[4], c[5], c[6]}; }
inline Cell from_metric(const metric::Cell& c) { return make_cell(c.a, c.b, c.c, c.alpha, c.beta, c.gamma); }

inline metric::Mat to_mat(const Matrix3& p) {
  metric::Mat t{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = p(i + 1, j + 1);
  return t;
}

// A candidate record with its display line (number, I/I20, FOM, V/V1, cell, volume).
inline solution candidate(int32_t nb, const Cell& cell, int32_t i20 = 18, reel fom = 25.6, reel v_v1 = 1.0) {
  solution s;
  s.nb = nb;
  s.i20 = i20;
  s.fom = fom;
  s.v_v1 = v_v1;
  s.maille = cell;
  s.volume = volume_recherche(cell);
  s.ligne = ligne_candidat(nb, i20, fom, v_v1, cell, s.volume);
  return s;
}

// The searches' box defaults: 0.005 Å and 0.3° for the systems, 0.01 Å and
// 0.5° for the comparison with the candidates.
inline Model search_model() {
  Model m;
  m.tol_param = 0.005;
  m.tol_angle = 0.3;
  m.tol_param_crysfire = 0.01;
  m.tol_angle_crysfire = 0.5;
  return m;
}

}  // namespace tc
