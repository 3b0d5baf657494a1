/*
 * Fills the figures from glibc's allocator and Linux's /proc/self/statm; under another C library
 * both stay -1.
 */
#include "simrun/process_memory.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace corvo::simrun {

ProcessMemory CurrentProcessMemory() {
  ProcessMemory m;
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  // Blocks obtained through mmap are counted in hblkhd, not in uordblks.
  m.heap_in_use_bytes = int64_t(info.uordblks + info.hblkhd);
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    long long size = 0, resident = 0;
    // statm counts pages.
    if (std::fscanf(f, "%lld %lld", &size, &resident) == 2) m.resident_bytes = resident * sysconf(_SC_PAGESIZE);
    std::fclose(f);
  }
#endif
  return m;
}

}  // namespace corvo::simrun
