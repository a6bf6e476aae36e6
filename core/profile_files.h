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

// The profile into fichier_profil_sauve. A single point is written with step 0.
void ecrit_profil_raw2(const Model& m);
void ecrit_profil_cpi(const Model& m);

// Kα1 and Kα2 of an anode symbol (compared in upper case); false when unknown.
bool raies_anode(const std::string& anode, reel& lambda1, reel& lambda2);
