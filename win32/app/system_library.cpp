#include "win32/app/system_library.h"

#include <optional>
#include <string>

#include "settings/program_paths.h"

namespace corvo::win32 {

HMODULE LoadSystemLibrary(const char* name, LoadLibraryExFunction load) {
  if (HMODULE module = load(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
  char folder[MAX_PATH];
  const UINT n = GetSystemDirectoryA(folder, sizeof folder);
  const std::optional<std::string> path = SystemLibraryPath(n < sizeof folder ? std::string_view(folder, n) : "", name);
  if (!path) return nullptr;
  // The altered search looks for what the library needs in its own folder rather than beside the program.
  return load(path->c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace corvo::win32
