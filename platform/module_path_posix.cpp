/*
 * Reads the /proc/self/exe link; readlink writes no terminator, so the returned length bounds the
 * string.
 */
#include <unistd.h>

#include <climits>

#include "platform/module_path.h"

namespace corvo {
std::string ModuleFileName() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, size_t(n));
}
}  // namespace corvo
