#include "vision/cpu_features.h"

namespace corvo {

const CpuFeatures& ProcessorFeatures() {
  static const CpuFeatures features = [] {
    CpuFeatures f;
#if defined(__i386__) || defined(__x86_64__)
    __builtin_cpu_init();
    f.sse2 = __builtin_cpu_supports("sse2");
    f.ssse3 = __builtin_cpu_supports("ssse3");
    // The compiler's check includes the operating system's consent to the 256-bit registers.
    f.avx2 = __builtin_cpu_supports("avx2");
#endif
    return f;
  }();
  return features;
}

}  // namespace corvo
