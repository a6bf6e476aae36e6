#pragma once
// The program-wide data: every lasting variable under its own name, in one
// structure. The program owns a single instance and hands it on by reference;
// a test builds a fresh one, with every starting value, by `Model m;` (zero or
// empty unless set_start_values below gives another).
#include <cstdint>
#include <string>

#include "core/table.h"

using reel = double;   // at least 39 bits of mantissa
using single = float;  // 4-byte IEEE float where the lists are large
using chaine = std::string;
template <std::size_t N>
using chaine_n = BoundedText<N>;

using Cell = Array<reel, 6>;             // a, b, c (Å), alpha, beta, gamma (degrees)
using Matrix3 = Matrix<reel, 3>;         // row-major, 1-based
using IntMatrix3 = Matrix<int32_t, 3>;

// One calculated reflection.
struct raie_calc {
  int32_t h = 0;
  int32_t k = 0;
  int32_t l = 0;
  int32_t interdite = 0;  // 1 = absent for the group and setting under test
  reel d = 0;             // Å; 0 marks a record dropped as a duplicate
  reel theta2 = 0;        // 2θ, degrees
};

// One candidate cell.
struct solution {
  int32_t nb = 0;
  int32_t i20 = 0;
  reel fom = 0;
  Cell maille;
  chaine_n<4> systeme;
  int32_t num_systeme = 0;
  int32_t num_trouvee = 0;
  reel v_v1 = 0;
  reel volume = 0;
  chaine_n<73> ligne;
};

inline constexpr int kMaxPics = 500;
inline constexpr int kMaxPointsProfil = 30000;
inline constexpr int kMaxRaiesCalc = 10000;
inline constexpr int kMaxRaiesDiagramme = 20000;  // every allowed and every forbidden line
inline constexpr int kMaxIndexees = 1000;
inline constexpr int kMaxSolutions = 6000;
inline constexpr int kMaxCellulesTrouvees = 1000;
inline constexpr int kMaxCondTexte = 10;
inline constexpr int kMaxCondLignes = 6;
inline constexpr int kMaxDomaines = 5;
inline constexpr int kMaxReflexionsAffinement = 500;  // pairs one refinement takes

struct Model {
  // Every starting value: runs set_start_values.
  Model();

  // Directories, file names and titles.
  chaine rep_travail;           // start directory
  chaine repertoire_courant;    // where bare-named work files and reports go; moved by the dialogs
  chaine fichier_pics;
  chaine fichier_profil;
  chaine fichier_profil_sauve;
  chaine fichier_maille;
  chaine fichier_sommaire;
  int32_t format_pics = 0;
  chaine titre_maille;
  chaine echantillon_pics;
  chaine echantillon_profil;
  chaine formule;
  chaine unite_appelante;
  // Cells the density window lists: from the main list, or from the TrueCell or
  // Lepage found-cell list.
  int32_t nb_maille_densite = 0;

  // The current cell.
  Cell maille;
  Cell maille_depart;
  chaine systeme;
  chaine groupe_espace;
  chaine_n<1> reseau;
  Cell maille_reciproque;
  Matrix3 tenseur_metrique;
  Matrix3 matrice_b;
  Matrix3 matrice_bg;

  // Angle ranges and wavelength.
  reel theta2_min = 0, theta2_max = 0;
  reel theta2_min_initial = 0, theta2_max_initial = 0;
  reel lambda = 0;
  // The rest of the working wavelength set, taken with lambda from the peak
  // file or the profile that supplied it.
  reel lambda1 = 0, lambda2 = 0, ratio = 0;

  // Observed peaks.
  int32_t nb_pics = 0;
  Table<reel, kMaxPics> pic_2theta;
  Table<reel, kMaxPics> pic_2theta_lu;
  Table<reel, kMaxPics> pic_aire;
  chaine_n<2> pics_anode;
  reel pics_lambda = 0;
  reel pics_lambda1 = 0, pics_lambda2 = 0;
  reel pics_ratio = 0;
  reel pics_2theta_debut = 0, pics_2theta_fin = 0;
  reel pics_imax = 0;

  // Profile.
  int32_t nb_points_profil = 0;
  Table<single, kMaxPointsProfil> profil_2theta;
  Table<single, kMaxPointsProfil> profil_int;
  reel profil_lambda = 0;
  reel profil_lambda1 = 0, profil_lambda2 = 0, profil_ratio = 0;
  chaine_n<2> profil_anode;
  reel profil_2theta_debut = 0, profil_2theta_fin = 0;
  reel profil_imax = 0, profil_imin = 0;
  single intensite_max = 0, intensite_min = 0;

