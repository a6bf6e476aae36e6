#pragma once
// "Change" of the "Current values" panel: a new wavelength and 2θ range, which
// becomes the initial range; the profile and the peaks are read again from
// their files and clipped to it.
#include <string>

#include "core/model.h"
#include "platform/ports.h"

// A reader of the profile or peak file named in the model (lit_profil_cpi,
// lit_fichier_dif, ...); the caller picks it by the file's kind.
using LecteurFichier = bool (*)(Model&, Ports&);

// The reader that reads a file again, by the extension of its own name in
// any case: profiles ".raw", ".dat", ".cpi", ".rd"; peaks ".dif", ".txt"
// (XFIT), ".dat" (WINFIT), ".di". nullptr for every other name (column and
// Crysfire peak files, typed peaks): those are clipped in memory.
LecteurFichier relecteur_profil(const std::string& fichier);
LecteurFichier relecteur_pics(const std::string& fichier);

struct ChangementDomaine {
  std::string lambda, theta_min, theta_max;  // the three boxes, as typed
  bool mode_theta = false;                   // the limits are typed as θ
  LecteurFichier relit_profil = nullptr;     // nullptr: the profile in memory is clipped
  LecteurFichier relit_pics = nullptr;       // nullptr: the peaks in memory are clipped
};

enum class ResultatChangement {
  erreur_lambda,  // "Error at lambda"; nothing changed
  lambda_nulle,   // lambda set to 0; nothing else changed
  refuse,         // lambda set; the range refused after its message, data and ranges as they were
  fait,           // lambda, both ranges, profile and peaks changed
};

// Converts the boxes ("Error at lambda", "Error at Theta Min.", "Error at
// Theta Max.", limits doubled in θ mode). The range must have min < max and,
// for the profile and the peaks that are loaded, hold at least one point and
// one peak once the files are read again, else "Theta range error" and
// everything but lambda is put back. Then both ranges take it; the profile
// (re-read when a reader is given, keeping a wavelength completed by hand when
// the file has none) keeps its points inside the range, rescaled so that the
// strongest is 100 (profil_imax following, so raw counts stay true; left as
// they are when all kept points are 0); the peaks (re-read when a file and a
// reader are given) keep every peak inside the range, in list order, and the
// pairs are cleared. The caller sorts and shows the peaks. Readers that throw
// leave everything but lambda as it was and pass the error on.
ResultatChangement change_domaine(Model& m, Ports& io, const ChangementDomaine& c);
