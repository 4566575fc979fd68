// TGA files: raw and run-length true colour, decoded from memory.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzImageDecoder(DecodeTga, data, size);
}
