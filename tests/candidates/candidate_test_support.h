#pragma once
// Summary lines written column by column, and an exact cell volume, for the
// candidate tests.
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace candidate_test {

using Six = std::array<double, 6>;

inline std::string right(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}
inline std::string left(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : s + std::string(w - s.size(), ' ');
}

// I/I20 in columns 1-2, FOM in 4-10, V/V1 from column 24, the cell from 68.
inline std::string summary_line(const std::string& i20, const std::string& fom, const std::string& v_v1,
                                const Six& cell) {
  std::string s = right(i20, 2) + " " + right(fom, 7) + "ITO    12    " + left(v_v1, 5) + std::string(39, ' ');
  char buf[32];
  for (int i = 0; i < 6; ++i) {
    std::snprintf(buf, sizeof buf, i < 3 ? " %8.4f" : " %7.3f", cell[static_cast<std::size_t>(i)]);
    s += buf;
  }
  return s;
}

// V from the direct metric with exact degrees.
inline double exact_volume(const Six& c) {
  const double k = std::numbers::pi / 180;
  const double ca = std::cos(c[3] * k), cb = std::cos(c[4] * k), cg = std::cos(c[5] * k);
  return c[0] * c[1] * c[2] * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
}

}  // namespace candidate_test
