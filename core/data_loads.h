#pragma once
// A peak file or a profile loaded as a whole: the new data replace what the
// model holds only once the file has read whole and its wavelength is
// accepted. A cancelled, refused or disagreeing load leaves the peaks (or the
// profile), their header, their file name and the working wavelength as they
// were. The windows refresh their tables and the diagram after a success.
#include <cstdint>
#include <string>

#include "core/loading.h"
#include "core/model.h"
#include "platform/ports.h"

// Header values a file may lack, as the wavelength window sets them; applied
// with the file.
struct EnteteOnde {
  reel lambda = 0, lambda1 = 0, lambda2 = 0, ratio = 0;
  std::string anode;
};

// What a peak file's reading may change.
struct EtatPics {
  int32_t nb_pics = 0;
  Table<reel, kMaxPics> pic_2theta, pic_2theta_lu, pic_aire;
  chaine_n<2> pics_anode;
  reel pics_lambda = 0, pics_lambda1 = 0, pics_lambda2 = 0, pics_ratio = 0;
  reel pics_2theta_debut = 0, pics_2theta_fin = 0, pics_imax = 0;
  chaine echantillon_pics, fichier_pics, titre_maille;
  int32_t format_pics = 0;
  single intensite_max = 0;
};
EtatPics etat_pics(const Model& m);
void remet_pics(Model& m, const EtatPics& e);

// A profile as read, with its header and file name.
struct EtatProfil {
  int32_t nb_points_profil = 0;
  Table<single, kMaxPointsProfil> profil_2theta, profil_int;
  reel profil_lambda = 0, profil_lambda1 = 0, profil_lambda2 = 0, profil_ratio = 0;
  chaine_n<2> profil_anode;
  reel profil_2theta_debut = 0, profil_2theta_fin = 0, profil_imax = 0, profil_imin = 0;
  single intensite_max = 0, intensite_min = 0;
  chaine echantillon_profil, fichier_profil;
};
EtatProfil etat_profil(const Model& m);
void remet_profil(Model& m, const EtatProfil& e);
// The wavelength window's values as the header of a profile read apart.
void pose_entete_profil(EtatProfil& e, const EnteteOnde& entete);

// The reader of a peak kind (1..7; 5 and 7 share the column reader) on
// fichier_pics, and of a profile kind (1..4) on fichier_profil.
bool lit_pics_du_genre(Model& m, Ports& io, int32_t genre);
bool lit_profil_du_genre(Model& m, Ports& io, int32_t genre);

enum class IssueChargement {
  Refuse,   // the reader's refusal or the wavelength message was shown; nothing changed
  Travail,  // loaded; its wavelength became the working one
  Accepte,  // loaded; it agrees with the other data, whose wavelength stays
};

// Reads the peak file `chemin` of kind `genre`. Kinds 1 and 4 start from an
// empty header, kind 6 without ratio and anode, the others from `entete`.
// The wavelength is derived from lambda1/lambda2 when missing and checked
// against a loaded profile's. On success fichier_pics and format_pics name the
// file, the pairs are dropped, both ranges are the file's window (the current
// one not below 0) and the anode is named from the wavelength when the file
// gives none. A run-time error leaves the peaks as they were and goes on up.
IssueChargement charge_pics(Model& m, Ports& io, const std::string& chemin, int32_t genre, const EnteteOnde& entete);

// Reads the profile file `chemin` of kind `genre` into `lu`; the model's
// profile stays as it was. False after the reader's refusal.
bool lit_profil_a_part(Model& m, Ports& io, const std::string& chemin, int32_t genre, EtatProfil& lu);
// Makes a profile read apart the model's: its header completed (the
// wavelength from the Kα pair when `depuis_fenetre`), then checked against the
// peaks' wavelength. With no peaks loaded, the working wavelength and both
// ranges are the profile's. Refuse leaves the model's profile as it was.
IssueChargement applique_profil(Model& m, Ports& io, const EtatProfil& lu, bool depuis_fenetre);
