#include "win32/desktop/win32_desktop.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "vision/bgrx_rows.h"
#include "vision/capture.h"
#include "vision/image.h"
#include "win32/desktop/dib_header.h"

namespace corvo::win32 {
namespace {

HWND H(WindowId w) { return reinterpret_cast<HWND>(w); }
WindowId Id(HWND h) { return reinterpret_cast<WindowId>(h); }

BOOL CALLBACK CollectWindow(HWND h, LPARAM list) {
  reinterpret_cast<std::vector<WindowId>*>(list)->push_back(Id(h));
  return TRUE;
}

// Reads text through a buffer of max_chars, as the platform's calls fill one.
template <typename Read>
std::string ReadText(size_t max_chars, Read read) {
  if (max_chars == 0) return std::string();
  const int size = int(std::min<size_t>(max_chars, 1 << 20));
  std::string buffer(size_t(size), '\0');
  const int n = read(buffer.data(), size);
  buffer.resize(size_t(std::clamp(n, 0, size - 1)));
  return buffer;
}

}  // namespace

std::vector<WindowId> Win32Desktop::TopLevelWindows() {
  std::vector<WindowId> out;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&out));
  return out;
}

WindowId Win32Desktop::DesktopWindow() { return Id(GetDesktopWindow()); }
bool Win32Desktop::IsWindow(WindowId w) { return w != kNoWindow && ::IsWindow(H(w)); }
bool Win32Desktop::IsVisible(WindowId w) { return w != kNoWindow && IsWindowVisible(H(w)); }
bool Win32Desktop::IsMinimised(WindowId w) { return w != kNoWindow && IsIconic(H(w)); }

std::string Win32Desktop::Title(WindowId w, size_t max_chars) {
  if (w == kNoWindow) return std::string();
  return ReadText(max_chars, [&](char* b, int n) { return GetWindowTextA(H(w), b, n); });
}

std::string Win32Desktop::ClassName(WindowId w, size_t max_chars) {
  if (w == kNoWindow) return std::string();
  return ReadText(max_chars, [&](char* b, int n) { return GetClassNameA(H(w), b, n); });
}

bool Win32Desktop::WindowRect(WindowId w, PlatformRect& out) {
  RECT r;
  if (w == kNoWindow || !GetWindowRect(H(w), &r)) return false;
  out = {r.left, r.top, r.right, r.bottom};
  return true;
}

WindowId Win32Desktop::Parent(WindowId w) { return w == kNoWindow ? kNoWindow : Id(GetParent(H(w))); }

std::vector<WindowId> Win32Desktop::Descendants(WindowId w) {
  std::vector<WindowId> out;
  if (w != kNoWindow) EnumChildWindows(H(w), CollectWindow, reinterpret_cast<LPARAM>(&out));
  return out;
}

WindowId Win32Desktop::WindowFromPoint(Point screen) { return Id(::WindowFromPoint(POINT{screen.x, screen.y})); }
WindowId Win32Desktop::ForegroundWindow() { return Id(GetForegroundWindow()); }
bool Win32Desktop::SetForegroundWindow(WindowId w) { return w != kNoWindow && ::SetForegroundWindow(H(w)); }

