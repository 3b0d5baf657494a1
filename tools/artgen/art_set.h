#pragma once
// Every picture of res/ui as the file the resource script takes, under its resource id.
#include <cstdint>
#include <string>
#include <vector>

namespace corvo {

struct ArtFile {
  std::string name;  // e.g. "156.bmp"
  std::vector<uint8_t> bytes;
};

std::vector<ArtFile> DrawAllArt();

// Writes every file into dir, creating it; on failure returns false and names what failed in error.
bool WriteArt(const std::string& dir, std::string& error);

}  // namespace corvo
