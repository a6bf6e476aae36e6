#ifndef MORVIX_H
#define MORVIX_H
/* The Morvix refinement library: least-squares refinement of the zero shift
 * (or a sample-displacement term), the wavelength and the unit cell from
 * indexed reflections. Every argument is passed by address; arrays are
 * 0-based here.
 *
 *  titre  in : [0] title length n (0..50), [1..n] its character codes
 *         out: [0] length of the status text, [1..] its character codes
 *              ("Fin normale" after a normal end); the array holds 51 elements
 *  syst   constraint letter: 'C', 'R' b*=c*=a*; 'Q', 'H' b*=a*; 'T', 'M', 'O'
 *         none ('T' becomes 'Q' when a and b differ by less than 0.001)
 *  par    [8] zero (2θ degrees) or displacement term, wavelength (Å),
 *         a, b, c (Å), alpha, beta, gamma (degrees); refined on return
 *  flg    [8] 0 fixed, other values refined; flg[0] = -1 selects the
 *         displacement model and comes back as 1
 *  esd    [8] standard errors, same order and units as par
 *  res    [4] starting volume, refined volume, its standard error, 2θ rms
 *  hh, kk, ll  [500] Miller indices (truncated to whole numbers)
 *  tt     [500] in: observed 2θ (degrees), the first 0 ends the list;
 *         out: calculated θ (degrees) without the zero term
 *
 * Writes the report "morvix.out" in the current directory. Calls must not
 * overlap. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void calcul(int16_t* titre, int16_t* syst, float* par, float* flg, float* esd, float* res, float* hh, float* kk,
            float* ll, float* tt);

#ifdef __cplusplus
}
#endif

#endif
