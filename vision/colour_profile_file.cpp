/*
 * Reads a profile file whole and hands the bytes to ColourProfile::Parse, giving results to the
 * caller only once parsing has succeeded. One helper does the work for both entry points: one
 * keeps the bytes and drops the parsed profile, the other does the reverse.
 */
#include "vision/colour_profile_file.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace corvo {
namespace {

// Display profiles are a few kilobytes; a file far larger is not one.
constexpr std::streamoff kMaxProfileBytes = 4 << 20;

bool ReadAndParse(const std::string& path, std::vector<uint8_t>& bytes, ColourProfile& profile, std::string& why) {
  // Opened at the end so that tellg gives the size before anything is read. A tellg that fails
  // gives -1, which the size check turns away along with an empty file.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    why = "cannot open " + path;
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxProfileBytes) {
    why = path + " is not the size of a colour profile";
    return false;
  }
  in.seekg(0);
  std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ColourProfile::Parse(read, profile, why)) {
    why = path + ": " + why;
    return false;
  }
  bytes = std::move(read);
  return true;
}

}  // namespace

bool ReadColourProfileFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
  ColourProfile unused;
  return ReadAndParse(path, bytes, unused, why);
}

bool LoadColourProfile(const std::string& name, ColourProfile& out, std::string& why) {
  if (name == "srgb") {
    out = ColourProfile::Srgb();
    return true;
  }
  std::vector<uint8_t> bytes;
  ColourProfile profile;
  if (!ReadAndParse(name, bytes, profile, why)) return false;
  out = profile;
  return true;
}

}  // namespace corvo
