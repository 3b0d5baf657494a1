#include "win32/app/single_instance.h"

#include "ui/window_ids.h"

namespace corvo::win32 {
namespace {

// Per logon session: another user's copy on the same machine plays in another desktop.
constexpr const char* kMutexName = "Local\\SpinmarkCorvo.Running";
// A copy that has the name but no window yet is starting; Wine can take seconds.
constexpr DWORD kWaitForWindowMs = 10000;
constexpr DWORD kStepMs = 100;

// False when the window went away meanwhile: the running copy is ending.
bool BringForward(HWND running) {
  DWORD process = 0;
  GetWindowThreadProcessId(running, &process);
  // This process was just started by the user, so it may hand the foreground on.
  AllowSetForegroundWindow(process);
  DWORD_PTR front = 0;
  const LRESULT answered = SendMessageTimeoutA(running, RegisterWindowMessageA(kShowRunningCopyMessage), 0, 0,
                                               SMTO_ABORTIFHUNG, 5000, &front);
  if (!IsWindow(running)) return false;
  HWND shown = answered != 0 && front != 0 ? reinterpret_cast<HWND>(front) : running;
  if (IsWindow(shown)) SetForegroundWindow(shown);
  return true;
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (mutex_ == nullptr) return;
  if (owned_) ReleaseMutex(mutex_);
  CloseHandle(mutex_);
}

bool SingleInstance::Claim() {
  mutex_ = CreateMutexA(nullptr, TRUE, kMutexName);
  // Without the name nothing can be told: better to run than to refuse to start.
  if (mutex_ == nullptr) return true;
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    owned_ = true;
    return true;
  }
  for (DWORD waited = 0; waited < kWaitForWindowMs; waited += kStepMs) {
    HWND running = FindWindowA("#32770", CORVO_MAIN_TITLE);
    if (running != nullptr && BringForward(running)) return false;
    const DWORD wait = WaitForSingleObject(mutex_, kStepMs);
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
      owned_ = true;  // the running copy ended meanwhile
      return true;
    }
  }
  return false;
}

}  // namespace corvo::win32
