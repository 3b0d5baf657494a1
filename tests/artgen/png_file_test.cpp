// corvo-artgen's PNG writer: checksums against published values, zlib streams that inflate back to their data
// and are smaller where the data repeats, and images whose rows come back through every filter.
#include "tools/artgen/png_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "artgen/png_reader.h"

namespace corvo {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> out(n);
  for (uint8_t& b : out) b = uint8_t(random());
  return out;
}

TEST(PngFile, ChecksumsGiveThePublishedValues) {
  struct Case {
    std::string text;
    uint32_t crc, adler;
  };
  const Case cases[] = {
      {"", 0x00000000, 0x00000001},
      {"123456789", 0xCBF43926, 0x091E01DE},
      {"IEND", 0xAE426082, 0x02D70121},
      {"Wikipedia", 0xADAAC02E, 0x11E60398},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> b = Bytes(c.text);
    EXPECT_EQ(Crc32(b.data(), b.size()), c.crc) << c.text;
    EXPECT_EQ(Adler32(b.data(), b.size()), c.adler) << c.text;
  }
  // Long enough that both sums wrap at 65521 many times (the values zlib gives).
  const std::vector<uint8_t> ones(100000, 0xFF);
  EXPECT_EQ(Crc32(ones.data(), ones.size()), 0x68C6CEC4u);
  EXPECT_EQ(Adler32(ones.data(), ones.size()), 0x149A302Cu);
}

TEST(PngFile, ZlibStreamsInflateToTheirDataAndShrinkWhatRepeats) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    double most;  // the stream's size at most, as a share of the data's (plus a header's worth)
  };
  std::vector<uint8_t> every_length;  // runs of every match length, each found again further on
  const std::vector<uint8_t> noise = Noise(300000, 7);
  for (size_t length = 3, at = 0; length <= 258; ++length, at += length) {
    const std::vector<uint8_t> run(noise.begin() + std::ptrdiff_t(at), noise.begin() + std::ptrdiff_t(at + length));
    every_length.insert(every_length.end(), run.begin(), run.end());
    every_length.insert(every_length.end(), noise.begin() + 200000 + std::ptrdiff_t(at),
                        noise.begin() + 200000 + std::ptrdiff_t(at + 7));
    every_length.insert(every_length.end(), run.begin(), run.end());
  }
  std::vector<uint8_t> far_back = Noise(32768, 8);  // a repeat at the farthest distance deflate reaches
  far_back.insert(far_back.end(), far_back.begin(), far_back.begin() + 5000);
  std::vector<uint8_t> too_far = Noise(32769, 9);  // one byte beyond it: found no more
  too_far.insert(too_far.end(), too_far.begin(), too_far.begin() + 5000);
  std::vector<uint8_t> text;
  for (int i = 0; i < 2000; ++i) {
    const std::string line =
        "row " + std::to_string(i * 37 % 1000) + " of the card, cell " + std::to_string(i % 25) + "\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  const Case cases[] = {
      {"nothing", {}, 1},
      {"one byte", {42}, 1},
      {"two symbols", Bytes("abababababababababab"), 1},
      {"a long run of one byte", std::vector<uint8_t>(300000, 0), 0.01},
      {"noise", Noise(70000, 1), 1.01},
      {"every match length", every_length, 0.85},
      {"a repeat 32768 back", far_back, 0.9},
      {"a repeat 32769 back", too_far, 1.01},
      {"text", text, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> stream = ZlibCompress(c.data);
    const std::optional<std::vector<uint8_t>> back = testing::ZlibInflate(stream);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == c.data);
    EXPECT_LE(double(stream.size()), double(c.data.size()) * c.most + 120);
    EXPECT_EQ(ZlibCompress(c.data), stream) << "the same data gives the same stream";
  }
}

TEST(PngFile, ImagesComeBackThroughEveryFilter) {
  struct Case {
    const char* name;
    int width, height;
    uint8_t (*at)(int x, int y, int channel);
  };
  const Case cases[] = {
      {"one pixel", 1, 1, [](int, int, int ch) { return uint8_t(ch * 60 + 10); }},
      {"across", 64, 8, [](int x, int, int ch) { return uint8_t(x * 3 + ch); }},
      {"down", 8, 64, [](int, int y, int ch) { return uint8_t(y * 5 + ch * 40); }},
      {"diagonal", 40, 40, [](int x, int y, int ch) { return uint8_t((x + y) * 4 + ch); }},
      {"a checkered slope", 30, 30,
       [](int x, int y, int ch) { return uint8_t(x * 6 + y * 6 + (x + y) % 2 * 40 + ch); }},
      {"curved", 50, 30, [](int x, int y, int ch) { return uint8_t(x * x / 9 + y * y / 5 + ch * 17); }},
      {"noise", 33, 17, [](int x, int y, int ch) { return uint8_t((x * 7919 + y * 104729 + ch * 31) % 251 * 97); }},
  };
  std::vector<bool> filters_seen(5, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> rgba;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        for (int ch = 0; ch < 4; ++ch) rgba.push_back(c.at(x, y, ch));
      }
    }
    const testing::DecodedPng png = testing::DecodePng(EncodePng(c.width, c.height, rgba));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, c.width);
    EXPECT_EQ(png.height, c.height);
    EXPECT_TRUE(png.rgba == rgba);
    for (uint8_t f : png.filters) filters_seen[f] = true;
  }
  // Otherwise a filter that the writer gets wrong would go unread.
  for (int f = 0; f < 5; ++f) EXPECT_TRUE(filters_seen[size_t(f)]) << "no row used filter " << f;
  EXPECT_TRUE(EncodePng(0, 0, {}).empty());
  EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15, 0)).empty());
}

}  // namespace
}  // namespace corvo
