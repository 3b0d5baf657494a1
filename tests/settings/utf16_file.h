#pragma once
// Settings files as a text editor saves them in "Unicode": UTF-16 LE bytes.
#include <string>
#include <string_view>

namespace corvo::testing {

inline std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t u : text) {
    bytes.push_back(char(u & 0xFF));
    bytes.push_back(char(u >> 8));
  }
  return bytes;
}

inline std::u16string Utf16FromAscii(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// With the byte-order mark FF FE in front.
inline std::string Utf16LeFile(std::u16string_view text) { return "\xFF\xFE" + Utf16LeBytes(text); }

}  // namespace corvo::testing
