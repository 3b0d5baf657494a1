#include "sim/game_window.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace corvo::sim {
namespace {

// The page child's rectangle on the screen: the browser's page area (inclusive,
// window coordinates) inside the window at `window`.
PlatformRect PageRect(const PlatformRect& window, gamesim::DeviceScale scale) {
  const Rect area = gamesim::BrowserHost::PageArea(int32_t(window.Width()), int32_t(window.Height()), scale);
  return {window.left + area.left, window.top + area.top, window.left + area.right + 1, window.top + area.bottom + 1};
}

gamesim::PointerButton ToPointer(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return gamesim::PointerButton::kPrimary;
    case MouseButton::Right: return gamesim::PointerButton::kSecondary;
    default: return gamesim::PointerButton::kMiddle;
  }
}

// The whole browser window; its page child paints its own part on top.
class BrowserContent : public WindowContent {
 public:
  BrowserContent(std::shared_ptr<gamesim::BrowserHost> host, WindowId* page, std::function<void()> after_input)
      : host_(std::move(host)), page_(page), after_input_(std::move(after_input)) {}
  void Paint(Image& canvas) override { host_->Paint(canvas); }
  void OnMouseButton(Point p, MouseButton b, bool down) override {
    host_->MouseButton(p, ToPointer(b), down);
    after_input_();
  }
  void OnKey(uint16_t vk, bool up) override { host_->Key(vk, up); }
  void OnResize(SimDesktop& desktop, WindowId self) override {
    PlatformRect r;
    if (!desktop.WindowRect(self, r)) return;
    host_->SetWindowSize(int32_t(r.Width()), int32_t(r.Height()));
    desktop.SetWindowRect(*page_, PageRect(r, host_->Scale()));
  }

 private:
  std::shared_ptr<gamesim::BrowserHost> host_;
  WindowId* page_;
  std::function<void()> after_input_;
};

// The page area: the same browser picture, seen through the child's rectangle.
class PageContent : public WindowContent {
 public:
  PageContent(std::shared_ptr<gamesim::BrowserHost> host, std::function<void()> after_input)
      : host_(std::move(host)), after_input_(std::move(after_input)) {}
  void Paint(Image& canvas) override {
    if (whole_.Width() != host_->WindowWidth() || whole_.Height() != host_->WindowHeight())
      whole_ = Image(host_->WindowWidth(), host_->WindowHeight());
    if (whole_.Empty()) return;
    host_->Paint(whole_);
    const Rect area = gamesim::BrowserHost::PageArea(whole_.Width(), whole_.Height(), host_->Scale());
    for (int32_t y = 0; y < canvas.Height() && area.top + y < whole_.Height(); ++y) {
      const int32_t w = std::min(canvas.Width(), whole_.Width() - area.left);
      if (w > 0) std::memcpy(canvas.Row(y), whole_.Row(area.top + y) + size_t(area.left) * 3, size_t(w) * 3);
    }
  }
  void OnMouseButton(Point p, MouseButton b, bool down) override {
    host_->MouseButton(ToWindow(p), ToPointer(b), down);
    after_input_();
  }
  void OnKey(uint16_t vk, bool up) override { host_->Key(vk, up); }

 private:
  Point ToWindow(Point p) const {
    const Rect area = gamesim::BrowserHost::PageArea(host_->WindowWidth(), host_->WindowHeight(), host_->Scale());
    return {p.x + area.left, p.y + area.top};
  }
  std::shared_ptr<gamesim::BrowserHost> host_;
  std::function<void()> after_input_;
  Image whole_;  // the whole browser window, reused between paints
};

// A press still on its way reaches the game when its time comes, whether or not
// anything looks at the page then, so the game's record is always current.
void ScheduleDelivery(SimDesktop& desktop, const std::shared_ptr<gamesim::SpinmarkPage>& page) {
  const uint32_t latency = page->Animation().click_latency_ms;
  if (latency == 0 || !page->Changing()) return;
  desktop.After(latency, [weak = std::weak_ptr(page)] {
    if (auto p = weak.lock()) p->Update();
  });
}

}  // namespace

GameWindow::GameWindow(SimDesktop& desktop, PlatformRect rect, uint64_t seed, gamesim::GameRules rules, std::string title,
                       std::string class_name)
    : desktop_(desktop),
      page_(std::make_shared<gamesim::SpinmarkPage>(seed, rules)),
      host_(std::make_shared<gamesim::BrowserHost>(*page_, title)) {
  host_->SetWindowSize(int32_t(rect.Width()), int32_t(rect.Height()));
  host_->SetScale(gamesim::DeviceScale::FromDpi(desktop_.Dpi()));
  NewWindow top;
  top.title = title;
  top.class_name = std::move(class_name);
  top.rect = rect;
  // The contents belong to the desktop, which may keep them longer than this object lives.
  const std::function<void()> after_input = [desktop = &desktop_, page = std::weak_ptr(page_)] {
    if (auto p = page.lock()) ScheduleDelivery(*desktop, p);
  };
  top.content = std::make_shared<BrowserContent>(host_, &page_window_, after_input);
  window_ = desktop_.AddWindow(top);

  NewWindow page;
  page.class_name = kPageClass;
  page.parent = window_;
  page.rect = PageRect(rect, host_->Scale());
  page.content = std::make_shared<PageContent>(host_, after_input);
  page_window_ = desktop_.AddWindow(page);
}

void GameWindow::SetAnimation(const gamesim::PageAnimation& animation) {
  SimDesktop& desktop = desktop_;
  page_->SetClock([&desktop] { return desktop.Clock().ElapsedMs(); });
  page_->SetAnimation(animation);
}

void GameWindow::SetScale(gamesim::DeviceScale scale) {
  host_->SetScale(scale);
  PlatformRect r;  // the world's own look, not a call of the program's that faults could hit
  if (desktop_.Windows().ScreenRect(window_, r)) desktop_.SetWindowRect(page_window_, PageRect(r, scale));
}

Point GameWindow::PageToScreen(Point page) const {
  PlatformRect r;
  desktop_.Windows().ScreenRect(window_, r);
  const Point p = host_->PageToWindow(page);
  return {r.left + p.x, r.top + p.y};
}

PlatformRect GameWindow::RightSizedAt(Point top_left, gamesim::DeviceScale scale) {
  const Point page = gamesim::BrowserHost::PageSizeAt(scale);
  const Point size = gamesim::BrowserHost::WindowSizeFor(page.x, page.y, scale);
  return {top_left.x, top_left.y, top_left.x + size.x, top_left.y + size.y};
}

PlatformRect GameWindow::RightSizedAt(Point top_left, const SimDesktop& desktop) {
  return RightSizedAt(top_left, gamesim::DeviceScale::FromDpi(desktop.Dpi()));
}

}  // namespace corvo::sim
