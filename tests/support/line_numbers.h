#pragma once
// The numbers of a text line as the program splits it (decoupe_ligne).
#include <string>
#include <vector>

#include "core/text_helpers.h"

inline std::vector<double> line_numbers(const std::string& line) {
  ValeursLigne v;
  int32_t count = 0, code = 0;
  decoupe_ligne(line, v, count, code);
  std::vector<double> out;
  for (int i = 1; i <= count; ++i) out.push_back(v[i]);
  return out;
}
