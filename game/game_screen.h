#pragma once
// The part of the program that looks at the game and acts on it: it finds the
// game's window, keeps the game area located pass after pass, reads buttons,
// card, reels and end-of-game numbers from one copy of the window per pass,
// and plays moves with paced, guarded clicks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_model.h"
#include "game/clicks_in_flight.h"
#include "game/screen_look.h"
#include "platform/desktop.h"
#include "settings/settings.h"
#include "vision/capture.h"
#include "vision/image.h"
#include "vision/rect_pixels.h"
#include "vision/text_recog.h"

namespace corvo {

// Which anchor located the game area on the last tracking pass.
enum ScreenModeId : int32_t {
  kScreenNone = 0,
  kScreenCard = 1,
  kScreenGameOver = 2,
  kScreenSingleButton = 3,
  kScreenBar = 4,
};

inline constexpr int kButtonRectCount = 8;

// What tracking remembers from one pass to the next.
struct TrackingState {
  bool AreaSettled = false;
  PlatformRect current_window_rect;
  PlatformRect previous_window_rect;
  WindowId previous_window = kNoWindow;
  bool first_pass_done = false;
  uint32_t last_change_time = 0;
  bool ZoomResetPending = false;
  bool HomeIconSeen = false;
  Point home_icon_point;
  int32_t SearchPhase = 0;
  Point match_point;
  // The template that located the area on the last pass that found it.
  uint16_t AnchorTemplate = 0;
  ScreenModeId ScreenMode = kScreenNone;
  int32_t MatchTolerance = 0;
  bool AnchorInLeftThird = false;
  std::string LastStateText = std::string(BlankStateText);
};

// The two switches of the control loop that a running play obeys.
struct PlayControl {
  bool AutoPlayActive = false;
  bool SinglePlay = false;
};

class GameScreen {
 public:
  GameScreen(Desktop& desktop, GameModel& model);
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;
  virtual ~GameScreen() = default;

  // Window discovery.
  bool FindGameWindow();
  // Appends the acceptable top-level windows, front-most first; returns how many.
  int EnumerateCandidateWindows(std::vector<WindowId>& candidates);

  // Tracking and the read pass.
  bool TrackGameArea();
  std::string ReadGameState();
  // Read passes, kStillLookGapsMs apart, until the screen stands still
  // (StillWatch), for up to kStillWaitLimitMs; the reads just before count.
  // True when it stood still; `text` is the last pass's either way. False at
  // once while the user holds the button or the game is not in sight. The
  // waits let the window's handlers run.
  bool ReadStillGameState(std::string& text);
  // The looks of the read passes so far.
  const StillWatch& Looks() const { return looks_; }
  bool HasWindow() const { return GameWindow != kNoWindow; }
  bool IsLocated() const { return HasWindow() && Anchor.x != 0 && Anchor.y != 0; }
  bool IsForeground();
  void BringToFront();

  // Readers, from the anchor of the last successful pass.
  void SetButtonRects();
  char DetectButton(int position);
  bool GameOverTest(Point p);
  void ReadCard();
  void ReadReels();
  // White digits, else digits in the highlight's blue; `highlight_ink`, when given, holds the blue's ink
  // bits of the rectangle already.
  int32_t ReadNumber(const Rect& r, const InkRows* highlight_ink = nullptr);
  int32_t ReadTokensWon();
  int32_t ReadFinalScore();
  void CaptureCardImage(const Rect& r);
  void CaptureButtonImages(std::string_view state_text);

  // Plays the moves in order; always true. Reads the control flags and the
  // settings afresh before every move, since the waits between moves let the
  // window's handlers run.
  bool PlayMoves(const MoveList& moves, const PlayControl& control, const Settings& settings);

  Desktop& desktop() { return desktop_; }
  GameModel& model() { return model_; }
  ScreenCapture& capture() { return capture_; }

  // The game window of this pass, and the one confirmed by its anchor.
  WindowId GameWindow = kNoWindow;
  WindowId ConfirmedGameWindow = kNoWindow;
  // The program's own window: never a candidate.
  WindowId MainWindowHandle = kNoWindow;

 private:
  // Declared before Reader, which reads through the capture.
  Desktop& desktop_;
  GameModel& model_;
  ScreenCapture capture_;

 public:
  TextRecog Reader;
  Point Anchor;
  std::array<Rect, kButtonRectCount> ButtonRects{};
  TrackingState tracking;

