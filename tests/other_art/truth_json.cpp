// What each screen shows, in corvo-simshot's JSON form, so the same checker compares a reading with it.
#include <sstream>

#include "tests/other_art/other_art.h"

namespace corvo::other_art {
namespace {

template <typename F>
std::string List(int n, F item) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? ", " : "") + item(i);
  return s + "]";
}

std::string Flag(bool b) { return b ? "true" : "false"; }

std::string ReelJson(const Reel& r) {
  switch (r.kind) {
    case Reel::Kind::kNumber: return std::to_string(r.number);
    case Reel::Kind::kWild: return "\"wild\"";
    case Reel::Kind::kRed: return "\"red\"";
    case Reel::Kind::kBlank: return "\"blank\"";
  }
  return "null";
}

}  // namespace

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::kStart: return "start";
    case Screen::kFreeSpinsAward: return "free-spins-award";
    case Screen::kFreeSpinsStart: return "free-spins-start";
    case Screen::kCard: return "card";
    case Screen::kWildBonus: return "wild-bonus";
    case Screen::kGameOver: return "game-over";
  }
  return "screen";
}

std::string ButtonName(const Shot& shot) {
  switch (shot.screen) {
    case Screen::kStart: return "play";
    case Screen::kFreeSpinsAward: return "free-spins";
    case Screen::kFreeSpinsStart: return "play-spins";
    case Screen::kCard: return shot.spin_ready ? "spin" : "";
    case Screen::kWildBonus: return "collect";
    case Screen::kGameOver: return "play-again";
  }
  return "";
}

std::string TruthJson(const Shot& shot) {
  std::ostringstream j;
  const std::string button = ButtonName(shot);
  j << "{\n  \"screen\": \"" << ScreenName(shot.screen)
    << "\",\n  \"scale\": 1,\n  \"image\": \"window\",\n  \"width\": " << shot.width
    << ",\n  \"height\": " << shot.height << ",\n  \"page_origin\": {\"x\": " << shot.page_origin.x
    << ", \"y\": " << shot.page_origin.y << "},\n  \"button\": " << (button.empty() ? "null" : "\"" + button + "\"")
    << ",\n  \"score\": " << (shot.screen == Screen::kGameOver ? shot.final_score : shot.score);
  if (shot.screen == Screen::kCard) {
    j << ",\n  \"cells\": " << List(25, [&](int i) { return std::to_string(shot.numbers[size_t(i)]); })
      << ",\n  \"highlighted\": " << List(25, [&](int i) { return Flag(shot.lit[size_t(i)]); })
      << ",\n  \"marked\": " << List(25, [&](int i) { return Flag(shot.marked[size_t(i)]); })
      << ",\n  \"reels\": " << List(5, [&](int i) { return ReelJson(shot.reels[size_t(i)]); })
      << ",\n  \"cell_rects\": " << List(25, [&](int i) {
           const Rect r = CellRect(shot, i);
           return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
                  std::to_string(r.bottom) + "]";
         });
  }
  if (shot.screen == Screen::kGameOver)
    j << ",\n  \"tokens_won\": " << shot.tokens_won << ",\n  \"final_score\": " << shot.final_score;
  j << "\n}\n";
  return j.str();
}

}  // namespace corvo::other_art
