#pragma once
// Scripts and assistive tools read the main window's painted status texts:
// the asker names a window of its own in the request, and the program sends
// the five texts to that window in one WM_COPYDATA block, which leaves nothing
// behind whether the asker lives on or not.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvo {

// The registered message of the request; its wParam is the asker's window.
inline constexpr const char* kStatusTextQuery = "SpinmarkCorvo.StatusTexts";
// COPYDATASTRUCT::dwData of the answer: "STXT".
inline constexpr uint32_t kStatusAnswerTag = 0x54585453;
// The answer holds the main window's five status slots, in their order.
inline constexpr size_t kStatusAnswerTexts = 5;
// No text of the answer is longer.
inline constexpr size_t kStatusAnswerTextMax = 255;
// How long the program waits for the asker to take the answer.
inline constexpr uint32_t kStatusAnswerTimeoutMs = 1000;

// Each text cut to kStatusAnswerTextMax characters and closed by a NUL.
std::string PackStatusTexts(std::span<const std::string> texts);
// The texts of a block that holds exactly `count` of them, each closed by a NUL
// and no longer than the limit; none for any other block.
std::optional<std::vector<std::string>> UnpackStatusTexts(std::string_view block, size_t count);

// Who asked, as far as the program could tell.
struct StatusAsker {
  bool is_window = false;
  uint32_t process_id = 0;           // 0: unknown
  std::optional<uint32_t> session;   // none: could not be read
};
// Only a window of another process in the program's own session is answered.
bool ShouldAnswerStatusAsker(const StatusAsker& asker, uint32_t own_process_id,
                             std::optional<uint32_t> own_session);

}  // namespace corvo
