#pragma once
// Pure mathematics of the cell refinements, on any float type: Bragg angles
// from a reciprocal cell, their partial derivatives, the direct <-> reciprocal
// conversion and its Jacobian, and the standard error of a cell volume.
// Header only and free of the rest of the program, so the refinement library
// can use it too. Faults that a floating-point unit would trap are reported
// through a sticky Fault instead of producing NaN or infinities.
#include <cmath>

namespace cell_refinement {

enum class Fault { none, invalid, division_by_zero };

inline void raise(Fault& fault, Fault f) {
  if (fault == Fault::none) fault = f;
}

template <typename T>
T checked_sqrt(T x, Fault& fault) {
  if (!(x >= T(0))) {
    raise(fault, Fault::invalid);
    return T(0);
  }
  return std::sqrt(x);
}

template <typename T>
T checked_div(T num, T den, Fault& fault) {
  if (den == T(0)) {
    raise(fault, num == T(0) || std::isnan(num) ? Fault::invalid : Fault::division_by_zero);
    return T(0);
  }
  T r = num / den;
  if (!std::isfinite(r)) {
    raise(fault, Fault::invalid);
    return T(0);
  }
  return r;
}

template <typename T>
T checked_asin(T x, Fault& fault) {
  if (!(x >= T(-1) && x <= T(1))) {
    raise(fault, Fault::invalid);
    return T(0);
  }
  return std::asin(x);
}

template <typename T>
T checked_acos(T x, Fault& fault) {
  if (!(x >= T(-1) && x <= T(1))) {
    raise(fault, Fault::invalid);
    return T(0);
  }
  return std::acos(x);
}

// A reciprocal cell a*, b*, c*, alpha*, beta*, gamma* (angles in radians)
// with the cosines and sines of its angles.
template <typename T>
struct Reciprocal {
  T len[3];
  T cosa[3];
  T sina[3];
};

template <typename T>
Reciprocal<T> make_reciprocal(const T cell[6]) {
  Reciprocal<T> r;
  for (int i = 0; i < 3; ++i) {
    r.len[i] = cell[i];
    r.cosa[i] = std::cos(cell[3 + i]);
    r.sina[i] = std::sin(cell[3 + i]);
  }
  return r;
}

// Q = 1/d^2 = h²a*² + k²b*² + l²c*² + 2(hk a*b* cos γ* + kl b*c* cos α* + lh c*a* cos β*).
template <typename T>
T q_value(int h, int k, int l, const Reciprocal<T>& r) {
  const T as = r.len[0], bs = r.len[1], cs = r.len[2];
  return T(h * h) * as * as + T(k * k) * bs * bs + T(l * l) * cs * cs +
         T(2) * (T(h * k) * as * bs * r.cosa[2] + T(k * l) * bs * cs * r.cosa[0] +
                 T(l * h) * cs * as * r.cosa[1]);
}

// Bragg angle θB = asin((λ/2) / d) with d = 1/√Q.
template <typename T>
T bragg_angle(T q, T half_lambda, Fault& fault) {
  T d = checked_div(T(1), checked_sqrt(q, fault), fault);
  if (fault != Fault::none) return T(0);
  return checked_asin(checked_div(half_lambda, d, fault), fault);
}

// ∂θB / ∂(a*, b*, c*, α*, β*, γ*, λ/2) for one reflection, each with every
// other parameter held fixed.
template <typename T>
void bragg_partials(int h, int k, int l, const Reciprocal<T>& r, T q, T half_lambda, T out[7], Fault& fault) {
  T d = checked_div(T(1), checked_sqrt(q, fault), fault);
  T cos_theta = checked_sqrt(T(1) - half_lambda * half_lambda * q, fault);
  T f = checked_div(half_lambda * d, cos_theta, fault);
  if (fault != Fault::none) {
    for (int i = 0; i < 7; ++i) out[i] = T(0);
    return;
  }
  const T as = r.len[0], bs = r.len[1], cs = r.len[2];
  const T fh = T(h), fk = T(k), fl = T(l);
  out[0] = f * fh * (fh * as + fk * bs * r.cosa[2] + fl * cs * r.cosa[1]);
  out[1] = f * fk * (fk * bs + fh * as * r.cosa[2] + fl * cs * r.cosa[0]);
  out[2] = f * fl * (fl * cs + fh * as * r.cosa[1] + fk * bs * r.cosa[0]);
  out[3] = -f * fk * fl * bs * cs * r.sina[0];
  out[4] = -f * fl * fh * cs * as * r.sina[1];
  out[5] = -f * fh * fk * as * bs * r.sina[2];
  out[6] = checked_div(T(1), d * cos_theta, fault);
}

// Direct <-> reciprocal (the same formulas serve both ways): lengths L and
// angles (radians) in `in`; `out` gets the other cell, `volume` the volume of
// the given one. New length i = sin(angle i) / (L_i m), new angle i =
// acos((cos j cos k - cos i) / (sin j sin k)), m = √(1 - Σcos² + 2 Π cos).
template <typename T>
void convert_cell(const T in[6], T out[6], T& volume, Fault& fault) {
  T c[3], s[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = std::cos(in[3 + i]);
    s[i] = std::sin(in[3 + i]);
  }
  T m = checked_sqrt(T(1) - c[0] * c[0] - c[1] * c[1] - c[2] * c[2] + T(2) * c[0] * c[1] * c[2], fault);
  volume = in[0] * in[1] * in[2] * m;
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    out[i] = checked_div(s[i], in[i] * m, fault);
    out[3 + i] = checked_acos(checked_div(c[j] * c[k] - c[i], s[j] * s[k], fault), fault);
  }
  if (fault != Fault::none) {
    for (int i = 0; i < 6; ++i) out[i] = T(0);
    volume = T(0);
  }
}

