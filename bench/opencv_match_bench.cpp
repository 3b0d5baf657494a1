// The same searches as a user of a general vision library would write them:
// squared-difference template matching over the region, then the best score.
// Built only where the library is installed; the program never links it.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/search_matrix.h"

namespace corvo::bench {
namespace {

// A top-down copy of the picture, as the library keeps its images.
cv::Mat ToMat(const Image& img) {
  cv::Mat m(img.Height(), img.Width(), CV_8UC3);
  for (int32_t y = 0; y < img.Height(); ++y) std::copy_n(img.Row(y), size_t(img.Width()) * 3, m.ptr<uint8_t>(y));
  return m;
}

void RunMatchTemplate(benchmark::State& state, SceneKey key, int threads) {
  const Scene& s = SceneFor(key);
  const cv::Mat region = ToMat(s.region), templ = ToMat(*s.templ);
  const int before = cv::getNumThreads();
  if (threads > 0) cv::setNumThreads(threads);
  cv::Mat scores;
  const float exact_within = float(1e-6 * cv::norm(templ, cv::NORM_L2SQR));
  for (auto _ : state) {
    cv::matchTemplate(region, templ, scores, cv::TM_SQDIFF);
    double best = 0;
    cv::Point at;
    cv::minMaxLoc(scores, &best, nullptr, &at, nullptr);
    // An exact copy scores 0, but the method sums in floating point over the whole template, so a score
    // counts as exact within a millionth of the template's own energy: the planted copy must, and the best
    // place can be no better than it.
    if (s.planted_x >= 0) {
      const float planted = scores.at<float>(s.planted_y, s.planted_x);
      if (planted > exact_within || best < double(planted) - exact_within)
        state.SkipWithError("the planted copy does not score as an exact copy");
    }
    benchmark::DoNotOptimize(at);
  }
  cv::setNumThreads(before);
}

const bool registered = [] {
  for (const SceneKey& key : SearchMatrix()) {
    const std::string tail = TemplateName(key.template_id) + "/" + SceneName(key);
    // Its worker threads do part of the work: wall time is what the user waits for.
    benchmark::RegisterBenchmark(("MatchTemplate/" + tail).c_str(), RunMatchTemplate, key, 0)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
  }
  for (const SceneKey& key : ReferenceMatrix()) {
    const std::string tail = TemplateName(key.template_id) + "/" + SceneName(key);
    benchmark::RegisterBenchmark(("MatchTemplate1Thread/" + tail).c_str(), RunMatchTemplate, key, 1)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace corvo::bench
