#pragma once
// A display colour profile from a file, for the tools that take one by name.
#include <cstdint>
#include <string>
#include <vector>

#include "vision/colour_profile.h"

namespace corvo {

// The bytes of an ICC profile file the program can use. False, with `why`, when
// the file cannot be read or holds no such profile; `bytes` untouched then.
bool ReadColourProfileFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why);

// "srgb" names the sRGB profile itself; anything else is a path, as above.
bool LoadColourProfile(const std::string& name, ColourProfile& out, std::string& why);

}  // namespace corvo
