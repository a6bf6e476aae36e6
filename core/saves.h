#pragma once
// The saves of the peak list (DIF2, column) and of the profile (RAW2, CPI)
// through the save dialog, with the question before a file is replaced.
#include <optional>
#include <string>

#include "core/model.h"
#include "platform/ports.h"

inline constexpr const char* kFileExists = "This file already exists. Do you want to continue?";

// The file a save writes: the dialog's name, with `extension` added when the
// name does not hold it anywhere; for a file that exists, a beep and the
// question, only Yes going on. The chosen folder becomes the current
// directory. Nothing when the dialog is cancelled or the answer is not Yes.
std::optional<std::string> fichier_a_ecrire(Model& m, Ports& io, const FileDialogRequest& demande,
                                            const std::string& extension);

// In the order of the save dialog's filters.
enum class FormatSauvegarde { dif = 1, colonne = 2, raw2 = 3, cpi = 4 };

// One save: refused first without data ("No measured reflection angles!",
// "No pattern!", "Not enough points to save the profile"), then the dialog on
// the format's filter, the name and the question, and the writer. Only a
// written file is remembered: a peak file becomes fichier_pics, a profile
// fichier_profil_sauve. Gives whether a file was written.
bool sauve_donnees(Model& m, Ports& io, FormatSauvegarde format);
