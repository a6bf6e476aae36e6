// Fuzz target: lit_fichier_winfit on arbitrary file bytes.
#include "core/peak_files.h"
#include "fuzz/reader_harness.h"

ZELKWIN_READER_FUZZ_TARGET(lit_fichier_winfit)
