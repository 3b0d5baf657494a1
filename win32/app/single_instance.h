#pragma once
// One copy of the program at a time: two copies would read and click the same
// game. A second start brings the running copy's window to the front and ends.
#include <windows.h>

namespace corvo::win32 {

// Sent by a second start to the running copy's main window; the copy shows
// itself (from the tray too) and answers with the window it put in front.
inline constexpr const char* kShowRunningCopyMessage = "SpinmarkCorvo.ShowRunningCopy";

class SingleInstance {
 public:
  SingleInstance() = default;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

  // True when this process is to run: no other copy runs, or the one that ran has
  // just ended. False once the running copy has been brought forward, or when it
  // shows no window within a few seconds (it is starting or stuck: not a second player).
  bool Claim();

 private:
  HANDLE mutex_ = nullptr;
  bool owned_ = false;
};

}  // namespace corvo::win32
