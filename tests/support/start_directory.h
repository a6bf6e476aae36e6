#pragma once
// A start directory for the windows: the real space-group tables, and
// stand-ins for the two libraries the start-up check looks for.
#include <filesystem>

#include "core/startup.h"
#include "tests/support/scratch_dir.h"

inline void fill_start_directory(const ScratchDir& dir) {
  namespace fs = std::filesystem;
  for (const char* n : kRequiredStartFiles) {
    const fs::path table = fs::path(ZELKWIN_SOURCE_DIR) / "data" / n;
    if (fs::exists(table))
      fs::copy_file(table, dir.path() / n);
    else
      dir.write(n, "x");
  }
}
