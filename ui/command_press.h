#pragma once
// Which WM_COMMAND messages of the main window are presses it acts on.
namespace corvo {

// WM_COMMAND's notification codes, as the platform numbers them.
inline constexpr int kMenuCommand = 0;         // a menu entry, no control
inline constexpr int kAcceleratorCommand = 1;  // an accelerator key, no control
inline constexpr int kButtonClicked = 0;       // BN_CLICKED
inline constexpr int kButtonDoubleClicked = 5; // BN_DOUBLECLICKED

// A menu entry or an accelerator key (no control sent it), or a control's
// click. Any other notification of a control is none: an owner-drawn button
// follows the click of a double click with BN_DOUBLECLICKED for its second
// press, which must not run the command again.
bool IsCommandPress(int notification, bool from_control);

}  // namespace corvo
