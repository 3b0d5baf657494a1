#pragma once
// The system calls the program makes only now and then: the file dialog, the
// tray icon, opening a page in the browser and playing a sound. Their libraries,
// and the many more those pull in, load at the first such call rather than at
// start-up, which keeps megabytes out of a program that mostly watches the screen.
#include <windows.h>
// These two need windows.h first.
#include <commdlg.h>
#include <shellapi.h>

namespace corvo::win32 {

// False when the user cancels, or when the dialog's library cannot be loaded.
bool ShowOpenFileDialog(OPENFILENAMEA& dialog);
bool NotifyTrayIcon(DWORD message, NOTIFYICONDATAA& icon);
void OpenInBrowser(const char* address);
// Plays a wave file without waiting for it; a missing file or sound system is silent.
void PlaySoundFile(const char* path);

}  // namespace corvo::win32
