/*
 * Decides whether the program can start in a directory: the required files are looked for first,
 * and the old work files go only once all are found.
 */
#include "core/startup.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/text_helpers.h"

std::optional<std::string> missing_start_file(const std::string& dir) {
  for (const char* name : kRequiredStartFiles) {
    std::string n = name;
    // The length test comes first because n.size() - 4 would wrap round on a shorter name.
    bool table = n.size() > 4 && n.compare(n.size() - 4, 4, ".pos") == 0;
    bool found = table ? find_file_nocase(dir, n).has_value() : file_exists(join_path(dir, n));
    if (!found) return n;
  }
  return std::nullopt;
}

void delete_start_work_files(const std::string& dir) {
  std::string failures;
  for (const char* name : kStartWorkFiles) {
    const std::string path = join_path(dir, name);
    if (file_exists(path)) ote_lecture_seule(path);
    if (const int code = remove_file(path)) {
      if (!failures.empty()) failures += "\n";
      failures += std::string("Cannot delete ") + name + ": " + io_error_text(code);
    }
  }
  if (!failures.empty()) throw RuntimeError(failures);
}

bool check_start_directory(Model& m, Ports& io, const std::string& dir) {
  // The model takes the directory before the check, so both paths name dir even when the result is
  // false.
  m.rep_travail = dir;
  m.repertoire_courant = dir;
  if (auto missing = missing_start_file(dir)) {
    message_erreur(io, "File " + *missing + " not found");
    return false;
  }
  delete_start_work_files(dir);
  return true;
}
