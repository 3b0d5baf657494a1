/*
 * Decodes in layers. DecodePng walks the chunks, joins the IDAT bodies and passes them to
 * ZlibInflate, which runs one bit reader over the blocks and gathers their output in a single
 * vector, so a copy may reach back into an earlier block. Compressed blocks first build their
 * Huffman codes, then decode symbols until the end mark. Reading past the input only sets a flag,
 * so callers must ask for it before they trust a value; other failures travel up as false, -1, an
 * empty optional or an error text. The checksums are computed by Crc32 and Adler32 from
 * png_file.h.
 */
#pragma once
// A small reader of zlib streams and of 8-bit RGBA PNG files, for the tests: what corvo-artgen writes is checked by
// decoding it, so a fault in the writer shows as data that does not come back. It reads stored, fixed and dynamic
// blocks, as any other writer may use them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/png_file.h"

namespace corvo::testing {

namespace png_reader_detail {

// Reads bits from the least significant end of each byte. It does not own the data, which must
// outlive it. Once failed_ is set it stays set, so one check after several reads covers them all.
class Bits {
 public:
  Bits(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool failed() const { return failed_; }
  size_t position() const { return pos_; }
  // The first bit read becomes bit 0 of the result: from the byte 0x05, Take(1) gives 1 and then
  // Take(2) gives 2. A count of 0 gives 0 without failing even at the end of the data, which codes
  // without extra bits rely on.
  uint32_t Take(int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
      if (pos_ >= size_) {
        failed_ = true;
        return 0;
      }
      v |= uint32_t((data_[pos_] >> bit_) & 1) << i;
      if (++bit_ == 8) bit_ = 0, ++pos_;
    }
    return v;
  }
  // Does nothing on a byte boundary, so no whole byte is skipped.
  void ToByte() {
    if (bit_ != 0) bit_ = 0, ++pos_;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  int bit_ = 0;
  bool failed_ = false;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Code {
  std::array<int, 16> count{};
  std::vector<int> symbols;
};

// False for lengths that promise more codes than the bits hold.
inline bool Build(Code& code, const std::vector<int>& lengths) {
  code = Code{};
  // Lengths index a table of 16, so they must lie in 0 to 15.
  for (int l : lengths) ++code.count[size_t(l)];
  code.count[0] = 0;
  // Codes still free at the current length; each further bit doubles them. Lengths {1, 2, 2} leave
  // 1 and then 0, while {1, 1, 1} gives 2 - 3 = -1 and is refused. Codes left over are accepted,
  // as the 30 fixed distance codes of 5 bits need.
  int left = 1;
  for (int l = 1; l < 16; ++l) {
    left = left * 2 - code.count[size_t(l)];
    if (left < 0) return false;
  }
  for (int l = 1; l < 16; ++l) {
    for (size_t s = 0; s < lengths.size(); ++s) {
      if (lengths[s] == l) code.symbols.push_back(int(s));
    }
  }
  return true;
}

// Reads a bit at a time, with first as the lowest code of the present length and index as its
// place in symbols. For lengths {2, 1, 2} the symbols are 1, 0, 2; the bits 1, 1 give value 3
// against first 2 and index 1, so symbols[2], which is 2. Input that has run out reads as zeros
// and can still yield a symbol, hence the callers' failed() checks.
inline int Decode(Bits& bits, const Code& code) {
  int value = 0, first = 0, index = 0;
  for (int l = 1; l < 16; ++l) {
    value |= int(bits.Take(1));
    const int count = code.count[size_t(l)];
    if (value - first < count) return code.symbols[size_t(index + value - first)];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return -1;
}

inline bool Codes(Bits& bits, const Code& literals, const Code& distances, std::vector<uint8_t>& out) {
  static constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr int kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                          33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                          1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  for (;;) {
    const int symbol = Decode(bits, literals);
    if (symbol < 0 || bits.failed()) return false;
    if (symbol < 256) {
      out.push_back(uint8_t(symbol));
      continue;
    }
    if (symbol == 256) return true;
    if (symbol > 285) return false;
    // Symbol 266 has base 13 and one extra bit, so it means a length of 13 or 14.
    const int length = kLengthBase[symbol - 257] + int(bits.Take(kLengthExtra[symbol - 257]));
    const int d = Decode(bits, distances);
    if (d < 0 || d > 29) return false;
    const size_t distance = size_t(kDistanceBase[d]) + bits.Take(kDistanceExtra[d]);
    // A distance beyond the output so far would read before its start.
    if (bits.failed() || distance > out.size()) return false;
    // Copies byte by byte because source and target may overlap: distance 1 and length 5 repeat
    // the last byte five times.
    for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
  }
}

inline bool DynamicBlock(Bits& bits, std::vector<uint8_t>& out) {
  static constexpr int kOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  const int hlit = int(bits.Take(5)) + 257, hdist = int(bits.Take(5)) + 1, hclen = int(bits.Take(4)) + 4;
  // The 5-bit fields can reach 288 and 32, more than the symbols that may be used.
  if (hlit > 286 || hdist > 30) return false;
  std::vector<int> cl_lengths(19, 0);
  // Lengths arrive in kOrder; those not sent stay 0, meaning unused.
  for (int i = 0; i < hclen; ++i) cl_lengths[size_t(kOrder[i])] = int(bits.Take(3));
  Code cl;
  if (!Build(cl, cl_lengths)) return false;
  // Literal and distance lengths form one sequence, so a repeat may run from the first set into
  // the second. They are split at hlit only at the end.
  std::vector<int> lengths;
  while (int(lengths.size()) < hlit + hdist) {
    const int symbol = Decode(bits, cl);
    if (symbol < 0 || bits.failed()) return false;
    if (symbol < 16) {
      lengths.push_back(symbol);
      continue;
    }
    if (symbol == 16 && lengths.empty()) return false;
    const int value = symbol == 16 ? lengths.back() : 0;
    const int repeat = symbol == 16   ? 3 + int(bits.Take(2))
                       : symbol == 17 ? 3 + int(bits.Take(3))
                                      : 11 + int(bits.Take(7));
    lengths.insert(lengths.end(), size_t(repeat), value);
  }
  // The last repeat may overshoot the total. Without a code for symbol 256 the block could not
  // end.
  if (int(lengths.size()) != hlit + hdist || lengths[256] == 0) return false;
  Code literals, distances;
  return Build(literals, {lengths.begin(), lengths.begin() + hlit}) &&
         Build(distances, {lengths.begin() + hlit, lengths.end()}) && Codes(bits, literals, distances, out);
}

inline uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

}  // namespace png_reader_detail

// The data of a zlib stream, or nothing when the stream is malformed or its checksum does not match.
inline std::optional<std::vector<uint8_t>> ZlibInflate(const std::vector<uint8_t>& in) {
  using namespace png_reader_detail;
  // Two header bytes and four of checksum are the least possible. The header must name deflate, a
  // window of at most 32768 bytes and no preset dictionary, and be a multiple of 31 as a
  // big-endian number: 0x78 0x9C is 30876 = 31 * 996.
  if (in.size() < 6 || (in[0] & 0x0F) != 8 || (in[0] >> 4) > 7 || (in[0] * 256 + in[1]) % 31 != 0 || (in[1] & 0x20))
    return std::nullopt;
  Bits bits(in.data() + 2, in.size() - 2);
  std::vector<uint8_t> out;
  for (bool last = false; !last;) {
    last = bits.Take(1) != 0;
    const uint32_t type = bits.Take(2);
    bool ok = false;
    if (type == 0) {
      bits.ToByte();
      const uint32_t length = bits.Take(16), inverse = bits.Take(16);
      ok = !bits.failed() && (length ^ 0xFFFF) == inverse;
      for (uint32_t i = 0; ok && i < length; ++i) out.push_back(uint8_t(bits.Take(8)));
      ok = ok && !bits.failed();
    } else if (type == 1) {
      // All 288 symbols are needed to fill the fixed code, though Codes refuses 286 and 287.
      std::vector<int> lengths(288, 8);
      for (int s = 144; s < 256; ++s) lengths[size_t(s)] = 9;
      for (int s = 256; s < 280; ++s) lengths[size_t(s)] = 7;
      Code literals, distances;
      ok = Build(literals, lengths) && Build(distances, std::vector<int>(30, 5)) &&
           Codes(bits, literals, distances, out);
    } else if (type == 2) {
      ok = DynamicBlock(bits, out);
    }
    if (!ok) return std::nullopt;
  }
  bits.ToByte();
  // The bit reader started after the two header bytes. Exactly four bytes must remain, and testing
  // that first keeps Big32 inside the input.
  const size_t end = 2 + bits.position();
  if (end + 4 != in.size() || Big32(in, end) != Adler32(out.data(), out.size())) return std::nullopt;
  return out;
}

// Read error first: after a failure the other fields may be partly filled.
struct DecodedPng {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;     // top row first
  std::vector<uint8_t> filters;  // each row's filter type
  std::string error;             // empty when it decoded
};

// An 8-bit RGBA PNG without interlacing, its IDAT chunks joined; every chunk's CRC is checked.
inline DecodedPng DecodePng(const std::vector<uint8_t>& b) {
  using namespace png_reader_detail;
  DecodedPng png;
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin())) {
    png.error = "no PNG signature";
    return png;
  }
  std::vector<uint8_t> idat;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    // A chunk has 12 bytes besides its body. The first test keeps the subtraction in the second
    // from wrapping below zero.
    if (at + 12 > b.size() || Big32(b, at) > b.size() - at - 12) {
      png.error = "a chunk runs past the end";
      return png;
    }
    const size_t length = Big32(b, at);
    const std::string type(b.begin() + std::ptrdiff_t(at + 4), b.begin() + std::ptrdiff_t(at + 8));
    // The CRC covers the type and the body but not the length field.
    if (Crc32(b.data() + at + 4, length + 4) != Big32(b, at + 8 + length)) {
      png.error = type + " fails its CRC";
      return png;
    }
    const uint8_t* body = b.data() + at + 8;
    if (type == "IHDR") {
      if (length != 13 || body[8] != 8 || body[9] != 6 || body[10] || body[11] || body[12]) {
        png.error = "IHDR is not 8-bit RGBA without interlacing";
        return png;
      }
      png.width = int(Big32(b, at + 8));
      png.height = int(Big32(b, at + 12));
    }
    if (type == "IDAT") idat.insert(idat.end(), body, body + length);
    ended = type == "IEND";
    at += 12 + length;
    if (ended && at != b.size()) png.error = "bytes after IEND";
  }
  if (!png.error.empty()) return png;
  const std::optional<std::vector<uint8_t>> rows = ZlibInflate(idat);
  const size_t stride = size_t(png.width) * 4;
  // Each row is one filter byte and then its pixels. A file without IHDR still has width 0 and is
  // refused here.
  if (!rows || png.width <= 0 || png.height <= 0 || rows->size() != (stride + 1) * size_t(png.height)) {
    png.error = "the image data does not inflate to its rows";
    return png;
  }
  png.rgba.assign(stride * size_t(png.height), 0);
  for (size_t y = 0; y < size_t(png.height); ++y) {
    const uint8_t* in = rows->data() + y * (stride + 1);
    const uint8_t filter = in[0];
    png.filters.push_back(filter);
    uint8_t* row = png.rgba.data() + y * stride;
    const uint8_t* above = y > 0 ? row - stride : nullptr;  // the row above, already decoded
    for (size_t i = 0; i < stride; ++i) {
      // Neighbours are the same channel of the pixels to the left, above and above left, taken
      // from decoded bytes; outside the image they count as 0.
      const int a = i >= 4 ? row[i - 4] : 0, up = above ? above[i] : 0, c = i >= 4 && above ? above[i - 4] : 0;
      const int p = a + up - c, pa = std::abs(p - a), pb = std::abs(p - up), pc = std::abs(p - c);
      // Indexed by filter type. The last entry takes the neighbour nearest to p, ties going to
      // left, then up: with a = 10, up = 20 and c = 12, p is 18 and up wins at distance 2.
      const int predicted[] = {0, a, up, (a + up) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? up : c};
      if (filter > 4) {
        png.error = "unknown filter " + std::to_string(filter);
        return png;
      }
      // The sum wraps modulo 256, as the filters require.
      row[i] = uint8_t(in[1 + i] + predicted[filter]);
    }
  }
  return png;
}

}  // namespace corvo::testing
