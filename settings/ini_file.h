#pragma once
// An INI file read and written the way the platform's profile functions do it
// (GetPrivateProfileInt/String, WritePrivateProfileString), in portable C++.
// Reads never create the file; a write replaces the file in one step, so a
// failed or interrupted write leaves the old file as it was.
//
// Where we part from the platform, on purpose: lines starting with ';' are
// comments, never keys; integers are decimal only (no "+", "0x", "0o", "0b");
// a write changes one line and keeps every other byte, where the platform
// rewrites the whole file; a value holding a line break is refused rather than
// splitting into two lines; a value that reading would change (spaces at its
// ends, quotes around it) is written in quotes; a read-only file is refused
// even where the process could write it anyway; names compare
// case-insensitively in ASCII only.
//
// A UTF-16 LE file (mark FF FE) is read and written in UTF-16 LE, converted
// to and from ANSI by code page 1252 without best-fit look-alikes, a surrogate
// pair reading as one '?'; writing the value a key already reads as leaves its
// line, where the platform would store the '?'. A UTF-16 BE file (FE FF), which
// Wine reads but Windows does not, is not read and is never written. After a
// UTF-8 mark, which is skipped, the bytes stay ANSI: Wine would decode them as
// UTF-8, Windows reads the mark as part of the first line.
#include <cstddef>
#include <string>
#include <string_view>

namespace corvo {

class IniFile {
 public:
  // A string read goes through a buffer of 32,767 characters, one kept for the terminator.
  static constexpr size_t kMaxStringChars = 32766;
  // Larger files read as missing and are never rewritten.
  static constexpr size_t kMaxFileBytes = size_t(256) << 20;

  // An empty path names no file: every read gives its default, every write fails.
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  // The stored decimal (an optional minus, then digits up to the first other
  // character, wrapping as a 32-bit value; no digits give 0); the default when
  // the file, section or key is missing or the value reads as empty.
  int GetInt(std::string_view section, std::string_view key, int default_value) const;

  // The stored text with one pair of surrounding quotes (" or ') removed, at
  // most kMaxStringChars long; an empty stored value gives "". The default when
  // the key is missing, after the platform's treatment of defaults: trailing
  // spaces and surrounding quotes removed.
  std::string GetString(std::string_view section, std::string_view key, std::string_view default_text) const;

  // Creates the file, section or key as needed and keeps every other line as it
  // was. A value with spaces at either end, or one pair of quotes around it, is
  // stored in quotes, so that GetString gives it back as written. False, with the file untouched, when the file cannot be read, is
  // read-only, cannot hold the names or value (see ini::WithValue), or the new
  // file cannot be written.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string path_;
};

}  // namespace corvo
