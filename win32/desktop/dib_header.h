#pragma once
// The headers that describe pixels to GDI: an Image's (24 bits, bottom-up rows),
// and the 32-bit surface screen copies are drawn into.
#include <windows.h>

#include <cstdint>

namespace corvo::win32 {

inline BITMAPINFO DibHeader(int32_t width, int32_t height, WORD bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: bottom-up, as Image keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

inline BITMAPINFO DibHeader24(int32_t width, int32_t height) { return DibHeader(width, height, 24); }

}  // namespace corvo::win32
