#pragma once
// "Excel.txt": the results of the last refinement as tab-separated text for a
// spreadsheet, from the refinement report "morvix.out" and the refined pairs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"

// A pair as the refinement tab keeps it after a successful run.
struct PaireAffinee {
  int32_t h = 0, k = 0, l = 0;
  single obs = 0;         // observed 2θ (degrees)
  single obs_corr = 0;    // observed 2θ less the refined zero shift
  single theta_calc = 0;  // calculated θ (degrees, zero excluded) read back from the report
};

// What "Excel.txt" takes from the last successful refinement.
struct AffinementPourExcel {
  std::string rapport;  // full name of the "morvix.out" that run wrote
  double volume_depart = 0, volume = 0, sigma_volume = 0;  // Å³, as the refinement returned them
  std::vector<PaireAffinee> paires;                        // in pair order
};

enum class ListeExcel { courte, longue };

// The kept refinement run as "Excel.txt" takes it: only while the run applies
// to the model (affinement_valide) and its "morvix.out" is still in the folder
// the run wrote it to.
std::optional<AffinementPourExcel> affinement_pour_excel(const Model& m);

// Rewrites "Excel.txt" in the current directory and gives its lines. The short
// list has a row per refined pair; the long one a row per measured peak, the
// pair's row for a peak within 0.0001° of a pair's observed angle. The d
// columns use the refined wavelength when the run refined it, else lambda.
// A missing report, or one without its value lines, throws the standard text
// before anything is written.
std::vector<std::string> fichier_excel(const Model& m, const AffinementPourExcel& a, ListeExcel liste);
