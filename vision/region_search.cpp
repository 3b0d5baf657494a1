/*
 * Cuts a region out of a window, searches it for a template and moves the hit into window
 * coordinates. The template searches all end in SearchRegion, which asks the capture's memo before
 * it runs the search passed in as a lambda. Colour counting goes its own way and keeps no answers.
 */
#include "vision/region_search.h"

#include "vision/template_catalogue.h"
#include "vision/template_search.h"

namespace corvo {
namespace {

// Which search a kept answer belongs to.
enum SearchKind { kExact = 1, kFuzzy };

// Runs `search` on the captured region, or takes its answer from the last time it read these same pixels, and
// turns the result into window coordinates, framing on request.
template <typename Search>
bool SearchRegion(ScreenCapture& capture, WindowId window, const Image& templ, Point& out, const Rect& region,
                  bool show_found, bool show_region, SearchMemo::Search kind, Search search) {
  const Image& area = capture.RegionImage(window, region);
  // Callers leave the place empty and it is filled in here, so that the same template sought in
  // two regions gets two separate answers.
  kind.place = region;
  SearchMemo::Answer answer;
  if (!capture.Searches().Recall(templ, kind, area, answer)) {
    answer.found = search(area, answer.hit);
    // A search that found nothing is handed over too, so a template that is absent need not be
    // sought again while the pixels stand still.
    capture.Searches().Keep(templ, kind, area, answer);
  }
  const bool found = answer.found;
  Point hit = answer.hit;
  // The hit is relative to the cut-out: (5, 7) in a region starting at (100, 200) becomes (105,
  // 207).
  if (found) hit = {region.left + hit.x, region.top + hit.y};
  if (show_region) capture.Mark(window, region, kRegionPenColour);
  if (show_found && found) {
    // The hit is the template's centre, so the frame reaches half a side each way: 23 pixels wide
    // gives 11 to the left and 11 to the right.
    const int32_t hw = templ.Width() / 2;
    const int32_t hh = templ.Height() / 2;
    capture.Mark(window, {hit.x - hw, hit.y - hh, hit.x + hw, hit.y + hh}, kFoundPenColour);
  }
  // Without a hit the caller's point stays as it was.
  if (found) out = hit;
  return found;
}

}  // namespace

bool FindTemplateInRegion(ScreenCapture& capture, WindowId window, const Image& templ, Point& out, const Rect& region,
                          bool show_found, bool show_region, int32_t tolerance) {
  return SearchRegion(capture, window, templ, out, region, show_found, show_region, {kExact, tolerance, 0, {}},
                      [&](const Image& area, Point& hit) { return FindTemplate(area, templ, hit, tolerance); });
}

bool FindTemplateFuzzyInRegion(ScreenCapture& capture, WindowId window, const Image& templ, Point& out,
                               const Rect& region, bool show_found, bool show_region, int32_t percent,
                               int32_t tolerance) {
  // The kind keeps a fuzzy answer apart from an exact one with the same template and tolerance.
  return SearchRegion(capture, window, templ, out, region, show_found, show_region, {kFuzzy, tolerance, percent, {}},
                      [&](const Image& area, Point& hit) {
                        return FindTemplateFuzzy(area, templ, hit, percent, tolerance);
                      });
}

bool FindResourceTemplate(ScreenCapture& capture, WindowId window, uint16_t template_id, Point& out, const Rect& region,
                          bool show_found, bool show_region, int32_t tolerance) {
  return FindTemplateInRegion(capture, window, capture.Template(template_id), out, region, show_found, show_region,
                              tolerance);
}

bool FindResourceTemplateFuzzy(ScreenCapture& capture, WindowId window, uint16_t template_id, Point& out,
                               const Rect& region, bool show_found, bool show_region, int32_t percent,
                               int32_t tolerance) {
  return FindTemplateFuzzyInRegion(capture, window, capture.Template(template_id), out, region, show_found,
                                   show_region, percent, tolerance);
}

int64_t CountColourInRegion(ScreenCapture& capture, WindowId window, Colour colour, const Rect& region,
                            int32_t tolerance) {
  // The game window's rectangles are counted where they lie in the pass's copy, without a copy of their own.
  if (window == capture.desktop().DesktopWindow())
    return CountColour(capture.CaptureRegion(window, region, false), colour, tolerance);
  // Pixels of the region that fall outside the pass image count as black, so they add to the total
  // when black lies within the tolerance.
  return CountColourInRect(capture.PassImage(), capture.InPassImage(region), colour, tolerance);
}

}  // namespace corvo
