#include <algorithm>
#include <climits>
#include <iterator>

#include "game/display_profile_choice.h"
#include "game/game_screen.h"
#include "game/input.h"
#include "platform/debug_log.h"
#include "vision/page_phase.h"
#include "vision/region_search.h"
#include "vision/template_catalogue.h"

namespace corvo {
namespace {

constexpr uint32_t kZoomResetDelayMs = 3000;
constexpr int32_t kPageWidth = 848;
constexpr int32_t kPageHeight = 600;
constexpr int32_t kHomeIconToPageBottom = 520;

// What a pass copies: its search region, the home icon's strip, and all that
// the readers read around an anchor found anywhere in the region.
Rect PassRect(const Rect& region, const Rect& home_strip) {
  static const Rect reach = ReadersReach();
  // In 64 bits: a region near the end of the range must not wrap around.
  auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {std::min({region.left, home_strip.left, clamp(int64_t(region.left) + reach.left)}),
          std::min({region.top, home_strip.top, clamp(int64_t(region.top) + reach.top)}),
          std::max({region.right, home_strip.right, clamp(int64_t(region.right) + reach.right)}),
          std::max({region.bottom, home_strip.bottom, clamp(int64_t(region.bottom) + reach.bottom)})};
}

}  // namespace

GameScreen::GameScreen(Desktop& desktop, GameModel& model)
    : desktop_(desktop), model_(model), capture_(desktop), Reader(capture_) {}

bool GameScreen::IsForeground() { return IsLocated() && desktop_.ForegroundWindow() == GameWindow; }

void GameScreen::BringToFront() { desktop_.SetForegroundWindow(GameWindow); }

bool GameScreen::IsBrowserWindow(bool chrome_like_only) {
  const std::string class_name = desktop_.ClassName(GameWindow, 100);
  auto has = [&](std::string_view s) { return class_name.find(s) != std::string::npos; };
  if (has("Chrome_WidgetWin_1")) return true;
  if (!chrome_like_only && (has("IEFrame") || has("MozillaWindowClass"))) return true;
  return has("ApplicationFrameWindow") && FindChildByTitle(desktop_, GameWindow, "Microsoft Edge") != kNoWindow;
}

void GameScreen::SendZoomReset() {
  // Ctrl+0, the browsers' reset-zoom shortcut, one record per call.
  desktop_.SendInput(InputRecord::Key(vk::kControl, false));
  desktop_.SendInput(InputRecord::Key(vk::kZero, false));
  desktop_.SendInput(InputRecord::Key(vk::kZero, true));
  desktop_.SendInput(InputRecord::Key(vk::kControl, true));
}

void GameScreen::SizeBrowserWindow() {
  if (!IsBrowserWindow(true)) return;
  // A browser at a display scaling draws the page that much larger.
  const PageScale& scale = capture_.Scale();
  const int32_t page_width = scale.ScreenLength(kPageWidth);
  const int32_t page_height = scale.ScreenLength(kPageHeight);
  PlatformRect w;
  PlatformRect c;
  WindowId content = FindChildByClass(desktop_, GameWindow, "Chrome_RenderWidgetHostHWND");
  if (content != kNoWindow) {
    if (!desktop_.WindowRect(GameWindow, w) || !desktop_.WindowRect(content, c)) return;
    const int32_t new_width = int32_t(w.Width() - c.Width() + page_width);
    if (c.Height() != page_height) {
      desktop_.ResizeWindow(GameWindow, new_width + 5, int32_t(w.Height() - c.Height() + page_height));
    } else if (c.Width() != page_width) {
      desktop_.ResizeWindow(GameWindow, new_width, int32_t(w.Height()));
    }
    return;
  }
  content = FindChildByClass(desktop_, GameWindow, "Windows.UI.Core.CoreWindow");
  if (content == kNoWindow) return;
  if (!desktop_.WindowRect(GameWindow, w) || !desktop_.WindowRect(content, c)) return;
  // The page's bottom edge belongs 520 page pixels below the home icon's centre.
  const int32_t target_height = scale.ToScreen(tracking.home_icon_point).y + tracking.current_window_rect.top -
                                c.top + scale.ScreenLength(kHomeIconToPageBottom);
  const int32_t new_width = int32_t(w.Width() - c.Width() + page_width);
  if (c.Height() != target_height) {
    desktop_.ResizeWindow(GameWindow, new_width + 5, int32_t(w.Height() - c.Height() + target_height));
  } else if (c.Width() != page_width) {
    desktop_.ResizeWindow(GameWindow, new_width, int32_t(w.Height()));
  }
}

int32_t GameScreen::PageWidth() const { return capture_.Scale().PageExtentX(tracking.current_window_rect.Width()); }

int32_t GameScreen::PageHeight() const { return capture_.Scale().PageExtentY(tracking.current_window_rect.Height()); }

bool GameScreen::FindOnPage(uint16_t template_id, Point& out, const Rect& region, int32_t tolerance) {
  return FindResourceTemplate(capture_, GameWindow, template_id, out, region, false, false, tolerance);
}

bool GameScreen::FitPhase(const Rect& around) {
  const PageScale scale = capture_.Scale();
  if (scale.IsOne()) return false;
  const Rect page{std::max(around.left, 0), std::max(around.top, 0), std::min(around.right, PageWidth() - 1),
                  std::min(around.bottom, PageHeight() - 1)};
  const Rect area = PagePhaseFitArea(scale, page);
  Image screen;
  if (page.left >= page.right || page.top >= page.bottom ||
      !capture_.CaptureScreenRegion(GameWindow, area, screen, false))
    return false;
  const PageScale fitted = FitPagePhase(screen, {area.left, area.top}, scale);
  if (fitted == scale) return false;
  capture_.SetPageScale(fitted);
  return true;
}

void GameScreen::UpdateDisplayColours() {
  std::vector<uint8_t> profile = desktop_.WindowColourProfile(GameWindow);
  if (profile == display_profile_) return;
  display_profile_ = std::move(profile);
  DisplayProfileChoice choice = ChooseDisplayColours(display_profile_);
  if (!choice.log_line.empty()) DebugLog("%s", choice.log_line.c_str());
  to_display_ = std::move(choice.to_display);
  from_display_ = std::move(choice.from_display);
  reading_srgb_ = false;
  capture_.SetDisplayColours(to_display_, from_display_);
}

bool GameScreen::SwitchColours() {
  if (to_display_.IsIdentity()) return false;
  reading_srgb_ = !reading_srgb_;
  if (reading_srgb_) capture_.SetDisplayColours(DisplayColours(), DisplayColours());
  else capture_.SetDisplayColours(to_display_, from_display_);
  return true;
}

Rect GameScreen::SearchRegion() const {
  const int32_t w = PageWidth();
  const int32_t h = PageHeight();
  const Point m = tracking.match_point;
  switch (tracking.SearchPhase) {
    case 1: return {0, 0, w / 2, h / 2};
    case 2: return {w / 2, 0, w, h / 2};
    case 3: return {0, h / 2, w / 2, h};
    case 4: return {w / 2, h / 2, w, h};
    case 5: return {w / 2 - 30, 0, w / 2 + 30, h};
    case 6: return {0, h / 2 - 30, w, h / 2 + 30};
    default: return {m.x - 25, m.y - 25, m.x + 25, m.y + 25};
  }
}

// Looks for the anchors in screen order; sets the match point and ScreenMode.
bool GameScreen::FindAnchor(const Rect& region) {
  TrackingState& t = tracking;
  const int32_t w = PageWidth();

  t.MatchTolerance = kGameOverTolerance;
  t.AnchorInLeftThird = false;
  for (uint16_t id : {template_id::kGameOverEdgeShaded, template_id::kGameOverEdgePale, template_id::kGameOverEdge}) {
    if (!FindOnPage(id, t.match_point, region, t.MatchTolerance)) continue;
    if (GameOverTest(t.match_point)) {
      if (t.match_point.x < w / 3) t.AnchorInLeftThird = true;
      t.AnchorTemplate = id;
      t.ScreenMode = kScreenGameOver;
      return true;
    }
    break;  // only the first edge found is tested
  }

  t.MatchTolerance = kTemplateTolerance;
  struct Anchor { uint16_t id; ScreenModeId mode; };
  constexpr Anchor kAnchors[] = {{template_id::kBoardCorner, kScreenCard},
                                 {template_id::kBlueButtonEnd, kScreenSingleButton},
                                 {template_id::kYellowBarShaded, kScreenBar},
                                 {template_id::kYellowBarFlat, kScreenBar}};
  for (const Anchor& a : kAnchors) {
    if (FindOnPage(a.id, t.match_point, region, t.MatchTolerance)) {
      t.ScreenMode = a.mode;
      t.AnchorTemplate = a.id;
      return true;
    }
  }
  return false;
}

bool GameScreen::TrackGameArea() {
  TrackingState& t = tracking;
  t.ScreenMode = kScreenNone;
  if (UserMouseDown(desktop_)) return t.AreaSettled;

  auto lost = [&] {
    t.AreaSettled = false;
    Anchor = {0, 0};
    t.MatchTolerance = 0;
    return false;
  };
  if (!FindGameWindow()) return lost();

  // Window change: a new size or a new window unsettles; a move alone does not.
  if (!desktop_.WindowRect(GameWindow, t.current_window_rect)) return lost();  // gone since it was found
  // A new display scaling is a new page grid: found again from the start.
  const PageScale scale = PageScale::ForDpi(desktop_.WindowDpi(GameWindow));
  if (scale.Dpi() != capture_.Scale().Dpi()) {
    capture_.SetPageScale(scale);
    t.AreaSettled = false;
  }
  // While the area is sought: a window on another monitor, or a profile changed, shows other colours.
  if (!t.AreaSettled) UpdateDisplayColours();
  if (t.current_window_rect.Width() != t.previous_window_rect.Width() ||
      t.current_window_rect.Height() != t.previous_window_rect.Height()) {
    t.AreaSettled = false;
  }
  t.previous_window_rect = t.current_window_rect;
  const uint32_t now = desktop_.TickCount();
  if (!t.first_pass_done) {
    t.first_pass_done = true;
    t.last_change_time = now;
  }
  if (GameWindow != t.previous_window) {
    t.AreaSettled = false;
    t.ZoomResetPending = true;
    t.last_change_time = now;
  }

  if (t.ZoomResetPending && desktop_.ForegroundWindow() == GameWindow &&
      uint32_t(now - t.last_change_time) >= kZoomResetDelayMs) {
    t.ZoomResetPending = false;
    if (IsBrowserWindow(false)) SendZoomReset();
  } else if (t.HomeIconSeen && desktop_.IsWindow(GameWindow)) {
    SizeBrowserWindow();
  }

  t.previous_window = GameWindow;
  t.SearchPhase += 1;
  if (t.SearchPhase >= 7) t.SearchPhase = 1;
  const bool settled = t.AreaSettled;
  if (settled) t.SearchPhase = 7;
  const Rect region = SearchRegion();
  const int32_t w = PageWidth();
  const Rect home_strip{w - 55, 70, w, 375};

  // One copy for the whole pass, so that everything it reads is of one moment.
  auto read_pass = [&] {
    capture_.CaptureWindowPart(GameWindow, PassRect(region, home_strip));
    t.MatchTolerance = kTemplateTolerance;
    t.HomeIconSeen = FindResourceTemplateFuzzy(capture_, GameWindow, template_id::kHomeIcon, t.home_icon_point,
                                               home_strip, false, false, kHomeIconPercent, t.MatchTolerance);
    return FindAnchor(region);
  };
  bool found = read_pass();
  // A scaled page found anew is read once more on the grid the page around its anchor lies on. One not found
  // in a whole round of regions may lie on another grid than the one searched, which the page across the
  // middle, the last region, tells.
  constexpr int32_t kPhaseReach = 200;
  const Point m = t.match_point;
  if (!settled && (found || t.SearchPhase == 6) &&
      FitPhase(found ? Rect{m.x - kPhaseReach, m.y - kPhaseReach, m.x + kPhaseReach, m.y + kPhaseReach} : region))
    found = read_pass();
  if (!found) {
    if (!settled && t.SearchPhase == 6) SwitchColours();
    t.ScreenMode = kScreenNone;
    return lost();
  }
  Anchor = t.match_point;
  SetButtonRects();
  t.MatchTolerance = 0;
  t.AreaSettled = true;
  return true;
}

std::string GameScreen::ReadGameState() {
  const uint32_t now = desktop_.TickCount();
  if (!TrackGameArea()) {
    looks_.Add(ScreenLook::Of(false, std::string(BlankStateText), {}, {}, now));
    return std::string(BlankStateText);
  }
  if (UserMouseDown(desktop_)) {
    // Nothing was read: no look to go by.
    looks_.Add(ScreenLook::Of(false, tracking.LastStateText, {}, {}, now));
    return tracking.LastStateText;
  }

  std::string text(BlankStateText);
  const ScreenModeId mode = tracking.ScreenMode;
  if (mode == kScreenCard) {
    text[kSpinButton] = DetectButton(kSpinButton);
    ReadCard();
    ReadReels();
    CaptureCardImage(CardPictureRect(Anchor));
  } else {
    model_.ScreenCells.clear();
  }
  if (mode == kScreenGameOver) text[kPlayAgainButton] = DetectButton(kPlayAgainButton);
  if (mode == kScreenBar) text[kBarButton] = DetectButton(kBarButton);
  if (mode == kScreenSingleButton) {
    text[kPlayButton] = DetectButton(kPlayButton);
    text[kPlaySpinsButton] = DetectButton(kPlaySpinsButton);
    text[kFreeSpinsButton] = DetectButton(kFreeSpinsButton);
  }
  tracking.LastStateText = text;
  CaptureButtonImages(text);
  ScreenLook look = ScreenLook::Of(true, text, mode == kScreenCard ? model_.ScreenCells : Card{},
                                   mode == kScreenCard ? model_.ScreenReels : Reels{}, now);
  if (mode == kScreenCard)
    for (const LastRead& reel : last_reels_) look.reel_changes.push_back(reel.changes);
  // The numbers a game-over panel still fading in would give wrong.
  if (ShowsButton(text, kPlayAgainButton)) {
    look.tokens = ReadTokensWon();
    look.final_score = ReadFinalScore();
  }
  looks_.Add(look);
  in_flight_.Watch(now, [this](const std::vector<Rect>& rects) { return PassPixels(rects); });
  return text;
}

bool GameScreen::ReadStillGameState(std::string& text) {
  const uint32_t start = desktop_.TickCount();
  text = ReadGameState();
  for (size_t look = 0;; ++look) {
    // Nothing to wait for while the user holds the button or the game is not in sight.
    if (UserMouseDown(desktop_) || !looks_.Last().located) return false;
    if (looks_.StandsStill()) return true;
    const uint32_t gap = kStillLookGapsMs[look % std::size(kStillLookGapsMs)];
    if (uint32_t(desktop_.TickCount() - start) + gap > kStillWaitLimitMs) return false;
    WaitPumping(desktop_, gap);
    text = ReadGameState();
  }
}

}  // namespace corvo
