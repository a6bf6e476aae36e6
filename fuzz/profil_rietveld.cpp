// Fuzz target: lit_profil_rietveld on arbitrary file bytes.
#include "core/profile_files.h"
#include "fuzz/reader_harness.h"

ZELKWIN_READER_FUZZ_TARGET(lit_profil_rietveld)
