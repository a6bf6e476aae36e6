/*
 * Saves the peaks or the profile to a file the user picks. sauve_donnees checks that there is
 * something to save, asks for the path through fichier_a_ecrire, calls the writer for the format
 * and records the name after a successful write.
 */
#include "core/saves.h"

#include "core/files.h"
#include "core/peak_files.h"
#include "core/profile_files.h"

namespace {

constexpr const char* kFiltreSauvegarde =
    "Bruker Format (*.dif)|*.dif|Column Format (*.prn)|*.prn|Brucker Format (*.raw)|*.raw|CPI Format (*.cpi)|*.cpi";

}  // namespace

std::optional<std::string> fichier_a_ecrire(Model& m, Ports& io, const FileDialogRequest& demande,
                                            const std::string& extension) {
  const std::optional<FileChoice> choix = io.save_file(demande);
  if (!choix || choix->path.empty()) return std::nullopt;
  const std::string dossier = folder_of(choix->path);
  // The folder is remembered as soon as a file is chosen, even if the user then refuses to
  // overwrite it.
  if (!dossier.empty()) m.repertoire_courant = dossier;
  const std::string path = ajoute_extension(choix->path, extension);
  // Checked after the extension is added, since that is the name that will be written.
  if (file_exists(path)) {
    io.beep();
    if (!io.confirm(kFileExists)) return std::nullopt;
  }
  return path;
}

bool sauve_donnees(Model& m, Ports& io, FormatSauvegarde format) {
  const bool pics = format == FormatSauvegarde::dif || format == FormatSauvegarde::colonne;
  if (pics ? !pics_a_sauver(m, io) : !profil_a_sauver(m, io)) return false;

  FileDialogRequest demande;
  demande.title = "Save";
  demande.filter = kFiltreSauvegarde;
  demande.filter_index = static_cast<int>(format);
  demande.initial_dir = m.repertoire_courant;
  // The format's number serves as filter index and, less 1, as index here, so this table and
  // kFiltreSauvegarde must both follow the enumerators' values 1 to 4.
  static constexpr const char* kExtensions[] = {".dif", ".prn", ".raw", ".cpi"};
  const std::optional<std::string> path =
      fichier_a_ecrire(m, io, demande, kExtensions[static_cast<int>(format) - 1]);
  if (!path) return false;

  bool ecrit = false;
  switch (format) {
    case FormatSauvegarde::dif: ecrit = ecrit_fichier_dif(m, io, *path); break;
    case FormatSauvegarde::colonne: ecrit = ecrit_fichier_colonne(m, io, *path); break;
    case FormatSauvegarde::raw2: ecrit = ecrit_profil_raw2(m, io, *path); break;
    case FormatSauvegarde::cpi: ecrit = ecrit_profil_cpi(m, io, *path); break;
  }
  // A failed write leaves the previously recorded file name in place.
  if (!ecrit) return false;
  (pics ? m.fichier_pics : m.fichier_profil_sauve) = *path;
  return true;
}
