/*
 * Joins the program's core to a simulated desktop and game, so that a whole session runs on one
 * thread in virtual time. Construction places the windows and gives the core its callbacks for
 * workers and time; Start then saves the settings and starts the core. Games may be spread over
 * several windows, of which the last opened is the current one, and the combined figures cover
 * them all.
 */
#include "simrun/sim_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "engine/random_generator.h"
#include "settings/config.h"

namespace corvo::simrun {
namespace {

// Places on a 1280 x 1024 screen at 100 %; a desktop at another display
// scaling has them, and the screen, that many times larger.
constexpr PlatformRect kMainWindowRect{960, 600, 1240, 900};
constexpr PlatformRect kAutoPlayButtonRect{980, 620, 1080, 660};
constexpr Point kGameTopLeft{60, 40};
// Inside the main window but clear of its AutoPlay button.
constexpr Point kPointerRest{1100, 800};

gamesim::DeviceScale ScaleOf(const sim::SimDesktop& desktop) { return gamesim::DeviceScale::FromDpi(desktop.Dpi()); }
Point AtScale(Point p, const sim::SimDesktop& desktop) { return {ScaleOf(desktop).Px(p.x), ScaleOf(desktop).Px(p.y)}; }
// Scales the corners, not the size, so an edge shared by two rectangles lands on the same pixel.
// At 144 dpi, 980 becomes 1470.
PlatformRect AtScale(const PlatformRect& r, const sim::SimDesktop& desktop) {
  const Point a = AtScale(Point{r.left, r.top}, desktop), b = AtScale(Point{r.right, r.bottom}, desktop);
  return {a.x, a.y, b.x, b.y};
}
sim::SimDesktop::Options DesktopOptions(int32_t dpi) {
  const gamesim::DeviceScale s = gamesim::DeviceScale::FromDpi(dpi);
  sim::SimDesktop::Options o;
  o.screen_width = s.Px(o.screen_width);
  o.screen_height = s.Px(o.screen_height);
  o.dpi = dpi;
  return o;
}

// A settings file no other session, in this process or another, writes at the same time.
std::string SessionSettingsPath(const void* session) {
  // The random number tells processes apart, the address tells apart sessions alive together in
  // one process. If there is no temporary folder, the current one is used.
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
  const std::string name = "corvo-session-" + std::to_string(std::random_device{}()) + "-" +
                           std::to_string(reinterpret_cast<uintptr_t>(session)) + ".ini";
  return ((error ? std::filesystem::path(".") : dir) / name).string();
}

}  // namespace

// The callbacks read members through this when they are called. start_seconds_ is declared after
// core and so is set later: a callback that reads it must not run while core is being built.
SimSession::SimSession(const SessionOptions& options)
    : worker_ms(options.worker_ms),
      desktop(DesktopOptions(options.dpi)),
      core(desktop, view,
           {[this] { return start_seconds_; },
            [this](std::thread&, std::function<void()> body) {
              if (refuse_workers) return false;
              ++workers;
              // The std::thread is left unused. body is captured by copy because it runs after
              // this callback has returned.
              desktop.After(worker_ms, [this, body] {
                // The worker runs on this thread in virtual time; a thread of its own would draw from a generator
                // of its own and leave this thread's as it was.
                const RandomGenerator ui_thread_random = ThreadRandom();
                body();
                ThreadRandom() = ui_thread_random;
                worker_done_at = desktop.Clock().ElapsedMs();
              });
              return true;
            },
            [this] { return start_seconds_ + int64_t(desktop.Clock().ElapsedMs() / 1000); }}),
      start_seconds_(options.start_seconds),
      settings_path_(SessionSettingsPath(this)),
      rules_(options.rules),
      animation_(options.animation),
      next_seed_(options.seed) {
  // A profile the program could not use is one the browser would not convert into either.
  ColourProfile profile;
  std::string unused;
  if (!options.colour_profile.empty() && ColourProfile::Parse(options.colour_profile, profile, unused))
    colours_ = DisplayColours(profile);
  desktop.SetColourProfile(options.colour_profile);
  // Each window takes the next seed: the first gets options.seed, the second options.seed + 1.
  games_.push_back(std::make_unique<sim::GameWindow>(
      desktop, sim::GameWindow::RightSizedAt(AtScale(kGameTopLeft, desktop), desktop), next_seed_++, rules_));
  Game().SetAnimation(animation_);
  Game().Host().SetDisplayColours(colours_);
  // The program's own window, with its AutoPlay button, beside the game.
  main_window = desktop.AddWindow(BackgroundWindow("Spinmark Corvo", "#32770", AtScale(kMainWindowRect, desktop)));
  view.autoplay_button = desktop.AddWindow(
      BackgroundWindow("AutoPlay", "Button", AtScale(kAutoPlayButtonRect, desktop), main_window));
  screen.MainWindowHandle = main_window;
  desktop.Activate(Game().Window());
  desktop.UserMoveMouse(AtScale(kPointerRest, desktop));
  view.on_timer = [this](uint32_t id) { loop.OnTimer(id); };
}

SimSession::~SimSession() { std::remove(settings_path_.c_str()); }

// Change settings before this call, which writes them out for the core to read. Throws if the file
// can't be written, before the core is started.
void SimSession::Start() {
  CConfig config(settings_path_);
  if (!SaveSettings(config, settings)) throw std::runtime_error("cannot write the session's settings file " + settings_path_);
  core.Start(config, main_window, std::filesystem::path(settings_path_).parent_path().string());
}

sim::NewWindow SimSession::BackgroundWindow(std::string title, std::string class_name, PlatformRect rect,
                                            WindowId parent) {
  sim::NewWindow w;
  w.title = std::move(title);
  w.class_name = std::move(class_name);
  w.rect = rect;
  w.parent = parent;
  w.activate = false;
  return w;
}

// top_left is in desktop pixels and is not scaled here, unlike kGameTopLeft. References to earlier
// windows stay valid, since the list holds pointers.
sim::GameWindow& SimSession::OpenGame(Point top_left) {
  games_.push_back(
      std::make_unique<sim::GameWindow>(desktop, sim::GameWindow::RightSizedAt(top_left, desktop), next_seed_++, rules_));
  Game().SetAnimation(animation_);
  Game().Host().SetDisplayColours(colours_);
  desktop.Activate(Game().Window());
  return Game();
}

void SimSession::SetAnimation(const gamesim::PageAnimation& animation) {
  animation_ = animation;
  for (const auto& window : games_) window->SetAnimation(animation);
}

gamesim::SessionRecord SimSession::CombinedRecord() const {
  gamesim::SessionRecord all;
  for (const auto& window : games_) {
    const gamesim::SessionRecord& r = window->Game().Session();
    all.games.insert(all.games.end(), r.games.begin(), r.games.end());
    all.zoom_resets += r.zoom_resets;
    all.clicks += r.clicks;
    all.ignored_clicks += r.ignored_clicks;
  }
  return all;
}

// Adds each leading finished game to the running sums once. With five games, four of them
// finished, folded_ reaches 4; when the fifth has finished and a sixth has started, the next call
// adds just one.
void SimSession::FoldFinishedGames() {
  folded_.resize(games_.size(), 0);
  for (size_t w = 0; w < games_.size(); ++w) {
    const std::vector<gamesim::GameRecord>& games = games_[w]->Game().Session().games;
    // A window's newest game is left out even when finished: only it can still change.
    for (size_t& n = folded_[w]; n + 1 < games.size() && games[n].finished; ++n) {
      folded_totals_.Add(games[n]);
      folded_best_ = std::max(folded_best_, games[n].score);
    }
  }
}

// Folding comes first because it also gives a new window its entry in folded_. The remaining
// games, finished or not, go into a copy, so the next call doesn't count them twice.
gamesim::SessionTotals SimSession::CombinedTotals() {
  FoldFinishedGames();
  gamesim::SessionTotals t = folded_totals_;
  for (size_t w = 0; w < games_.size(); ++w) {
    const std::vector<gamesim::GameRecord>& games = games_[w]->Game().Session().games;
    for (size_t n = folded_[w]; n < games.size(); ++n) t.Add(games[n]);
  }
  return t;
}

// Unlike the totals, this skips unfinished games, so it is 0 until one has finished.
int32_t SimSession::CombinedBestScore() {
  FoldFinishedGames();
  int32_t best = folded_best_;
  for (size_t w = 0; w < games_.size(); ++w) {
    const std::vector<gamesim::GameRecord>& games = games_[w]->Game().Session().games;
    for (size_t n = folded_[w]; n < games.size(); ++n)
      if (games[n].finished) best = std::max(best, games[n].score);
  }
  return best;
}

// The limit of eight passes makes a game area that can't be found return false instead of looping
// forever.
bool SimSession::Locate() {
  for (int pass = 0; pass < 8 && !screen.IsLocated(); ++pass) screen.TrackGameArea();
  return screen.IsLocated();
}

// At 100 % this is (980 + 1080) / 2 = 1030 and (620 + 660) / 2 = 640.
Point SimSession::AutoPlayButtonCentre() const {
  const PlatformRect r = AtScale(kAutoPlayButtonRect, desktop);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The command is called directly, with no press sent through the desktop, so a window over the
// button doesn't block it.
void SimSession::ClickAutoPlay() {
  desktop.UserMoveMouse(AutoPlayButtonCentre());
  loop.OnAutoPlay();
}

}  // namespace corvo::simrun
