#pragma once
// Observed-peak files: Bruker DIF1/DIF2, XFIT, column files, WINFIT, Philips
// .di and Crysfire .cdt readers; DIF2 and column writers.
//
// A reader reads the file named by fichier_pics into a buffer of its own and
// fills the peak list, its count, its header values and its 2θ window only
// when the whole file has read. A refusal shows its message in the error box,
// returns false and leaves the list as it was. Run-time failures (file not
// found, a file shorter than its layout, a bad number in a column file) raise
// RuntimeError with the standard text, also leaving the list as it was.
// The overloads taking bytes read those bytes in place of the file.
#include <string>

#include "core/model.h"
#include "platform/ports.h"

bool lit_fichier_dif(Model& m, Ports& io);
bool lit_fichier_dif(Model& m, Ports& io, const std::string& bytes);
bool lit_fichier_xfit(Model& m, Ports& io);
bool lit_fichier_xfit(Model& m, Ports& io, const std::string& bytes);
bool lit_fichier_colonne(Model& m, Ports& io);
bool lit_fichier_colonne(Model& m, Ports& io, const std::string& bytes);
bool lit_fichier_winfit(Model& m, Ports& io);
bool lit_fichier_winfit(Model& m, Ports& io, const std::string& bytes);
bool lit_fichier_philips_di(Model& m, Ports& io);
bool lit_fichier_philips_di(Model& m, Ports& io, const std::string& bytes);
bool lit_fichier_crysfire_cdt(Model& m, Ports& io);
bool lit_fichier_crysfire_cdt(Model& m, Ports& io, const std::string& bytes);

// Whether there are peaks to save: false after "No measured reflection angles!".
bool pics_a_sauver(const Model& m, Ports& io);
// DIF2 file path from the peak list, lambda and theta2_min; then the
// information box naming the file. False, writing nothing, without peaks.
bool ecrit_fichier_dif(const Model& m, Ports& io, const std::string& path);
// One line per peak into path, the position written 8:3. False, writing
// nothing, without peaks.
bool ecrit_fichier_colonne(const Model& m, Ports& io, const std::string& path);
