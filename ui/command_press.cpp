/*
 * Picks the accepted codes by sender, because menu entries and button clicks share code 0.
 */
#include "ui/command_press.h"

namespace corvo {

bool IsCommandPress(int notification, bool from_control) {
  if (from_control) return notification == kButtonClicked;
  return notification == kMenuCommand || notification == kAcceleratorCommand;
}

}  // namespace corvo
