/*
 * Packs status texts into one block, takes such a block apart again, and decides which asker gets
 * an answer.
 */
#include "ui/status_answer.h"

#include <algorithm>

namespace corvo {

std::string PackStatusTexts(std::span<const std::string> texts) {
  std::string block;
  for (const std::string& text : texts) {
    // A NUL inside a text would end it early on the other side.
    block.append(std::string_view(text).substr(0, std::min(text.find('\0'), kStatusAnswerTextMax)));
    block.push_back('\0');
  }
  return block;
}

std::optional<std::vector<std::string>> UnpackStatusTexts(std::string_view block, size_t count) {
  std::vector<std::string> texts;
  while (!block.empty()) {
    const size_t end = block.find('\0');
    // Checked before the text is added, so a surplus text rejects the whole block; 255 characters
    // pass and 256 do not.
    if (end == std::string_view::npos || end > kStatusAnswerTextMax || texts.size() == count) return std::nullopt;
    texts.emplace_back(block.substr(0, end));
    block.remove_prefix(end + 1);
  }
  if (texts.size() != count) return std::nullopt;
  return texts;
}

bool ShouldAnswerStatusAsker(const StatusAsker& asker, uint32_t own_process_id,
                             std::optional<uint32_t> own_session) {
  // Both sessions must be known before they are compared, so two unreadable ones do not count as
  // equal.
  return asker.is_window && asker.process_id != 0 && asker.process_id != own_process_id && asker.session &&
         own_session && *asker.session == *own_session;
}

}  // namespace corvo
