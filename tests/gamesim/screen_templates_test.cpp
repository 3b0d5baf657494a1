// Each screen is recognised by its own anchor template, at its anchor, and by
// nothing else; the button labels are found where the program looks for them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gamesim/page_layout.h"
#include "gamesim/template_cutter.h"
#include "vision/template_catalogue.h"
#include "gamesim_test_support.h"

namespace corvo::gamesim {
namespace {

using testing::EveryScreen;
using testing::FindIn;
using testing::FirstMatches;

// The tolerance belongs to the template: the three game-over edges allow 35, the others 25. The
// searches further down use the same values.
struct Anchor {
  uint16_t id;
  int32_t tolerance;
};
// In the order the program tries them.
constexpr Anchor kAnchors[] = {{998, 35}, {997, 35}, {996, 35}, {157, 25}, {171, 25}, {173, 25}, {174, 25}};

// What the cutter makes from the simulated game's pictures, and the one-colour edges drawn by rule. (The
// two shaded edges are checked row by row against their table in the catalogue's own tests.)
std::map<uint16_t, Image> FreshlyCut() {
  // The two sources must not share an id, since a later entry would replace an earlier one. The
  // pictures are moved out of the cutter's list, which nothing uses afterwards.
  std::map<uint16_t, Image> m;
  for (uint16_t id : {996, 997, 174}) m[id] = testing::EdgeTemplate(id);
  for (CutTemplate& t : CutPictureTemplates()) m[t.id] = std::move(t.picture);
  return m;
}

// The templates the program carries, which the searches below use.
const std::map<uint16_t, Image>& Templates() {
  // The bitmaps are loaded once, on the first call. The map then lives until the program ends, so
  // the returned reference stays valid across tests.
  static const std::map<uint16_t, Image> all = [] {
    std::map<uint16_t, Image> m;
    for (const TemplateInfo& t : kTemplates) m[t.id] = LoadTemplateBitmap(t.id);
    return m;
  }();
  return all;
}

// Gives the one anchor template that may match a screen. Three screens share 171 and are told
// apart by their button labels, while the wild bonus and game-over screens need their look as
// well, since each look has its own template.
uint16_t OwnAnchor(const testing::ScreenCase& s) {
  switch (s.view.screen) {
    case SimScreen::kCard:
      return 157;
    case SimScreen::kStart:
    case SimScreen::kFreeSpinsAward:
    case SimScreen::kFreeSpinsStart:
      return 171;
    case SimScreen::kWildBonus:
      return s.view.bonus_bar == BonusBarLook::kFlat ? 174 : 173;
    case SimScreen::kGameOver:
      return s.view.play_again == PlayAgainLook::kPale ? 997 : 998;
  }
  // Reached only for a screen value the switch does not handle. No entry in kAnchors has id 0, so
  // such a screen would fail as soon as one template matched it.
  return 0;
}

TEST(SpinmarkTemplates, PictureTemplatesHaveTheirSizes) {
  // Each entry is width, then height. A template added to the cutter needs an entry here, or both
  // the count and the lookup fail.
  const std::map<uint16_t, std::pair<int32_t, int32_t>> sizes = {{157, {11, 11}}, {171, {10, 20}}, {172, {39, 15}},
                                                                 {178, {37, 13}}, {177, {37, 11}}, {175, {41, 15}},
                                                                 {176, {41, 15}}, {988, {23, 23}}};
  const std::vector<CutTemplate> cut = CutPictureTemplates();
  ASSERT_EQ(cut.size(), sizes.size());
  for (const CutTemplate& t : cut) {
    ASSERT_TRUE(sizes.count(t.id)) << t.id;
    EXPECT_EQ(t.picture.Width(), sizes.at(t.id).first) << t.id;
    EXPECT_EQ(t.picture.Height(), sizes.at(t.id).second) << t.id;
    EXPECT_EQ(t.from.Width(), t.picture.Width()) << t.id;
  }
  // Lookup by id also covers drawn edges such as 998, which the list above leaves out. An unknown
  // id gives an empty picture.
  EXPECT_EQ(CutTemplateById(998).picture.Width(), 7);
  EXPECT_TRUE(CutTemplateById(1).picture.Empty());
}

TEST(SpinmarkTemplates, TheProgramCarriesWhatTheCutterMakes) {
  const std::map<uint16_t, Image> cut = FreshlyCut();
  // The two extra templates are the shaded edges 998 and 173, which FreshlyCut() leaves out: 8 cut
  // pictures and 3 plain edges make 11, against 13 carried.
  ASSERT_EQ(cut.size() + 2, Templates().size());
  for (const auto& [id, picture] : cut) {
    ASSERT_TRUE(Templates().count(id)) << id;
    EXPECT_TRUE(Templates().at(id) == picture) << "res/templates/" << id << ".bmp is not what the cutter makes";
  }
}

TEST(SpinmarkTemplates, EachScreenMatchesOnlyItsOwnAnchorOnce) {
  for (const auto& screen : EveryScreen()) {
    const Image page = PaintPage(screen.view);
    const uint16_t own = OwnAnchor(screen);
    const Point anchor = AnchorOf(screen.view.screen);
    // Template 996 is no screen's own anchor, so it must be found on none of them.
    for (const Anchor& a : kAnchors) {
      const std::vector<Point> found = FirstMatches(page, Templates().at(a.id), a.tolerance);
      if (a.id == own) {
        ASSERT_EQ(found.size(), 1u) << screen.name << " template " << a.id;
        EXPECT_EQ(found[0], anchor) << screen.name << " template " << a.id;
      } else {
        // Reading found[0] is fine here because the message is built only when the check fails,
        // and then the list is not empty.
        EXPECT_TRUE(found.empty()) << screen.name << " also matches " << a.id << " at " << found[0].x << ","
                                   << found[0].y;
      }
    }
  }
}

TEST(SpinmarkTemplates, ButtonsAreFoundWhereTheyAreLookedFor) {
  for (const auto& screen : EveryScreen()) {
    const Image page = PaintPage(screen.view);
    const Point a = AnchorOf(screen.view.screen);
    // The search regions the program derives from the anchor.
    const std::map<uint16_t, Rect> regions = {{172, {a.x + 1, a.y - 13, a.x + 76, a.y + 14}},
                                              {178, {a.x + 6, a.y - 11, a.x + 77, a.y + 10}},
                                              {177, {a.x + 4, a.y - 11, a.x + 77, a.y + 11}},
                                              {175, {a.x - 8, a.y + 151, a.x + 71, a.y + 181}},
                                              {176, {a.x - 8, a.y + 151, a.x + 71, a.y + 181}}};
    // The set stays empty for the wild bonus and game-over screens, and for a card whose spin
    // button has neither look. None of the five labels may then be found.
    std::set<uint16_t> want;
    if (screen.view.screen == SimScreen::kStart) want = {172};
    if (screen.view.screen == SimScreen::kFreeSpinsAward) want = {178};
    if (screen.view.screen == SimScreen::kFreeSpinsStart) want = {177};
    if (screen.view.screen == SimScreen::kCard && screen.view.card.spin == SpinButtonLook::kNormal) want = {175};
    if (screen.view.screen == SimScreen::kCard && screen.view.card.spin == SpinButtonLook::kBright) want = {176};
    for (const auto& [id, region] : regions) {
      Point p;
      // Finding a label where none is wanted fails as much as missing one. The position in p is
      // not compared, since the region already limits it.
      EXPECT_EQ(FindIn(page, Templates().at(id), region, 25, p), want.count(id) == 1) << screen.name << " label " << id;
    }
    Point p;
    if (screen.view.screen == SimScreen::kWildBonus) {
      const uint16_t bar = OwnAnchor(screen);
      ASSERT_TRUE(FindIn(page, Templates().at(bar), {a.x - 24, a.y - 21, a.x + 96, a.y + 24}, 25, p));
      // The search reports the anchor point, not the template's top-left corner, which for 173
      // lies 6 left of it and 13 above.
      EXPECT_EQ(p, a);
    }
    if (screen.view.screen == SimScreen::kGameOver) {
      // The region reaches far beyond the edge on all sides, yet the match must still land exactly
      // on the anchor.
      ASSERT_TRUE(FindIn(page, Templates().at(OwnAnchor(screen)), {a.x - 82, a.y - 66, a.x + 216, a.y + 86}, 35, p));
      EXPECT_EQ(p, a);
    }
  }
}

}  // namespace
}  // namespace corvo::gamesim
