#include "tools/corvo-read/screenshot_reader.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "game/game_screen.h"
#include "sim/sim_desktop.h"
#include "vision/bmp.h"
#include "vision/page_scale.h"
#include "vision/scale_fit.h"
#include "vision/template_search.h"

namespace corvo {
namespace common_profiles {
std::span<const unsigned char> Find(std::string_view name);  // embedded by the build
}  // namespace common_profiles
namespace {

// Shows the screenshot as the whole picture of one window.
class PictureContent : public sim::WindowContent {
 public:
  explicit PictureContent(const Image& picture) : picture_(picture) {}
  void Paint(Image& canvas) override {
    const int32_t w = std::min(canvas.Width(), picture_.Width());
    for (int32_t y = 0; y < canvas.Height() && y < picture_.Height(); ++y)
      std::memcpy(canvas.Row(y), picture_.Row(y), size_t(w) * 3);
  }

 private:
  const Image& picture_;
};

// Bits per pixel as the file declares them; 0 when the header is too short.
int DeclaredDepth(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 30) return 0;
  return bytes[28] | (bytes[29] << 8);
}

// The mean difference of a colour level between the anchor's template, as the readers compare it, and the page
// under it in the pass's copy; 255 where the copy does not hold it all.
double AnchorDifference(GameScreen& screen) {
  const Image& templ = screen.capture().Template(screen.tracking.AnchorTemplate);
  const Image& pass = screen.capture().PassImage();
  const int32_t left = screen.Anchor.x - templ.Width() / 2, top = screen.Anchor.y - templ.Height() / 2;
  const Rect at = screen.capture().InPassImage({left, top, left + templ.Width() - 1, top + templ.Height() - 1});
  if (templ.Empty() || at.left < 0 || at.top < 0 || at.right >= pass.Width() || at.bottom >= pass.Height()) return 255;
  return double(TemplateDifference(pass, templ, {at.left, at.top})) / (double(templ.Width()) * templ.Height() * 3);
}

// Six passes cover the whole window a part at a time; one more settles it. Under a display's colour profile a
// second round looks in sRGB, as a browser that does not convert shows the game.
constexpr int kMaxTrackingPasses = 8;
constexpr int kMaxTrackingPassesWithProfile = 14;

}  // namespace

