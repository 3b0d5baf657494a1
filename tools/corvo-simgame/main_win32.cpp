// corvo-simgame: the simulated game in a browser-like window of its own, for
// the real program to find, read and play on Windows or under Wine. The window
// procedures only translate messages; SimGameHost decides.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gamesim/session_record_text.h"
#include "tools/corvo-simgame/simgame_host.h"
#include "vision/colour_profile_file.h"
#include "tools/corvo-simgame/simgame_options.h"

namespace corvo::simgame {
namespace {

constexpr char kTopClass[] = "Chrome_WidgetWin_1";
constexpr char kPageClass[] = "Chrome_RenderWidgetHostHWND";
// While the page moves, it is looked at once a browser frame.
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 16;

struct App {
  App(const SimGameOptions& o)
      : sim(o.seed, o.title, o.no_game, o.scale, o.animation), record_path(o.record_path) {}
  SimGameHost sim;
  std::string record_path;
  HWND top = nullptr;
  HWND page = nullptr;
  bool write_failed = false;  // reported once, not on every click
};

// Readers never see a half-written record: the new text replaces the file in one step.
void WriteRecord(App& app) {
  if (app.record_path.empty()) return;
  const std::string text = gamesim::FormatSessionRecord(app.sim.Record());
  const std::string tmp = app.record_path + ".tmp";
  bool ok = false;
  if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
  }
  ok = ok && MoveFileExA(tmp.c_str(), app.record_path.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok && !app.write_failed) std::fprintf(stderr, "corvo-simgame: cannot write %s\n", app.record_path.c_str());
  app.write_failed = !ok;
}

// The picture first: the player reads the screen, and a file write may be slow.
void AfterInput(App& app, bool record_changed) {
  RedrawWindow(app.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (record_changed) WriteRecord(app);
  if (app.sim.Changing()) SetTimer(app.top, kFrameTimer, kFrameMs, nullptr);
}

// A frame of a moving page: presses that are due reach the game, and the window shows the page as it is now.
void OnFrame(App& app) {
  bool redraw = false;
  const bool record_changed = app.sim.Tick(redraw);
  if (redraw) RedrawWindow(app.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (record_changed) WriteRecord(app);
  if (!app.sim.Changing()) KillTimer(app.top, kFrameTimer);
}

// One SetDIBitsToDevice of the whole window picture, shifted so that the
// window's own part lands at its client origin.
void Paint(HWND hwnd, App& app, Point origin) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const Image& frame = app.sim.Frame();
  if (!frame.Empty()) {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = frame.Width();
    bmi.bmiHeader.biHeight = frame.Height();  // positive: bottom-up rows, as Image stores them
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, -origin.x, -origin.y, DWORD(frame.Width()), DWORD(frame.Height()), 0, 0, 0,
                      UINT(frame.Height()), frame.Bits(), &bmi, DIB_RGB_COLORS);
  }
  EndPaint(hwnd, &ps);
}

bool MouseMessage(UINT msg, gamesim::PointerButton& button, bool& down) {
  switch (msg) {
    case WM_LBUTTONDOWN: button = gamesim::PointerButton::kPrimary; down = true; return true;
    case WM_LBUTTONUP: button = gamesim::PointerButton::kPrimary; down = false; return true;
    case WM_RBUTTONDOWN: button = gamesim::PointerButton::kSecondary; down = true; return true;
    case WM_RBUTTONUP: button = gamesim::PointerButton::kSecondary; down = false; return true;
    case WM_MBUTTONDOWN: button = gamesim::PointerButton::kMiddle; down = true; return true;
    case WM_MBUTTONUP: button = gamesim::PointerButton::kMiddle; down = false; return true;
    default: return false;
  }
}

App* AppOf(HWND hwnd, UINT msg, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* app = static_cast<App*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(app));
    return app;
  }
  return reinterpret_cast<App*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// Messages both windows handle alike; `origin` is where the window's client
// area lies in the top-level window. True when handled.
bool CommonMessage(HWND hwnd, App& app, UINT msg, WPARAM wp, LPARAM lp, Point origin) {
  gamesim::PointerButton button;
  bool down;
  if (MouseMessage(msg, button, down)) {
    if (down && app.page && GetFocus() != app.page) SetFocus(app.page);
    const Point p{GET_X_LPARAM(lp) + origin.x, GET_Y_LPARAM(lp) + origin.y};
    AfterInput(app, app.sim.MouseButton(p, button, down));
    return true;
  }
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      AfterInput(app, app.sim.Key(uint16_t(wp), msg == WM_KEYUP));
      return true;
    case WM_PAINT:
      Paint(hwnd, app, origin);
      return true;
    case WM_ERASEBKGND:
      return true;  // the picture covers every pixel
    default:
      return false;
  }
}

