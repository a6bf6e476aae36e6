#pragma once
// What a core routine works on: the program-wide data and the doors to the outside.
#include "core/model.h"
#include "platform/ports.h"

struct Context {
  Model& m;
  Ports& io;
};
