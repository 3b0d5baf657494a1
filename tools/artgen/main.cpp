// corvo-artgen [--out DIR]: draws the skin, button faces, hint marker and icons into res/ui (or DIR).
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/artgen/art_set.h"

int main(int argc, char** argv) {
  std::string dir = std::string(CORVO_SOURCE_DIR) + "/res/ui";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: corvo-artgen [--out DIR]\n");
      return 2;
    }
  }
  std::string error;
  if (!corvo::WriteArt(dir, error)) {
    std::fprintf(stderr, "corvo-artgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote %s\n", dir.c_str());
  return 0;
}
