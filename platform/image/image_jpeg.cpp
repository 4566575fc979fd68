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

// Warnings about the coded data mean a damaged file: the library would leave
// what it could not decode zero-filled (a scan cut short by a marker, bad
// codes, a file that ends early) and carry on. They fail like errors. Warnings
// about the metadata (a newer JFIF version, an odd colour transform) are harmless.
bool IsCorruptDataWarning(int code) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_ARITH_BAD_CODE: return true;
    default: return false;
  }
}

void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0 && IsCorruptDataWarning(info->err->msg_code)) OnJpegError(info);
}

// A progressive file may hold any number of scans, each a pass over the whole
// picture; ten or so is usual, so far more is a file made to stall the decode.
constexpr int kMaxScans = 100;

void OnJpegProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->input_scan_number > kMaxScans) OnJpegError(info);
}

// Every 8 x 8 block of the picture takes at least one bit of coded data, so a
// file shorter than that cannot hold the picture it declares.
bool LongEnoughFor(size_t size, JDIMENSION width, JDIMENSION height) {
  const uint64_t blocks = uint64_t((width + 7) / 8) * ((height + 7) / 8);
  return uint64_t(size) * 8 >= blocks;
}

void OnJpegOutput(j_common_ptr) {}

// Everything the decode touches after setjmp lives here, outside its frame.
struct JpegDecode {
  jpeg_decompress_struct info;
  JpegErrors errors;
  jpeg_progress_mgr progress;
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
  d.progress.progress_monitor = OnJpegProgress;
  d.info.progress = &d.progress;
  jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK ||
      !SizeAllowed(d.info.image_width, d.info.image_height) ||
      !LongEnoughFor(size, d.info.image_width, d.info.image_height)) {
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
