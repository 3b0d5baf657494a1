// The main window's commands: menus, accelerators and clicks act; a button's
// other notifications, the second press of a double click above all, do not.
#include "ui/command_press.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

TEST(CommandPress, OnlyMenusAcceleratorsAndClicksAct) {
  constexpr int kButtonPaint = 1, kButtonSetFocus = 6;
  struct Case {
    int notification;
    bool from_control;
    bool press;
    const char* what;
  } cases[] = {
      {kMenuCommand, false, true, "menu entry"},
      {kAcceleratorCommand, false, true, "accelerator key"},
      {kButtonClicked, true, true, "button click"},
      {kButtonDoubleClicked, true, false, "second press of a double click"},
      {kButtonPaint, true, false, "a control's code 1 is no accelerator"},
      {kButtonSetFocus, true, false, "focus notification"},
      {kButtonDoubleClicked, false, false, "no menu sends 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCommandPress(c.notification, c.from_control), c.press) << c.what;
}

}  // namespace
}  // namespace corvo
