// corvo-templategen: writes the template bitmaps that the program carries (res/templates/<id>.bmp).
//
//   corvo-templategen [--out DIR] [ID...]
//       writes the templates (all of them when no id is given): the flat edges and bars drawn from their known
//       pixels, the picture templates cut from the simulated game's own screens
//   corvo-templategen [--out DIR] --cut ID PICTURE.bmp LEFT TOP
//       cuts template ID, at its catalogue size, from a picture of the game with its top-left at (LEFT, TOP)
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gamesim/template_cutter.h"
#include "tools/templategen/drawn_templates.h"
#include "vision/bmp.h"
#include "vision/template_catalogue.h"

namespace corvo::templategen {
namespace {

// Returns null for an id outside the catalogue. ParseId turns such ids away, which is why Cut can
// use the result without a test.
const TemplateInfo* Info(uint16_t id) {
  for (const TemplateInfo& t : kTemplates)
    if (t.id == id) return &t;
  return nullptr;
}

// from_chars stops at the first character that does not fit, so the end must be compared too:
// "12x" would otherwise pass as 12. Leading spaces and a plus sign are refused, a minus sign is
// accepted.
bool ParseInt(std::string_view s, int32_t& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseId(std::string_view s, uint16_t& id) {
  int32_t v = 0;
  // The range is tested before the cast, because 65537 would wrap to 1 and could be taken for
  // another template.
  if (!ParseInt(s, v) || v < 0 || v > 0xFFFF || !Info(uint16_t(v))) {
    std::fprintf(stderr, "not a template id: %.*s\n", int(s.size()), s.data());
    return false;
  }
  id = uint16_t(v);
  return true;
}

bool Write(const Image& img, uint16_t id, const std::string& dir, const char* how) {
  const std::string path = dir + "/" + std::to_string(id) + ".bmp";
  if (!SaveBitmapFile(img, path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s  %dx%d  %s\n", path.c_str(), img.Width(), img.Height(), how);
  return true;
}

int Cut(uint16_t id, const std::string& picture_path, int32_t left, int32_t top, const std::string& dir) {
  const BmpReadResult picture = ReadBitmapFile(picture_path);
  if (!picture.ok()) {
    std::fprintf(stderr, "%s: %s\n", picture_path.c_str(), picture.message.c_str());
    return 1;
  }
  const TemplateInfo* info = Info(id);
  // Rect edges are inclusive, hence the - 1: a width of 10 at left 5 covers columns 5 to 14.
  const Rect r{left, top, left + info->width - 1, top + info->height - 1};
  // The rectangle is upright, so testing two opposite corners covers the other two as well.
  if (!picture.image.InBounds(r.left, r.top) || !picture.image.InBounds(r.right, r.bottom)) {
    std::fprintf(stderr, "the %dx%d template at (%d, %d) does not lie on the %dx%d picture\n", info->width,
                 info->height, left, top, picture.image.Width(), picture.image.Height());
    return 1;
  }
  Image cut = picture.image.Crop(r);
  if (cut.IsIndexed()) {
    // Templates are always true colour.
    Image rgb(cut.Width(), cut.Height());
    for (int32_t y = 0; y < cut.Height(); ++y)
      for (int32_t x = 0; x < cut.Width(); ++x) rgb.SetPixel(x, y, cut.GetPixel(x, y));
    cut = std::move(rgb);
  }
  return Write(cut, id, dir, "cut") ? 0 : 1;
}

// Reads the arguments from left to right and returns the exit code: 0 for success, 1 when a
// template cannot be made or written, 2 for bad arguments. --cut acts as soon as it is met, so
// --out has to stand before it, and any ids given earlier are dropped.
int Run(const std::vector<std::string_view>& args) {
  std::string dir = CORVO_SOURCE_DIR "/res/templates";
  std::vector<uint16_t> ids;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      dir = std::string(args[++i]);
    } else if (args[i] == "--cut" && i + 4 < args.size()) {
      // The four values are taken by position, so a negative LEFT or TOP is not mistaken for an
      // option; it parses and then fails the bounds test in Cut. With fewer than four values --cut
      // ends in the usage message.
      uint16_t id = 0;
      int32_t left = 0, top = 0;
      if (!ParseId(args[i + 1], id)) return 2;
      if (!ParseInt(args[i + 3], left) || !ParseInt(args[i + 4], top)) {
        std::fprintf(stderr, "LEFT and TOP must be integers\n");
        return 2;
      }
      return Cut(id, std::string(args[i + 2]), left, top, dir);
    } else if (args[i].starts_with("-")) {
      std::fprintf(stderr,
                   "usage: corvo-templategen [--out DIR] [ID...]\n"
                   "       corvo-templategen [--out DIR] --cut ID PICTURE.bmp LEFT TOP\n");
      return 2;
    } else {
      uint16_t id = 0;
      if (!ParseId(args[i], id)) return 2;
      // Ids are only collected here, so a bad one late in the list stops the run before any file
      // is written.
      ids.push_back(id);
    }
  }
  if (ids.empty())
    for (const TemplateInfo& t : kTemplates) ids.push_back(t.id);
  // The first failure ends the run, and files already written stay in place.
  for (uint16_t id : ids) {
    // The drawn form takes precedence; only ids without one are cut from the simulated game.
    if (const DrawnTemplate* t = FindDrawnTemplate(id)) {
      if (!Write(t->draw(), id, dir, "drawn")) return 1;
      continue;
    }
    const gamesim::CutTemplate cut = gamesim::CutTemplateById(id);
    if (cut.picture.Empty()) {
      std::fprintf(stderr, "the simulated game shows no picture for template %u\n", unsigned(id));
      return 1;
    }
    if (!Write(cut.picture, id, dir, "cut from the simulated game")) return 1;
  }
  return 0;
}

}  // namespace
}  // namespace corvo::templategen

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return corvo::templategen::Run(args);
}
