// corvo-otherart: the game's screens drawn a second time, by a hand other than
// the simulated game's, each saved as the whole browser window (24-bit BMP, scale
// 1) with a JSON file of what it shows in corvo-simshot's form beside it.
//
//   corvo-otherart OUTPUT_DIR
//
// Prints the path of every BMP written; exits 1 when a file cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/other_art/other_art.h"
#include "vision/bmp.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: corvo-otherart OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "corvo-otherart: cannot make %s: %s\n", out.string().c_str(), error.message().c_str());
    return 1;
  }
  for (const corvo::other_art::Shot& shot : corvo::other_art::Shots()) {
    const std::string bmp = (out / (shot.name + ".bmp")).string(), json = (out / (shot.name + ".json")).string();
    if (!corvo::SaveBitmapFile(corvo::other_art::DrawWindow(shot), bmp)) {
      std::fprintf(stderr, "corvo-otherart: cannot write %s\n", bmp.c_str());
      return 1;
    }
    std::ofstream f(json, std::ios::binary);
    f << corvo::other_art::TruthJson(shot);
    if (!f.flush()) {
      std::fprintf(stderr, "corvo-otherart: cannot write %s\n", json.c_str());
      return 1;
    }
    std::printf("%s\n", bmp.c_str());
  }
  return 0;
}
