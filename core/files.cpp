/*
 * Wraps std::filesystem for paths, existence tests, deletion and lookup without regard to case.
 * The disk queries report through an error_code, so a failure gives a plain result such as false
 * or "."; delete_file is the one that throws.
 */
#include "core/files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/text.h"

namespace fs = std::filesystem;

std::string join_path(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (name[0] == '/' || dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

int remove_file(const std::string& path) {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling link still counts as present and is
  // removed.
  const fs::file_status st = fs::symlink_status(path, ec);
  if (!fs::exists(st)) return 0;
  if (fs::is_directory(st)) return EISDIR;
  // A false result without an error means the file vanished after the test above, which counts as
  // gone.
  if (!fs::remove(path, ec) && ec) return ec.value();
  return 0;
}

void delete_file(const std::string& path) {
  if (const int code = remove_file(path)) throw_io_error(code);
}

std::optional<std::string> find_file_nocase(const std::string& dir, const std::string& name) {
  std::string exact = join_path(dir, name);
  if (file_exists(exact)) return exact;
  // Files are mostly shipped in lower case: try that before scanning the folder.
  const std::string lower = to_lower(name);
  if (lower != name && file_exists(join_path(dir, lower))) return join_path(dir, lower);
  std::error_code ec;
  std::string wanted = to_upper(name);
  // An error ends the scan like the end of the folder. When several names differ only in case, the
  // first one met wins, and the iteration order is unspecified.
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (to_upper(n) == wanted && file_exists(it->path().string())) return it->path().string();
  }
  return std::nullopt;
}

std::string folder_of(const std::string& path) {
  fs::path p(path);
  return p.parent_path().string();
}

std::string file_name_of(const std::string& path) { return fs::path(path).filename().string(); }

std::string extension_of(const std::string& path) {
  const std::string name = file_name_of(path);
  // "a.tar.gz" gives ".gz", and ".abc" gives ".abc".
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string current_process_directory() {
  std::error_code ec;
  auto p = fs::current_path(ec);
  return ec ? std::string(".") : p.string();
}

std::string ajoute_extension(const std::string& name, const std::string& ext) {
  return name.find(ext) == std::string::npos ? name + ext : name;
}
