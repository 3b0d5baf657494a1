/*
 * Turns a bitmap resource into a 24-bit image by having GDI convert its pixels, and draws such an
 * image on a device context, both through the same 24-bit header.
 */
#include "win32/app/resource_image.h"

#include "win32/app/dialog.h"
#include "win32/desktop/dib_header.h"

namespace corvo::win32 {

Image LoadBitmapImage(uint16_t id) {
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(Instance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
  if (bitmap == nullptr) return Image();
  BITMAP bm{};
  Image out;
  if (GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm && bm.bmWidth > 0 && bm.bmHeight > 0) {
    out = Image(bm.bmWidth, bm.bmHeight);
    BITMAPINFO info = DibHeader24(bm.bmWidth, bm.bmHeight);
    HDC screen = GetDC(nullptr);
    // GetDIBits returns the number of rows copied; anything short of the full height gives an
    // empty image, not a half-filled one.
    if (GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), out.Bits(), &info, DIB_RGB_COLORS) != bm.bmHeight)
      out = Image();
    ReleaseDC(nullptr, screen);
  }
  DeleteObject(bitmap);
  return out;
}

void ShowImage(HDC dc, const Image& image, int x, int y) {
  // Another depth would be misread through the 24-bit header.
  if (image.Empty() || image.BitsPerPixel() != 24) return;
  BITMAPINFO info = DibHeader24(image.Width(), image.Height());
  SetDIBitsToDevice(dc, x, y, DWORD(image.Width()), DWORD(image.Height()), 0, 0, 0, UINT(image.Height()),
                    image.Bits(), &info, DIB_RGB_COLORS);
}

}  // namespace corvo::win32