bool Win32Desktop::ResizeWindow(WindowId w, int32_t width, int32_t height) {
  if (w == kNoWindow) return false;
  return SetWindowPos(H(w), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

Win32Desktop::~Win32Desktop() { ReleaseSurface(); }

void Win32Desktop::ReleaseSurface() {
  if (surface_.dc != nullptr) {
    SelectObject(HDC(surface_.dc), HGDIOBJ(surface_.previous));
    DeleteDC(HDC(surface_.dc));
  }
  if (surface_.bitmap != nullptr) DeleteObject(HGDIOBJ(surface_.bitmap));
  surface_ = {};
}

bool Win32Desktop::PrepareSurface(int width) {
  if (surface_.bitmap != nullptr && surface_.width >= width) return true;
  ReleaseSurface();
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  // One band of the widest copy so far, in the display's own 32 bits, top row first:
  // GDI then copies screen pixels without converting them.
  const int height = ScreenBandRows(width);
  BITMAPINFO info = DibHeader(width, -height, 32);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    DeleteDC(dc);
    return false;
  }
  surface_ = {dc, bitmap, SelectObject(dc, bitmap), bits, width, height};
  return true;
}

bool Win32Desktop::CaptureScreen(const Rect& screen, Image& out) {
  const int64_t w64 = screen.Width();
  const int64_t h64 = screen.Height();
  if (w64 <= 0 || h64 <= 0 || w64 * h64 * 3 > int64_t(Image::kMaxBytes)) {
    out = Image();
    return false;
  }
  const int w = int(w64);
  const int h = int(h64);
  // The image of the last copy is filled again when it has the size, else remade in its own storage.
  if (out.Width() != w || out.Height() != h || out.BitsPerPixel() != 24) out.Reset(w, h);
  if (out.Empty()) return false;

  // Every monitor can be copied, those left of or above the primary too.
  const PlatformRect all = Screen().all;
  const int left = std::max(screen.left, all.left);
  const int top = std::max(screen.top, all.top);
  const int right = int(std::min<int64_t>(int64_t(screen.right) + 1, all.right));
  const int bottom = int(std::min<int64_t>(int64_t(screen.bottom) + 1, all.bottom));
  // Off-screen parts are black, whatever the last copy left there.
  if (left > screen.left || top > screen.top || right <= screen.right || bottom <= screen.bottom)
    std::memset(out.Bits(), 0, out.SizeBytes());
  if (right <= left || bottom <= top) return true;

  bool ok = false;
  // The screen's own context spans the virtual screen, the primary's corner at (0, 0).
  HDC screen_dc = GetDC(nullptr);
  if (screen_dc != nullptr && PrepareSurface(right - left)) {
    ok = true;
    const auto* bits = static_cast<const uint8_t*>(surface_.bits);
    const size_t stride = size_t(surface_.width) * 4;
    // A band at a time: copied from the screen, then cut to 24 bits into its rows of the image.
    for (int y = top; ok && y < bottom; y += surface_.height) {
      const int rows = std::min(surface_.height, bottom - y);
      ok = BitBlt(HDC(surface_.dc), 0, 0, right - left, rows, screen_dc, left, y, SRCCOPY) != FALSE;
      // The section's bits are complete once GDI has run what it queued.
      GdiFlush();
      for (int k = 0; ok && k < rows; ++k)
        BgrxToBgr(bits + size_t(k) * stride, out.Row(y + k - screen.top) + size_t(left - screen.left) * 3,
                  size_t(right - left));
    }
  }
  if (screen_dc != nullptr) ReleaseDC(nullptr, screen_dc);
  if (!ok) std::memset(out.Bits(), 0, out.SizeBytes());
  return ok;
}

void Win32Desktop::DrawFrame(WindowId w, const Rect& r, Colour c) {
  if (w == kNoWindow) return;
  HDC dc = GetWindowDC(H(w));
  if (dc == nullptr) return;
  HBRUSH brush = CreateSolidBrush(COLORREF(c));
  // The rectangle is inclusive; the platform's excludes right and bottom.
  const RECT frame{r.left, r.top, r.right + 1, r.bottom + 1};
  if (brush != nullptr) {
    FrameRect(dc, &frame, brush);
    DeleteObject(brush);
  }
  ReleaseDC(H(w), dc);
}

const Win32Desktop::ScreenSize& Win32Desktop::Screen() {
  const uint32_t now = GetTickCount();
  if (!screen_.known || now - screen_.asked >= kScreenSizeLifeMs) {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const PlatformRect all{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    screen_ = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), all, now, true};
  }
  return screen_;
}

