#pragma once
// Clicking and waiting the way a user would: the real pointer is moved and the
// buttons pressed through the input queue, and waits keep the window alive.
#include <cstdint>
#include <functional>

#include "engine/random_generator.h"
#include "platform/desktop.h"

namespace corvo {

// Button codes: 0 is the user's primary button.
inline constexpr int kLeftButton = 0;
inline constexpr int kRightButton = 1;
inline constexpr int kMiddleButton = 2;

// Asked with the screen point once the pointer is there, just before the button
// goes down: false leaves the press out.
using PressCheck = std::function<bool(Point screen)>;

// Clicks a random point of the window rectangle (window coordinates), never on
// its right or bottom edge. A rectangle with no width or height clicks its left
// or top edge. False when the window is no longer a window or `may_press` refused.
bool ClickInRect(Desktop& desktop, WindowId window, const Rect& r, int button, bool restore_pointer,
                 bool double_click, uint32_t restore_delay_ms, uint32_t settle_delay_ms,
                 RandomGenerator& random = ThreadRandom(), const PressCheck& may_press = {});

// Moves the pointer to a screen pixel with one absolute move record, scaled to
// the primary monitor for its own pixels and to the virtual screen for others.
void MovePointerAbsolute(Desktop& desktop, Point screen);
// That record.
InputRecord AbsoluteMove(Desktop& desktop, Point screen);

// Window coordinates to screen coordinates: adds the window's top-left corner.
// False, with p unchanged, when the window is gone.
bool WindowToScreen(Desktop& desktop, WindowId window, Point& p);

// Whether 0 <= x <= width and 0 <= y <= height of the window (both ends in).
bool IsPointInWindow(Desktop& desktop, WindowId window, Point p);

// Whether the user holds the primary (or, with `secondary`, the other) button.
bool UserMouseDown(Desktop& desktop, bool secondary = false);

// Waits ms milliseconds in 1 ms sleeps, dispatching messages in between.
void WaitPumping(Desktop& desktop, uint32_t ms);
void PumpMessages(Desktop& desktop);

float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace corvo
