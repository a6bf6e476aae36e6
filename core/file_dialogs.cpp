/*
 * Runs the open dialog from the model's current directory and moves that directory to the chosen
 * file's folder; a cancelled or empty choice returns before the model is changed.
 */
#include "core/file_dialogs.h"

#include "core/files.h"

std::optional<std::string> choisit_fichier_a_ouvrir(Model& m, Ports& io, const std::string& filtre, int index,
                                                    const std::string& nom_propose) {
  FileDialogRequest request;
  request.filter = filtre;
  request.filter_index = index;
  request.initial_dir = m.repertoire_courant;
  request.default_name = nom_propose;
  const std::optional<FileChoice> choice = io.open_file(request);
  if (!choice || choice->path.empty()) return std::nullopt;
  m.repertoire_courant = folder_of(choice->path);
  return choice->path;
}
