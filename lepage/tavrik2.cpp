#include "tavrik2.h"

extern "C" __attribute__((visibility("default"))) void tavrik2_lepage(void) {}
