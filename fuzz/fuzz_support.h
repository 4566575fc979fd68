// fuzz_support.h -- what the fuzz targets share: the input written as a file
// the game reads, SDL without a display or an audio device, silent message
// boxes, and checks that turn a broken contract into a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/image/image_decode.h"
#include "platform/win32/win32.h"

// A broken contract is a crash, so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// The input as the file at path (binary) in the working folder, which
// fuzz/run.sh makes one per target.
inline bool WriteInput(const char* path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool written = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && written;
}

// Windows and devices on SDL's offscreen and dummy drivers, unless the
// environment names others.
inline void UseHeadlessSdl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A box a failed load shows; counted, never on screen.
inline int g_boxes_shown = 0;
inline int CountBox(LPCSTR, LPCSTR, UINT) {
  ++g_boxes_shown;
  return IDOK;
}

// The image decoders' contract: a decoded picture within the limits with one
// pixel for each of width x height; after a failure an empty one.
inline void CheckDecoded(bool decoded, const DecodedImage& image) {
  if (!decoded) {
    FUZZ_CHECK(image.pixels.empty() && image.width == 0 && image.height == 0);
    return;
  }
  FUZZ_CHECK(image.width >= 1 && image.width <= kImageMaxDimension);
  FUZZ_CHECK(image.height >= 1 && image.height <= kImageMaxDimension);
  FUZZ_CHECK(int64_t(image.width) * image.height <= kImageMaxPixels);
  FUZZ_CHECK(image.pixels.size() == size_t(image.width) * size_t(image.height));
}

// Runs one image decoder on the input and checks its contract.
inline int FuzzImageDecoder(bool (*decode)(const uint8_t*, size_t, DecodedImage&),
                            const uint8_t* data, size_t size) {
  DecodedImage image;
  CheckDecoded(decode(data, size, image), image);
  return 0;
}
