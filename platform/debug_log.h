#pragma once
// The program's one log: a text file beside the executable, started afresh by
// the first line of each run. Only the glyph learning mode and a display colour
// profile that cannot be used write to it, so an ordinary start leaves no file.
#include <string>

namespace corvo {

#if defined(__GNUC__)
#define CORVO_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define CORVO_PRINTF_FORMAT(f, a)
#endif

// Formats one line (at most 65535 characters; longer ones are cut) and
// appends it with a newline. The first call after start-up, or after the path
// is changed, deletes the file first. Failures are silent.
void DebugLog(const char* format, ...) CORVO_PRINTF_FORMAT(1, 2);

// The log file: "corvo-debug.log" in the executable's folder unless changed.
std::string DebugLogPath();
// Points the log elsewhere (tests); the next line starts the file afresh.
// An empty path returns to the default.
void SetDebugLogPath(std::string path);

}  // namespace corvo
