#pragma once
// The memory this process holds, for long runs that must stay flat: the heap in
// use and the resident size, as the C library and the system report them.
#include <cstdint>

namespace corvo::simrun {

struct ProcessMemory {
  int64_t heap_in_use_bytes = -1;  // -1 where the platform cannot tell
  int64_t resident_bytes = -1;
};

ProcessMemory CurrentProcessMemory();

}  // namespace corvo::simrun
