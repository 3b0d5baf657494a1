#pragma once
// What template searches found, kept to answer the same search of the same
// pixels again without running it: between two passes the game's screen mostly
// stands still, and a search costs far more than comparing the pixels it read.
// An answer is given back only for the same template pixels, the same kind of
// search with the same tolerance and budget, and a picture of the same place
// equal byte for byte, so it is the answer the search would give.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo {

class SearchMemo {
 public:
  struct Search {
    int kind = 0;  // which search: each caller numbers its own
    int32_t tolerance = 0;
    int32_t percent = 0;
    Rect place;  // where the picture was cut from, so that searches of other places keep their answers
  };
  struct Answer {
    bool found = false;
    Point hit;
  };

  // Searches of pictures larger than this are not kept: the settled passes' are far smaller.
  static constexpr size_t kMaxPictureBytes = 192 * 1024;
  static constexpr size_t kMaxEntries = 24;

  // True, with the answer, when this search last ran on these pixels.
  bool Recall(const Image& templ, const Search& search, const Image& picture, Answer& answer);
  void Keep(const Image& templ, const Search& search, const Image& picture, const Answer& answer);

 private:
  struct Entry {
    Image templ;
    Search search;
    Image picture;
    Answer answer;
    uint64_t used = 0;
  };
  Entry* Find(const Image& templ, const Search& search);

  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
};

}  // namespace corvo
