#pragma once
// The two encodings a settings file is read in: the program's ANSI bytes, and
// UTF-16 LE behind a byte-order mark, as a text editor saves "Unicode". The
// program speaks ANSI, so UTF-16 text is converted at the edges, by code page
// 1252 whatever the system's ANSI code page is.
#include <string>
#include <string_view>

namespace corvo::ini {

enum class Encoding {
  kAnsi,
  kUtf16Le,  // starts with FF FE
  kUtf16Be,  // starts with FE FF: Windows' profile functions do not read it, so neither do we
};

Encoding EncodingOf(std::string_view file);

inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// The UTF-16 LE units of a file's bytes after its byte-order mark. An odd last
// byte reads as a unit of its own with a zero high byte, as Wine reads it.
std::u16string UnitsFromUtf16Le(std::string_view bytes);

// The bytes of the units. With `odd_end` the last unit's high byte, zero, is
// left off: the file keeps the odd end it had.
std::string Utf16LeFromUnits(std::u16string_view units, bool odd_end);

// Code page 1252, byte by byte, as MultiByteToWideChar gives it (its five
// unassigned bytes become U+0081, U+008D, U+008F, U+0090, U+009D).
std::u16string Utf16FromAnsi(std::string_view ansi);

// The reverse: each character code page 1252 holds becomes its byte; any other
// character, a surrogate pair or a lone surrogate, becomes one '?'. No best-fit
// look-alikes ('A' for U+0100), unlike the platform: a file name must not
// silently turn into another one.
std::string AnsiFromUtf16(std::u16string_view units);

}  // namespace corvo::ini
