/*
 * Appends formatted lines to a text file whose path, start flag and buffer sit in one shared state
 * behind a mutex. Each line opens and closes the file again, so no handle stays open between
 * calls.
 */
#include "platform/debug_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/module_path.h"

namespace corvo {
namespace {

struct LogState {
  std::mutex mutex;
  std::string path;  // empty: beside the executable
  bool started = false;
  char buffer[65536];
};

LogState& State() {
  static LogState state;
  return state;
}

std::string DefaultPath() {
  const std::string exe = ModuleFileName();
  // "/opt/a/corvo" keeps "/opt/a/". With no slash, or no known path, the bare name lands in the
  // current folder.
  const size_t slash = exe.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : exe.substr(0, slash + 1)) + "corvo-debug.log";
}

}  // namespace

std::string DebugLogPath() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.path.empty() ? DefaultPath() : s.path;
}

void SetDebugLogPath(std::string path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.path = std::move(path);
  s.started = false;
}

void DebugLog(const char* format, ...) {
  if (format == nullptr) return;
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Calling DebugLogPath here would lock the same non-recursive mutex twice.
  const std::string path = s.path.empty() ? DefaultPath() : s.path;
  if (!s.started) {
    s.started = true;
    std::remove(path.c_str());
  }
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (f == nullptr) return;
  va_list args;
  va_start(args, format);
  // The buffer is shared, so it may be used only under the lock.
  const int n = std::vsnprintf(s.buffer, sizeof s.buffer, format, args);
  va_end(args);
  if (n >= 0) std::fprintf(f, "%s\n", s.buffer);
  std::fclose(f);
}

}  // namespace corvo
