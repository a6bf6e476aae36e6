#pragma once
// The one exception type of the program: a failed check carrying the standard
// run-time text. Every user command runs inside one catch point that shows it.
#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& text) : std::runtime_error(text) {}
};

// The standard texts.
inline constexpr const char* kRangeCheckError = "Range check error";
inline constexpr const char* kIntegerOverflow = "Integer overflow";
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline constexpr const char* kDiskFull = "Disk full";
inline constexpr const char* kReadBeyondEnd = "Read beyond end of file";
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";
inline constexpr const char* kInvalidFloatingPoint = "Invalid floating point operation";
inline constexpr const char* kFloatDivisionByZero = "Floating point division by zero";
inline constexpr const char* kFloatOverflow = "Floating point overflow";

[[noreturn]] void throw_range_error();
[[noreturn]] void throw_integer_overflow();
[[noreturn]] void throw_invalid_float();
[[noreturn]] void throw_division_by_zero();
[[noreturn]] void throw_float_overflow();
[[noreturn]] void throw_invalid_numeric_input();
[[noreturn]] void throw_read_beyond_end();
// "I/O error %d", or the named text for the codes that have one.
std::string io_error_text(int code);
[[noreturn]] void throw_io_error(int code);
// "'%s' is not a valid integer value"
std::string not_integer_text(const std::string& text);
[[noreturn]] void throw_not_integer(const std::string& text);

// Floating-point checks: an operation without a finite result raises its
// standard error instead of giving a NaN or an infinity.
double checked_div(double num, double den);  // den == 0 -> division by zero
double checked_sqrt(double x);               // x < 0 -> invalid operation
double checked_asin(double x);               // |x| > 1 -> invalid operation
double checked_acos(double x);               // |x| > 1 -> invalid operation
double check_finite(double x);               // NaN -> invalid, infinite -> overflow
