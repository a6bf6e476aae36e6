// The Lepage library's input file, search and listing on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lepage_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tavrik2::SearchInput input;
  std::string error;
  tavrik2::SearchResult result;
  if (tavrik2::parse_input(text, input, error)) {
    if (input.index > 2) input.index = 2;  // keep each run short
    result = tavrik2::lepage_search(input);
  } else {
    result.error = error;
  }
  tavrik2::write_listing(input, result);
  return 0;
}
