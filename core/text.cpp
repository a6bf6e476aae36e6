/*
 * Converts numbers to and from text, and UTF-8 to and from Windows-1252. The val_ readers report
 * failure as a non-zero code, which the text_to_ functions turn into exceptions. Functions that
 * count or cut characters count code points by passing over UTF-8 continuation bytes (10xxxxxx).
 * Trimming and case changes touch ASCII bytes only, so multi-byte characters go through them
 * whole.
 */
#include "core/text.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/errors.h"
#include "core/table.h"

// Checks the syntax by hand so that a bad character can be reported by its 1-based position, then
// has from_chars compute the value. Leading spaces are accepted, trailing ones are not: "1.5 "
// gives 4 and "12x" gives 3. On a non-zero result value stays 0.
int val_real(std::string_view s, double& value) {
  value = 0.0;
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  std::size_t start = i;
  bool neg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  std::size_t int_begin = i;
  while (i < n && is_digit(s[i])) ++i;
  std::size_t int_digits = i - int_begin;
  std::size_t frac_digits = 0;
  bool point = false;
  if (i < n && s[i] == '.') {
    point = true;
    ++i;
    std::size_t f = i;
    while (i < n && is_digit(s[i])) ++i;
    frac_digits = i - f;
  }
  // A point alone is enough to pass, so "." and "-." read as zero, while "" gives 1 and "-" gives
  // 2.
  if (int_digits == 0 && frac_digits == 0 && !point) return static_cast<int>(i + 1);
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < n && (s[e] == '+' || s[e] == '-')) ++e;
    std::size_t d = e;
    while (e < n && is_digit(s[e])) ++e;
    // An exponent mark needs at least one digit after it: "2e" gives 3, one past its end.
    if (e == d) return static_cast<int>(e + 1);
    i = e;
  }
  if (i != n) return static_cast<int>(i + 1);
  if (int_digits == 0 && frac_digits == 0) {  // a lone decimal point
    value = 0.0;
    return 0;
  }
  // from_chars takes no leading '+' and no lone point forms like "5." or ".5" portably: rebuild.
  std::string t;
  t.reserve(n - start + 2);
  std::size_t j = start;
  // The sign is left out of the rebuilt text and put back on the result at the end.
  if (s[j] == '+' || s[j] == '-') ++j;
  // ".5" is rebuilt as "0.5", and the loop below turns "5.e3" into "5e3".
  if (int_digits == 0) t.push_back('0');
  for (; j < n; ++j) {
    if (s[j] == '.' && (j + 1 == n || !is_digit(s[j + 1]))) {
      continue;  // "5." or "5.e3": drop the bare point
    }
    t.push_back(s[j]);
  }
  double v = 0.0;
  auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow is an error; underflow gives zero silently.
    if (std::fabs(v) > 1.0) return static_cast<int>(n);
    v = 0.0;
  } else if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
    return static_cast<int>(n);
  }
  value = neg ? -v : v;
  return 0;
}

int val_int(std::string_view s, int32_t& value) {
  value = 0;
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  bool neg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  std::size_t d = i;
  long long v = 0;
  while (i < n && is_digit(s[i])) {
    v = v * 10 + (s[i] - '0');
    // The limit is one above the largest int32_t so that "-2147483648" still reads; without the
    // sign, the same digits fail the range test after the loop. Stopping here also keeps v far
    // from overflowing, however many digits follow.
    if (v > 2147483648LL) return static_cast<int>(i + 1);
    ++i;
  }
  if (i == d) return static_cast<int>(i + 1);
  if (i != n) return static_cast<int>(i + 1);
  if (neg) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return static_cast<int>(n);
  value = static_cast<int32_t>(v);
  return 0;
}

double text_to_real(std::string_view text) {
  double v;
  if (val_real(text, v) != 0) throw_invalid_numeric_input();
  return v;
}

// Trims first, unlike text_to_real: " 12 " is read here but refused there for its trailing space.
// The exception gets the text as it was given, untrimmed.
int32_t text_to_int(std::string_view text) {
  int32_t v;
  if (val_int(trim(text), v) != 0) throw_not_integer(std::string(text));
  return v;
}

