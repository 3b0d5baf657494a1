#include "app/control_view.h"

namespace corvo {

bool BugReportFormOpen(Desktop& desktop) {
  for (WindowId w : desktop.TopLevelWindows()) {
    if (desktop.ClassName(w, 256) == "libBRDlg" && desktop.Title(w, 256) == "Send Bug Report") return true;
  }
  return false;
}

}  // namespace corvo
