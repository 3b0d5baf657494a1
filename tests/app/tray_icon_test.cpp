// The tray icon is there only when the shell took an add or a change of it:
// the main window hides to the tray only then.
#include "app/tray_icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvo {
namespace {

// Show tries the call that fits what it remembers, an add when no icon is there and a change when
// one is, and falls back to the other only if the shell refuses the first. The icon counts as
// there if either call was taken.
TEST(TrayIconPlace, ThereOnlyWhenTheShellTookTheIcon) {
  using enum TrayCall;
  struct Case {
    bool shown_before, add_ok, modify_ok;
    bool shown;
    std::vector<TrayCall> calls;
    const char* what;
  } cases[] = {
      {false, true, false, true, {kAdd}, "added"},
      {false, false, false, false, {kAdd, kModify}, "the shell refused it"},
      {false, false, true, true, {kAdd, kModify}, "still there from before"},
      {true, false, true, true, {kModify}, "still there"},
      {true, true, false, true, {kModify, kAdd}, "lost with a restarted shell, added again"},
      {true, false, false, false, {kModify, kAdd}, "lost, and the shell refuses it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrayIconPlace place;
    if (c.shown_before) {
      // Brings the place into its shown state through Show itself, with a shell that accepts
      // everything.
      ASSERT_TRUE(place.Show([](TrayCall) { return true; }));
    }
    std::vector<TrayCall> calls;
    const bool shown = place.Show([&](TrayCall call) {
      calls.push_back(call);
      return call == kAdd ? c.add_ok : c.modify_ok;
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(place.Shown(), c.shown);
    // Compares order and number of calls: after an accepted first call there must be no second.
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(TrayIconPlace, ForgottenIconIsAddedAgain) {
  TrayIconPlace place;
  ASSERT_TRUE(place.Show([](TrayCall) { return true; }));
  // Without this the next Show would begin with a change, as the icon was there a moment ago.
  place.Forget();
  EXPECT_FALSE(place.Shown());
  std::vector<TrayCall> calls;
  EXPECT_TRUE(place.Show([&](TrayCall call) {
    calls.push_back(call);
    return true;
  }));
  EXPECT_EQ(calls, std::vector<TrayCall>{TrayCall::kAdd});
}

// ShellRestarted returns whether the window may stay as it is. That is true when the icon was
// added again, and also when there was none to lose; it is false only when an icon was there and
// the new shell refuses it.
TEST(TrayIconPlace, AfterTheShellRestartedTheIconIsAddedAgainOrTheWindowComesBack) {
  struct Case {
    bool shown_before, add_ok;
    bool keep_hidden, shown;
    const char* what;
  } cases[] = {
      {true, true, true, true, "added to the new shell"},
      {true, false, false, false, "the new shell refuses it: the window must come back"},
      {false, true, true, false, "no icon before, none now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrayIconPlace place;
    if (c.shown_before) {
      ASSERT_TRUE(place.Show([](TrayCall) { return true; }));
    }
    std::vector<TrayCall> calls;
    EXPECT_EQ(place.ShellRestarted([&](TrayCall call) {
      calls.push_back(call);
      // A change is refused in each case, so only an accepted add can bring the icon back.
      return call == TrayCall::kAdd && c.add_ok;
    }),
              c.keep_hidden);
    EXPECT_EQ(place.Shown(), c.shown);
    if (c.shown_before) {
      // Only the first call is fixed here; what may follow a refused add is left open.
      EXPECT_EQ(calls.front(), TrayCall::kAdd) << "a new shell holds no icon to change";
    } else {
      // This shell would have accepted an add, so the empty list shows that it was not asked at
      // all.
      EXPECT_TRUE(calls.empty());
    }
  }
}

}  // namespace
}  // namespace corvo
