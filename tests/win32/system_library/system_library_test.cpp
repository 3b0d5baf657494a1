// System libraries come from the system folder, also where the system refuses
// the search flag, and never from beside the program: this test's folder holds
// a winmm.dll and a corvo_beside_only.dll that carry a mark of their own.
#include "win32/app/system_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvo::win32 {
namespace {

constexpr DWORD kSearchFlags = 0x0000FF00;  // the LOAD_LIBRARY_SEARCH_* family

// LoadLibraryExA as a system without the search flags has it: refused with
// ERROR_INVALID_PARAMETER; every call is kept.
std::vector<std::pair<std::string, DWORD>> g_calls;
HMODULE WINAPI LoadOnAnOldSystem(LPCSTR name, HANDLE file, DWORD flags) {
  g_calls.emplace_back(name, flags);
  if (flags & kSearchFlags) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryExA(name, file, flags);
}

// Windows paths compare without regard to case.
std::string Lower(std::string s) {
  CharLowerBuffA(s.data(), DWORD(s.size()));
  return s;
}

std::string SystemFolder() {
  char folder[MAX_PATH];
  const UINT n = GetSystemDirectoryA(folder, sizeof folder);
  return Lower(std::string(folder, n));
}

std::string FolderOf(HMODULE module) {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(module, path, sizeof path);
  const std::string p = Lower(std::string(path, n));
  return p.substr(0, p.find_last_of('\\'));
}

std::string BesideTheTest(const char* name) {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1) + name;
}

struct Route {
  const char* what;
  LoadLibraryExFunction load;
};
const Route kRoutes[] = {{"with the search flag", LoadLibraryExA}, {"refused the flag", LoadOnAnOldSystem}};

TEST(SystemLibrary, LoadsFromTheSystemFolderByEitherRoute) {
  for (const Route& route : kRoutes) {
    for (const char* name : {"winmm.dll", "shell32.dll", "comdlg32.dll"}) {
      SCOPED_TRACE(std::string(route.what) + ": " + name);
      g_calls.clear();
      HMODULE module = LoadSystemLibrary(name, route.load);
      ASSERT_NE(module, nullptr);
      EXPECT_EQ(FolderOf(module), SystemFolder());
      EXPECT_EQ(GetProcAddress(module, "CorvoBesideMark"), nullptr) << "the library beside the test";
      if (route.load == LoadOnAnOldSystem) {
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(Lower(g_calls[1].first), SystemFolder() + "\\" + name) << "the full path in the system folder";
      }
      FreeLibrary(module);
    }
  }
}

TEST(SystemLibrary, NeverLoadsALibraryThatIsOnlyBesideTheProgram) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.what);
    EXPECT_EQ(LoadSystemLibrary("corvo_beside_only.dll", route.load), nullptr);
  }
  // It is a library that loads: only the search kept it out.
  HMODULE beside = LoadLibraryExA(BesideTheTest("corvo_beside_only.dll").c_str(), nullptr, 0);
  ASSERT_NE(beside, nullptr);
  EXPECT_NE(GetProcAddress(beside, "CorvoBesideMark"), nullptr);
  FreeLibrary(beside);
}

}  // namespace
}  // namespace corvo::win32
