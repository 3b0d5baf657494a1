#include <windows.h>

#include "platform/module_path.h"

namespace corvo {
std::string ModuleFileName() {
  char buf[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::string(buf, n);
}
}  // namespace corvo
