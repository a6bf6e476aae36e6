#pragma once
// Text conventions shared by the whole program: the strict text-to-number
// conversion, width:decimals formatting, Round with halves to even, Trim, upper
// case, and the Windows-1252 <-> UTF-8 conversion done at the file boundary.
// Numbers are read and written with "." whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

// Strict conversion. Accepts leading blanks, an optional sign, digits with an
// optional decimal point and an optional exponent; a lone decimal point is 0.
// Returns 0 when the whole text is a number, else the 1-based position of the
// first character in error (the length + 1 for an empty text or lone sign).
int val_real(std::string_view text, double& value);
// Integer: leading blanks, optional sign, digits; the value must fit 32 bits.
int val_int(std::string_view text, int32_t& value);

// Converting conversions: throw "Invalid numeric input" / "'x' is not a valid integer value".
double text_to_real(std::string_view text);
int32_t text_to_int(std::string_view text);

// width:decimals, right-aligned; a wide value widens its field, never truncates.
// Exact binary ties round to the even digit; a value that rounds to zero has no sign.
std::string format_real(double value, int width, int decimals);
// The same with at least one blank before the value, so that a wide value
// never runs into the field before it.
std::string format_real_spaced(double value, int width, int decimals);
// Integer right-aligned in width.
std::string format_int(long long value, int width = 0);
// A real without decimals written as an integer (rounded with halves to even).
std::string format_real_as_int(double value, int width = 0);

// Round to the nearest integer, halves to the even neighbour.
// Throws "Invalid floating point operation" for NaN or a value outside 32 bits.
int32_t round_half_even(double value);

// An ASCII digit, whatever the locale.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Removes characters up to 32 (blanks and control characters) at both ends.
std::string trim(std::string_view text);
std::string trim_left(std::string_view text);
std::string trim_right(std::string_view text);
std::string to_upper(std::string_view text);  // ASCII letters only
std::string to_lower(std::string_view text);  // ASCII letters only
// Whether part stands somewhere in text.
bool contient(std::string_view text, std::string_view part);
std::string pad_right(std::string_view text, std::size_t width);
// Number of characters (UTF-8 code points).
std::size_t char_count(std::string_view text);

// File boundary: Windows-1252 bytes <-> UTF-8.
std::string cp1252_to_utf8(std::string_view bytes);
std::string utf8_to_cp1252(std::string_view text);  // unmappable characters become '?'

// Pascal Copy on characters: count characters from the 1-based position start
// (what exists of them; "" when start is past the end).
std::string copy_chars(std::string_view text, std::size_t start, std::size_t count);
// Today's date in the system's short date format.
std::string today_short_date();
