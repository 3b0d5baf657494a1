// corvo-soundgen [--out FILE]: makes the start-up chime into res/sound/Quillfern.wav (or FILE).
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/soundgen/chime.h"
#include "tools/soundgen/wave_file.h"

int main(int argc, char** argv) {
  std::string path = std::string(CORVO_SOURCE_DIR) + "/res/sound/Quillfern.wav";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An --out with no value after it falls through to the usage message, and when --out is
    // repeated the last path wins.
    if (arg == "--out" && i + 1 < argc) {
      path = argv[++i];
    } else {
      std::fprintf(stderr, "usage: corvo-soundgen [--out FILE]\n");
      return 2;
    }
  }
  const std::vector<uint8_t> bytes = corvo::EncodeWave(corvo::SynthesizeChime(), corvo::kChimeRate);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  // Stream errors stick, so this one test after close() covers a failed open, a failed write and a
  // failed final flush.
  if (!out) {
    std::fprintf(stderr, "corvo-soundgen: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
  return 0;
}
