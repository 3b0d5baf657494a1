#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "game/game_screen.h"

namespace corvo {
namespace {

// Window classes that are never the game: the shell, tool windows, dialogs and
// well-known utilities. Tested as substrings, in this order.
constexpr std::array<std::string_view, 40> kExcludedClasses = {
    "ThumbnailClass",     "Button",          "Shell_TrayWnd",        "Progman",
    "SysListView32",      "SHELLDLL_DefView", "SysHeader",            "CabinetWClass",
    "Desktop User Picture", "DV2ControlHost", "SideBar",              "tooltips_class",
    "WorkerW",            "Internet Explorer_Hidden", "ComboLBox",    "ThumbnailStackClass",
    "#32770",             "libBRDlg",        "TCallMonitorForm",     "HwndWrapper",
    "WindowsForms",       "ACMON",           "YahooBuddyMain",       "ROCKETDOCK",
    "wndclass NumLock OSD", "BasicWindow",   "TStarForm",            "RfFloatingBar",
    "TForm1",             "Afx:0000000000400000:0", "CompatWindowDesktop", "StartMenuSearchPane",
    "MagnifierWindow",    "SymHTMLDialog",   "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass",
    "OSKMainClass",       "CisMainWizard",   "OtakuSoftware",        "Qt5QWindow",
};

constexpr size_t kTitleBuffer = 250;
constexpr size_t kClassBuffer = 100;
constexpr size_t kChildTextBuffer = 16768;

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end() || part.empty();
}

bool Contains(std::string_view text, std::string_view part, bool case_sensitive) {
  return case_sensitive ? text.find(part) != std::string_view::npos : ContainsIgnoringCase(text, part);
}

}  // namespace

bool GameScreen::FindGameWindow() {
  GameWindow = kNoWindow;
  const WindowId desktop_window = desktop_.DesktopWindow();
  const bool anchor_known = !(Anchor.x == 0 && Anchor.y == 0);
  // A window that is gone can never come back: kept, it would make the first
  // pass that knows the new window's anchor drop that window and search again.
  // With an anchor known it stays until the walk below drops it: the anchor
  // belongs to the window that is gone, and another window merely owning its
  // point must not be confirmed by it.
  if (!anchor_known && ConfirmedGameWindow != kNoWindow && !desktop_.IsWindow(ConfirmedGameWindow))
    ConfirmedGameWindow = kNoWindow;
  if (ConfirmedGameWindow != kNoWindow && desktop_.IsVisible(ConfirmedGameWindow) &&
      !desktop_.IsMinimised(ConfirmedGameWindow) && ConfirmedGameWindow != desktop_window) {
    GameWindow = ConfirmedGameWindow;
    return true;
  }

  std::vector<WindowId> candidates;
  EnumerateCandidateWindows(candidates);
  for (WindowId candidate : candidates) {
    if (candidate == MainWindowHandle || candidate == desktop_window) continue;
    if (GameWindow != kNoWindow) continue;
    GameWindow = candidate;
    if (anchor_known && ConfirmedGameWindow == kNoWindow) {
      // The anchor's screen point must belong to this window, not to one covering it.
      PlatformRect r;
      if (desktop_.WindowRect(candidate, r)) {
        const Point screen{r.left + Anchor.x, r.top + Anchor.y};
        if (TopLevelOwner(desktop_, desktop_.WindowFromPoint(screen)) == candidate) ConfirmedGameWindow = candidate;
      }
    }
    if (anchor_known && ConfirmedGameWindow != candidate) {
      ConfirmedGameWindow = kNoWindow;
      GameWindow = kNoWindow;
      return false;
    }
  }
  return GameWindow != kNoWindow;
}

int GameScreen::EnumerateCandidateWindows(std::vector<WindowId>& candidates) {
  const size_t before = candidates.size();
  for (WindowId w : desktop_.TopLevelWindows()) {
    if (!desktop_.IsVisible(w) || desktop_.IsMinimised(w)) continue;
    const std::string title = desktop_.Title(w, kTitleBuffer);
    if (title.empty()) continue;
    const std::string class_name = desktop_.ClassName(w, kClassBuffer);
    const bool excluded = std::any_of(kExcludedClasses.begin(), kExcludedClasses.end(),
                                      [&](std::string_view c) { return class_name.find(c) != std::string::npos; });
    if (excluded || title.find("Microsoft Store") != std::string::npos) continue;
    PlatformRect r;
    if (!desktop_.WindowRect(w, r)) continue;
    if (r.Width() <= 450 || r.Height() <= 400) continue;
    candidates.push_back(w);
  }
  return int(candidates.size() - before);
}

WindowId FindChildWindow(Desktop& desktop, WindowId parent, const std::vector<std::string>& include,
                         const std::vector<std::string>& exclude, bool case_sensitive, bool by_class) {
  for (WindowId child : desktop.Descendants(parent)) {
    const std::string text =
        by_class ? desktop.ClassName(child, kChildTextBuffer) : desktop.Title(child, kChildTextBuffer);
    if (text.empty()) continue;
    const bool all_in = std::all_of(include.begin(), include.end(),
                                    [&](const std::string& s) { return Contains(text, s, case_sensitive); });
    const bool none_out = std::none_of(exclude.begin(), exclude.end(),
                                       [&](const std::string& s) { return Contains(text, s, case_sensitive); });
    if (all_in && none_out) return child;
  }
  return kNoWindow;
}

WindowId FindChildByTitle(Desktop& desktop, WindowId parent, std::string_view text, bool case_sensitive) {
  return FindChildWindow(desktop, parent, {std::string(text)}, {}, case_sensitive, false);
}

WindowId FindChildByClass(Desktop& desktop, WindowId parent, std::string_view text, bool case_sensitive) {
  return FindChildWindow(desktop, parent, {std::string(text)}, {}, case_sensitive, true);
}

WindowId TopLevelOwner(Desktop& desktop, WindowId window) {
  if (window == kNoWindow) return kNoWindow;
  const WindowId desktop_window = desktop.DesktopWindow();
  // A bounded climb: a broken parent chain must not hang the pass.
  for (int depth = 0; window != desktop_window && depth < 1000; ++depth) {
    const WindowId parent = desktop.Parent(window);
    if (parent == kNoWindow || parent == desktop_window) break;
    window = parent;
  }
  return window;
}

}  // namespace corvo
