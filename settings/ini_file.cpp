#include "settings/ini_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>

#include "platform/file_ops.h"
#include "settings/ini_text.h"

namespace corvo {
namespace {

enum class ReadResult { kOk, kMissing, kFailed };

ReadResult ReadWholeFile(const std::string& path, std::string& out) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  ReadResult result = ReadResult::kOk;
  // Read straight into a buffer of the file's size where it can be known, then whatever follows.
  size_t got = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long size = std::ftell(f);
    std::rewind(f);
    if (size > 0 && size_t(size) <= IniFile::kMaxFileBytes) {
      out.resize(size_t(size));
      got = std::fread(out.data(), 1, out.size(), f);
      out.resize(got);
    }
  }
  char chunk[65536];
  while (result == ReadResult::kOk) {
    size_t n = std::fread(chunk, 1, sizeof chunk, f);
    if (n == 0) break;
    if (out.size() + n > IniFile::kMaxFileBytes) result = ReadResult::kFailed;
    else out.append(chunk, n);
  }
  if (std::ferror(f)) result = ReadResult::kFailed;  // a directory, for one
  std::fclose(f);
  return result;
}

std::optional<std::string> StoredValue(const std::string& path, std::string_view section, std::string_view key) {
  std::string text;
  if (ReadWholeFile(path, text) != ReadResult::kOk) return std::nullopt;
  return ini::FindValue(text, section, key);
}

// One pair of quotes, " or ', around the text: reading takes them off.
bool QuotedAround(std::string_view s) {
  return s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
}

std::string Unquoted(std::string_view s) {
  if (QuotedAround(s)) s = s.substr(1, s.size() - 2);
  return std::string(s.substr(0, IniFile::kMaxStringChars));
}

std::string DefaultText(std::string_view def) {
  def = def.substr(0, def.find('\0'));
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return Unquoted(def);
}

int ParseDecimal(std::string_view s) {
  size_t i = 0;
  bool minus = i < s.size() && s[i] == '-';
  if (minus) ++i;
  uint32_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10u + uint32_t(s[i] - '0');
  if (minus) v = 0u - v;
  return static_cast<int32_t>(v);
}

// A value with spaces at either end, or one pair of quotes around it, would come back
// without them: such a value is stored in quotes, which reading takes off again.
std::string StoredForm(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  const bool loses_ends = !value.empty() && (ini::IsSpace(value.front()) || ini::IsSpace(value.back()));
  if (!loses_ends && !QuotedAround(value)) return std::string(value);
  std::string stored;
  stored.reserve(value.size() + 2);
  stored.push_back('"');
  stored.append(value);
  stored.push_back('"');
  return stored;
}

// Root writes through permission bits, so the marks are asked first; the open catches the rest.
bool IsReadOnly(const std::string& path) {
  if (IsMarkedReadOnly(path)) return true;
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return true;
  std::fclose(f);
  return false;
}

// The new contents go to a file beside the target, which then takes the target's place.
bool ReplaceContents(const std::string& path, std::string_view bytes, bool existed) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok && existed) CopyFileMarks(path, temp);
  if (ok) ok = MoveOnto(temp, path);
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace

int IniFile::GetInt(std::string_view section, std::string_view key, int default_value) const {
  std::string text = GetString(section, key, "");
  return text.empty() ? default_value : ParseDecimal(text);
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view default_text) const {
  try {
    std::optional<std::string> stored = StoredValue(path_, section, key);
    return stored ? Unquoted(*stored) : DefaultText(default_text);
  } catch (const std::bad_alloc&) {
    return DefaultText(default_text);
  }
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (path_.empty()) return false;
  try {
    std::string text;
    ReadResult read = ReadWholeFile(path_, text);
    if (read == ReadResult::kFailed) return false;
    const bool existed = read == ReadResult::kOk;
    if (existed && IsReadOnly(path_)) return false;
    std::optional<std::string> updated = ini::WithValue(text, section, key, StoredForm(value));
    if (!updated) return false;
    if (existed && *updated == text) return true;
    return ReplaceContents(path_, *updated, existed);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace corvo
