// Times screen copies under this process's own CPU clock: the program's
// Win32Desktop::CaptureScreen beside the plain way, one BitBlt of the whole
// rectangle into a 24-bit DIB section.
//   corvo-capture-cost [WIDTH HEIGHT [COPIES]]   (default 1025 769 100)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "vision/image.h"
#include "win32/desktop/dib_header.h"
#include "win32/desktop/win32_desktop.h"

namespace {

// User plus kernel time of this process, in milliseconds.
double ProcessCpuMs() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto ms = [](FILETIME f) { return double((ULONGLONG(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e4; };
  return ms(kernel) + ms(user);
}

template <typename Copy>
void Report(const char* what, int copies, Copy copy) {
  copy();  // the first copy makes what later ones reuse
  const double cpu0 = ProcessCpuMs();
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  for (int i = 0; i < copies; ++i) copy();
  QueryPerformanceCounter(&t1);
  const double wall = double(t1.QuadPart - t0.QuadPart) * 1000.0 / double(f.QuadPart);
  std::printf("%-34s %8.3f ms of CPU, %8.3f ms wall per copy\n", what, (ProcessCpuMs() - cpu0) / copies,
              wall / copies);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 1025;
  const int height = argc > 2 ? std::atoi(argv[2]) : 769;
  const int copies = argc > 3 ? std::atoi(argv[3]) : 100;
  if (width < 1 || height < 1 || copies < 1) {
    std::fprintf(stderr, "usage: corvo-capture-cost [WIDTH HEIGHT [COPIES]]\n");
    return 2;
  }
  std::printf("%d x %d pixels, %d copies\n", width, height, copies);

  corvo::win32::Win32Desktop desktop;
  corvo::Image shot;
  bool ok = true;
  Report("program (CaptureScreen)", copies,
         [&] { ok = desktop.CaptureScreen({0, 0, width - 1, height - 1}, shot) && ok; });

  HDC memory = CreateCompatibleDC(nullptr);
  BITMAPINFO info = corvo::win32::DibHeader24(width, height);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section == nullptr) return 1;
  HGDIOBJ previous = SelectObject(memory, section);
  Report("plain (one BitBlt, 24-bit section)", copies, [&] {
    HDC screen = GetWindowDC(GetDesktopWindow());
    ok = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) && ok;
    GdiFlush();
    ReleaseDC(GetDesktopWindow(), screen);
  });
  SelectObject(memory, previous);
  DeleteObject(section);
  DeleteDC(memory);
  return ok ? 0 : 1;
}
