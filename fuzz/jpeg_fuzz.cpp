// JPEG files through libjpeg, baseline and progressive, decoded from memory.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage image;
  const bool decoded = DecodeJpeg(data, size, image);
  CheckDecoded(decoded, image);
  // Every 8 x 8 block takes at least a bit: no picture from fewer bytes.
  const uint64_t blocks = uint64_t((image.width + 7) / 8) * uint64_t((image.height + 7) / 8);
  FUZZ_CHECK(!decoded || uint64_t(size) * 8 >= blocks);
  return 0;
}
