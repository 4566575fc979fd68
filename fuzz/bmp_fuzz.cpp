// BMP files: palette, 24- and 32-bit, either row order, decoded from memory.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzImageDecoder(DecodeBmp, data, size);
}
