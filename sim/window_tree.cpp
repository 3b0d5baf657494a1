/*
 * Windows live in a map by id, tied together by parent ids and child lists, while a separate list
 * orders the top-level ones from front to back. A child's rectangle is stored relative to its
 * parent, so ScreenRect and SetScreenRect walk up the parents to convert from and to screen
 * coordinates. Hit tests go the other way, from the front-most shown window down to its deepest
 * child. When the foreground window is hidden, minimised or destroyed, the order list supplies the
 * next one.
 */
#include "sim/window_tree.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvo::sim {
namespace {

// Keeps a sum in range instead of letting it wrap: 2147483647 + 10 stays 2147483647.
int32_t Saturate(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The 64-bit offsets make each sum 64-bit before it is cut. Edges are cut one by one, so a
// rectangle pushed past the range loses size.
PlatformRect Shifted(const PlatformRect& r, int64_t dx, int64_t dy) {
  return {Saturate(r.left + dx), Saturate(r.top + dy), Saturate(r.right + dx), Saturate(r.bottom + dy)};
}

}  // namespace

WindowId WindowTree::Add(const NewWindow& init) {
  const bool top_level = init.parent == kNoWindow || init.parent == kDesktopId;
  if (!top_level && !Exists(init.parent)) return kNoWindow;
  const WindowId id = next_id_;
  next_id_ += 2;
  SimWindow& w = windows_[id];
  w.id = id;
  // Must be set before SetScreenRect below, which reads it to tell a child from a top-level
  // window.
  w.parent = top_level ? kNoWindow : init.parent;
  w.title = init.title;
  w.class_name = init.class_name;
  w.visible = init.visible;
  w.fill = init.fill;
  w.content = init.content;
  if (top_level) {
    w.rect = init.rect;
    z_order_.insert(z_order_.begin(), id);
    if (init.visible && init.activate) foreground_ = id;
  } else {
    windows_[init.parent].children.push_back(id);
    // With the parent at (100, 50), a child asked for at (110, 70) is stored at (10, 20).
    SetScreenRect(id, init.rect);
  }
  return id;
}

bool WindowTree::Destroy(WindowId w) {
  SimWindow* window = Find(w);
  if (!window) return false;
  if (window->parent != kNoWindow) std::erase(windows_[window->parent].children, w);
  std::vector<WindowId> doomed{w};
  // The ids are gathered before anything is erased, because the walk reads the child lists out of
  // the map.
  AppendDescendants(w, doomed);
  for (WindowId d : doomed) windows_.erase(d);
  std::erase(z_order_, w);
  // Also true when there was no foreground window before, so destroying another window can then
  // bring a shown one to the foreground.
  if (!Exists(foreground_)) {
    foreground_ = kNoWindow;
    Refocus();
  }
  return true;
}

SimWindow* WindowTree::Find(WindowId w) {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

const SimWindow* WindowTree::Find(WindowId w) const {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

void WindowTree::AppendDescendants(WindowId w, std::vector<WindowId>& out) const {
  const SimWindow* window = Find(w);
  if (!window) return;
  for (WindowId child : window->children) {
    out.push_back(child);
    AppendDescendants(child, out);
  }
}

std::vector<WindowId> WindowTree::Descendants(WindowId w) const {
  std::vector<WindowId> out;
  if (w == kDesktopId) {
    // The desktop's descendants are every top-level window and theirs.
    for (WindowId top : z_order_) {
      out.push_back(top);
      AppendDescendants(top, out);
    }
    return out;
  }
  AppendDescendants(w, out);
  return out;
}

WindowId WindowTree::TopLevelOf(WindowId w) const {
  const SimWindow* window = Find(w);
  while (window && window->parent != kNoWindow) window = Find(window->parent);
  return window ? window->id : kNoWindow;
}

bool WindowTree::ScreenRect(WindowId w, PlatformRect& out) const {
  const SimWindow* window = Find(w);
  if (!window) return false;
  if (window->parent == kNoWindow) {
    out = window->minimised ? kIconicRect : window->rect;
    return true;
  }
  PlatformRect parent;
  // The parent exists, since Destroy takes all descendants with it. A minimised parent gives its
  // iconic corner, so a child stored at (10, 20) reports (-31990, -31980).
  ScreenRect(window->parent, parent);
  out = Shifted(window->rect, parent.left, parent.top);
  return true;
}

bool WindowTree::SetScreenRect(WindowId w, const PlatformRect& screen) {
  SimWindow* window = Find(w);
  if (!window) return false;
  if (window->parent == kNoWindow) {
    window->rect = screen;
    return true;
  }
  PlatformRect parent;
  ScreenRect(window->parent, parent);
  // Widened before the minus, as the lowest int32_t has no positive counterpart.
  window->rect = Shifted(screen, -int64_t(parent.left), -int64_t(parent.top));
  return true;
}

bool WindowTree::IsVisible(WindowId w) const {
  if (w == kDesktopId) return true;
  const SimWindow* window = Find(w);
  if (!window) return false;
  for (; window; window = Find(window->parent))
    if (!window->visible) return false;
  return true;
}

bool WindowTree::IsShown(WindowId w) const {
  if (!IsVisible(w)) return false;
  // Null for the desktop window, which has no entry in the map and counts as shown.
  const SimWindow* top = Find(TopLevelOf(w));
  return top == nullptr || !top->minimised;
}

bool WindowTree::SetVisible(WindowId w, bool visible) {
  SimWindow* window = Find(w);
  if (!window) return false;
  window->visible = visible;
  // The foreground id is a top-level one, so hiding a child never changes it.
  if (!visible && w == foreground_) Refocus();
  return true;
}

bool WindowTree::SetMinimised(WindowId w, bool minimised) {
  SimWindow* window = Find(w);
  if (!window || window->parent != kNoWindow) return false;
  window->minimised = minimised;
  if (minimised && w == foreground_) Refocus();
  return true;
}

WindowId WindowTree::HitTestChildren(const SimWindow& parent, Point screen) const {
  for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
    const SimWindow* child = Find(*it);
    PlatformRect r;
    if (!child || !child->visible || !ScreenRect(*it, r) || !r.Contains(screen)) continue;
    const WindowId deeper = HitTestChildren(*child, screen);
    return deeper != kNoWindow ? deeper : *it;
  }
  return kNoWindow;
}

WindowId WindowTree::HitTest(Point screen) const {
  for (WindowId top : z_order_) {
    PlatformRect r;
    if (!IsShown(top) || !ScreenRect(top, r) || !r.Contains(screen)) continue;
    const WindowId deeper = HitTestChildren(*Find(top), screen);
    return deeper != kNoWindow ? deeper : top;
  }
  return kNoWindow;
}

void WindowTree::Raise(WindowId top_level) {
  auto it = std::find(z_order_.begin(), z_order_.end(), top_level);
  if (it == z_order_.end()) return;
  // Moves one id to the front and keeps the order of the rest: raising C in A B C D gives C A B D.
  std::rotate(z_order_.begin(), it, it + 1);
}

bool WindowTree::Activate(WindowId w) {
  const WindowId top = TopLevelOf(w);
  if (top == kNoWindow) return false;
  Raise(top);
  foreground_ = top;
  return true;
}

// Callers change the flag or erase the window first; otherwise the same window could be picked
// again. With nothing shown, there is no foreground window.
void WindowTree::Refocus() {
  foreground_ = kNoWindow;
  for (WindowId top : z_order_)
    if (IsShown(top)) {
      foreground_ = top;
      return;
    }
}

}  // namespace corvo::sim
