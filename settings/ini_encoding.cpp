/*
 * Tells a file's encoding from its first bytes and converts between bytes, UTF-16 units and code
 * page 1252. One table serves both directions, so ANSI text turned into units and back gives the
 * same bytes.
 */
#include "settings/ini_encoding.h"

#include <cstdint>

namespace corvo::ini {
namespace {

// What code page 1252 puts at 0x80..0x9F; the rest of its bytes are their own code points.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

char AnsiByte(char16_t u) {
  // U+20AC is entry 0 of the table and becomes 0x80. U+0085 is neither in these ranges nor in the
  // table, so it becomes '?'.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (size_t i = 0; i < std::size(kCp1252High); ++i)
    if (kCp1252High[i] == u) return char(0x80 + i);
  return '?';
}

}  // namespace

Encoding EncodingOf(std::string_view file) {
  if (file.starts_with(kUtf16LeBom)) return Encoding::kUtf16Le;
  if (file.starts_with("\xFE\xFF")) return Encoding::kUtf16Be;
  return Encoding::kAnsi;
}

std::u16string UnitsFromUtf16Le(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  // Bytes 41 00 42 have a whole part of 2 and give the units 0x0041 and 0x0042.
  const size_t whole = bytes.size() & ~size_t(1);
  for (size_t i = 0; i < whole; i += 2)
    units.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
  if (whole < bytes.size()) units.push_back(char16_t(uint8_t(bytes[whole])));
  return units;
}

std::string Utf16LeFromUnits(std::u16string_view units, bool odd_end) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes.push_back(char(u & 0xFF));
    bytes.push_back(char(u >> 8));
  }
  // The caller must know that the dropped byte is zero; any other value would be lost.
  if (odd_end && !bytes.empty()) bytes.pop_back();
  return bytes;
}

std::u16string Utf16FromAnsi(std::string_view ansi) {
  std::u16string units;
  units.reserve(ansi.size());
  for (char c : ansi) {
    // char may be signed, so without this cast bytes from 0x80 up could turn negative and miss the
    // table.
    const uint8_t b = uint8_t(c);
    units.push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
  }
  return units;
}

std::string AnsiFromUtf16(std::u16string_view units) {
  std::string ansi;
  ansi.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    // A pair is one character outside code page 1252: one '?'.
    if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) ++i;
    ansi.push_back(AnsiByte(units[i]));
  }
  return ansi;
}

}  // namespace corvo::ini
