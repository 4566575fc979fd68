// image_decode.cpp -- file type detection, dispatch and the decoders' shared helpers.
#include "platform/image/image_decode.h"

#include <cstring>

#include "platform/crt/crt_file.h"

namespace image_decode {

bool SizeAllowed(int64_t width, int64_t height) {
  // Both sides are checked before the product, so only bounded values are multiplied.
  return width >= 1 && height >= 1 && width <= kImageMaxDimension && height <= kImageMaxDimension &&
         width * height <= kImageMaxPixels;
}

bool Allocate(DecodedImage& out, int64_t width, int64_t height, ImageFileType type,
              ImageSourceKind source) {
  // A refusal leaves out as it was; clearing it is up to the caller, as DecodeBmp does with Fail.
  if (!SizeAllowed(width, height)) return false;
  out.width = int(width);
  out.height = int(height);
  out.type = type;
  out.source = source;
  out.pixels.assign(size_t(width * height), 0u);
  return true;
}

// Returns false so that a decoder can leave with one statement, and resets out so that no
// half-decoded image remains.
bool Fail(DecodedImage& out) {
  out = DecodedImage();
  return false;
}

void OpaqueIfNoAlpha(DecodedImage& out) {
  // A single pixel with a non-zero alpha shows that the channel is in use, and the image stays as
  // it is. Only when all are zero do they become opaque.
  for (uint32_t p : out.pixels)
    if (p >> 24) return;
  for (uint32_t& p : out.pixels) p |= 0xFF000000u;
}

}  // namespace image_decode

static bool LooksLikeTga(const uint8_t* data, size_t size) {
  // TGA has no signature at its start, so the type is judged by whether fields of its 18-byte
  // header hold plausible values.
  if (size < 18) return false;
  const uint8_t colour_map_type = data[1], image_type = data[2];
  if (colour_map_type > 1) return false;
  switch (image_type) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11: break;
    default: return false;
  }
  const uint8_t depth = data[16];
  return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

ImageFileType DetectImageType(const uint8_t* data, size_t size) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!data) return ImageFileType::Unknown;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFileType::Bmp;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return ImageFileType::Jpeg;
  if (size >= 8 && memcmp(data, kPng, 8) == 0) return ImageFileType::Png;
  if (size >= 2 && data[0] == 'P' && data[1] == '6') return ImageFileType::Ppm;
  // Tried last, since this is a guess and the signatures above are firmer evidence.
  if (LooksLikeTga(data, size)) return ImageFileType::Tga;
  return ImageFileType::Unknown;
}

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out) {
  switch (DetectImageType(data, size)) {
    case ImageFileType::Bmp: return DecodeBmp(data, size, out);
    case ImageFileType::Tga: return DecodeTga(data, size, out);
    case ImageFileType::Jpeg: return DecodeJpeg(data, size, out);
    case ImageFileType::Png: return DecodePng(data, size, out);
    case ImageFileType::Ppm: return DecodePpm(data, size, out);
    case ImageFileType::Unknown: break;
  }
  // Null data and unrecognised types both end up here, with out cleared.
  return image_decode::Fail(out);
}

bool DecodeImageFile(const char* path, DecodedImage& out) {
  std::vector<uint8_t> bytes;
  if (!path || !crt_read_all(path, "rb", bytes)) return image_decode::Fail(out);
  // An empty file passes no size check in DetectImageType, so it counts as Unknown and fails.
  return DecodeImage(bytes.data(), bytes.size(), out);
}
