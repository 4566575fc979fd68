// The text-mode codec that every game file is read and written through. What
// is encoded decodes back to itself, and decoding never grows the data.
#include <algorithm>

#include "fuzz_support.h"
#include "platform/crt/crt_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> read = textmode::Decode(data, size);
  const std::vector<uint8_t> kept = textmode::Decode(data, size, false);
  FUZZ_CHECK(read.size() <= kept.size() && kept.size() <= size);
  FUZZ_CHECK(std::equal(read.begin(), read.end(), kept.begin()));
  const std::vector<uint8_t> encoded = textmode::Encode(data, size);
  const std::vector<uint8_t> back = textmode::Decode(encoded.data(), encoded.size(), false);
  FUZZ_CHECK(back.size() == size && std::equal(back.begin(), back.end(), data));
  return 0;
}
