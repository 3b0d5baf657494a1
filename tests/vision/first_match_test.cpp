// The vector searches against the plain one, which is NearPixel at every
// template pixel: the same first position on random pictures, for every kernel
// this processor runs; and the fuzzy search's colour planes against NearPixel.
#include "vision/first_match.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vision/first_match_plan.h"
#include "vision/near_pixel.h"
#include "vision/template_catalogue.h"

namespace corvo::first_match {
namespace {

std::vector<Kernel> KernelsHere() {
  std::vector<Kernel> kernels;
  for (Kernel k : {Kernel::kSse2, Kernel::kAvx2})
    if (Supported(k)) kernels.push_back(k);
  return kernels;
}

std::string Name(Kernel k) { return k == Kernel::kSse2 ? "sse2" : k == Kernel::kAvx2 ? "avx2" : "scalar"; }

void Paste(Image& img, const Image& part, int32_t left, int32_t top) {
  for (int32_t y = 0; y < part.Height(); ++y)
    for (int32_t x = 0; x < part.Width(); ++x) img.SetPixel(left + x, top + y, part.GetPixel(x, y));
}

// Both the plain and the vector search, with the answer of each.
// Returns how many vector searches were compared.
int ExpectSameAnswer(const Image& img, const Image& templ, int64_t budget, int32_t tolerance,
                     const std::string& what) {
  Point want{-7, -7};
  const bool found = Scalar(img, templ, budget, tolerance, want);
  int compared = 0;
  for (Kernel k : KernelsHere()) {
    ++compared;
    Point got{-7, -7};
    EXPECT_EQ(Search(k, img, templ, budget, tolerance, got), found) << what << " " << Name(k);
    EXPECT_EQ(got.x, want.x) << what << " " << Name(k);
    EXPECT_EQ(got.y, want.y) << what << " " << Name(k);
  }
  return compared;
}

TEST(FirstMatch, VectorKernelsAgreeWithThePlainSearchOnRandomPictures) {
  if (KernelsHere().empty()) GTEST_SKIP() << "no vector kernel runs on this processor";
  std::mt19937 rng(2026);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  const int32_t tolerances[] = {0, 1, 8, 25, 35, 255, -1};
  const int64_t budgets[] = {0, 0, 1, 18, 79, 254, 255};
  const uint64_t vector_before = VectorSearches();
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const int32_t w = pick(1, 90), h = pick(1, 40);
    const int32_t tw = pick(1, std::min(w, 24)), th = pick(1, std::min(h, 12));
    // Few levels so that chance and near matches are common; a handful of rounds get many colours.
    const int levels = round % 25 == 0 ? 200 : pick(2, 5);
    auto colour = [&] {
      const int base = pick(0, levels - 1) * (levels > 10 ? 1 : 20);
      return Rgb(uint8_t(base + pick(0, 3)), uint8_t(base), uint8_t(base + pick(0, 6)));
    };
    Image img(w, h), templ(tw, th);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) img.SetPixel(x, y, colour());
    for (int32_t y = 0; y < th; ++y)
      for (int32_t x = 0; x < tw; ++x) templ.SetPixel(x, y, colour());
    if (round % 3 != 0) Paste(img, templ, pick(0, w - tw), pick(0, h - th));
    compared += ExpectSameAnswer(img, templ, budgets[round % 7], tolerances[(round / 7) % 7],
                                 "round " + std::to_string(round));
  }
  // A negative tolerance, a budget of 255 and templates of too many colours for planes go the plain way, about
  // half of the searches here: a vector search that always fell back must not pass for one that agrees.
  EXPECT_GT(VectorSearches() - vector_before, uint64_t(compared) / 3) << "the vector searches fell back";
}

TEST(FirstMatch, FlatBorderColourAndMatchesAtGroupEdges) {
  // A background in the template's first-row colour passes that row everywhere;
  // the one copy sits in the last lane of a group, then in the tail past the groups.
  const Image& corner = CatalogueTemplate(template_id::kBoardCorner);
  const Image& home = CatalogueTemplate(template_id::kHomeIcon);
  const uint64_t vector_before = VectorSearches();
  int compared = 0;
  for (const Image* templ : {&corner, &home}) {
    for (int32_t left : {15, 31, 47, 70}) {
      Image img(templ->Width() + 72, templ->Height() + 9);
      img.Fill(templ->GetPixel(0, 0));
      Paste(img, *templ, left, 9);
      for (int32_t tolerance : {0, 25, 35})
        for (int64_t budget : {int64_t(0), int64_t(18), int64_t(79)})
          compared += ExpectSameAnswer(img, *templ, budget, tolerance,
                                       "at " + std::to_string(left) + " tolerance " + std::to_string(tolerance));
    }
  }
  EXPECT_EQ(VectorSearches() - vector_before, uint64_t(compared)) << "a vector search fell back";
}

TEST(FirstMatch, ColourPlanesHoldNearPixelForEveryColour) {
  std::mt19937 rng(77);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  // Colours close together, so that a pixel lies near several and the tolerance edges are met.
  auto colour = [&] {
    return Rgb(uint8_t(pick(0, 3) * 80 + pick(0, 6)), uint8_t(pick(0, 12)), uint8_t(pick(250, 255)));
  };
  for (int32_t tolerance : {-1, 0, 3, 6, 80, 254, 255, 300}) {
    // Eleven colours: two planes, the second part full.
    Image templ(11, 1), img(23, 7);
    for (int32_t x = 0; x < 11; ++x) templ.SetPixel(x, 0, Rgb(uint8_t(x * 23), uint8_t(x), uint8_t(250 + x % 6)));
    for (int32_t y = 0; y < img.Height(); ++y)
      for (int32_t x = 0; x < img.Width(); ++x) img.SetPixel(x, y, colour());
    ColourPlan plan;
    ASSERT_TRUE(MakeColourPlan(templ, plan));
    ASSERT_EQ(plan.Planes(), 2);
    std::vector<uint8_t> planes;
    BuildColourPlanes(img, plan, tolerance, planes);
    const size_t plane_size = size_t(img.Width()) * size_t(img.Height());
    ASSERT_EQ(planes.size(), 2 * plane_size);
    for (int32_t y = 0; y < img.Height(); ++y)
      for (int32_t x = 0; x < img.Width(); ++x)
        for (size_t k = 0; k < plan.colours.size(); ++k) {
          const uint8_t byte = planes[(k / 8) * plane_size + size_t(y) * size_t(img.Width()) + size_t(x)];
          ASSERT_EQ(((byte >> (k % 8)) & 1) != 0, NearPixel(img.GetPixel(x, y), plan.colours[k], tolerance))
              << "tolerance " << tolerance << " at " << x << "," << y << " colour " << k;
        }
  }
}

TEST(FirstMatch, BestKernelIsOneThisProcessorRuns) { EXPECT_TRUE(Supported(BestKernel())); }

}  // namespace
}  // namespace corvo::first_match
