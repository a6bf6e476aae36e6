#pragma once
// File-system helpers: paths under the current directory, existence, deletion,
// the read-only flag, and lookup without regard to case.
#include <optional>
#include <string>

// dir + "/" + name, or name when it is already absolute.
std::string join_path(const std::string& dir, const std::string& name);
bool file_exists(const std::string& path);
// Deletes what is under that name, unless it is a folder; gives 0 when it is
// gone or was never there, else the error code (EISDIR for a folder).
int remove_file(const std::string& path);
// As remove_file; throws the standard text when it cannot.
void delete_file(const std::string& path);
// Looks for name in dir without regard to case; gives the path as it is on disk.
std::optional<std::string> find_file_nocase(const std::string& dir, const std::string& name);
// The name with ext (".fml", ".zlk") appended unless it already holds ext
// anywhere, in the same case.
std::string ajoute_extension(const std::string& name, const std::string& ext);
// Folder of a path ("" for a bare name).
std::string folder_of(const std::string& path);
// The file name of a path without its folder.
std::string file_name_of(const std::string& path);
// Extension of the file name part: from its last "." on, the "." included;
// "" when the name has none. The folder never counts.
std::string extension_of(const std::string& path);
std::string current_process_directory();
