#pragma once
// Checks of the inputs of a calculation, before any computation runs.
#include <optional>
#include <string>

#include "core/model.h"

inline constexpr const char* kWavelengthZero = "The wavelength =0";
inline constexpr const char* kCellParametersError = "Cell parameters error!";
inline constexpr const char* kNoSystem = "No system!";
inline constexpr const char* kNoSpaceGroup = "No space group!";
inline constexpr const char* kThetaRangeError = "Theta range error";

// A cell the reciprocal cell can be computed from: lengths above 0, angles
// strictly between 0 and 180 degrees and a positive volume term.
bool maille_possible(const Cell& cell);

// The refusal of a calculation, tested in this order, or nothing: lambda <= 0
// "The wavelength =0"; an impossible cell "Cell parameters error!"; no system
// "No system!"; no group "No space group!"; an initial or current range whose
// maximum is not above its minimum "Theta range error". The window shows the
// text in the error box and computes nothing.
std::optional<std::string> refus_calcul(const Model& m);
