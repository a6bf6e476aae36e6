// Exact fractions and the integer and rational 3x3 matrices.
#include "lepage_search.h"

#include <stdexcept>

#include "lattice_internal.h"

namespace tavrik2 {

using namespace detail;

// Provides exact fractions and the matrix arithmetic on them. This constructor refuses a zero
// denominator, moves the sign to the numerator and divides out the common factor, which lets
// equality compare n and d directly. The operators for sum, product and quotient form their
// products in 128 bits and reduce them before going back to 64, so a large intermediate value does
// no harm if the reduced fraction fits. The integer matrix functions work in plain int64_t, with
// no overflow check.
Rational::Rational(int64_t num, int64_t den) {
  if (den == 0) throw std::domain_error("zero denominator");
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const int64_t g = checked_gcd(num, den);
  n = g > 1 ? num / g : num;
  d = g > 1 ? den / g : den;
}

namespace {
int64_t to_int64(__int128 v) {
  // Throws rather than wrapping round, so a fraction too large for 64 bits does not turn into a
  // wrong one.
  if (v > INT64_MAX || v < INT64_MIN) throw std::overflow_error("rational overflow");
  return static_cast<int64_t>(v);
}
Rational make(__int128 num, __int128 den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Euclid's algorithm on the absolute numerator: 4/-6 becomes -4/6, the common factor is 2 and
  // the result -2/3. A zero numerator ends as 0/1.
  __int128 a = num < 0 ? -num : num, b = den;
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  if (a > 1) {
    num /= a;
    den /= a;
  }
  return Rational(to_int64(num), to_int64(den));
}
}  // namespace

Rational operator+(const Rational& x, const Rational& y) {
  return make(static_cast<__int128>(x.n) * y.d + static_cast<__int128>(y.n) * x.d,
              static_cast<__int128>(x.d) * y.d);
}
Rational operator-(const Rational& x, const Rational& y) { return x + Rational(-y.n, y.d); }
Rational operator*(const Rational& x, const Rational& y) {
  return make(static_cast<__int128>(x.n) * y.n, static_cast<__int128>(x.d) * y.d);
}
Rational operator/(const Rational& x, const Rational& y) {
  // A negative divisor makes the denominator below negative; make turns both signs.
  if (y.n == 0) throw std::domain_error("division by zero");
  return make(static_cast<__int128>(x.n) * y.d, static_cast<__int128>(x.d) * y.n);
}

Mat3q to_rational(const Mat3i& m) {
  Mat3q q;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q[i][j] = Rational(m[i][j]);
  return q;
}

Mat3q multiply(const Mat3q& x, const Mat3q& y) {
  Mat3q r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Rational s;
      for (int k = 0; k < 3; ++k) s = s + x[i][k] * y[k][j];
      r[i][j] = s;
    }
  return r;
}

Mat3i multiply(const Mat3i& x, const Mat3i& y) {
  // The zero start is needed because the loop adds into r.
  Mat3i r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += x[i][k] * y[k][j];
  return r;
}

Rational determinant(const Mat3q& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

int64_t determinant(const Mat3i& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Mat3q inverse(const Mat3q& m) {
  const Rational det = determinant(m);
  Mat3q r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // cofactor of (j, i)
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      // The cyclic indices already carry the sign of the cofactor, so no separate plus or minus is
      // applied. For a singular matrix the division throws std::domain_error.
      r[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
    }
  return r;
}

}  // namespace tavrik2
