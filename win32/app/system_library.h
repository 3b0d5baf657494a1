#pragma once
// Loading a library of the system folder, never one of the same name beside
// the program.
#include <windows.h>

namespace corvo::win32 {

using LoadLibraryExFunction = HMODULE(WINAPI*)(LPCSTR, HANDLE, DWORD);

// Asks for the system folder only; a system without that search flag (Vista,
// and Windows 7 before its KB2533623 update) refuses it, and then the library
// is loaded by its full path in the system folder. `load` stands in for the
// platform's LoadLibraryExA, so tests can play such a system.
HMODULE LoadSystemLibrary(const char* name, LoadLibraryExFunction load = LoadLibraryExA);

}  // namespace corvo::win32
