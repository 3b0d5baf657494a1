#pragma once
// A fresh directory under the system's temporary directory for one test, with
// byte-exact file helpers; removed with everything in it at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvo::testing {

class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Tests run in many processes at once: a name another one has taken is passed over.
    do {
      dir_ = std::filesystem::temp_directory_path() /
             ("corvo-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directory(dir_));
  }
  ~ScratchDir() {
    std::error_code ec;
    // Read-only files left by a test would stop the removal on Windows.
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir_, ec)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string Path(std::string_view name) const { return (dir_ / std::string(name)).string(); }
  const std::filesystem::path& Dir() const { return dir_; }

  // A file that could not be written fails the test: both readers would then agree on the default.
  static void Put(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
      ADD_FAILURE() << "cannot create " << path;
      return;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) ADD_FAILURE() << "cannot write " << path;
  }
  static std::optional<std::string> Get(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace corvo::testing
