/*
 * Guards a calculation: refus_calcul returns the message of the first failed check, and the
 * negated comparisons refuse NaN as well.
 */
#include "core/cell_checks.h"

#include "core/cell_geometry.h"

bool maille_possible(const Cell& p) {
  for (int i = 1; i <= 3; ++i)
    if (!(p[i] > 0)) return false;
  for (int i = 4; i <= 6; ++i)
    if (!(p[i] > 0 && p[i] < 180)) return false;
  // Angles of 60, 60 and 130 pass the range test, yet give about -0.23 here because no such cell
  // closes.
  return terme_volume(p) > 0;
}

std::optional<std::string> refus_calcul(const Model& m) {
  if (!(m.lambda > 0)) return kWavelengthZero;
  if (!maille_possible(m.maille)) return kCellParametersError;
  if (m.systeme.empty()) return kNoSystem;
  if (m.groupe_espace.empty()) return kNoSpaceGroup;
  if (!(m.theta2_max_initial > m.theta2_min_initial) || !(m.theta2_max > m.theta2_min)) return kThetaRangeError;
  return std::nullopt;
}
