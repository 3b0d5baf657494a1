/*
 * Draws the whole set of pictures in memory, encodes each as a bitmap or icon file, and writes
 * them to a directory. DrawAllArt builds the list of names and bytes. WriteArt makes the directory
 * first, then writes that list in order and stops at the first file that fails, leaving the
 * earlier ones in place.
 */
#include "tools/artgen/art_set.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "tools/artgen/icon_file.h"
#include "tools/artgen/pictures.h"
#include "vision/bmp.h"

namespace corvo {
namespace {

struct FaceSet {
  std::string_view label;
  int ids[4];  // normal, hover, pressed, disabled
};

constexpr FaceSet kFaceSets[] = {
    {"AUTOPLAY", {150, 151, 152, 164}},  {"STOP", {153, 154, 155, 159}},     {"PLAY HINT", {144, 145, 146, 162}},
    {"SHOW HINT", {147, 148, 149, 163}}, {"COLLAPSE", {138, 139, 140, 160}}, {"EXPAND", {141, 142, 143, 161}},
};

ArtFile Bitmap(int id, const Canvas& picture) { return {std::to_string(id) + ".bmp", EncodeBitmap(picture.ToImage())}; }

}  // namespace

std::vector<ArtFile> DrawAllArt() {
  std::vector<ArtFile> files;
  files.push_back(Bitmap(156, DrawSkin()));
  constexpr FaceState kStates[] = {FaceState::kNormal, FaceState::kHover, FaceState::kPressed, FaceState::kDisabled};
  for (const FaceSet& set : kFaceSets) {
    // Ids and states are paired by index, so both lists must keep the same order: for STOP, i = 3
    // writes 159.bmp with the disabled face.
    for (int i = 0; i < 4; ++i) files.push_back(Bitmap(set.ids[i], DrawButtonFace(set.label, kStates[i])));
  }
  files.push_back(Bitmap(158, DrawMarker()));
  // The system's own icon size first: a loader asked for no size in particular takes the first.
  std::vector<Canvas> app{DrawAppIcon(32)};
  for (int side : kAppIconSides) {
    if (side != 32) app.push_back(DrawAppIcon(side));
  }
  files.push_back({"128.ico", EncodeIcon(app)});
  files.push_back({"133.ico", EncodeIcon({DrawPlayIcon()})});
  files.push_back({"134.ico", EncodeIcon({DrawFolderIcon()})});
  return files;
}

bool WriteArt(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A directory that already exists sets no error, so the tool can be run again over its own
  // output.
  if (ec) {
    error = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  for (const ArtFile& file : DrawAllArt()) {
    const std::filesystem::path path = std::filesystem::path(dir) / file.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
    // EncodeIcon reports failure by an empty result, and writing no bytes leaves the stream good,
    // so emptiness needs its own test.
    if (!out.good() || file.bytes.empty()) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace corvo
