#pragma once
// A modal dialog from a dialog template, with its messages sent to virtual
// handlers of the object: our small stand-in for a dialog class library.
#include <windows.h>

#include <string>

namespace corvo::win32 {

class Dialog {
 public:
  Dialog(int template_id, HWND parent) : template_id_(template_id), parent_(parent) {}
  virtual ~Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog until it ends; the result given to End, or -1 when the template could not be used.
  // Without a parent its owner is DefaultOwner(), which it disables meanwhile.
  INT_PTR DoModal();
  HWND Hwnd() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

 protected:
  // True lets the platform set the focus.
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnCommand(int id, int notification, HWND control);
  // A message the object handles itself: true with `result` set, false for the default.
  virtual bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) { return false; }
  virtual void OnOK() { End(IDOK); }
  virtual void OnCancel() { End(IDCANCEL); }
  void End(INT_PTR result) { EndDialog(hwnd_, result); }

  // Control data exchange.
  bool Checked(int id) const { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }
  void SetChecked(int id, bool on) { CheckDlgButton(hwnd_, id, on ? BST_CHECKED : BST_UNCHECKED); }
  std::string Text(int id) const;
  void SetText(int id, const std::string& text) { SetDlgItemTextA(hwnd_, id, text.c_str()); }
  void Enable(int id, bool on) { EnableWindow(Item(id), on ? TRUE : FALSE); }

  HWND hwnd_ = nullptr;

 private:
  static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  int template_id_;
  HWND parent_;
};

// The program's main window, set by the main dialog while it exists. A dialog
// made without a parent is owned by its last active popup, as a dialog library
// gives it: modal to the program, above its windows even when they are topmost.
void SetMainWindow(HWND window);
// That owner, or none while there is no main window.
HWND DefaultOwner();

// Moves a window that has an owner to the middle of it, wholly on the owner's
// monitor (the middle of that monitor while the owner is hidden or minimised).
void CentreOnOwner(HWND window);

// The module the resources are in.
HINSTANCE Instance();

}  // namespace corvo::win32