// Jacobian of convert_cell: jac[p][q] = ∂(new parameter p) / ∂(given parameter q),
// parameters in the order L1, L2, L3, angle1, angle2, angle3 (radians).
// sin_new holds the sines of the new angles as the caller computes them.
template <typename T>
void conversion_partials(const T in[6], const T sin_new[3], T jac[6][6], Fault& fault) {
  T c[3], s[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = std::cos(in[3 + i]);
    s[i] = std::sin(in[3 + i]);
  }
  T dd = T(1) - c[0] * c[0] - c[1] * c[1] - c[2] * c[2] + T(2) * c[0] * c[1] * c[2];
  T m = checked_sqrt(dd, fault);
  for (int p = 0; p < 6; ++p)
    for (int q = 0; q < 6; ++q) jac[p][q] = T(0);
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    T n[3], dpair[3];  // N_x = C_x - C_y C_z, D_x = S_y S_z
    for (int x = 0; x < 3; ++x) {
      int y = (x + 1) % 3, z = (x + 2) % 3;
      n[x] = c[x] - c[y] * c[z];
      dpair[x] = s[y] * s[z];
    }
    // New length i.
    T lm = in[i] * m;
    jac[i][i] = checked_div(checked_div(-s[i], in[i], fault), lm, fault);
    jac[i][3 + i] = checked_div(c[i] - checked_div(n[i] * s[i] * s[i], dd, fault), lm, fault);
    jac[i][3 + j] = checked_div(checked_div(-dpair[k] * n[j], dd, fault), lm, fault);
    jac[i][3 + k] = checked_div(checked_div(-dpair[j] * n[k], dd, fault), lm, fault);
    // New angle i, its cosine being c' = -N_i / D_i.
    T cn = checked_div(-n[i], dpair[i], fault);
    jac[3 + i][3 + i] = checked_div(checked_div(-s[i], dpair[i], fault), sin_new[i], fault);
    jac[3 + i][3 + j] = checked_div(checked_div(c[j] * cn, s[j], fault) + checked_div(c[k], s[k], fault),
                                    sin_new[i], fault);
    jac[3 + i][3 + k] = checked_div(checked_div(c[k] * cn, s[k], fault) + checked_div(c[j], s[j], fault),
                                    sin_new[i], fault);
  }
}

// Standard error of the volume of a direct cell (angles and their standard
// errors in degrees, turned into radians by deg_to_rad), as the linear sum of
// the absolute contributions of the six parameters.
template <typename T>
T volume_esd(const T cell[6], const T sigma[6], T deg_to_rad, Fault& fault) {
  const T a = cell[0], b = cell[1], c = cell[2];
  const T ca = std::cos(cell[3] * deg_to_rad), cb = std::cos(cell[4] * deg_to_rad),
          cg = std::cos(cell[5] * deg_to_rad);
  const T sa = std::sin(cell[3] * deg_to_rad), sb = std::sin(cell[4] * deg_to_rad),
          sg = std::sin(cell[5] * deg_to_rad);
  T m = checked_sqrt(T(1) - ca * ca - cb * cb - cg * cg + T(2) * ca * cb * cg, fault);
  T abc_m = checked_div(a * b * c, m, fault);
  return std::fabs(b * c * m) * sigma[0] + std::fabs(c * a * m) * sigma[1] + std::fabs(a * b * m) * sigma[2] +
         deg_to_rad * (std::fabs(abc_m * sa * (ca - cb * cg)) * sigma[3] +
                       std::fabs(abc_m * sb * (cb - cg * ca)) * sigma[4] +
                       std::fabs(abc_m * sg * (cg - ca * cb)) * sigma[5]);
}

}  // namespace cell_refinement
