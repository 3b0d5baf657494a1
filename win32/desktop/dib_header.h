#pragma once
// The header that describes an Image's pixels to GDI: 24 bits, bottom-up rows.
#include <windows.h>

#include <cstdint>

namespace corvo::win32 {

inline BITMAPINFO DibHeader24(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: bottom-up, as Image keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace corvo::win32
