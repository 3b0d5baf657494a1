#include <windows.h>

#include "platform/module_path.h"

namespace corvo {
namespace {

// The path in the ANSI code page, or false when that page cannot spell it: the
// program opens its files through the ANSI calls, and a '?' in their place
// would name another file or none.
bool ToAnsi(const wchar_t* wide, std::string& out) {
  const bool utf8 = GetACP() == CP_UTF8;  // takes neither the flag nor the lossy answer
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, flags, wide, -1, nullptr, 0, nullptr, utf8 ? nullptr : &lossy);
  if (size <= 1 || lossy) return false;
  out.assign(size_t(size), '\0');
  if (WideCharToMultiByte(CP_ACP, flags, wide, -1, out.data(), size, nullptr, utf8 ? nullptr : &lossy) != size ||
      lossy)
    return false;
  out.pop_back();  // the terminating NUL
  return true;
}

}  // namespace

std::string ModuleFileName() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  std::string narrow;
  if (ToAnsi(path, narrow)) return narrow;
  // A folder named in another script still has a short name the code page can spell.
  wchar_t short_path[MAX_PATH + 1] = {};
  const DWORD s = GetShortPathNameW(path, short_path, MAX_PATH);
  if (s == 0 || s >= MAX_PATH || !ToAnsi(short_path, narrow)) return {};
  return narrow;
}

}  // namespace corvo
