// The application object: one modal main dialog, for the whole life of the process.
#include <windows.h>
#include <commctrl.h>

#include "win32/app/main_dialog.h"
#include "win32/app/single_instance.h"

namespace corvo::win32 {

class CBaseTemplateApp {
 public:
  // Runs the main dialog and returns false, so no message loop of its own follows.
  bool InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    auto dialog = std::make_unique<CBaseTemplateDlg>();
    dialog->DoModal();
    dialog.reset();
    return false;
  }
};

}  // namespace corvo::win32

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Held until the process ends, so a later start finds this copy.
  corvo::win32::SingleInstance instance;
  if (!instance.Claim()) return 0;
  corvo::win32::CBaseTemplateApp app;
  app.InitInstance();
  return 0;
}
