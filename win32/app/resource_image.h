#pragma once
// Bitmap resources and screen pictures as portable images, and back.
#include <windows.h>

#include <cstdint>

#include "vision/image.h"

namespace corvo::win32 {

// A bitmap resource as a 24-bit image; empty when the resource is missing.
Image LoadBitmapImage(uint16_t id);
// Copies a 24-bit image to the device context at (x, y) in one transfer.
void ShowImage(HDC dc, const Image& image, int x, int y);

}  // namespace corvo::win32