  // Calculated reflections.
  Table<raie_calc, kMaxRaiesCalc> raies_calc;
  int16_t nb_raies_calc = 0;
  Table<raie_calc, kMaxRaiesCalc> raies_interdites;
  int16_t nb_raies_interdites = 0;
  Table<raie_calc, kMaxRaiesDiagramme> raies_diagramme;
  int32_t nb_raies_diagramme = 0;

  // Selected pairs, ascending observed angle.
  int32_t nb_indexees = 0;
  Table<int16_t, kMaxIndexees> ind_h, ind_k, ind_l;
  Table<single, kMaxIndexees> ind_obs;
  Table<single, kMaxIndexees> ind_calc;
  Table<single, kMaxIndexees> ind_obs_corr;
  int32_t nb_indexees_i20 = 0;

  // Tolerances.
  reel tolerance_angulaire = 0;
  reel tol_angle = 0;
  reel tol_param = 0;
  reel tol_angle_crysfire = 0, tol_param_crysfire = 0;

  // Selection and refinement state.
  int32_t ligne_pic_choisie = -1;
  int32_t ligne_calc_choisie = -1;
  int32_t ligne_affinement_choisie = -1;
  bool affinement_fait = false;
  Cell maille_affinee;
  int32_t mode_decalage = 0;
  reel zero_applique = 0;

  // Refinement tab: the last run that ended with final values, written only by
  // such a run (core/refinement_tab.h). Values and standard errors in the
  // order zero (2θ degrees), wavelength (Å), a, b, c (Å), alpha, beta, gamma
  // (degrees), at the engine's precision.
  Array<reel, 8> parametres_affi;
  Array<reel, 8> sigmas_affi;
  Array<reel, 8> drapeaux_affi;    // 1 for each parameter refined
  int32_t nb_drapeaux = 0;
  Array<double, 3> volumes_affi;   // starting volume, refined volume, its standard error
  Table<single, kMaxReflexionsAffinement> h_affi, k_affi, l_affi;
  Table<reel, kMaxReflexionsAffinement> angle_affi;    // calculated θ (degrees), zero term left out
  // What that run started from; "Replace" acts only while the model still holds it.
  bool affinement_retenu = false;
  Cell maille_affi_depart;
  reel lambda_affi_depart = 0;
  int32_t nb_paires_affi = 0;
  Table<single, kMaxReflexionsAffinement> obs_affi;    // observed 2θ of each pair as held at the launch
  int32_t drapeau_zero_affi = 0;                 // 0 fixed, 1 constant shift, 2 sample displacement
  chaine dossier_rapport_affinement;             // folder where the run wrote "morvix.out"

  // Candidate lists.
  Table<solution, kMaxSolutions> solutions;
  int32_t nb_solutions = 0;
  // The main candidate list's display lines, kept with the records by
  // core/candidate_list.h: the header (empty while no list exists) and lines
  // 1..nb_solutions. Line k is record k's line, which after the candidate
  // sort's transfer may end with the sort's two numbers.
  chaine entete_solutions;
  Table<chaine, kMaxSolutions> lignes_solutions;
  int32_t ligne_candidat_choisie = -1;  // selected line of the list; -1 = none, 0 = the header
  Table<solution, kMaxCellulesTrouvees> cellules_trouvees;
  int32_t nb_groupes = 0;
  reel fom_max_sommaire = 0;
  int32_t i20_max_sommaire = 0;

  // Orthorhombic settings.
  Array<IntMatrix3, 6> matrices_setting;
  int32_t setting_ortho = 0;
  IntMatrix3 matrice_setting;

  // Extinction tables of the current space group.
  Table<chaine_n<40>, kMaxCondTexte> cond_texte;
  int32_t nb_cond = 0;
  Table<int32_t, kMaxCondLignes> nb_dom;
  Matrix<int32_t, kMaxCondLignes, kMaxDomaines> cond_dom;
  Table<int32_t, kMaxCondLignes> cond_type;

  // Found-cell hand-over, written by the TrueCell and Lepage searches for the
  // found-cells window: records of cellules_trouvees in use (the starting cell
  // included; 0 until a search has run), and the starting candidate's I/I20 and FOM.
  int32_t nb_cellules = 0;
  int32_t i20_depart = 0;
  reel fom_depart = 0;
};

// Starting values of the shared data: tolerances, zero-shift mode, the
// highlighted-row markers, the orthorhombic settings, empty ranges and
// wavelengths. A new Model has them; the start sets them again.
void set_start_values(Model& m);

// The six orthorhombic settings "abc", "cab", "bca", "a-cb", "ba-c", "-cba";
// row r is the new axis r in terms of a, b, c.
void ecrit_matrices_setting(Model& m);

// A bare file name in the current directory (an absolute name stays as it is).
std::string work_path(const Model& m, const std::string& name);
// A file name in the start directory.
std::string start_path(const Model& m, const std::string& name);
