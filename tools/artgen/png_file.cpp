/*
 * Turns raw RGBA pixels into the bytes of a PNG with a compressor of its own. EncodePng filters
 * the rows, packs them into a zlib stream and wraps that in chunks, each with a length and a CRC.
 * Inside the stream, Deflate reduces the data to tokens and counts their symbols before it can
 * build codes, so it walks the token list twice: once to count, once to write. BitWriter appends
 * to the caller's vector and holds back an unfinished byte, so it must be flushed before whole
 * bytes such as the checksum follow.
 */
#include "tools/artgen/png_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <queue>

namespace corvo {
namespace {

// Deflate's length and distance codes: the first value each covers and how many extra bits follow it.
constexpr std::array<uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Length 258 has a code of its own with no extra bits, although 227 with five extra bits could
// reach it too; CodeFor picks the last entry for it.
constexpr std::array<uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The last code reaches 24577 + 8191 = 32768, which is exactly kWindow.
constexpr std::array<uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the block header gives the lengths of the code-length code.
constexpr std::array<uint8_t, 19> kCodeLengthOrder{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxChain = 256;  // candidates tried per position: plenty for pictures, bounded for noise
constexpr int kEndOfBlock = 256;

// A literal byte (distance 0) or a match of length bytes that many back.
struct Token {
  // A byte 0..255 or a length 3..258, which is why it needs more than 8 bits.
  uint16_t value;
  uint16_t distance;
};

// The code whose range holds v, in a table of first values.
template <size_t N>
int CodeFor(const std::array<uint16_t, N>& base, int v) {
  // upper_bound finds the first entry above v, and the one before it covers v. Distance 6: the
  // first larger base is 7 at index 5, so the code is 4 with base 5. v must not be below the first
  // entry, or the result is -1.
  return int(std::upper_bound(base.begin(), base.end(), v) - base.begin()) - 1;
}

// Greedy matching: at each position the earlier places with the same hash are tried, newest first,
// and the longest match wins. Only a strictly longer one replaces the best, so ties keep the
// shorter distance, which needs no more extra bits.
std::vector<Token> FindMatches(const std::vector<uint8_t>& data) {
  constexpr int kHashBits = 15;
  const int n = int(data.size());
  // head gives the newest position for a hash, and prev, a ring indexed by position modulo the
  // window, gives the one before it; -1 ends a chain. Different bytes may share a hash, which does
  // no harm because the bytes themselves are compared.
  std::vector<int> head(1 << kHashBits, -1), prev(kWindow, -1);
  auto hash = [&](int at) {
    return int(((uint32_t(data[at]) << 10) ^ (uint32_t(data[at + 1]) << 5) ^ data[at + 2]) & ((1 << kHashBits) - 1));
  };
  auto insert = [&](int at) {
    // hash reads three bytes, so the last two positions are left out.
    if (at + kMinMatch > n) return;
    const int h = hash(at);
    prev[at % kWindow] = head[h];
    head[h] = at;
  };
  std::vector<Token> tokens;
  for (int pos = 0; pos < n;) {
    int best = 0, best_distance = 0;
    if (pos + kMinMatch <= n) {
      // Keeps the comparison inside the data. A match may run on into the bytes it produces:
      // "aaaaa" becomes the literal a and a match of length 4 at distance 1.
      const int longest = std::min(kMaxMatch, n - pos);
      int candidate = head[hash(pos)];
      for (int chain = 0; candidate >= 0 && pos - candidate <= kWindow && chain < kMaxChain; ++chain) {
        int length = 0;
        while (length < longest && data[candidate + length] == data[pos + length]) ++length;
        if (length > best) {
          best = length;
          best_distance = pos - candidate;
          if (length == longest) break;
        }
        const int next = prev[candidate % kWindow];
        if (next >= candidate) break;  // the slot was taken by a newer position: the chain ends here
        candidate = next;
      }
    }
    if (best >= kMinMatch) {
      tokens.push_back({uint16_t(best), uint16_t(best_distance)});
      // Positions inside the match are entered too, so later matches can start there. This comes
      // after the search; otherwise pos would find itself at distance 0, the mark of a literal.
      for (int i = 0; i < best; ++i) insert(pos + i);
      pos += best;
    } else {
      tokens.push_back({data[pos], 0});
      insert(pos);
      ++pos;
    }
  }
  return tokens;
}

// Huffman code lengths for the frequencies, none longer than limit. Where the best code is too deep the
// frequencies are flattened and it is built again: a flat enough code is a balanced tree.
std::vector<uint8_t> CodeLengths(std::vector<uint32_t> freq, int limit) {
  const size_t symbols = freq.size();
  for (;;) {
    struct Node {
      uint64_t weight;
      int left, right;  // -1: a leaf
      int symbol;
    };
    // The queue and the child links hold indexes, not pointers, because push_back may move the
    // nodes.
    std::vector<Node> nodes;
    // Ties go to the node made first, so the same input always gives the same code.
    auto heavier = [&](int a, int b) {
      return nodes[size_t(a)].weight != nodes[size_t(b)].weight ? nodes[size_t(a)].weight > nodes[size_t(b)].weight
                                                                : a > b;
    };
    // The queue puts its greatest element on top, so ordering by "heavier" makes top() the
    // lightest node.
    std::priority_queue<int, std::vector<int>, decltype(heavier)> queue(heavier);
    for (size_t s = 0; s < symbols; ++s) {
      if (freq[s] == 0) continue;
      nodes.push_back({freq[s], -1, -1, int(s)});
      queue.push(int(nodes.size()) - 1);
    }
    std::vector<uint8_t> lengths(symbols, 0);
    if (nodes.size() < 2) {
      // A lone symbol would sit at depth 0, which means "unused", so it is given one bit. With no
      // symbols all lengths stay 0.
      for (const Node& leaf : nodes) lengths[size_t(leaf.symbol)] = 1;
      return lengths;
    }
    while (queue.size() > 1) {
      const int a = queue.top();
      queue.pop();
      const int b = queue.top();
      queue.pop();
      nodes.push_back({nodes[size_t(a)].weight + nodes[size_t(b)].weight, a, b, -1});
      queue.push(int(nodes.size()) - 1);
    }
    int deepest = 0;
    std::vector<std::pair<int, int>> stack{{queue.top(), 0}};
    while (!stack.empty()) {
      const auto [at, depth] = stack.back();
      stack.pop_back();
      const Node& node = nodes[size_t(at)];
      if (node.left < 0) {
        // A leaf's depth is its code length. The cap only keeps the cast in range: with limits of
        // 15 and 7 a capped tree is rejected below.
        lengths[size_t(node.symbol)] = uint8_t(std::min(depth, 255));
        deepest = std::max(deepest, depth);
      } else {
        stack.push_back({node.left, depth + 1});
        stack.push_back({node.right, depth + 1});
      }
    }
    if (deepest <= limit) return lengths;
    // Rounding up keeps every used symbol at 1 or more, so none loses its code. With limit 2,
    // frequencies 1, 1, 2, 4 give depths 3, 3, 2, 1; halved to 1, 1, 1, 2 they give 2 for all
    // four. The limit must allow at least as many codes as there are used symbols, or this loop
    // would not end.
    for (uint32_t& f : freq) f = f == 0 ? 0 : (f + 1) / 2;
  }
}

// Canonical codes for the lengths, bit-reversed: deflate sends Huffman codes from their first bit.
std::vector<uint16_t> CanonicalCodes(const std::vector<uint8_t>& lengths) {
  // One slot for each length 0..15, so no length may exceed 15.
  std::array<uint16_t, 16> count{}, next{};
  for (uint8_t l : lengths) ++count[l];
  // Unused symbols must not take up code space.
  count[0] = 0;
  for (int bits = 1, code = 0; bits < 16; ++bits) {
    // The first code of each length follows the last of the length before, with a bit added.
    // Lengths 2, 1, 3, 3 give first codes 0, 2 and 6, so the symbols get 10, 0, 110 and 111.
    code = (code + count[size_t(bits) - 1]) << 1;
    next[size_t(bits)] = uint16_t(code);
  }
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t s = 0; s < lengths.size(); ++s) {
    const int l = lengths[s];
    if (l == 0) continue;
    const uint16_t code = next[size_t(l)]++;
    uint16_t reversed = 0;
    // BitWriter sends the lowest bit first, so 110 is stored as 011.
    for (int i = 0; i < l; ++i) reversed = uint16_t(reversed | (((code >> i) & 1) << (l - 1 - i)));
    codes[s] = reversed;
  }
  return codes;
}

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t bits, int count) {
    // Bits of the value above count must be zero, or they would spill into the next write. At most
    // 7 bits are pending here, so 32 more fit easily. Put(1, 1) and then Put(2, 2) leave binary
    // 101.
    acc_ |= uint64_t(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(uint8_t(acc_));
      acc_ >>= 8;
      filled_ -= 8;
    }
  }
  void Flush() {
    // The last byte is padded with zero bits; with nothing pending, no byte is written.
    if (filled_ > 0) out_.push_back(uint8_t(acc_));
    acc_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int filled_ = 0;
};

// Every code needs two symbols at least: some decoders refuse a code of one.
void AtLeastTwo(std::vector<uint32_t>& freq) {
  // The count is taken again after each addition. Data without a match uses no distance code, so
  // codes 0 and 1 each get frequency 1 and a length of one bit.
  for (size_t s = 0; s < freq.size() && std::count_if(freq.begin(), freq.end(), [](uint32_t f) { return f > 0; }) < 2;
       ++s) {
    if (freq[s] == 0) freq[s] = 1;
  }
}

struct CodeLengthSymbol {
  uint8_t symbol, extra;
};

// The lengths of both codes as one sequence, runs shortened by the repeat symbols 16, 17 and 18.
std::vector<CodeLengthSymbol> RunLengths(const std::vector<uint8_t>& lengths) {
  std::vector<CodeLengthSymbol> out;
  for (size_t i = 0; i < lengths.size();) {
    const uint8_t v = lengths[i];
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == v) ++run;
    i += run;
    if (v == 0) {
      // 150 zeros become symbol 18 for 138 (extra 127) and again for 12 (extra 1). A rest of one
      // or two zeros is written out singly below.
      for (; run >= 11; run -= std::min<size_t>(run, 138))
        out.push_back({18, uint8_t(std::min<size_t>(run, 138) - 11)});
      if (run >= 3) {
        out.push_back({17, uint8_t(run - 3)});
        run = 0;
      }
    } else {
      // Symbol 16 repeats the length before it, so the value must be sent once first. Nine 5s
      // become a 5, a repeat of six (extra 3) and two plain 5s.
      out.push_back({v, 0});
      --run;
      for (; run >= 3; run -= std::min<size_t>(run, 6)) out.push_back({16, uint8_t(std::min<size_t>(run, 6) - 3)});
    }
    for (; run > 0; --run) out.push_back({v, 0});
  }
  return out;
}

