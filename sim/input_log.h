#pragma once
// One input record as the simulated desktop received it: when, where the
// pointer was afterwards, and which window it reached.
#include <cstdint>

#include "platform/desktop.h"
#include "platform/geometry.h"
#include "platform/input_record.h"

namespace corvo::sim {

struct InputLogEntry {
  uint32_t tick = 0;
  InputRecord record;
  Point pointer;
  // Mouse records: the window under the pointer (the desktop window over bare
  // desktop). Keyboard records: the foreground window, or none.
  WindowId window = kNoWindow;
};

}  // namespace corvo::sim
