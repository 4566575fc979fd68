/*
 * Encodes a picture into a byte vector in memory and hands that to WriteFileBytes, so the BMP, TGA
 * and JPEG writers share one path to disk. PNG is the exception: cairo encodes and writes it,
 * after the same MakeParentDirs step. BMP and TGA headers are built field by field in file order,
 * so inserting, dropping or reordering a Put call shifts what comes behind it.
 */
#include "artlib/image_write.h"

#include <cairo.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace art {
namespace {

// Low byte first, whatever the byte order of the machine: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

}  // namespace

bool MakeParentDirs(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent; it lands in the current folder and there is nothing to create.
  if (parent.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  // create_directories returns false for a folder that already exists, so its result says nothing
  // about failure; the error code and the folder itself are checked instead.
  return !ec && std::filesystem::is_directory(parent);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!MakeParentDirs(path)) return false;
  // The bytes go to a neighbouring file first and take the final name by a rename, so a failed
  // write leaves an older file at path as it was.
  std::string tmp = path + ".part";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that it runs even after a short write; it can also
  // fail itself, when the last buffered bytes do not reach the disk.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::remove(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

std::vector<uint8_t> EncodeBmp(const Pixels& px, int bpp) {
  const int bytes_pp = bpp / 8;
  // BMP rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes, and (15 +
  // 3) & ~3 = 16. At 32 bits nothing is added.
  const uint32_t row = uint32_t(px.width * bytes_pp + 3) & ~3u;
  const uint32_t image_size = row * uint32_t(px.height);
  std::vector<uint8_t> b;
  b.reserve(54 + image_size);
  b.push_back('B');
  b.push_back('M');
  Put32(b, 54 + image_size);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);  // BITMAPINFOHEADER
  Put32(b, uint32_t(px.width));
  Put32(b, uint32_t(px.height));  // positive: bottom-up
  Put16(b, 1);
  Put16(b, uint32_t(bpp));
  Put32(b, 0);  // no compression
  Put32(b, image_size);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = px.height - 1; y >= 0; --y) {
    size_t start = b.size();
    for (int x = 0; x < px.width; ++x) {
      uint32_t p = px.at(x, y);
      b.push_back(Blue(p));
      b.push_back(Green(p));
      b.push_back(Red(p));
      if (bytes_pp == 4) b.push_back(Alpha(p));
    }
    while (b.size() - start < row) b.push_back(0);
  }
  return b;
}

std::vector<uint8_t> EncodeTga32(const Pixels& px) {
  std::vector<uint8_t> b;
  b.reserve(18 + size_t(px.width) * px.height * 4);
  b.push_back(0);                              // no id
  b.push_back(0);                              // no colour map
  b.push_back(2);                              // uncompressed true colour
  for (int i = 0; i < 5; ++i) b.push_back(0);  // colour map spec
  Put16(b, 0);                                 // x origin
  Put16(b, 0);                                 // y origin
  Put16(b, uint32_t(px.width));
  Put16(b, uint32_t(px.height));
  b.push_back(32);
  b.push_back(0x08);  // 8 alpha bits, bottom-left origin
  for (int y = px.height - 1; y >= 0; --y) {
    for (int x = 0; x < px.width; ++x) {
      uint32_t p = px.at(x, y);
      b.push_back(Blue(p));
      b.push_back(Green(p));
      b.push_back(Red(p));
      b.push_back(Alpha(p));
    }
  }
  return b;
}

std::vector<uint8_t> EncodeJpeg(const Pixels& px, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long mem_size = 0;
  jpeg_mem_dest(&cinfo, &mem, &mem_size);
  cinfo.image_width = JDIMENSION(px.width);
  cinfo.image_height = JDIMENSION(px.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set before; the quality then
  // replaces the default tables.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> line(size_t(px.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = int(cinfo.next_scanline);
    for (int x = 0; x < px.width; ++x) {
      uint32_t p = px.at(x, y);
      line[size_t(x) * 3 + 0] = Red(p);
      line[size_t(x) * 3 + 1] = Green(p);
      line[size_t(x) * 3 + 2] = Blue(p);
    }
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(mem, mem + mem_size);
  // libjpeg allocated this buffer with malloc, so it is freed with free once copied.
  std::free(mem);
  return out;
}

bool WriteBmp24(const std::string& path, const Pixels& pixels) {
  return WriteFileBytes(path, EncodeBmp(pixels, 24));
}
bool WriteBmp32(const std::string& path, const Pixels& pixels) {
  return WriteFileBytes(path, EncodeBmp(pixels, 32));
}
bool WriteTga32(const std::string& path, const Pixels& pixels) {
  return WriteFileBytes(path, EncodeTga32(pixels));
}
bool WriteJpeg(const std::string& path, const Pixels& pixels, int quality) {
  return WriteFileBytes(path, EncodeJpeg(pixels, quality));
}

bool WritePng(const std::string& path, const Pixels& pixels) {
  if (!MakeParentDirs(path)) return false;
  cairo_surface_t* s = ToSurface(pixels);
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace art
