/*
 * Draws two links as blue text, puts the legal notices in small type and answers the mouse over
 * the links. The links are plain painted text: Paint draws them at the rectangles of two controls,
 * and OnMessage tests the pointer against the same rectangles, both through ControlRect. Messages
 * arrive from the Dialog base, and an answer of false leaves them to default handling.
 */
#include "win32/app/about_dialog.h"

#include "win32/app/on_demand_calls.h"
#include "win32/app/resource_ids.h"
#include "win32/app/support_forms.h"

namespace corvo::win32 {
namespace {

constexpr const char* kMakerWebAddress = "quillfern.example";
constexpr const char* kSupportMail = "help@quillfern.example";
constexpr const char* kContactPage = "https://www.quillfern.example/contact";
constexpr const char* kLegalWarning =
    "Warning: this program is protected by copyright law and international treaties. Unauthorised reproduction "
    "or distribution of it, or of any part of it, will be prosecuted to the full extent of the law.";
constexpr const char* kTrademarks =
    "Pogo and the names of other game networks are trademarks of their respective owners. They are used here "
    "only to identify the games this program works with. Quillfern Software is not affiliated with them.";

bool Inside(const RECT& r, POINT p) { return PtInRect(&r, p) != 0; }

}  // namespace

CAboutDlg::CAboutDlg(HWND parent) : Dialog(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() {
  // The controls use the font without owning it, so it is deleted here, after DoModal has returned
  // and they are gone.
  if (small_font_ != nullptr) DeleteObject(small_font_);
}

// Gives a control's place in client coordinates. A missing control gives an empty rectangle, which
// holds no point, so its link cannot be hit.
RECT CAboutDlg::ControlRect(int id) const {
  RECT r{0, 0, 0, 0};
  HWND item = Item(id);
  if (item == nullptr) return r;
  GetWindowRect(item, &r);
  MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void CAboutDlg::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 255));
  for (const auto& [id, text] : {std::pair{IDC_ABOUT_WEBLINK, kMakerWebAddress}, std::pair{IDC_ABOUT_MAILLINK, kSupportMail}}) {
    RECT r = ControlRect(id);
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(hwnd_, &ps);
  // Made at the first paint and kept for later ones; creating it at each paint would use up GDI
  // handles.
  if (small_font_ == nullptr) small_font_ = CreateFontA(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, nullptr);
  for (int id : {IDC_ABOUT_WARNING, IDC_ABOUT_TRADEMARKS})
    SendMessageA(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(small_font_), FALSE);
  // Setting a text repaints only when it changed, so the box does not repaint itself forever.
  if (Text(IDC_ABOUT_WARNING) != kLegalWarning) SetText(IDC_ABOUT_WARNING, kLegalWarning);
  if (Text(IDC_ABOUT_TRADEMARKS) != kTrademarks) SetText(IDC_ABOUT_TRADEMARKS, kTrademarks);
}

bool CAboutDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // The casts keep the sign: a low word of 0xFFFF is x = -1, not 65535.
  const POINT p{short(LOWORD(lp)), short(HIWORD(lp))};
  switch (msg) {
    case WM_PAINT: Paint(); result = 0; return true;
    case WM_MOUSEMOVE:
      if (Inside(ControlRect(IDC_ABOUT_WEBLINK), p) || Inside(ControlRect(IDC_ABOUT_MAILLINK), p))
        SetCursor(LoadCursor(nullptr, IDC_HAND));
      return false;
    case WM_SETCURSOR: {
      // This message carries no position, so the pointer is asked for and brought into client
      // coordinates. Answering TRUE stops the default handling from putting the arrow back.
      POINT c;
      GetCursorPos(&c);
      ScreenToClient(hwnd_, &c);
      if (Inside(ControlRect(IDC_ABOUT_WEBLINK), c) || Inside(ControlRect(IDC_ABOUT_MAILLINK), c)) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        result = TRUE;
        return true;
      }
      return false;
    }
    case WM_LBUTTONDOWN:
      if (Inside(ControlRect(IDC_ABOUT_WEBLINK), p))
        ShowMakerWebsite();
      else if (Inside(ControlRect(IDC_ABOUT_MAILLINK), p))
        OpenInBrowser(kContactPage);
      return false;
  }
  return false;
}

}  // namespace corvo::win32
