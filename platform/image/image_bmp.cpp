// image_bmp.cpp -- Windows bitmap files: 8-bit palette, 24-bit and 32-bit.
#include "platform/image/image_decode.h"

using namespace image_decode;

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;

// One channel of a bit-field pixel: where it sits and how wide it is.
struct ChannelMask {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;  // mask >> shift

  explicit ChannelMask(uint32_t m) : mask(m) {
    // A zero mask means that the channel is absent; the search for its lowest set bit below would
    // never end.
    if (!m) return;
    while (!((m >> shift) & 1u)) ++shift;
    // A contiguous mask leaves a run of ones here, which is what Valid tests: 0x7C00 gives 31, and
    // 31 & 32 is 0; 0x5000 gives 5, and 5 & 6 is 4, so it is refused.
    max = m >> shift;
  }
  // Contiguous masks only.
  bool Valid() const { return mask == 0 || (max & (max + 1)) == 0; }
  uint32_t Extract(uint32_t pixel, uint32_t absent) const {
    if (!mask) return absent;
    // Scales a channel of any width to 0..255: 16 in five bits gives 16 * 255 / 31 = 131. The
    // product is 64 bits wide because a mask may cover all 32.
    return uint32_t(uint64_t((pixel & mask) >> shift) * 255u / max);
  }
};

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out) {
  // The four extra bytes are the info header's size field, read just below.
  if (!data || size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return Fail(out);
  const uint32_t pixel_offset = LoadLe32(data + 10);
  const uint8_t* info = data + kFileHeaderSize;
  const uint32_t info_size = LoadLe32(info);
  // Once the info header is known to lie within the file, fields inside info_size can be read
  // without further size checks.
  if (info_size < 12 || info_size > size - kFileHeaderSize) return Fail(out);

  int64_t width, height;
  uint32_t bits, compression = kCompressionNone, colours_used = 0;
  size_t palette_entry_size = 4;
  if (info_size == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
    width = LoadLe16(info + 4);
    height = LoadLe16(info + 6);
    bits = LoadLe16(info + 10);
    palette_entry_size = 3;
  } else {
    if (info_size < 40) return Fail(out);
    // Read as signed: a negative height marks a top-down file, and a negative width is refused by
    // SizeAllowed.
    width = int32_t(LoadLe32(info + 4));
    height = int32_t(LoadLe32(info + 8));
    bits = LoadLe16(info + 14);
    compression = LoadLe32(info + 16);
    colours_used = LoadLe32(info + 32);
  }
  const bool top_down = height < 0;
  // In 64 bits even the lowest 32-bit height can be negated without overflow.
  if (top_down) height = -height;
  if (!SizeAllowed(width, height)) return Fail(out);

  // Bit-field masks follow a 40-byte header, or sit inside a larger one.
  size_t after_header = kFileHeaderSize + info_size;
  uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
  bool bit_fields = false;
  if (compression == kCompressionBitFields) {
    if (bits != 32) return Fail(out);
    // Three masks take 12 bytes after the first 40, so a header of 41 to 51 bytes has no room for
    // them.
    if (info_size != 40 && info_size < 52) return Fail(out);
    bit_fields = true;
    // The masks start 40 bytes in either way. After a 40-byte header they are extra data, so
    // after_header moves past them.
    const uint8_t* m = info + 40;
    if (info_size == 40) {
      if (size < after_header + 12) return Fail(out);
      after_header += 12;
    }
    masks[0] = LoadLe32(m);
    masks[1] = LoadLe32(m + 4);
    masks[2] = LoadLe32(m + 8);
    // Without an alpha mask, Extract returns its absent value and the pixels come out opaque.
    masks[3] = info_size >= 56 ? LoadLe32(m + 12) : 0;
  } else if (compression != kCompressionNone) {
    return Fail(out);
  }

  // Palette.
  uint32_t palette[256];
  uint32_t palette_count = 0;
  ImageSourceKind source;
  switch (bits) {
    case 8: {
      source = ImageSourceKind::Indexed;
      // A count of zero stands for the full 256 entries.
      palette_count = colours_used ? colours_used : 256;
      if (palette_count > 256) return Fail(out);
      if (size < after_header || (size - after_header) / palette_entry_size < palette_count)
        return Fail(out);
      for (uint32_t i = 0; i < palette_count; ++i) {
        const uint8_t* e = data + after_header + i * palette_entry_size;
        palette[i] = PackArgb(0xFF, e[2], e[1], e[0]);
      }
      break;
    }
    case 24: source = ImageSourceKind::Rgb; break;
    case 32: source = ImageSourceKind::Argb; break;
    default: return Fail(out);
  }

  // Rows are padded to four bytes: three pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 =
  // 12 bytes.
  const int64_t stride = ((width * bits + 31) / 32) * 4;
  // All rows must be present before any memory is allocated for the pixels.
  if (pixel_offset > size || (int64_t(size) - pixel_offset) / stride < height) return Fail(out);

  const ChannelMask red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  if (!red.Valid() || !green.Valid() || !blue.Valid() || !alpha.Valid()) return Fail(out);

  if (!Allocate(out, width, height, ImageFileType::Bmp, source)) return Fail(out);
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* row = data + pixel_offset + y * stride;
    // Bottom-up files store the last row first: with a height of 4, file row 0 goes to image row
    // 3.
    uint32_t* dst = out.pixels.data() + (top_down ? y : height - 1 - y) * width;
    for (int64_t x = 0; x < width; ++x) {
      switch (bits) {
        case 8:
          // One index outside the palette fails the whole image, and Fail drops the rows already
          // decoded.
          if (row[x] >= palette_count) return Fail(out);
          dst[x] = palette[row[x]];
          break;
        case 24: {
          const uint8_t* p = row + x * 3;
          dst[x] = PackArgb(0xFF, p[2], p[1], p[0]);
          break;
        }
        case 32: {
          const uint32_t p = LoadLe32(row + x * 4);
          dst[x] = PackArgb(alpha.Extract(p, bit_fields ? 0xFF : 0), red.Extract(p, 0),
                            green.Extract(p, 0), blue.Extract(p, 0));
          break;
        }
      }
    }
  }
  // An uncompressed 32-bit file often leaves its fourth byte at zero.
  if (bits == 32 && !bit_fields) OpaqueIfNoAlpha(out);
  return true;
}
