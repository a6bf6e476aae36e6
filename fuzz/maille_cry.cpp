// Fuzz target: lit_maille_cry on arbitrary file bytes.
#include "core/cell_files.h"
#include "fuzz/reader_harness.h"

ZELKWIN_READER_FUZZ_TARGET(lit_maille_cry)
