// The refinement engine on arbitrary "morvix.inp" contents: it either
// refines or raises one of the standard errors, never anything else.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "core/refinement.h"
#include "platform/scripted_ports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    char t[] = "/tmp/fuzz_refinement_XXXXXX";
    return std::string(mkdtemp(t));
  }();
  Model m;
  m.repertoire_courant = dir;
  const std::string path = work_path(m, "morvix.inp");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ScriptedPorts io;
  double v0 = 0, v1 = 0, sv = 0;
  int32_t err = 0;
  try {
    affinement(m, io, v0, v1, sv, err);
  } catch (const RuntimeError&) {
  }
  return 0;
}