ReadReport ReadScreenshot(const Image& picture, const ScreenshotOptions& options) {
  if (options.try_colour_profiles) {
    // Found only in sRGB under a profile means the profile is not the screen's.
    struct Candidate {
      std::string name;
      std::vector<uint8_t> bytes;
    };
    std::vector<Candidate> candidates{{"srgb", {}}};
    for (const char* name : kCommonProfiles) {
      const std::span<const unsigned char> bytes = common_profiles::Find(std::string(name) + ".icc");
      candidates.push_back({name, {bytes.begin(), bytes.end()}});
    }
    // Of those that find the game in their own colours, the one whose page lies closest to the anchor's
    // template: a wrong profile may still find it within the templates' tolerance.
    ScreenshotOptions one = options;
    one.try_colour_profiles = false;
    ReadReport best;
    bool found = false;
    for (size_t i = 0; i < candidates.size(); ++i) {
      one.colour_profile = candidates[i].bytes;
      ReadReport report = ReadScreenshot(picture, one);
      report.colour_profile = candidates[i].name;
      report.colour_profile_tried = true;
      const bool counts = report.located && (!report.read_as_srgb || candidates[i].bytes.empty());
      if (i == 0 || (counts && (!found || report.anchor_difference < best.anchor_difference))) {
        found = found || counts;
        best = std::move(report);
      }
    }
    return best;
  }
  if (options.try_scales) {
    // The scaling that explains the picture best is read first; should the game not be found there, the
    // others in turn.
    const std::vector<ScaleFit> fits = FitScales(picture, {std::begin(kUsualDpis), std::end(kUsualDpis)});
    ReadReport report;
    std::vector<ReadReport::Tried> tried;
    for (const ScaleFit& f : fits) tried.push_back({f.dpi, f.misfit, false, false});
    ScreenshotOptions one = options;
    one.try_scales = false;
    for (int32_t dpi : ScalesByFit(fits)) {
      one.dpi = dpi;
      report = ReadScreenshot(picture, one);
      for (ReadReport::Tried& t : tried)
        if (t.dpi == report.dpi) t.read = true, t.located = report.located;
      if (report.located) break;
    }
    report.tried = std::move(tried);
    return report;
  }
  ReadReport report;
  report.dpi = PageScale::ForDpi(options.dpi).Dpi();
  if (picture.Empty() || picture.IsIndexed()) return report;

  // The window's platform rectangle ends one pixel early, so that its
  // inclusive copy is exactly the screenshot.
  sim::SimDesktop::Options desktop_options;
  desktop_options.screen_width = std::max<int32_t>(picture.Width(), 2);
  desktop_options.screen_height = std::max<int32_t>(picture.Height(), 2);
  desktop_options.dpi = report.dpi;
  sim::SimDesktop desktop(desktop_options);
  desktop.SetColourProfile(options.colour_profile);
  sim::NewWindow window;
  window.title = options.window_title;
  window.class_name = options.window_class;
  window.rect = {0, 0, picture.Width() - 1, picture.Height() - 1};
  window.content = std::make_shared<PictureContent>(picture);
  desktop.AddWindow(window);

  GameModel model;
  GameScreen screen(desktop, model);
  Engine engine(model);

  bool located = false;
  const int max_passes = options.colour_profile.empty() ? kMaxTrackingPasses : kMaxTrackingPassesWithProfile;
  while (report.tracking_passes < max_passes && !located) {
    ++report.tracking_passes;
    located = screen.TrackGameArea();
  }
  report.located = located && screen.IsLocated();
  report.read_as_srgb = screen.ReadingSrgb();
  if (!report.located) return report;

  report.state_text = screen.ReadGameState();
  report.anchor_difference = AnchorDifference(screen);
  report.screen_mode = screen.tracking.ScreenMode;
  // The program works in page pixels; the report speaks of the screenshot's.
  const PageScale& scale = screen.capture().Scale();
  // The anchor is where its page pixel starts; cells are clicked in the middle of theirs.
  const Rect anchor = scale.ToScreen(Rect{screen.Anchor.x, screen.Anchor.y, screen.Anchor.x, screen.Anchor.y});
  report.anchor = {anchor.left, anchor.top};
  report.cells = model.ScreenCells;
  for (mainType& c : report.cells) {
    const Point p = scale.ToScreen(Point{c.x, c.y});
    c.x = p.x;
    c.y = p.y;
  }
  report.reels = model.ScreenReels;
  if (report.screen_mode == kScreenGameOver) {
    report.tokens_won = screen.ReadTokensWon();
    report.final_score = screen.ReadFinalScore();
  }
  report.moves = engine.Evaluate(report.state_text);
  if (report.moves.empty()) {
    // A cell is chosen on the worker (which may be done already): wait for it, then ask again. A worker
    // that never says it is done leaves the report without a move rather than the tool without an end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (model.EngineBusy.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    if (!model.EngineBusy.load(std::memory_order_acquire)) report.moves = engine.Evaluate(report.state_text);
  }
  report.move_point = model.MovePoint.Get();
  if (model.MovePoint.IsMove()) report.move_point = scale.ToScreen(report.move_point);
  return report;
}

bool ReadScreenshotFile(const std::string& path, const ScreenshotOptions& options, ReadReport& report,
                        std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  BmpReadResult bmp = ReadBitmap(bytes);
  if (!bmp.ok()) {
    error = "not a usable BMP file: " + bmp.message;
    return false;
  }
  if (DeclaredDepth(bytes) != 24) {
    error = "the picture has " + std::to_string(DeclaredDepth(bytes)) +
            " bits per pixel; save the screenshot as a 24-bit BMP";
    return false;
  }
  report = ReadScreenshot(bmp.image, options);
  report.file = path;
  return true;
}

}  // namespace corvo
