/*
 * Finds four system functions by name at their first use and calls them through the pointer found.
 * Each wrapper keeps its pointer in a function-local static, so the lookup runs once; a failed
 * lookup stays null for the rest of the process, and the wrapper then returns false or does
 * nothing.
 */
#include "win32/app/on_demand_calls.h"

#include <mmsystem.h>

#include "win32/app/system_library.h"

namespace corvo::win32 {
namespace {

// Only from the system folder: never a library of the same name beside the program.
template <typename Function>
Function SystemCall(const char* library, const char* name) {
  HMODULE module = LoadSystemLibrary(library);
  if (module == nullptr) return nullptr;
  // The step through void* keeps compilers from warning about a cast between unrelated function
  // types.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool ShowOpenFileDialog(OPENFILENAMEA& dialog) {
  static const auto open = SystemCall<decltype(&GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
  return open != nullptr && open(&dialog);
}

bool NotifyTrayIcon(DWORD message, NOTIFYICONDATAA& icon) {
  static const auto notify = SystemCall<decltype(&Shell_NotifyIconA)>("shell32.dll", "Shell_NotifyIconA");
  return notify != nullptr && notify(message, &icon);
}

void OpenInBrowser(const char* address) {
  static const auto execute = SystemCall<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
  if (execute != nullptr) execute(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

void PlaySoundFile(const char* path) {
  static const auto play = SystemCall<decltype(&sndPlaySoundA)>("winmm.dll", "sndPlaySoundA");
  if (play != nullptr) play(path, SND_ASYNC);
}

}  // namespace corvo::win32
