// Any bytes as a BMP file: a defined result, and every picture the reader
// accepts survives being written out and read again unchanged.
#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "vision/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const corvo::BmpReadResult read = corvo::ReadBitmap({data, size});
  if (!read.ok()) {
    FUZZ_CHECK(read.image.Empty() && !read.message.empty());
    return 0;
  }
  FUZZ_CHECK(!read.image.Empty());
  const corvo::BmpReadResult again = corvo::ReadBitmap(corvo::EncodeBitmap(read.image));
  FUZZ_CHECK(again.ok());
  FUZZ_CHECK(again.image == read.image);
  return 0;
}
