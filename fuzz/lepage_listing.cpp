// The Lepage listing reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/lepage_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  lit_listing_lepage(bytes);
  lit_listing_lepage(bytes, 3.0);
  return 0;
}
