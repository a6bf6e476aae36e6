#pragma once
// The open dialog as the program's commands use it: it starts in the current
// directory, and the chosen file's folder becomes the current directory.
#include <optional>
#include <string>

#include "core/model.h"
#include "platform/ports.h"

// The chosen file's full name; nothing on Cancel or an empty name (the
// current directory then stays). `filtre` is in "description|pattern" form,
// `index` the 1-based filter shown first, `nom_propose` the name offered.
std::optional<std::string> choisit_fichier_a_ouvrir(Model& m, Ports& io, const std::string& filtre, int index,
                                                    const std::string& nom_propose = {});
