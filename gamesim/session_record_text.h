#pragma once
// The session record as text, for the Windows host's record file: the totals
// first, one "key=value" a line, so that a shell script can grep them, then
// one line per game. A session with presses the moving page ignored has an
// `ignored_clicks` line after the totals; a still game's text never does.
#include <string>
#include <string_view>

#include "gamesim/session_record.h"

namespace corvo::gamesim {

std::string FormatSessionRecord(const SessionRecord& record);

// Reads what FormatSessionRecord wrote. False, with `record` untouched, for any
// other text: unknown, missing or reordered keys, values that are not
// non-negative 32-bit decimals as written, games out of sequence, or totals that do not
// add up from the game lines (a damaged or hand-edited file).
bool ParseSessionRecord(std::string_view text, SessionRecord& record);

}  // namespace corvo::gamesim
