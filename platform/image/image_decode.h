// image_decode.h -- image files decoded to a plain 32-bit ARGB picture.
//
// The texture loader, the tests and the tools share these decoders. The file
// type is found from the content (magic bytes), never from the file name.
// Every decoder checks the sizes in a header against the bytes it was given
// and against the limits below before it allocates, reads nothing outside the
// buffer, and returns false for a malformed or truncated file, leaving the
// output empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class ImageFileType { Unknown, Bmp, Tga, Jpeg, Png, Ppm };

// What the file stores per pixel before expansion to ARGB.
enum class ImageSourceKind { Indexed, Grey, Rgb, Argb };

// Largest width or height accepted, and the largest pixel count (64 MiB of ARGB).
constexpr int kImageMaxDimension = 16384;
constexpr int64_t kImageMaxPixels = int64_t(16) * 1024 * 1024;

struct DecodedImage {
  int width = 0;
  int height = 0;
  ImageFileType type = ImageFileType::Unknown;
  ImageSourceKind source = ImageSourceKind::Rgb;
  // width * height pixels, rows from the top, each 0xAARRGGBB.
  std::vector<uint32_t> pixels;
};

// The file type the bytes start like; Unknown when none fits. TGA has no magic
// bytes: a buffer that is none of the others and has a plausible TGA header is Tga.
ImageFileType DetectImageType(const uint8_t* data, size_t size);

// Decodes by content. False for an unknown type or a bad file.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out);
// Reads the file (binary) and decodes it. False when it can't be read or decoded.
bool DecodeImageFile(const char* path, DecodedImage& out);

// One decoder per type.
// BMP: 8-bit palette, 24-bit and 32-bit (uncompressed, or bit fields at 32),
// bottom-up or top-down.
bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out);
// TGA: true colour 24/32-bit, uncompressed (type 2) or run-length (type 10),
// bottom-left or top-left origin.
bool DecodeTga(const uint8_t* data, size_t size, DecodedImage& out);
// JPEG through libjpeg: baseline or progressive, grey or colour. Damaged coded
// data fails (the library would fill it in), as do more than 100 scans and a
// file shorter than one bit for each 8 x 8 block of the picture it declares.
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out);
// PNG through libpng: every colour type and depth, transparency kept as alpha;
// chunks other than the picture's own are skipped unread.
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out);
// PPM: binary P6 with a maximum value of 1 to 255.
bool DecodePpm(const uint8_t* data, size_t size, DecodedImage& out);

// Shared by the decoders.
namespace image_decode {

// True when width x height is within the limits (both at least 1).
bool SizeAllowed(int64_t width, int64_t height);
// Checks the size, then sizes out for it. False (out untouched) when not allowed.
bool Allocate(DecodedImage& out, int64_t width, int64_t height, ImageFileType type,
              ImageSourceKind source);
// Empties out; returns false, so a decoder can `return Fail(out);`.
bool Fail(DecodedImage& out);
// For files whose fourth byte per pixel may be unused: when every pixel's alpha
// is 0, the picture was written without alpha and is made opaque.
void OpaqueIfNoAlpha(DecodedImage& out);

inline uint32_t PackArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}
inline uint16_t LoadLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t LoadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace image_decode
