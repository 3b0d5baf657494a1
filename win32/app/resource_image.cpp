#include "win32/app/resource_image.h"

#include "win32/app/dialog.h"

namespace corvo::win32 {
namespace {

BITMAPINFO Header24(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up rows, as Image keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

Image LoadBitmapImage(uint16_t id) {
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(Instance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
  if (bitmap == nullptr) return Image();
  BITMAP bm{};
  Image out;
  if (GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm && bm.bmWidth > 0 && bm.bmHeight > 0) {
    out = Image(bm.bmWidth, bm.bmHeight);
    BITMAPINFO info = Header24(bm.bmWidth, bm.bmHeight);
    HDC screen = GetDC(nullptr);
    if (GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), out.Bits(), &info, DIB_RGB_COLORS) != bm.bmHeight)
      out = Image();
    ReleaseDC(nullptr, screen);
  }
  DeleteObject(bitmap);
  return out;
}

void ShowImage(HDC dc, const Image& image, int x, int y) {
  if (image.Empty() || image.BitsPerPixel() != 24) return;
  BITMAPINFO info = Header24(image.Width(), image.Height());
  SetDIBitsToDevice(dc, x, y, DWORD(image.Width()), DWORD(image.Height()), 0, 0, 0, UINT(image.Height()),
                    image.Bits(), &info, DIB_RGB_COLORS);
}

}  // namespace corvo::win32
