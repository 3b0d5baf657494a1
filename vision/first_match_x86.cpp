// Vector kernels of the first-match search. Each is compiled for its own
// instruction set and only called when the processor offers it, so the 32-bit
// program runs on any processor and still uses what a newer one has.
#include <algorithm>
#include <vector>

#include "vision/cpu_features.h"
#include "vision/first_match.h"
#include "vision/first_match_plan.h"
#include "vision/near_pixel.h"
#include "vision/pixel_bounds.h"
#include "vision/x86_target.h"

namespace corvo::first_match {
namespace {

bool PixelNear(const uint8_t* p, const TemplatePixel& t, int32_t tolerance) {
  const uint8_t want[3] = {t.blue, t.green, t.red};
  return NearPixel(p, want, tolerance);
}

// Plane byte offsets of every tap, for one image width.
struct PlaneTaps {
  std::vector<size_t> offset;
  std::vector<uint8_t> bit;
};

PlaneTaps TapsFor(const ColourPlan& plan, const Image& image) {
  PlaneTaps t;
  const size_t plane_size = size_t(image.Width()) * size_t(image.Height());
  for (const ColourPlan::Tap& tap : plan.taps) {
    t.offset.push_back(tap.plane * plane_size + size_t(tap.y) * size_t(image.Width()) + size_t(tap.x));
    t.bit.push_back(tap.bit);
  }
  return t;
}

#if CORVO_X86

// The exact search: 16 positions at a time are screened by the two pivots
// (NearPixel sixteen at a time, see pixel_bounds.h), and only positions that
// pass both are compared whole, in scan order.
// Kept out of Search: inlined there it runs about a third slower.
CORVO_ALIGN_STACK __attribute__((target("sse2"), noinline)) bool PivotScanSse2(const Image& image, const Image& templ,
                                                                               int32_t tolerance, Point& top_left) {
  const Pivots pv = ChoosePivots(templ);
  __m128i lo1[3], hi1[3], lo2[3], hi2[3];
  LoadBounds(BoundsOf(pv.first.blue, pv.first.green, pv.first.red, tolerance), lo1, hi1);
  LoadBounds(BoundsOf(pv.second.blue, pv.second.green, pv.second.red, tolerance), lo2, hi2);
  const int32_t across = image.Width() - templ.Width() + 1;
  for (int32_t y = 0; y <= image.Height() - templ.Height(); ++y) {
    const uint8_t* row1 = image.Row(y + pv.first.y) + size_t(pv.first.x) * 3;
    const uint8_t* row2 = image.Row(y + pv.second.y) + size_t(pv.second.x) * 3;
    int32_t x = 0;
    for (; x + 16 <= across; x += 16) {
      uint64_t m = NearBits48(row1 + size_t(x) * 3, lo1, hi1);
      if (!m) continue;
      m &= NearBits48(row2 + size_t(x) * 3, lo2, hi2);
      for (; m; m &= m - 1) {
        const int32_t at = x + __builtin_ctzll(m) / 3;
        if (MatchesAt(image, templ, at, y, 0, tolerance)) {
          top_left = {at, y};
          return true;
        }
      }
    }
    for (; x < across; ++x)
      if (PixelNear(row1 + size_t(x) * 3, pv.first, tolerance) &&
          PixelNear(row2 + size_t(x) * 3, pv.second, tolerance) && MatchesAt(image, templ, x, y, 0, tolerance)) {
        top_left = {x, y};
        return true;
      }
  }
  return false;
}

// The fuzzy search on colour planes counts misses for one group of positions
// (one byte lane each) at a time, saturating, and leaves the group as soon as
// every lane has gone over the budget. A group kernel returns those of the
// lanes it is given that are still within the budget.
using PlaneGroup = uint32_t (*)(const uint8_t* at, const PlaneTaps& taps, int64_t budget, uint32_t live);

// A short last group reads up to one group's width of bytes past the last plane.
constexpr size_t kPlanePadding = 32;

CORVO_ALIGN_STACK __attribute__((target("sse2"))) uint32_t PlaneGroupSse2(const uint8_t* at, const PlaneTaps& taps,
                                                                          int64_t budget, uint32_t live) {
  const size_t n = taps.offset.size();
  const __m128i one = _mm_set1_epi8(1);
  const __m128i limit = _mm_set1_epi8(char(budget));
  __m128i misses = _mm_setzero_si128();
  for (size_t t = 0; t < n && live;) {
    for (const size_t end = std::min(n, t + 16); t < end; ++t) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + taps.offset[t]));
      const __m128i hit = _mm_and_si128(v, _mm_set1_epi8(char(taps.bit[t])));
      misses = _mm_adds_epu8(misses, _mm_and_si128(_mm_cmpeq_epi8(hit, _mm_setzero_si128()), one));
    }
    live &= uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(misses, limit), _mm_setzero_si128())));
  }
  return live;
}

