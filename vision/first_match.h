#pragma once
// The search behind FindTemplate and FindTemplateFuzzy on 24-bit images. The
// plain form, NearPixel for every template pixel, is the reference; the vector
// forms give the same answer, chosen at run time from what the processor offers.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"
#include "vision/first_match_plan.h"
#include "vision/image.h"

namespace corvo::first_match {

enum class Kernel { kScalar, kSse2, kAvx2 };

// Whether the template lies at top-left (x, y) with at most `budget`
// mismatching pixels; the position must fit inside the image.
bool MatchesAt(const Image& image, const Image& templ, int32_t x, int32_t y, int64_t budget, int32_t tolerance);

// Top-left corner of the first position, top row of positions first and left
// to right, whose mismatching pixels stay within `budget`. Both images are
// 24-bit and the template is neither empty nor larger than the image.
bool Scalar(const Image& image, const Image& templ, int64_t budget, int32_t tolerance, Point& top_left);
// The same with a vector kernel; kernels the processor lacks fall back to Scalar.
bool Search(Kernel kernel, const Image& image, const Image& templ, int64_t budget, int32_t tolerance, Point& top_left);

bool Supported(Kernel kernel);
// Searches of this thread that a vector kernel ran rather than falling back to Scalar: the tests that hold the
// two side by side must know that the first one ran.
uint64_t VectorSearches();
// The fastest kernel this processor runs.
Kernel BestKernel();

}  // namespace corvo::first_match
