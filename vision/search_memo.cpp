/*
 * Keeps the answers of past searches beside copies of the template and picture they read. Recall
 * answers only when both are equal byte for byte; after a miss the caller searches and calls Keep.
 * A clock that ticks on each recall and each store tells which entry has gone unused longest.
 */
#include "vision/search_memo.h"

#include <algorithm>
#include <cstring>

namespace corvo {
namespace {

// Same size and depth, and the same pixel bytes (row padding aside); indexed pictures are never the same.
bool SamePixels(const Image& a, const Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitsPerPixel() != 24 || b.BitsPerPixel() != 24)
    return false;
  const size_t row_bytes = size_t(a.Width()) * 3;
  for (int32_t y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row(y), b.Row(y), row_bytes) != 0) return false;
  return true;
}

bool SameSearch(const SearchMemo::Search& a, const SearchMemo::Search& b) {
  return a.kind == b.kind && a.tolerance == b.tolerance && a.percent == b.percent && a.place == b.place;
}

}  // namespace

SearchMemo::Entry* SearchMemo::Find(const Image& templ, const Search& search) {
  for (Entry& e : entries_)
    if (SameSearch(e.search, search) && SamePixels(e.templ, templ)) return &e;
  return nullptr;
}

bool SearchMemo::Recall(const Image& templ, const Search& search, const Image& picture, Answer& answer) {
  Entry* e = Find(templ, search);
  // A changed picture is a miss, but its entry stays, and Keep finds it again and overwrites it,
  // so one search holds one entry.
  if (!e || !SamePixels(e->picture, picture)) return false;
  e->used = ++clock_;
  answer = e->answer;
  return true;
}

void SearchMemo::Keep(const Image& templ, const Search& search, const Image& picture, const Answer& answer) {
  if (picture.BitsPerPixel() != 24 || templ.BitsPerPixel() != 24 || picture.SizeBytes() > kMaxPictureBytes) return;
  Entry* e = Find(templ, search);
  if (!e && entries_.size() < kMaxEntries) e = &entries_.emplace_back();
  if (!e) e = &*std::min_element(entries_.begin(), entries_.end(),
                                 [](const Entry& a, const Entry& b) { return a.used < b.used; });
  // An entry found by its search already holds these template pixels, which spares the copy.
  if (!SamePixels(e->templ, templ)) e->templ = templ;
  e->search = search;
  e->picture = picture;
  e->answer = answer;
  e->used = ++clock_;
}

}  // namespace corvo
