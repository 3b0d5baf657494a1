#include "app/tray_icon.h"

namespace corvo {

bool TrayIconPlace::Show(const std::function<bool(TrayCall)>& shell) {
  // An icon added before may have gone with a restarted shell; one thought gone may have stayed.
  const TrayCall likely = shown_ ? TrayCall::kModify : TrayCall::kAdd;
  const TrayCall other = shown_ ? TrayCall::kAdd : TrayCall::kModify;
  shown_ = shell(likely) || shell(other);
  return shown_;
}

bool TrayIconPlace::ShellRestarted(const std::function<bool(TrayCall)>& shell) {
  if (!shown_) return true;
  shown_ = false;
  return Show(shell);
}

}  // namespace corvo
