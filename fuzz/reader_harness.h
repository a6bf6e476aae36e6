#pragma once
// Shared body of the reader fuzz targets: one model for the whole run, the
// input read as a file's bytes, and the model's invariants checked after each
// read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/model.h"
#include "fuzz/model_invariants.h"
#include "platform/scripted_ports.h"

template <typename Reader>
int fuzz_reader(const uint8_t* data, std::size_t size, Reader read) {
  static Model* m = new Model;
  static ScriptedPorts* io = new ScriptedPorts;
  io->messages.clear();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    read(*m, *io, bytes);
  } catch (const RuntimeError&) {
  }
  if (!model_invariants_hold(*m)) __builtin_trap();
  return 0;
}

#define ZELKWIN_READER_FUZZ_TARGET(reader)                                                  \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {            \
    return fuzz_reader(data, size, [](Model& m, Ports& io, const std::string& b) { reader(m, io, b); }); \
  }
