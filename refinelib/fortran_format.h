#pragma once
// Fortran-style edit descriptors for the library's report: Fw.d and Iw,
// right-aligned; a value too wide for its field fills it with asterisks
// (the optional leading zero of |x| < 1 is dropped first). Independent of
// the locale.
#include <charconv>
#include <cmath>
#include <string>

namespace morvix_format {

inline std::string fortran_f(double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
  char buf[80];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return std::string(static_cast<std::size_t>(width), '*');
  std::string s(buf, res.ptr);
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  if (decimals == 0) s += '.';
  if (static_cast<int>(s.size()) > width) {
    if (s.compare(0, 2, "0.") == 0)
      s.erase(0, 1);
    else if (s.compare(0, 3, "-0.") == 0)
      s.erase(1, 1);
  }
  if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

inline std::string fortran_i(long long value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

}  // namespace morvix_format
