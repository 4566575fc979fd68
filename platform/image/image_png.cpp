// image_png.cpp -- PNG files through libpng, decoded from memory.
#include "platform/image/image_decode.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

using namespace image_decode;

namespace {

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Reading past the end of the buffer is an error, like a truncated file.
void ReadPngBytes(png_structp png, png_bytep dst, png_size_t count) {
  PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (src->size - src->pos < count) png_error(png, "truncated");
  memcpy(dst, src->data + src->pos, count);
  src->pos += count;
}

// Errors jump back to the decoder instead of ending the program; nothing is printed.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Everything the decode touches after setjmp lives here, outside its frame.
struct PngDecode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngSource source{};
  std::vector<png_bytep> rows;
};

ImageSourceKind SourceKindOf(int colour_type, bool has_transparency) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_PALETTE: return ImageSourceKind::Indexed;
    case PNG_COLOR_TYPE_GRAY:
      return has_transparency ? ImageSourceKind::Argb : ImageSourceKind::Grey;
    case PNG_COLOR_TYPE_RGB: return has_transparency ? ImageSourceKind::Argb : ImageSourceKind::Rgb;
    default: return ImageSourceKind::Argb;
  }
}

bool Run(PngDecode& d, DecodedImage& out) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, &d.source, ReadPngBytes);
  png_set_user_limits(d.png, kImageMaxDimension, kImageMaxDimension);
  // Only the chunks of the picture itself are read (header, palette,
  // transparency, data); text, profiles and the rest are skipped unread. The
  // library would otherwise allocate what such a chunk claims, up to 2 GB,
  // before finding that the file is far shorter.
  png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(d.png, d.info);

  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0, interlace = 0;
  png_get_IHDR(d.png, d.info, &width, &height, &bit_depth, &colour_type, &interlace, nullptr,
               nullptr);
  if (!SizeAllowed(width, height)) return false;
  const bool has_transparency = png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;

  // Every colour type becomes 8-bit R, G, B, A.
  png_set_expand(d.png);
  png_set_scale_16(d.png);
  png_set_gray_to_rgb(d.png);
  png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  if (png_get_rowbytes(d.png, d.info) != size_t(width) * 4) return false;

  if (!Allocate(out, width, height, ImageFileType::Png,
                SourceKindOf(colour_type, has_transparency)))
    return false;
  // The rows are decoded straight into the pixel array, then packed in place.
  uint8_t* bytes = reinterpret_cast<uint8_t*>(out.pixels.data());
  d.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = bytes + size_t(y) * width * 4;
  png_read_image(d.png, d.rows.data());
  png_read_end(d.png, nullptr);

  for (uint32_t& pixel : out.pixels) {
    uint8_t rgba[4];
    memcpy(rgba, &pixel, 4);
    pixel = PackArgb(rgba[3], rgba[0], rgba[1], rgba[2]);
  }
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return Fail(out);
  PngDecode d;
  d.source = PngSource{data, size, 0};
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (d.png) d.info = png_create_info_struct(d.png);
  const bool ok = d.png && d.info && Run(d, out);
  png_destroy_read_struct(d.png ? &d.png : nullptr, d.info ? &d.info : nullptr, nullptr);
  if (!ok) return Fail(out);
  return true;
}
