// image_tga.cpp -- Targa files: true colour 24/32-bit, raw or run-length.
#include "platform/image/image_decode.h"

#include <utility>

using namespace image_decode;

namespace {

// Decodes a Targa file by checking its header, comparing the picture's pixel count with the bytes
// left, allocating the output and writing raw or run-length pixels in file order. Rows are then
// flipped unless the descriptor says the top one comes first, and a missing alpha is repaired
// last. The length checks come before Allocate, so a short file that declares a huge picture fails
// without costing memory. Failures go through Fail, which also drops pixels already written.
constexpr size_t kHeaderSize = 18;
constexpr uint8_t kTypeTrueColour = 2;
constexpr uint8_t kTypeTrueColourRle = 10;
constexpr uint8_t kTopOriginBit = 0x20;

// Samples are stored blue, green, red, then alpha. A 24-bit pixel has no p[3]: at the end of the
// data, reading it would leave the buffer.
uint32_t ReadPixel(const uint8_t* p, size_t bytes_per_pixel) {
  return PackArgb(bytes_per_pixel == 4 ? p[3] : 0xFF, p[2], p[1], p[0]);
}

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, DecodedImage& out) {
  if (!data || size < kHeaderSize) return Fail(out);
  const uint8_t id_length = data[0];
  const uint8_t colour_map_type = data[1];
  const uint8_t image_type = data[2];
  const uint16_t map_length = LoadLe16(data + 5);
  const uint8_t map_entry_bits = data[7];
  const int64_t width = LoadLe16(data + 12);
  const int64_t height = LoadLe16(data + 14);
  const uint8_t depth = data[16];
  const uint8_t descriptor = data[17];

  if (image_type != kTypeTrueColour && image_type != kTypeTrueColourRle) return Fail(out);
  if (colour_map_type > 1 || (depth != 24 && depth != 32)) return Fail(out);
  if (!SizeAllowed(width, height)) return Fail(out);
  const size_t bytes_per_pixel = depth / 8;

  // A true-colour file may still carry a colour map; it is skipped.
  size_t pos = kHeaderSize + id_length;
  // Entry bits round up to whole bytes: 256 entries of 15 bits take 256 * 2 = 512 bytes.
  if (colour_map_type == 1) pos += size_t(map_length) * ((map_entry_bits + 7) / 8);
  if (pos > size) return Fail(out);
  const size_t available = size - pos;

  const size_t count = size_t(width * height);
  if (image_type == kTypeTrueColour) {
    if (available / bytes_per_pixel < count) return Fail(out);
  } else {
    // The densest packet is a header and one pixel for 128 pixels.
    if (available / (1 + bytes_per_pixel) * 128 < count) return Fail(out);
  }

  if (!Allocate(out, width, height, ImageFileType::Tga,
                depth == 32 ? ImageSourceKind::Argb : ImageSourceKind::Rgb))
    return Fail(out);

  // Pixels in file order first; rows are put the right way up afterwards.
  uint32_t* dst = out.pixels.data();
  if (image_type == kTypeTrueColour) {
    for (size_t i = 0; i < count; ++i)
      dst[i] = ReadPixel(data + pos + i * bytes_per_pixel, bytes_per_pixel);
  } else {
    size_t done = 0;
    while (done < count) {
      if (pos >= size) return Fail(out);
      const uint8_t packet = data[pos++];
      // The low seven bits hold the length minus one: 0x83 repeats one pixel 4 times, 0x03 is
      // followed by 4 separate pixels.
      const size_t run = size_t(packet & 0x7F) + 1;
      if (run > count - done) return Fail(out);  // a packet may not run past the picture
      if (packet & 0x80) {
        if (size - pos < bytes_per_pixel) return Fail(out);
        const uint32_t pixel = ReadPixel(data + pos, bytes_per_pixel);
        pos += bytes_per_pixel;
        for (size_t i = 0; i < run; ++i) dst[done++] = pixel;
      } else {
        if ((size - pos) / bytes_per_pixel < run) return Fail(out);
        for (size_t i = 0; i < run; ++i, pos += bytes_per_pixel)
          dst[done++] = ReadPixel(data + pos, bytes_per_pixel);
      }
    }
  }

  // With an odd height the middle row stays put: 5 rows swap 0 with 4 and 1 with 3.
  if (!(descriptor & kTopOriginBit)) {
    for (int64_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
      for (int64_t x = 0; x < width; ++x) std::swap(dst[top * width + x], dst[bottom * width + x]);
  }
  if (depth == 32) OpaqueIfNoAlpha(out);
  return true;
}