int32_t Win32Desktop::ScreenWidth() { return Screen().width; }
int32_t Win32Desktop::ScreenHeight() { return Screen().height; }
PlatformRect Win32Desktop::VirtualScreen() { return Screen().all; }

int32_t Win32Desktop::WindowDpi(WindowId w) {
  // GetDpiForWindow came with Windows 10; before it, every window is drawn at the screen's.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpi_for_window = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (dpi_for_window != nullptr && IsWindow(w)) {
    const UINT dpi = dpi_for_window(H(w));
    if (dpi != 0) return int32_t(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

namespace {

// Display profiles are a few kilobytes; a file far larger is not one.
constexpr LONGLONG kMaxProfileBytes = 4 << 20;

std::vector<uint8_t> ReadProfileFile(const wchar_t* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::vector<uint8_t> bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxProfileBytes) {
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size()) bytes.clear();
  }
  CloseHandle(file);
  return bytes;
}

uint64_t Joined(DWORD high, DWORD low) { return (uint64_t(high) << 32) | low; }

}  // namespace

std::vector<uint8_t> Win32Desktop::WindowColourProfile(WindowId w) {
  // The profile colour management holds for the monitor that shows most of the window.
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!IsWindow(w) || !GetMonitorInfoW(MonitorFromWindow(H(w), MONITOR_DEFAULTTOPRIMARY), &info)) return {};
  HDC dc = CreateDCW(L"DISPLAY", info.szDevice, nullptr, nullptr);
  if (dc == nullptr) return {};
  wchar_t path[MAX_PATH + 1] = {};
  DWORD length = MAX_PATH;
  const BOOL named = GetICMProfileW(dc, &length, path);
  DeleteDC(dc);
  WIN32_FILE_ATTRIBUTE_DATA file{};
  if (!named || !GetFileAttributesExW(path, GetFileExInfoStandard, &file)) return {};
  const uint64_t size = Joined(file.nFileSizeHigh, file.nFileSizeLow);
  const uint64_t written = Joined(file.ftLastWriteTime.dwHighDateTime, file.ftLastWriteTime.dwLowDateTime);
  // A file that could not be read is tried again next time.
  if (profile_.bytes.empty() || profile_.path != path || profile_.size != size || profile_.written != written)
    profile_ = {path, size, written, ReadProfileFile(path)};
  return profile_.bytes;
}

bool Win32Desktop::OnAMonitor(Point screen) {
  return MonitorFromPoint(POINT{screen.x, screen.y}, MONITOR_DEFAULTTONULL) != nullptr;
}

void Win32Desktop::SendInput(const InputRecord& record) {
  INPUT input{};
  if (record.kind == InputRecord::Kind::Mouse) {
    input.type = INPUT_MOUSE;
    input.mi.dx = record.dx;
    input.mi.dy = record.dy;
    input.mi.mouseData = record.mouse_data;
    input.mi.dwFlags = record.flags;
    input.mi.time = record.time;
    input.mi.dwExtraInfo = ULONG_PTR(record.extra_info);
  } else {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = record.virtual_key;
    input.ki.wScan = record.scan_code;
    input.ki.dwFlags = record.flags;
    input.ki.time = record.time;
    input.ki.dwExtraInfo = ULONG_PTR(record.extra_info);
  }
  // 28 bytes in the 32-bit program, 40 in a 64-bit build.
  ::SendInput(1, &input, sizeof(INPUT));
}

Point Win32Desktop::CursorPos() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return {p.x, p.y};
}

bool Win32Desktop::IsKeyDown(uint16_t virtual_key) { return (GetAsyncKeyState(virtual_key) & 0x8000) != 0; }
bool Win32Desktop::ButtonsSwapped() { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }
uint32_t Win32Desktop::TickCount() { return GetTickCount(); }
void Win32Desktop::Sleep(uint32_t ms) { ::Sleep(ms); }

void Win32Desktop::PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace corvo::win32
