// The start-up chime in res/sound comes from corvo-soundgen: it must be exactly what it makes now, a wave
// file whose sizes agree with its length, loud enough to hear, never clipped, and silent at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/soundgen/chime.h"
#include "tools/soundgen/wave_file.h"

namespace corvo {
namespace {

namespace fs = std::filesystem;

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + size_t(i));
  return v;
}

TEST(Chime, CommittedFileIsExactlyWhatTheToolMakes) {
  std::ifstream in(fs::path(CORVO_SOURCE_DIR) / "res" / "sound" / "Quillfern.wav", std::ios::binary);
  const std::vector<uint8_t> committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(committed, EncodeWave(SynthesizeChime(), kChimeRate)) << "run corvo-soundgen";
}

TEST(Chime, WaveHeaderAgreesWithItsLength) {
  for (const size_t count : {size_t(0), size_t(1), size_t(7)}) {
    const std::vector<uint8_t> b = EncodeWave(std::vector<int16_t>(count, -2), 8000);
    ASSERT_EQ(b.size(), 44 + 2 * count);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(b, 20, 2), 1u);     // PCM
    EXPECT_EQ(Le(b, 22, 2), 1u);     // mono
    EXPECT_EQ(Le(b, 24, 4), 8000u);  // samples per second
    EXPECT_EQ(Le(b, 28, 4), 16000u);  // bytes per second
    EXPECT_EQ(Le(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Le(b, 40, 4), 2 * count);
    if (count > 0) EXPECT_EQ(Le(b, 44, 2), 0xFFFEu);  // little-endian two's complement
  }
}

TEST(Chime, AudibleUnclippedAndSilentAtBothEnds) {
  const std::vector<int16_t> s = SynthesizeChime();
  ASSERT_GT(s.size(), kChimeRate / 2);
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  EXPECT_GT(peak, 32767 / 4);
  EXPECT_LT(peak, 32767);
  // No click where the sound starts or stops.
  EXPECT_EQ(s.front(), 0);
  EXPECT_LE(std::abs(int(s.back())), 64);
  EXPECT_LE(std::abs(int(s[1])), peak / 8);
}

}  // namespace
}  // namespace corvo
