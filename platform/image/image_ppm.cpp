// image_ppm.cpp -- binary portable pixmaps (P6) with one byte per sample.
#include "platform/image/image_decode.h"

using namespace image_decode;

namespace {

bool IsSpace(uint8_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips white space and '#' comments, then reads a decimal number of at most
// nine digits. False at the end of the data or on anything else.
bool ReadNumber(const uint8_t* data, size_t size, size_t& pos, int64_t& value) {
  while (pos < size) {
    if (IsSpace(data[pos])) {
      ++pos;
    } else if (data[pos] == '#') {
      while (pos < size && data[pos] != '\n' && data[pos] != '\r') ++pos;
    } else {
      break;
    }
  }
  value = 0;
  int digits = 0;
  while (pos < size && data[pos] >= '0' && data[pos] <= '9') {
    if (++digits > 9) return false;
    value = value * 10 + (data[pos++] - '0');
  }
  return digits > 0;
}

}  // namespace

bool DecodePpm(const uint8_t* data, size_t size, DecodedImage& out) {
  if (!data || size < 2 || data[0] != 'P' || data[1] != '6') return Fail(out);
  size_t pos = 2;
  int64_t width, height, max_value;
  if (!ReadNumber(data, size, pos, width) || !ReadNumber(data, size, pos, height) ||
      !ReadNumber(data, size, pos, max_value))
    return Fail(out);
  // Exactly one white-space byte separates the header from the samples.
  if (pos >= size || !IsSpace(data[pos])) return Fail(out);
  ++pos;
  if (max_value < 1 || max_value > 255 || !SizeAllowed(width, height)) return Fail(out);
  if ((size - pos) / 3 < size_t(width * height)) return Fail(out);

  if (!Allocate(out, width, height, ImageFileType::Ppm, ImageSourceKind::Rgb)) return Fail(out);
  const uint8_t* p = data + pos;
  for (uint32_t& pixel : out.pixels) {
    uint32_t rgb[3];
    for (int c = 0; c < 3; ++c) {
      const uint32_t v = p[c] > max_value ? uint32_t(max_value) : p[c];
      rgb[c] = uint32_t(v * 255 / max_value);
    }
    pixel = PackArgb(0xFF, rgb[0], rgb[1], rgb[2]);
    p += 3;
  }
  return true;
}