LRESULT CALLBACK TopProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  App* app = AppOf(hwnd, msg, lp);
  if (!app) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCHITTEST: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ScreenToClient(hwnd, &pt);
      return app->sim.IsCaption({pt.x, pt.y}) ? HTCAPTION : HTCLIENT;
    }
    case WM_SIZE: {
      app->sim.Resize(LOWORD(lp), HIWORD(lp));
      const Rect area = app->sim.PageArea();
      if (app->page)
        MoveWindow(app->page, area.left, area.top, int(std::max<int64_t>(0, area.Width())),
                   int(std::max<int64_t>(0, area.Height())), TRUE);
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && app->page) SetFocus(app->page);
      return 0;
    case WM_SETFOCUS:
      if (app->page) SetFocus(app->page);
      return 0;
    case WM_TIMER:
      if (wp == kFrameTimer) OnFrame(*app);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      WriteRecord(*app);
      PostQuitMessage(0);
      return 0;
    default:
      if (CommonMessage(hwnd, *app, msg, wp, lp, {0, 0})) return 0;
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  App* app = AppOf(hwnd, msg, lp);
  if (app && CommonMessage(hwnd, *app, msg, wp, lp, app->sim.ChildToWindow({0, 0}))) return 0;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Window pixels are screen pixels even when the desktop is scaled, so the
// program reads exactly what was drawn. The manifest already says so, as a
// browser's does (per monitor, so GetDpiForWindow tells the monitor's DPI);
// this covers systems that read no manifest. Looked up, since old systems lack it.
void BecomeDpiAware() {
  if (HMODULE user32 = GetModuleHandleA("user32.dll"))
    if (auto set = reinterpret_cast<BOOL(WINAPI*)()>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware"))))
      set();
}

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSA top = {};
  top.style = CS_HREDRAW | CS_VREDRAW;
  top.lpfnWndProc = TopProc;
  top.hInstance = instance;
  top.hCursor = LoadCursor(nullptr, IDC_ARROW);
  top.lpszClassName = kTopClass;
  WNDCLASSA page = top;
  page.lpfnWndProc = PageProc;
  page.lpszClassName = kPageClass;
  return RegisterClassA(&top) && RegisterClassA(&page);
}

int Run(HINSTANCE instance, const std::vector<std::string_view>& args) {
  SimGameOptions options;
  std::string error;
  if (!ParseSimGameOptions(args, options, error)) {
    std::fprintf(stderr, "corvo-simgame: %s\n%s\n", error.c_str(), kUsage);
    return 2;
  }
  BecomeDpiAware();
  if (!RegisterClasses(instance)) return 1;
  App app(options);
  if (!options.colour_profile_path.empty()) {
    ColourProfile profile;
    if (!LoadColourProfile(options.colour_profile_path, profile, error)) {
      std::fprintf(stderr, "corvo-simgame: %s\n", error.c_str());
      return 2;
    }
    app.sim.SetDisplayColours(DisplayColours(profile));
  }
  const Point size = SimGameHost::RightWindowSize(options.scale);
  app.top = CreateWindowExA(WS_EX_APPWINDOW, kTopClass, options.title.c_str(),
                            WS_POPUP | WS_VISIBLE | WS_MINIMIZEBOX | WS_SYSMENU | WS_CLIPCHILDREN, options.at.x,
                            options.at.y, size.x, size.y, nullptr, nullptr, instance, &app);
  if (!app.top) return 1;
  const Rect area = app.sim.PageArea();
  app.page = CreateWindowExA(0, kPageClass, "", WS_CHILD | WS_VISIBLE, area.left, area.top, int(area.Width()),
                             int(area.Height()), app.top, nullptr, instance, &app);
  if (!app.page) return 1;
  WriteRecord(app);  // the file exists from the start: a fresh session
  SetForegroundWindow(app.top);
  SetFocus(app.page);
  UpdateWindow(app.top);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace
}  // namespace corvo::simgame

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  std::vector<std::string_view> args;
  for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
  return corvo::simgame::Run(instance, args);
}
