// image_jpeg.cpp -- JPEG files through libjpeg, decoded from memory.
#include "platform/image/image_decode.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

using namespace image_decode;

namespace {

// libjpeg reports errors through these hooks; an error jumps back to the
// decoder instead of ending the program, and the library prints nothing.
struct JpegErrors {
  jpeg_error_mgr base;
  jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// A file that ends early makes the library pad it with an end marker and warn;
// that is a truncated file, and fails like an error.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnJpegError(info);
}

void OnJpegOutput(j_common_ptr) {}

// Everything the decode touches after setjmp lives here, outside its frame.
struct JpegDecode {
  jpeg_decompress_struct info;
  JpegErrors errors;
  std::vector<uint8_t> row;
};

bool Run(JpegDecode& d, const uint8_t* data, size_t size, DecodedImage& out) {
  d.info.err = jpeg_std_error(&d.errors.base);
  d.errors.base.error_exit = OnJpegError;
  d.errors.base.emit_message = OnJpegMessage;
  d.errors.base.output_message = OnJpegOutput;
  if (setjmp(d.errors.jump)) {
    jpeg_destroy_decompress(&d.info);
    return false;
  }
  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK ||
      !SizeAllowed(d.info.image_width, d.info.image_height)) {
    jpeg_destroy_decompress(&d.info);
    return false;
  }
  const bool grey = d.info.jpeg_color_space == JCS_GRAYSCALE;
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  if (d.info.output_components != 3 ||
      !Allocate(out, d.info.output_width, d.info.output_height, ImageFileType::Jpeg,
                grey ? ImageSourceKind::Grey : ImageSourceKind::Rgb)) {
    jpeg_destroy_decompress(&d.info);
    return false;
  }
  d.row.resize(size_t(out.width) * 3);
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW rows[1] = {d.row.data()};
    const JDIMENSION y = d.info.output_scanline;
    if (jpeg_read_scanlines(&d.info, rows, 1) != 1) break;
    uint32_t* dst = out.pixels.data() + size_t(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* p = d.row.data() + x * 3;
      dst[x] = PackArgb(0xFF, p[0], p[1], p[2]);
    }
  }
  const bool complete = d.info.output_scanline == d.info.output_height;
  if (complete) jpeg_finish_decompress(&d.info);
  jpeg_destroy_decompress(&d.info);
  return complete;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out) {
  if (!data || size < 3) return Fail(out);
  JpegDecode decode{};
  if (!Run(decode, data, size, out)) return Fail(out);
  return true;
}
