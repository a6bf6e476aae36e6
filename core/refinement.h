#pragma once
// The program's least-squares cell refinement: reads the exchange file
// "morvix.inp" of the current directory, refines the reciprocal cell, the zero
// shift and the wavelength, and writes the report "morvix.out" beside it.
#include <cstdint>
#include <string>

#include "core/model.h"
#include "platform/ports.h"
#include "core/table.h"

// What the refinement tab hands to the engine, in the units of "morvix.inp".
struct EntreeAffinement {
  std::string nom_pics;             // peak-file name without its directory
  std::string systeme;              // "CUBI" ... "TRIC"
  Array<double, 6> maille{};        // a, b, c (Å), alpha, beta, gamma (degrees)
  Array<int32_t, 6> drapeaux_maille{};
  double zero = 0;                  // 2θ, degrees
  int32_t drapeau_zero = 0;         // 0 fixed, 1 constant shift, 2 sample displacement
  double lambda = 0;                // Å
  int32_t drapeau_lambda = 0;
  int32_t nb_reflexions = 0;
  Array<int32_t, kMaxReflexionsAffinement> h{}, k{}, l{};
  Array<double, kMaxReflexionsAffinement> theta2_obs{};  // degrees
};

// Writes "morvix.inp" (the cell, zero and wavelength with 6 decimals).
void ecrit_entree_affinement(const std::string& path, const EntreeAffinement& e);

// The refined values at full precision, as the report prints them rounded.
struct ResultatAffinement {
  bool valeurs_finales = false;     // the report holds its final part
  // zero (2θ degrees), wavelength (Å), a, b, c (Å), alpha, beta, gamma (degrees)
  Array<double, 8> valeurs{};
  Array<double, 8> ecarts{};        // their standard errors as the report prints them
  double volume_depart = 0;
  double volume = 0;
  double sigma_volume = 0;
  int32_t nb_reflexions = 0;
  // "2Th(Calc)" of the final table: calculated 2θ minus the zero term.
  Array<double, kMaxReflexionsAffinement> theta2_calc{};
};

// One refinement from "morvix.inp" to "morvix.out" in the model's current
// directory. err is 0 when the report holds final values, 1 when the
// refinement stopped at a singular normal matrix. Sets m.systeme from the
// file. Unreadable input, more than 500 reflections and floating-point faults
// throw the standard texts (the report then holds what was written).
void affinement(Model& m, Ports& io, double& volume_depart, double& volume_affine, double& sigma_volume, int32_t& err,
                ResultatAffinement* resultat = nullptr);
