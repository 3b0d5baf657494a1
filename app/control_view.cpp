/*
 * Looks for the bug-report form among the top-level windows; both class and title must match.
 */
#include "app/control_view.h"

namespace corvo {

bool BugReportFormOpen(Desktop& desktop) {
  for (WindowId w : desktop.TopLevelWindows()) {
    if (desktop.ClassName(w, 256) == kBugReportFormClass && desktop.Title(w, 256) == kBugReportFormTitle) return true;
  }
  return false;
}

}  // namespace corvo
