/*
 * Turns failed operations into RuntimeError exceptions with fixed texts. The checked functions
 * test their operands before computing, and checked_div also passes its quotient through
 * check_finite.
 */
#include "core/errors.h"

#include <cerrno>
#include <cmath>

void throw_range_error() { throw RuntimeError(kRangeCheckError); }
void throw_integer_overflow() { throw RuntimeError(kIntegerOverflow); }
void throw_invalid_float() { throw RuntimeError(kInvalidFloatingPoint); }
void throw_division_by_zero() { throw RuntimeError(kFloatDivisionByZero); }
void throw_float_overflow() { throw RuntimeError(kFloatOverflow); }
void throw_invalid_numeric_input() { throw RuntimeError(kInvalidNumericInput); }
void throw_read_beyond_end() { throw RuntimeError(kReadBeyondEnd); }

void throw_io_error(int code) { throw RuntimeError(io_error_text(code)); }

// Takes an errno value. Several codes share one text; a code without its own keeps its number, so
// 5 gives "I/O error 5".
std::string io_error_text(int code) {
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      return kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kFileAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    default:
      return "I/O error " + std::to_string(code);
  }
}

std::string not_integer_text(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

void throw_not_integer(const std::string& text) { throw RuntimeError(not_integer_text(text)); }

double checked_div(double num, double den) {
  // 0/0 and NaN/0 count as invalid operations, while 5/0 is a division by zero.
  if (den == 0.0) {
    if (num == 0.0 || std::isnan(num)) throw_invalid_float();
    throw_division_by_zero();
  }
  // Finite operands can still overflow: 1e300 / 1e-300 becomes infinite and throws here.
  return check_finite(num / den);
}

double checked_sqrt(double x) {
  // Written as a negated comparison so that a NaN, for which x >= 0.0 is false, throws too.
  if (!(x >= 0.0)) throw_invalid_float();
  return std::sqrt(x);
}

double checked_asin(double x) {
  if (!(x >= -1.0 && x <= 1.0)) throw_invalid_float();
  return std::asin(x);
}

double checked_acos(double x) {
  if (!(x >= -1.0 && x <= 1.0)) throw_invalid_float();
  return std::acos(x);
}

double check_finite(double x) {
  if (std::isnan(x)) throw_invalid_float();
  if (std::isinf(x)) throw_float_overflow();
  return x;
}
