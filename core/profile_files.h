#pragma once
// Measured step scans: Bruker "RAW "/RAW1/RAW2, Rietveld .dat, Sietronics CPI
// and Philips .rd readers; RAW2 and CPI writers.
//
// A reader reads the file named by fichier_profil into a buffer of its own and
// fills the profile, its extremes and its header values only when the whole
// file has read. A refusal shows its message in the error box, returns false
// and leaves the points as they were (the header values that the reader clears
// first stay cleared). Run-time failures (file not found, a file shorter than
// its layout, a bad number in a CPI file) raise RuntimeError with the standard
// text. The overloads taking bytes read those bytes in place of the file.
#include <string>

#include "core/model.h"
#include "platform/ports.h"

bool lit_profil_bruker_raw(Model& m, Ports& io);
bool lit_profil_bruker_raw(Model& m, Ports& io, const std::string& bytes);
bool lit_profil_rietveld(Model& m, Ports& io);
bool lit_profil_rietveld(Model& m, Ports& io, const std::string& bytes);
bool lit_profil_cpi(Model& m, Ports& io);
bool lit_profil_cpi(Model& m, Ports& io, const std::string& bytes);
bool lit_profil_philips_rd(Model& m, Ports& io);
bool lit_profil_philips_rd(Model& m, Ports& io, const std::string& bytes);

// Whether the profile can be saved: false after "No pattern!" (no point) or
// "Not enough points to save the profile" (a single point).
bool profil_a_sauver(const Model& m, Ports& io);

// The profile written into path, so that our reader gives back the same
// points and wavelength; false, writing nothing, when it cannot be saved.
// RAW2: the step is (last - first) / (n - 1); the Kα2/Kα1 ratio is chosen so
// that the mean of the two lines is profil_lambda (Kα1 := profil_lambda and
// ratio 0 where no such ratio exists, as with no Kα values at all).
bool ecrit_profil_raw2(const Model& m, Ports& io, const std::string& path);
// CPI: the first and last angles with the digits that give back their 4-byte
// values, the step (last - first) / (n - 1) with those that give back every point.
bool ecrit_profil_cpi(const Model& m, Ports& io, const std::string& path);

// Kα1 and Kα2 of an anode symbol (compared in upper case); false when unknown.
bool raies_anode(const std::string& anode, reel& lambda1, reel& lambda2);
// The profile's Kα1 and Kα2 from that symbol, and its ratio 0.5 when it is 0;
// nothing changes for an unknown symbol.
void pose_raies_anode_profil(Model& m, const std::string& anode);
