#include "tavrik2.h"

#include "lepage_search.h"

// Nothing may cross the C interface: run_in_directory catches everything.
extern "C" __attribute__((visibility("default"))) void tavrik2_lepage(void) {
  try {
    tavrik2::run_in_directory("");
  } catch (...) {
  }
}
