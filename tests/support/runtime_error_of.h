#pragma once
// The text of the RuntimeError a call raises.
#include <string>

#include "core/errors.h"

// Runs f and gives the RuntimeError text it raised ("" when none).
template <typename F>
std::string runtime_error_of(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.what();
  }
  return "";
}
