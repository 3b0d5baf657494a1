/*
 * Builds the whole wave file in memory by appending its fields in file order, text codes through
 * Tag and numbers, lowest byte first, through Le.
 */
#include "tools/soundgen/wave_file.h"

#include <string_view>

namespace corvo {
namespace {

void Tag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

void Le(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, uint32_t rate) {
  constexpr uint32_t kChannels = 1, kBits = 16, kBlock = kChannels * kBits / 8;
  const uint32_t data_bytes = uint32_t(samples.size()) * kBlock;
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes + 1);
  Tag(out, "RIFF");
  // This size counts what follows the field itself. For 100 samples data_bytes is 200, so it is 4
  // + 24 + 208 = 236, eight less than the 244-byte file.
  Le(out, 4 + (8 + 16) + (8 + data_bytes + (data_bytes & 1)), 4);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Le(out, 16, 4);
  Le(out, 1, 2);  // PCM
  Le(out, kChannels, 2);
  Le(out, rate, 4);
  Le(out, rate * kBlock, 4);
  Le(out, kBlock, 2);
  Le(out, kBits, 2);
  Tag(out, "data");
  Le(out, data_bytes, 4);
  // The cast keeps the sample's bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
  for (int16_t s : samples) Le(out, uint16_t(s), 2);
  if (data_bytes & 1) out.push_back(0);  // chunks are padded to even lengths
  return out;
}

}  // namespace corvo
