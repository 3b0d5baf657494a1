// Any bytes as a settings file, then a write of every key it holds and a read
// back: no crash, no key line of the file lost, every value written reads back
// as written, and the file keeps its encoding (ANSI, UTF-16 LE or BE). One
// value from the input itself must read back the same after it is written
// again, and a plain key in a section of its own is always written.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "fuzz/fuzz_input.h"
#include "settings/ini_encoding.h"
#include "settings/ini_file.h"
#include "settings/ini_text.h"

namespace {

using corvo::IniFile;
using corvo::ini::KeyLine;
using corvo::ini::ListKeys;

constexpr size_t kMaxKeysWritten = 32;
// No value read back can hold a line break.
constexpr const char* kMissing = "\nmissing";

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string ReadAll(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

// Each key line of `before` is still in `after`, as often as it was.
bool KeepsEveryKeyLine(const std::vector<KeyLine>& before, const std::vector<KeyLine>& after) {
  std::map<std::pair<std::string, std::string>, int> count;
  for (const KeyLine& k : after) ++count[{k.section, k.key}];
  for (const KeyLine& k : before)
    if (--count[{k.section, k.key}] < 0) return false;
  return true;
}

// In memory where the system offers it: every input writes the file many times.
const std::string& FilePath() {
  static const std::string path =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/corvo-fuzz-ini-" + std::to_string(getpid()) + ".ini";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  corvo::fuzz::FuzzInput in(data, size);
  const size_t text_size = in.Word() % (size + 1);
  const std::string own_value = in.Text(40);
  const std::string original(reinterpret_cast<const char*>(data) + (size - in.Left()), std::min(text_size, in.Left()));
  const std::string& path = FilePath();
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(original.data(), 1, original.size(), f);
    std::fclose(f);
  }
  IniFile file(path);
  const std::vector<KeyLine> keys = ListKeys(original);

  // Names compare without regard to ASCII case: a later write to the same name wins.
  std::map<std::pair<std::string, std::string>, std::pair<KeyLine, std::string>> written;
  for (size_t i = 0; i < keys.size() && i < kMaxKeysWritten; ++i) {
    const KeyLine& k = keys[i];
    (void)file.GetInt(k.section, k.key, 7);
    const std::string value = "v" + std::to_string(i);
    if (file.WriteString(k.section, k.key, value)) written[{Lower(k.section), Lower(k.key)}] = {k, value};
  }
  for (const auto& [name, entry] : written)
    FUZZ_CHECK(file.GetString(entry.first.section, entry.first.key, kMissing) == entry.second);
  const std::string after = ReadAll(path);
  FUZZ_CHECK(KeepsEveryKeyLine(keys, ListKeys(after)));
  FUZZ_CHECK(corvo::ini::EncodingOf(after) == corvo::ini::EncodingOf(original));

  // A value of the input's own: once read back, writing what was read changes nothing.
  if (!written.empty()) {
    const KeyLine target = written.begin()->second.first;
    if (file.WriteString(target.section, target.key, own_value)) {
      const std::string first = file.GetString(target.section, target.key, kMissing);
      FUZZ_CHECK(first != kMissing);
      FUZZ_CHECK(file.WriteString(target.section, target.key, first));
      FUZZ_CHECK(file.GetString(target.section, target.key, kMissing) == first);
      for (auto it = std::next(written.begin()); it != written.end(); ++it)
        FUZZ_CHECK(file.GetString(it->second.first.section, it->second.first.key, kMissing) == it->second.second);
    }
  }
  // A new section with a plain key and value is a write the rules never refuse, except in a file we do not
  // write at all: a writer that refused everything would otherwise pass every check above.
  if (corvo::ini::EncodingOf(original) != corvo::ini::Encoding::kUtf16Be) {
    FUZZ_CHECK(file.WriteString("CorvoFuzzCheck", "Written", "yes"));
    FUZZ_CHECK(file.GetString("CorvoFuzzCheck", "Written", kMissing) == "yes");
  }
  std::remove(path.c_str());
  return 0;
}