// Width is a minimum: shorter results, "Nan" and the infinities included, are padded on the left,
// and longer ones are never cut.
std::string format_real(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string out;
  if (std::isnan(value)) {
    out = "Nan";
  } else if (std::isinf(value)) {
    out = value > 0 ? "+Inf" : "-Inf";
  } else {
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and 89 decimals.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    out.assign(buf, res.ptr);
    // Drops the sign of a value that rounds to zero: -0.004 with 2 decimals comes out as "0.00",
    // not "-0.00".
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  }
  if (static_cast<int>(out.size()) < width) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

// The result starts with a space even when the number fills its field, so it cannot run into the
// text before it: 12.5 with width 4 and 1 decimal gives five characters.
std::string format_real_spaced(double value, int width, int decimals) {
  std::string s = format_real(value, width, decimals);
  if (s.empty() || s[0] != ' ') s.insert(0, 1, ' ');
  return s;
}

std::string format_int(long long value, int width) {
  std::string out = std::to_string(value);
  if (static_cast<int>(out.size()) < width) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

std::string format_real_as_int(double value, int width) { return format_int(round_half_even(value), width); }

int32_t round_half_even(double value) {
  if (std::isnan(value)) throw_invalid_float();
  double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
  // Tested after rounding and before the cast, which is undefined outside the range: 2147483647.4
  // is accepted, 2147483647.5 rounds up and throws. Infinities throw here too.
  if (r < -2147483648.0 || r > 2147483647.0) throw_invalid_float();
  return static_cast<int32_t>(r);
}

// Removes everything up to code 32, tabs and line ends included. The unsigned cast matters: as
// signed char, UTF-8 bytes from 0x80 up would be negative and be trimmed as well.
std::string trim_left(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && static_cast<unsigned char>(t[i]) <= 32) ++i;
  return std::string(t.substr(i));
}

std::string trim_right(std::string_view t) {
  std::size_t n = t.size();
  while (n > 0 && static_cast<unsigned char>(t[n - 1]) <= 32) --n;
  return std::string(t.substr(0, n));
}

std::string trim(std::string_view t) { return trim_left(trim_right(t)); }

std::string to_upper(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string to_lower(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool contient(std::string_view t, std::string_view part) { return t.find(part) != std::string_view::npos; }

// Pads by characters, not bytes: "é" padded to 3 gets two spaces although it takes two bytes.
// Longer text is returned uncut.
std::string pad_right(std::string_view text, std::size_t width) {
  std::string out(text);
  std::size_t n = char_count(out);
  if (n < width) out.append(width - n, ' ');
  return out;
}

std::size_t char_count(std::string_view t) {
  std::size_t n = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string keep_first_chars(const std::string& text, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) {
      // The cut falls on the first byte of character n + 1, so the last character kept has all its
      // bytes: "aéb" with n = 2 keeps three bytes.
      if (count == n) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

namespace {

// Windows-1252 0x80..0x9F; 0 where the code is undefined (read as the Latin-1 control).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are the longest form needed, since the code points passed in are single bytes or
// entries of the table above. For example, 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string cp1252_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0xA0 && kCp1252High[c - 0x80] != 0) {
      append_utf8(out, kCp1252High[c - 0x80]);
    } else {
      // Undefined codes become the control with the same number, so utf8_to_cp1252 can restore the
      // byte: 0x81 goes to U+0081 and back.
      append_utf8(out, c);
    }
  }
  return out;
}

// A character with no place in the code page becomes one '?', a four-byte one included. A byte
// that starts no complete sequence also gives one '?', and reading resumes at the next byte.
std::string utf8_to_cp1252(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size();) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    char32_t cp;
    std::size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < t.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(t[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < t.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(t[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(t[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c & 0xF8) == 0xF0 && i + 3 < t.size()) {
      cp = 0x110000;  // outside the code page
      len = 4;
    } else {
      cp = 0x110000;
      len = 1;
    }
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || (cp >= 0x80 && cp < 0xA0 && kCp1252High[cp - 0x80] == 0)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char mapped = '?';
    // The zero entries cannot match here, because code point 0 has already been written as ASCII.
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == cp) mapped = static_cast<char>(0x80 + k);
    out.push_back(mapped);
  }
  return out;
}

std::string copy_chars(std::string_view t, std::size_t start, std::size_t count) {
  if (start < 1) start = 1;
  if (count == 0) return std::string();
  // Both bounds start at the end of the text, so a start past the last character gives an empty
  // string and a count that is too large takes the rest.
  std::size_t ch = 0, begin = t.size(), end = t.size();
  for (std::size_t i = 0; i < t.size(); ++i) {
    if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
    ++ch;
    if (ch == start) begin = i;
    // Comparing the difference avoids forming start + count, which could wrap for a very large
    // count.
    if (ch > start && ch - start == count) {
      end = i;
      break;
    }
  }
  if (begin >= end) return std::string();
  return std::string(t.substr(begin, end - begin));
}

std::string today_short_date() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  // "%x" follows the date format of the process's current C locale, so the text is for display and
  // has no fixed layout.
  std::size_t n = std::strftime(buf, sizeof buf, "%x", &tm);
  return std::string(buf, n);
}
