#pragma once
// Density and Z from a chemical formula: the range boxes, the decoding of the
// density window's inputs, the table of Z with density and volume ratio for
// every cell, the formula files (.fml) and the report "density.tmp".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/chemical_formula.h"
#include "core/model.h"
#include "platform/ports.h"

// Avogadro's number as the density formula writes it (x 1e23).
inline constexpr double kAvogadroDensite = 6.02;
// Largest Z of a table and of a formula file.
inline constexpr int32_t kZMaxDensite = 999;
// Smallest usable cell volume (Å³).
inline constexpr double kVolumeMinDensite = 1e-5;
inline constexpr int kRetraitCandidats = 74;  // blanks before a row under a candidate line
inline constexpr int kRetraitTrouvees = 60;   // under a found cell

inline constexpr const char* kFichierRapportDensite = "density.tmp";
inline constexpr const char* kEnteteTrouveesDensite = "Syst.   a      b      c    alpha  beta   gamma     V ";
inline constexpr std::size_t kLongueurLigneTrouvee = 54;

enum class ModeDensite { aucun, densite, z };

struct BornesDensite {
  double d_min = 0, d_max = 0;  // g/cm³
  int32_t z_min = 0, z_max = 0;
};

// What the window keeps from one decoding to the next.
struct DonneesDensite {
  BornesDensite bornes;
  double vol_atome = 18;         // estimated volume of one non-hydrogen atom (Å³)
  double masse_molaire = 0;
  int32_t nb_atome_lourd = 0;
};

// The control a refusal sends the focus to.
enum class ControleDensite { aucun, mode, d_min, d_max, z_min, z_max };

// The boxes Min d, Max d, Min Z, Max Z.
using TextesBornes = std::array<std::string, 4>;
// Each box trimmed, an empty one 0, Z capped at 999. The first that does not
// convert shows "Read error  (Min d)", "Read error (Max d)", "Read error  (Min Z)"
// or "Read error (Max Z)" and names its box in `refusee`; nothing is stored then.
bool lit_bornes_densite(Ports& io, const TextesBornes& textes, BornesDensite& bornes, ControleDensite& refusee);

// The density window's inputs.
struct SaisieDensite {
  ModeDensite mode = ModeDensite::aucun;
  std::string formule;  // the formula box
  TextesBornes bornes;
  std::string vol_atome;  // the atomic-volume box
};

struct FormuleLue {
  std::string texte;  // the rewritten formula, for the box and `formule`
  double masse_molaire = 0;
  int32_t nb_atome_lourd = 0;
  int32_t volume_molecule = 0;  // Round(nb_atome_lourd x vol_atome)
};

// Checks the mode, the formula and the ranges, then decodes the formula, in
// that order; every refusal shows its message (with a beep where the window
// gives one) and names the control for the focus. The ranges are stored once
// they are read and checked, the formula's values only on success. An atomic
// volume box that does not convert keeps the previous volume.
std::optional<FormuleLue> decode_formule(Ports& io, const SaisieDensite& saisie, DonneesDensite& donnees,
                                         ControleDensite& focus);

// "Estimated atom. vol. error" unless the text converts; only with a decoded
// formula (non-hydrogen atoms other than 0). Gives the new estimated volume of
// the molecule.
std::optional<int32_t> change_vol_atome(Ports& io, const std::string& texte, DonneesDensite& donnees);

// One cell of the table: its line as listed and its volume (none when the line
// gives none).
struct CelluleDensite {
  std::string ligne;
  std::optional<double> volume;
};
// Cells of the candidate list: each line trimmed; the volume is the 11th of the
// line's numbers as lit_ligne_candidat reads them (a blank I/I20 counts), none
// for a line that does not give its eleven.
std::vector<CelluleDensite> cellules_candidats(const std::vector<std::string>& lignes);
// Cells of a found-cell list: the first 54 characters of each line; the volume
// is the last blank-separated word.
std::vector<CelluleDensite> cellules_trouvees(const std::vector<std::string>& lignes);

// Column header of the table (the candidate list's, or the found cells').
std::string entete_table_densite(bool candidats);

// Z bounds of a cell of volume v; empty when min > max.
struct BornesZ {
  int32_t min = 1, max = 0;
};
BornesZ bornes_z(ModeDensite mode, const DonneesDensite& donnees, double volume);
// Density (g/cm³) of Z formula units of the given weight in a cell of the given volume.
double densite(double masse_molaire, int32_t z, double volume);

struct TableDensite {
  std::vector<std::string> lignes;  // each cell's line followed by its rows
  bool complete = false;            // false when a cell stopped the table
};
// The rows Z, d, total atomic volume and its ratio to the cell volume for each
// cell. A cell without a usable volume shows "Volume error at " + i + " cell: "
// with a beep and ends the table after its line.
TableDensite table_densite(Ports& io, ModeDensite mode, const DonneesDensite& donnees,
                           const std::vector<CelluleDensite>& cellules, bool candidats);

// "Calc.": decode_formule, "Molecular weight error" (with a beep) for a weight
// of 0 or less, then table_densite. Nothing when a check refuses.
struct CalculDensite {
  FormuleLue formule;
  TableDensite table;
};
std::optional<CalculDensite> calcule_densite(Ports& io, const SaisieDensite& saisie, DonneesDensite& donnees,
                                             const std::vector<CelluleDensite>& cellules, bool candidats,
                                             ControleDensite& focus);

// Formula files: the formula, "D range: " with d_min and d_max 6:2, "Z range: "
// with z_min and z_max 3 wide. Writing replaces an existing file.
void ecrit_fichier_formule(const std::string& path, const std::string& formule, const BornesDensite& bornes);
struct FichierFormule {
  std::string formule;
  BornesDensite bornes;
};
// Throws the standard file and number texts; a missing line or number is an error.
FichierFormule lit_fichier_formule(const std::string& path);

// The report: "ZELKWIN  " and the date, "Density results for " + the formula,
// the range of the mode, an empty line, the column header and the lines listed.
void ecrit_rapport_densite(const std::string& path, const std::string& formule, ModeDensite mode,
                           const BornesDensite& bornes, const std::string& entete,
                           const std::vector<std::string>& lignes);
