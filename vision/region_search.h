#pragma once
// Template and colour searches over a rectangle of the game window: the rectangle is cut from the current window
// image (read from the screen for the desktop window), searched, and the result given in window coordinates.
// The show flags frame what was searched and what was found directly on the window, for looking at by eye.
#include <cstdint>

#include "platform/colour.h"
#include "platform/desktop.h"
#include "platform/geometry.h"
#include "vision/capture.h"
#include "vision/image.h"

namespace corvo {

bool FindTemplateInRegion(ScreenCapture& capture, WindowId window, const Image& templ, Point& out, const Rect& region,
                          bool show_found, bool show_region, int32_t tolerance);
bool FindTemplateFuzzyInRegion(ScreenCapture& capture, WindowId window, const Image& templ, Point& out,
                               const Rect& region, bool show_found, bool show_region, int32_t percent,
                               int32_t tolerance);

// As above with the template loaded from the catalogue, as the capture's display shows it; an unknown id finds
// nothing.
bool FindResourceTemplate(ScreenCapture& capture, WindowId window, uint16_t template_id, Point& out, const Rect& region,
                          bool show_found, bool show_region, int32_t tolerance);
bool FindResourceTemplateFuzzy(ScreenCapture& capture, WindowId window, uint16_t template_id, Point& out,
                               const Rect& region, bool show_found, bool show_region, int32_t percent,
                               int32_t tolerance);

// Pixels of the region whose channels each lie within the tolerance of the colour (as given: callers with a
// game colour pass it as the display shows it, ScreenCapture::Shown).
int64_t CountColourInRegion(ScreenCapture& capture, WindowId window, Colour colour, const Rect& region,
                            int32_t tolerance);

}  // namespace corvo