  // Pictures for the display panel: the card of the last card-screen pass and
  // the first picture taken of each button.
  Image CardImage;
  Rect CardRect;
  std::array<Image, kButtonRectCount> ButtonImages;

  // Whether the game is read in sRGB although the display's profile converts: a browser that does not
  // convert (see SwitchColours).
  bool ReadingSrgb() const { return reading_srgb_; }

 private:
  StillWatch looks_;
  ClicksInFlight in_flight_;
  // What a move's click aims at, and where the game shows it took it.
  ClickTarget TargetOf(MoveCode m) const;
  // The current pass's pixels of the rectangles (window coordinates), in order; empty if one lies outside it.
  std::vector<uint8_t> PassPixels(const std::vector<Rect>& rects) const;
  // The end-of-game counters: small white digits on black.
  int32_t ReadSmallNumber(const Rect& r);
  bool IsBrowserWindow(bool chrome_like_only);
  // The last look before a click's press, with the pointer already there.
  bool MayPressAt(Point screen);
  void SizeBrowserWindow();
  void SendZoomReset();
  Rect SearchRegion() const;
  bool FindAnchor(const Rect& region);
  // The window's size in page pixels.
  int32_t PageWidth() const;
  int32_t PageHeight() const;
  // A template search of the game window's page, at every scale as at scale one.
  bool FindOnPage(uint16_t template_id, Point& out, const Rect& region, int32_t tolerance);
  // Away from scale one: fits the page grid's phase to the page in `around` (page
  // pixels, cut to the page); true when it moved, and the pass must be read again.
  bool FitPhase(const Rect& around);
  // The colours of the monitor's profile, taken anew when its bytes change.
  void UpdateDisplayColours();
  // After a whole round that found nothing, the other of the display's colours and sRGB (a browser that does
  // not convert); true when there is another to try.
  bool SwitchColours();
  std::vector<uint8_t> display_profile_;
  DisplayColours to_display_;    // the game's sRGB as the display shows it
  DisplayColours from_display_;  // and back
  bool reading_srgb_ = false;
  // What each cell and reel read last, with its pixels: between passes the card mostly stands still, and
  // pixels equal to the last read's read the same.
  struct LastRead {
    RectPixels pixels;
    int32_t value = 0;
    bool highlighted = false;
    // How often its pixels differed from the last read's: a running reel's at every look.
    uint32_t changes = 0;
  };
  bool RecallRead(LastRead& last, const Rect& r) const;
  void KeepRead(LastRead& last, const Rect& r, int32_t value, bool highlighted);
  std::array<LastRead, kCardCells> last_cells_;
  std::array<LastRead, kCardColumns> last_reels_;
};

// Where the readers read, from the anchor of the screen that shows it: card
// cells (row * 5 + column), reels and the card's picture from the card
// screen's, the end-of-game numbers from the game-over screen's.
Rect CardCellTextRect(Point anchor, int index);
Rect ReelTextRect(Point anchor, int reel);
Rect CardPictureRect(Point anchor);
Rect TokensWonTextRect(Point anchor);
Rect FinalScoreTextRect(Point anchor);
// The buttons' entries as an anchor sets them, and where the bar and the
// game-over panel's edge, once found, move their entries.
std::array<Rect, kButtonRectCount> InitialButtonRects(Point anchor);
Rect BarButtonRect(Point bar);
Rect GameOverSearchRect(Point anchor);
Rect PlayAgainButtonRect(Point edge);
// The dark band and the orange edges below and above it that tell a game-over panel.
std::array<Rect, 3> GameOverTestRects(Point edge);
// Every pixel any reader of any screen reads, for an anchor at (0, 0): a pass
// copies this much around wherever its anchor may be found.
Rect ReadersReach();

// Searches among the window's descendants for one whose title (class name)
// contains the text; case is ignored unless `case_sensitive`.
WindowId FindChildByTitle(Desktop& desktop, WindowId parent, std::string_view text, bool case_sensitive = false);
WindowId FindChildByClass(Desktop& desktop, WindowId parent, std::string_view text, bool case_sensitive = false);
// The general form: every include text occurs and no exclude text does.
WindowId FindChildWindow(Desktop& desktop, WindowId parent, const std::vector<std::string>& include,
                         const std::vector<std::string>& exclude, bool case_sensitive, bool by_class);
// The top-level ancestor of the window (below the desktop), or the window itself.
WindowId TopLevelOwner(Desktop& desktop, WindowId window);

}  // namespace corvo
