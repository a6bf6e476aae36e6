#pragma once
// Program start: the starting values of the shared data and the check of the
// start directory. No window is needed here.
#include <array>
#include <optional>
#include <string>

#include "core/model.h"
#include "platform/ports.h"

// Files that must be in the start directory, checked in this order. The tables
// are looked for without regard to case.
inline constexpr std::array<const char*, 9> kRequiredStartFiles = {
    "cubi.pos", "hexa.pos", "mono.pos", "orth.pos", "rhom.pos",
    "tetr.pos", "tric.pos", "libmorvix.so", "libtavrik2.so"};

// Work files an earlier run may have left, deleted in this order.
inline constexpr std::array<const char*, 11> kStartWorkFiles = {
    "zelkwin.txt", "memo1.tmp",  "dummy.tmp", "morvix.out",   "morvix.inp",  "excel.tmp",
    "raw.out",     "indx.out",   "dif.out",   "listbox2.tmp", "truecell.tmp"};

// First required file missing from dir, or nothing when all are there.
std::optional<std::string> missing_start_file(const std::string& dir);

// Deletes the work files of an earlier run in dir (read-only ones too). Every
// one is tried; then, when some could not be deleted (a folder under that
// name is never deleted), throws one RuntimeError naming each on its own
// line: "Cannot delete <name>: <standard text>".
void delete_start_work_files(const std::string& dir);

// Makes dir the start directory and the current directory, checks it and,
// only when every required file is there, deletes the old work files.
// A missing file is shown as "File <name> not found"; the result is then false.
// Work files that could not be deleted throw as above, after every other step:
// the caller shows the text and the start goes on.
bool check_start_directory(Model& m, Ports& io, const std::string& dir);