CORVO_ALIGN_STACK __attribute__((target("avx2"))) uint32_t PlaneGroupAvx2(const uint8_t* at, const PlaneTaps& taps,
                                                                          int64_t budget, uint32_t live) {
  const size_t n = taps.offset.size();
  const __m256i one = _mm256_set1_epi8(1);
  const __m256i limit = _mm256_set1_epi8(char(budget));
  __m256i misses = _mm256_setzero_si256();
  for (size_t t = 0; t < n && live;) {
    for (const size_t end = std::min(n, t + 16); t < end; ++t) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + taps.offset[t]));
      const __m256i hit = _mm256_and_si256(v, _mm256_set1_epi8(char(taps.bit[t])));
      misses = _mm256_adds_epu8(misses, _mm256_and_si256(_mm256_cmpeq_epi8(hit, _mm256_setzero_si256()), one));
    }
    live &= uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_subs_epu8(misses, limit), _mm256_setzero_si256())));
  }
  return live;
}

// Rows of positions in groups of `lanes`, the last group of a row cut short by
// its lanes: narrow regions, the settled searches, have fewer positions a row
// than a group has lanes, and position by position they cost several times more.
bool PlaneScan(const uint8_t* planes, const PlaneTaps& taps, const Image& image, const Image& templ, int64_t budget,
               int32_t lanes, PlaneGroup group, Point& top_left) {
  const int32_t across = image.Width() - templ.Width() + 1;
  const uint32_t all = lanes == 32 ? 0xFFFFFFFFu : (1u << lanes) - 1;
  for (int32_t y = 0; y <= image.Height() - templ.Height(); ++y) {
    const size_t row = size_t(y) * size_t(image.Width());
    for (int32_t x = 0; x < across; x += lanes) {
      const uint32_t lanes_here = across - x >= lanes ? all : (1u << (across - x)) - 1;
      if (const uint32_t live = group(planes + row + size_t(x), taps, budget, lanes_here)) {
        top_left = {x + __builtin_ctz(live), y};
        return true;
      }
    }
  }
  return false;
}

#endif  // CORVO_X86

}  // namespace

bool Supported(Kernel kernel) {
  switch (kernel) {
    case Kernel::kScalar:
      return true;
    case Kernel::kSse2:
      return ProcessorFeatures().sse2;
    case Kernel::kAvx2:
      return ProcessorFeatures().avx2 && ProcessorFeatures().sse2;
  }
  return false;
}

Kernel BestKernel() {
  static const Kernel best = Supported(Kernel::kAvx2)   ? Kernel::kAvx2
                             : Supported(Kernel::kSse2) ? Kernel::kSse2
                                                        : Kernel::kScalar;
  return best;
}

namespace {
thread_local uint64_t vector_searches = 0;
}  // namespace

uint64_t VectorSearches() { return vector_searches; }

bool Search(Kernel kernel, const Image& image, const Image& templ, int64_t budget, int32_t tolerance, Point& top_left) {
#if CORVO_X86
  // A negative tolerance matches nothing, which the plain search already says quickly.
  if (kernel == Kernel::kScalar || !Supported(kernel) || tolerance < 0)
    return Scalar(image, templ, budget, tolerance, top_left);
  if (budget == 0) {
    ++vector_searches;
    return PivotScanSse2(image, templ, tolerance, top_left);
  }
  // Eight-bit lane counters hold budgets up to 254; templates of many colours have no planes.
  ColourPlan plan;
  if (budget >= 255 || !MakeColourPlan(templ, plan)) return Scalar(image, templ, budget, tolerance, top_left);
  ++vector_searches;
  // The planes are rebuilt per search; keeping the buffer spares the allocation.
  thread_local std::vector<uint8_t> planes;
  BuildColourPlanes(image, plan, tolerance, planes);
  planes.resize(planes.size() + kPlanePadding, 0);
  const PlaneTaps taps = TapsFor(plan, image);
  return kernel == Kernel::kAvx2 ? PlaneScan(planes.data(), taps, image, templ, budget, 32, PlaneGroupAvx2, top_left)
                                 : PlaneScan(planes.data(), taps, image, templ, budget, 16, PlaneGroupSse2, top_left);
#else
  (void)kernel;
  return Scalar(image, templ, budget, tolerance, top_left);
#endif
}

}  // namespace corvo::first_match
