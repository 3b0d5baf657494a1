#pragma once
// Whether the main window's notification-area icon is there, as the shell
// answered. Hidden to the tray without its icon, the window could not be
// brought back.
#include <functional>

namespace corvo {

// The shell's calls on our icon: adding fails while it is there, changing it
// succeeds only while it is.
enum class TrayCall { kAdd, kModify };

class TrayIconPlace {
 public:
  // Puts the icon in the notification area, or finds it still there; true when
  // it is there. `shell` makes a call and tells whether the shell took it.
  bool Show(const std::function<bool(TrayCall)>& shell);
  // A shell that started again holds no icons: ours is put back if it was
  // there. False when it was and could not be: a window hidden to the tray
  // must then be shown again.
  bool ShellRestarted(const std::function<bool(TrayCall)>& shell);
  // The icon was removed.
  void Forget() { shown_ = false; }
  bool Shown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace corvo
