#pragma once
// Where things sit in the main window: the status text rectangles, the button
// layout, the collapse offset, the size the window takes on a dense screen, and
// which face a bitmap button shows. The window code only applies these.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "ui/window_ids.h"

namespace corvo {

inline constexpr int32_t kSkinWidth = 227;
inline constexpr int32_t kSkinHeight = 328;
inline constexpr int32_t kCollapseOffset = CORVO_COLLAPSE_OFFSET;
inline constexpr int32_t kButtonWidth = 96;
inline constexpr int32_t kButtonHeight = 34;
inline constexpr Point kDisplayPanelOrigin{8, 11};
inline constexpr Point kDisplayPanelDenseSize{220, 180};

// Control ids of the main window's buttons and panel.
enum MainControlId : int {
  kAutoPlayButtonId = IDC_AUTOPLAY,
  kShowHintButtonId = IDC_SHOWHINT,
  kPlayHintButtonId = IDC_PLAYHINT,
  kCollapseButtonId = IDC_COLLAPSE,
  kDisplayPanelId = IDC_DISPLAY,
};

struct ButtonPlace {
  int id;
  Point top_left;
};
// Client pixels, expanded.
inline constexpr std::array<ButtonPlace, 4> kButtonLayout{{
    {kShowHintButtonId, {11, 230}},
    {kPlayHintButtonId, {11, 266}},
    {kAutoPlayButtonId, {121, 230}},
    {kCollapseButtonId, {121, 266}},
}};

// What the Collapse/Expand command changes, from the state it finds: the display panel hidden or shown, the
// four buttons and the window's height moved by `shift` pixels, Show Hint's state (never pressable while
// collapsed, and not during auto-play), and the button's text. Its face follows `expanded`.
struct CollapseChange {
  bool expanded;  // after the command
  int32_t shift;
  bool panel_shown;
  bool show_hint_enabled;
  const char* button_text;
};
CollapseChange CollapseCommand(bool expanded_now, bool auto_play_active);
// The controls the command moves.
inline constexpr std::array<int, 4> kCollapseMovedControls{kAutoPlayButtonId, kShowHintButtonId, kPlayHintButtonId,
                                                            kCollapseButtonId};

// Status slot 0..4 in a client area of width x height (platform rectangle:
// right and bottom excluded); empty for any other slot.
Rect StatusTextRect(int slot, int32_t width, int32_t height);

// The window size for a screen of dpi = mean of the horizontal and vertical
// pixels per inch; none at 96 and below, where the template's size stands.
std::optional<Point> DenseScreenWindowSize(int dpi, int32_t skin_width, int32_t skin_height);

// The four faces of a button, in the order the face sets list them.
enum class ButtonFace { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };
ButtonFace ChooseButtonFace(bool selected, bool hover, bool disabled);

// Face bitmap ids: normal, hover, pressed, disabled.
using FaceSet = std::array<uint16_t, 4>;
inline constexpr FaceSet kAutoPlayFaces{150, 151, 152, 164};
inline constexpr FaceSet kStopFaces{153, 154, 155, 159};
inline constexpr FaceSet kPlayHintFaces{144, 145, 146, 162};
inline constexpr FaceSet kShowHintFaces{147, 148, 149, 163};
inline constexpr FaceSet kCollapseFaces{138, 139, 140, 160};
inline constexpr FaceSet kExpandFaces{141, 142, 143, 161};

// Top-left of a popup menu of size `menu` whose bottom-right corner is at the
// pointer, kept on a screen of the given size.
Point MenuTopLeftAtPointer(Point pointer, Point menu, Point screen);

}  // namespace corvo
