// The derived lattices: Hermite normal forms of a given index.
#include "lepage_search.h"

namespace tavrik2 {

std::vector<Mat3i> hermite_forms(int index) {
  std::vector<Mat3i> forms;
  if (index < 1) return forms;
  for (int64_t a = 1; a <= index; ++a) {
    if (index % a) continue;
    for (int64_t c = 1; c <= index / a; ++c) {
      if ((index / a) % c) continue;
      const int64_t f = index / a / c;
      for (int64_t b = 0; b < a; ++b)
        for (int64_t d = 0; d < a; ++d)
          for (int64_t e = 0; e < c; ++e) forms.push_back(Mat3i{{{a, 0, 0}, {b, c, 0}, {d, e, f}}});
    }
  }
  return forms;
}

}  // namespace tavrik2
