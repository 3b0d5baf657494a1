#pragma once
// INI text in memory, read and edited by the rules of the platform's profile
// functions. A file's bytes in, a file's bytes out, no file access. Names and
// values are ANSI; a UTF-16 LE text (byte-order mark FF FE) is read and edited
// in UTF-16 and converted at the edges (see ini_encoding.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvo::ini {

// The platform's profile whitespace, which reading trims: the C spaces plus ^Z,
// the old DOS end-of-file mark.
bool IsSpace(char c);

// The value stored under the key, whitespace trimmed and cut at its first NUL
// but otherwise raw (quotes still on). Empty when the file has no such key or
// the key's line has no equals sign. The first matching section is the only one
// searched, and the first matching key in it wins.
std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the key set to the value: the first matching key's value is
// replaced, or the key is added to the end of its section's keys, or the section
// is added at the end. Every other byte stays as it was; new lines take the
// text's first line end (CRLF when it has none). Empty when the text cannot hold
// it: a line break in a name or value, a key that would read as a comment, a
// section header or a key/value split, a UTF-16 BE text, or a write the reader
// would not find as written (a key at the text's start that reads as a
// byte-order mark or turns the text into UTF-16). A UTF-16 LE text stays UTF-16
// LE with its mark, every unit but the edited ones as it was; it is given back
// unchanged when the key already reads as the value, so that writing back what
// was read keeps characters the conversion to ANSI turned into '?'.
std::optional<std::string> WithValue(std::string_view text, std::string_view section, std::string_view key,
                                     std::string_view value);

// A key line of a text and the section it stands in ("" before the first header).
struct KeyLine {
  std::string section;
  std::string key;
  bool has_value = false;  // the line has an equals sign
};

// Every key line, in order, named as the functions above read names; none for
// a UTF-16 BE text. Keys a reader never reaches (a second matching section, a
// repeated key) are listed too.
std::vector<KeyLine> ListKeys(std::string_view text);

}  // namespace corvo::ini
