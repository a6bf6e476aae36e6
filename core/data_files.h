#pragma once
// What the peak, profile and cell file readers share: their common messages,
// the Philips anode codes and the mean wavelength of a doublet.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/model.h"
#include "core/text_helpers.h"
#include "platform/ports.h"

inline constexpr const char* kInvalidValueInFile = "Invalid value in the file!";
inline constexpr const char* kTooManyPeaks = "Too many peaks in the file (more than 500)!";
inline constexpr const char* kNoPeakInFile = "No peak found in the file!";
inline constexpr const char* kTooManyPoints = "Too many points in the profile (more than 30000)!";
inline constexpr const char* kNoPointInFile = "No point found in the profile!";

// Philips anode code: 0 "Cu", 1 "Mo", 2 "Co", 3 "Fe", 4 "Cr"; "" otherwise.
inline std::string anode_philips(uint8_t code) {
  static const char* const names[] = {"Cu", "Mo", "Co", "Fe", "Cr"};
  return code < 5 ? names[code] : "";
}

// (l1 + ratio * l2) / (ratio + 1); l1 alone when l2 is 0 or ratio + 1 is not above 0.
inline reel mean_wavelength(reel l1, reel l2, reel ratio) {
  if (l2 == 0 || ratio + 1 <= 0) return l1;
  return (l1 + ratio * l2) / (ratio + 1);
}

inline bool all_finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A reader's refusal, raised while it parses and turned into the error box and
// a false result by run_reader; it never leaves the reader.
struct Refusal {
  std::string text;
};

// A value taken from a file or computed from its values; refuses the file when not finite.
inline double finite_value(double v) {
  if (!std::isfinite(v)) throw Refusal{kInvalidValueInFile};
  return v;
}

template <typename F>
bool run_reader(Ports& io, F&& read) {
  try {
    read();
    return true;
  } catch (const Refusal& r) {
    message_erreur(io, r.text);
    return false;
  }
}
