#pragma once
// What the processor offers the vector paths, read once per run.

namespace corvo {

struct CpuFeatures {
  bool sse2 = false;
  bool ssse3 = false;
  bool avx2 = false;  // and the operating system saves the wide registers
};

const CpuFeatures& ProcessorFeatures();

}  // namespace corvo
