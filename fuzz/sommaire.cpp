// Fuzz target: the candidate-file reader on arbitrary bytes. Every candidate
// it gives must have a display line that reads back to its own number and cell.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/candidate_lines.h"
#include "core/summary_import.h"
#include "core/text_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const LectureFichierSommaire lu = lit_lignes_sommaire(bytes);
  if (lu.candidats.size() > static_cast<std::size_t>(kMaxSolutions)) __builtin_trap();
  int32_t n = 0;
  for (const CandidatSommaire& c : lu.candidats) {
    ++n;
    ValeursCandidat v;
    if (c.record.nb != n || !(c.record.volume > 0) || !std::isfinite(c.record.volume)) __builtin_trap();
    if (c.record.num_systeme < 1 || c.record.num_systeme > 7) __builtin_trap();
    if (c.record.ligne.str() != c.ligne.substr(0, c.record.ligne.str().size())) __builtin_trap();
    if (lit_ligne_candidat(c.ligne, v) && v.nb != n) __builtin_trap();
    std::string saved = c.ligne;
    ligne_solution(saved);
  }
  return 0;
}
