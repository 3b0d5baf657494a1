#pragma once
// The program's own pictures: the main window's skin, the button faces, the hint marker and the icons.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/geometry.h"
#include "tools/artgen/raster.h"

namespace corvo {

inline constexpr int kSkinWidth = 227;
inline constexpr int kSkinHeight = 328;
inline constexpr int kFaceWidth = 96;
inline constexpr int kFaceHeight = 34;
inline constexpr int kMarkerSide = 23;

// The tray the buttons sit in: a face's corners outside its rounded outline are this colour, so a face placed in
// its bed joins the skin without a seam.
inline constexpr Rgba kBedColour = Hex(0x1A2029);
inline constexpr std::array<Point, 4> kButtonBeds{{{11, 230}, {121, 230}, {11, 266}, {121, 266}}};

enum class FaceState { kNormal, kHover, kPressed, kDisabled };

Canvas DrawSkin();
Canvas DrawButtonFace(std::string_view label, FaceState state);
// Opaque: the gem on pure white, with no edge pixel blended towards white (white is the transparent colour).
Canvas DrawMarker();

// Icons carry alpha: transparent outside the drawing.
inline constexpr std::array<int, 6> kAppIconSides{16, 20, 24, 32, 48, 256};
// side is one of kAppIconSides; any other gives an empty canvas.
Canvas DrawAppIcon(int side);
Canvas DrawPlayIcon();
Canvas DrawFolderIcon();

}  // namespace corvo
