#include "ui/dialog_placement.h"

#include <algorithm>
#include <cstdint>

namespace corvo {
namespace {

// In 64 bits: a rectangle at the ends of the range must not wrap around.
int32_t Place(int32_t owner_start, int64_t owner_length, int32_t length, int32_t work_start, int32_t work_end) {
  const int64_t centred = owner_start + (owner_length - length) / 2;
  const int64_t last = int64_t(work_end) - length;  // the start that ends at the work area's end
  return int32_t(std::max<int64_t>(work_start, std::min(centred, last)));
}

}  // namespace

Point DialogTopLeft(const PlatformRect& owner, Point size, const PlatformRect& work_area) {
  return {Place(owner.left, owner.Width(), size.x, work_area.left, work_area.right),
          Place(owner.top, owner.Height(), size.y, work_area.top, work_area.bottom)};
}

}  // namespace corvo