void Deflate(const std::vector<uint8_t>& data, BitWriter& bits) {
  const std::vector<Token> tokens = FindMatches(data);
  std::vector<uint32_t> literal_freq(286, 0), distance_freq(30, 0);
  for (const Token& t : tokens) {
    if (t.distance == 0) {
      ++literal_freq[t.value];
    } else {
      // Length codes follow the end marker 256: length 10 has index 7 and so symbol 264.
      ++literal_freq[size_t(257 + CodeFor(kLengthBase, t.value))];
      ++distance_freq[size_t(CodeFor(kDistanceBase, t.distance))];
    }
  }
  // The marker is written once after the tokens and needs a code even when there is no data.
  literal_freq[kEndOfBlock] = 1;
  AtLeastTwo(literal_freq);
  AtLeastTwo(distance_freq);
  const std::vector<uint8_t> literal_lengths = CodeLengths(literal_freq, 15);
  const std::vector<uint8_t> distance_lengths = CodeLengths(distance_freq, 15);
  // Trailing unused symbols are cut from the tables, but never below 257 literals, which keeps the
  // end marker, and one distance.
  size_t hlit = 286, hdist = 30;
  while (hlit > 257 && literal_lengths[hlit - 1] == 0) --hlit;
  while (hdist > 1 && distance_lengths[hdist - 1] == 0) --hdist;

  std::vector<uint8_t> both(literal_lengths.begin(), literal_lengths.begin() + std::ptrdiff_t(hlit));
  both.insert(both.end(), distance_lengths.begin(), distance_lengths.begin() + std::ptrdiff_t(hdist));
  const std::vector<CodeLengthSymbol> runs = RunLengths(both);
  std::vector<uint32_t> cl_freq(19, 0);
  for (const CodeLengthSymbol& r : runs) ++cl_freq[r.symbol];
  AtLeastTwo(cl_freq);
  // These lengths go out in three bits each, hence the limit of 7.
  const std::vector<uint8_t> cl_lengths = CodeLengths(cl_freq, 7);
  size_t hclen = 19;
  while (hclen > 4 && cl_lengths[kCodeLengthOrder[hclen - 1]] == 0) --hclen;

  bits.Put(1, 1);  // the last block
  bits.Put(2, 2);  // with codes of its own
  // The three counts are sent less their minimum, so the largest, 29, 29 and 15, fit their fields.
  bits.Put(uint32_t(hlit - 257), 5);
  bits.Put(uint32_t(hdist - 1), 5);
  bits.Put(uint32_t(hclen - 4), 4);
  for (size_t i = 0; i < hclen; ++i) bits.Put(cl_lengths[kCodeLengthOrder[i]], 3);
  const std::vector<uint16_t> cl_codes = CanonicalCodes(cl_lengths);
  for (const CodeLengthSymbol& r : runs) {
    bits.Put(cl_codes[r.symbol], cl_lengths[r.symbol]);
    if (r.symbol == 16) bits.Put(r.extra, 2);
    if (r.symbol == 17) bits.Put(r.extra, 3);
    if (r.symbol == 18) bits.Put(r.extra, 7);
  }

  const std::vector<uint16_t> literal_codes = CanonicalCodes(literal_lengths);
  const std::vector<uint16_t> distance_codes = CanonicalCodes(distance_lengths);
  for (const Token& t : tokens) {
    if (t.distance == 0) {
      bits.Put(literal_codes[t.value], literal_lengths[t.value]);
      continue;
    }
    const int lc = CodeFor(kLengthBase, t.value);
    bits.Put(literal_codes[size_t(257 + lc)], literal_lengths[size_t(257 + lc)]);
    // Extra bits are a plain number and are not reversed. Length 20 is symbol 269, base 19, then
    // the value 1 in two bits.
    bits.Put(uint32_t(t.value - kLengthBase[size_t(lc)]), kLengthExtra[size_t(lc)]);
    const int dc = CodeFor(kDistanceBase, t.distance);
    bits.Put(distance_codes[size_t(dc)], distance_lengths[size_t(dc)]);
    bits.Put(uint32_t(t.distance - kDistanceBase[size_t(dc)]), kDistanceExtra[size_t(dc)]);
  }
  bits.Put(literal_codes[kEndOfBlock], literal_lengths[kEndOfBlock]);
  // The checksum that follows the block must start on a whole byte.
  bits.Flush();
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The type is a four-letter literal; its terminating zero is not written. The length counts the
// body alone, while the CRC covers type and body.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& body) {
  PutBig32(out, uint32_t(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b; the order is part of the
// format, as a decoder repeats the choice. For 10, 20 and 12 the estimate is 18, so b is taken.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Each row behind the filter that leaves the smallest differences, the usual guess at what packs best.
std::vector<uint8_t> FilteredRows(int width, int height, const std::vector<uint8_t>& rgba) {
  const size_t stride = size_t(width) * 4;
  std::vector<uint8_t> out;
  // The row of zeros stands in for the one above the first.
  std::vector<uint8_t> zero(stride, 0), candidate(stride), best(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba.data() + size_t(y) * stride;
    const uint8_t* up = y > 0 ? row - stride : zero.data();
    long best_cost = -1;
    uint8_t best_filter = 0;
    for (uint8_t filter = 0; filter < 5; ++filter) {
      long cost = 0;
      for (size_t i = 0; i < stride; ++i) {
        // Four bytes back is the same channel of the pixel to the left; outside the picture it
        // counts as 0.
        const int a = i >= 4 ? row[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
        const int predicted = filter == 0   ? 0
                              : filter == 1 ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                                            : Paeth(a, b, c);
        candidate[i] = uint8_t(row[i] - predicted);
        // Differences wrap modulo 256 and are weighed as signed, so 255 costs 1, as a step of -1.
        cost += std::abs(int(int8_t(candidate[i])));
      }
      if (best_cost < 0 || cost < best_cost) {
        best_cost = cost;
        best_filter = filter;
        // The old best lands in candidate, which the next filter overwrites in full.
        best.swap(candidate);
      }
    }
    out.push_back(best_filter);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

}  // namespace

// The table is built on the first call and holds the effect of eight single-bit steps for each
// byte value. Starting from all ones makes leading zero bytes count; empty input gives 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Reducing at every step keeps both sums within 16 bits. Empty input gives 1, and the single byte
// 97 gives 0x00620062.
uint32_t Adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out{0x78, 0x9C};  // deflate with a 32 KB window; the check bits make the pair a multiple of 31
  BitWriter bits(out);
  Deflate(data, bits);
  // Taken over the data before compression, so a reader can check what it unpacked.
  PutBig32(out, Adler32(data.data(), data.size()));
  return out;
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  // The signs are tested before the casts, since a negative side would turn into a huge size. Bad
  // input gives an empty result.
  if (width < 1 || height < 1 || rgba.size() != size_t(width) * size_t(height) * 4) return {};
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, uint32_t(width));
  PutBig32(header, uint32_t(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", ZlibCompress(FilteredRows(width, height, rgba)));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace corvo
