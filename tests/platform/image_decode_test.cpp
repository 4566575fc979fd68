// Image decoders: every supported layout decodes to the expected ARGB pixels,
// and broken files fail cleanly (the ASan build checks that they stay in bounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/image/image_decode.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// A small picture with an odd width (so BMP rows are padded), distinct
// colours, alpha levels and one opaque black pixel.
struct Picture {
  int width, height;
  std::vector<uint32_t> argb;
};

Picture TestPicture() {
  Picture p{5, 3, {}};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.argb.push_back(uint32_t(0x40 + 0x30 * x) << 24 | uint32_t(x * 50) << 16 |
                       uint32_t(y * 100) << 8 | uint32_t(200 - x * 10 - y));
  p.argb[7] = 0xFF000000u;
  return p;
}

std::vector<uint32_t> Opaque(std::vector<uint32_t> argb) {
  for (uint32_t& v : argb) v |= 0xFF000000u;
  return argb;
}

void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutBgr(Bytes& b, uint32_t argb, bool with_alpha) {
  b.push_back(uint8_t(argb));
  b.push_back(uint8_t(argb >> 8));
  b.push_back(uint8_t(argb >> 16));
  if (with_alpha) b.push_back(uint8_t(argb >> 24));
}
void PadTo4(Bytes& b, size_t row_start) {
  while ((b.size() - row_start) % 4) b.push_back(0);
}

// BMP with a 40-byte header. bits 24 or 32 write the picture's pixels; bits 8
// writes `indices` against a `palette` (0x00RRGGBB entries).
Bytes MakeBmp(const Picture& p, int bits, bool top_down, const std::vector<uint32_t>& palette = {},
              const std::vector<uint8_t>& indices = {}) {
  Bytes b = {'B', 'M'};
  Put32(b, 0);  // file size: not used by readers
  Put32(b, 0);
  Put32(b, uint32_t(54 + palette.size() * 4));
  Put32(b, 40);
  Put32(b, uint32_t(p.width));
  Put32(b, uint32_t(top_down ? -p.height : p.height));
  Put16(b, 1);
  Put16(b, uint32_t(bits));
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, uint32_t(palette.size()));
  Put32(b, 0);
  for (uint32_t c : palette) PutBgr(b, c, true);
  for (int i = 0; i < p.height; ++i) {
    const int y = top_down ? i : p.height - 1 - i;
    const size_t start = b.size();
    for (int x = 0; x < p.width; ++x) {
      if (bits == 8)
        b.push_back(indices[size_t(y * p.width + x)]);
      else
        PutBgr(b, p.argb[size_t(y * p.width + x)], bits == 32);
    }
    PadTo4(b, start);
  }
  return b;
}

// True-colour TGA, raw (type 2) or run-length (type 10). The RLE form puts
// each row's first pixel in a run of one and the rest in a raw packet, and a
// row of equal pixels in one run, so both packet kinds appear.
Bytes MakeTga(const Picture& p, int bits, bool rle, bool top_origin) {
  Bytes b = {0, 0, uint8_t(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, uint32_t(p.width));
  Put16(b, uint32_t(p.height));
  b.push_back(uint8_t(bits));
  b.push_back(uint8_t((bits == 32 ? 8 : 0) | (top_origin ? 0x20 : 0)));
  for (int i = 0; i < p.height; ++i) {
    const int y = top_origin ? i : p.height - 1 - i;
    const uint32_t* row = &p.argb[size_t(y * p.width)];
    if (!rle) {
      for (int x = 0; x < p.width; ++x) PutBgr(b, row[x], bits == 32);
      continue;
    }
    b.push_back(0x80);  // run of 1
    PutBgr(b, row[0], bits == 32);
    b.push_back(uint8_t(p.width - 2));  // raw packet of width - 1
    for (int x = 1; x < p.width; ++x) PutBgr(b, row[x], bits == 32);
  }
  return b;
}

Bytes MakePpm(const Picture& p, const std::string& header) {
  Bytes b(header.begin(), header.end());
  for (uint32_t v : p.argb) {
    b.push_back(uint8_t(v >> 16));
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
  }
  return b;
}

// What a few JPEG fixtures set beyond the defaults: optimised Huffman tables,
// arithmetic coding and a scan script of their own.
struct JpegExtras {
  bool optimize = false;
  bool arithmetic = false;
  std::vector<jpeg_scan_info> scans = {};
};

// JPEG through libjpeg: colour or grey, baseline or progressive.
Bytes MakeJpeg(int width, int height, const std::vector<uint32_t>& argb, bool grey,
               bool progressive, const JpegExtras& extras = {}) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;  // no chroma subsampling
  if (progressive) jpeg_simple_progression(&info);
  info.optimize_coding = extras.optimize ? TRUE : FALSE;
  info.arith_code = extras.arithmetic ? TRUE : FALSE;
  if (!extras.scans.empty()) {
    info.scan_info = extras.scans.data();
    info.num_scans = int(extras.scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(width) * 3);
  while (info.next_scanline < info.image_height) {
    const uint32_t* src = &argb[size_t(info.next_scanline) * width];
    for (int x = 0; x < width; ++x) {
      if (grey) {
        row[size_t(x)] = uint8_t(src[x] >> 8);
      } else {
        row[size_t(x) * 3] = uint8_t(src[x] >> 16);
        row[size_t(x) * 3 + 1] = uint8_t(src[x] >> 8);
        row[size_t(x) * 3 + 2] = uint8_t(src[x]);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  free(buffer);
  return out;
}

// 16 x 16 blocks of flat colour survive JPEG almost unchanged.
Picture BlockPicture(int width, int height) {
  static const uint32_t kColours[] = {0xFFC02010, 0xFF20A040, 0xFF3050E0,
                                      0xFFE0E0E0, 0xFF101010, 0xFF808000};
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.argb.push_back(kColours[(x / 16 + 2 * (y / 16)) % 6]);
  return p;
}

void WritePngBytes(png_structp png, png_bytep data, png_size_t size) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}
void FlushPng(png_structp) {}

struct PngSpec {
  int colour_type;
  int bit_depth;
  bool interlaced;
  std::vector<uint32_t> palette;  // ARGB entries, for palette images (alpha becomes tRNS)
};

// PNG through libpng. Samples come from the picture: palette images write the
// index of each pixel in `palette`; 16-bit samples repeat the 8-bit value.
Bytes MakePng(const Picture& p, const PngSpec& spec) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Bytes();
  }
  png_set_write_fn(png, &out, WritePngBytes, FlushPng);
  png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), spec.bit_depth,
               spec.colour_type, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (spec.colour_type == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (uint32_t c : spec.palette) {
      colours.push_back(png_color{png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
      alphas.push_back(png_byte(c >> 24));
    }
    png_set_PLTE(png, info, colours.data(), int(colours.size()));
    png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  }
  png_write_info(png, info);
  const int channels = spec.colour_type == PNG_COLOR_TYPE_RGBA         ? 4
                       : spec.colour_type == PNG_COLOR_TYPE_RGB        ? 3
                       : spec.colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
  const int bytes_per_sample = spec.bit_depth == 16 ? 2 : 1;
  std::vector<Bytes> rows;
  for (int y = 0; y < p.height; ++y) {
    Bytes row;
    for (int x = 0; x < p.width; ++x) {
      const uint32_t v = p.argb[size_t(y * p.width + x)];
      uint8_t samples[4];
      int n = 0;
      switch (spec.colour_type) {
        case PNG_COLOR_TYPE_PALETTE:
          for (size_t i = 0; i < spec.palette.size(); ++i)
            if (spec.palette[i] == v) samples[n] = uint8_t(i);
          n = 1;
          break;
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA:
          samples[n++] = uint8_t((v >> 8 & 0xFF) >> (8 - std::min(8, spec.bit_depth)));
          if (channels == 2) samples[n++] = uint8_t(v >> 24);
          break;
        default:
          samples[n++] = uint8_t(v >> 16);
          samples[n++] = uint8_t(v >> 8);
          samples[n++] = uint8_t(v);
          if (channels == 4) samples[n++] = uint8_t(v >> 24);
      }
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < bytes_per_sample; ++k) row.push_back(samples[i]);
    }
    rows.push_back(row);
  }
  if (spec.bit_depth < 8) png_set_packing(png);
  std::vector<png_bytep> pointers;
  for (Bytes& r : rows) pointers.push_back(r.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The picture with its colour replaced by grey (the green byte) and its alpha kept.
Picture GreyPicture(const Picture& p) {
  Picture g = p;
  for (uint32_t& v : g.argb) {
    const uint32_t level = (v >> 8) & 0xFF;
    v = (v & 0xFF000000u) | level << 16 | level << 8 | level;
  }
  return g;
}

// A picture whose grey levels fit in 2 bits (0x00, 0x55, 0xAA, 0xFF).
Picture TwoBitGreyPicture() {
  Picture p{5, 3, {}};
  for (int i = 0; i < 15; ++i) {
    const uint32_t level = uint32_t(i % 4) * 0x55;
    p.argb.push_back(0xFF000000u | level << 16 | level << 8 | level);
  }
  return p;
}

struct GoodCase {
  const char* name;
  Bytes file;
  ImageFileType type;
  ImageSourceKind source;
  Picture expected;
};

std::vector<GoodCase> ExactCases() {
  const Picture pic = TestPicture();
  const Picture opaque{pic.width, pic.height, Opaque(pic.argb)};
  const Picture grey = GreyPicture(pic);
  const Picture grey_opaque{pic.width, pic.height, Opaque(grey.argb)};

  // 8-bit BMP: indices into a four-colour palette (entry 2 is black).
  const std::vector<uint32_t> palette = {0x00FF0000, 0x0000FF00, 0x00000000, 0x000000FF};
  Picture indexed{5, 3, {}};
  std::vector<uint8_t> indices;
  for (int i = 0; i < 15; ++i) {
    indices.push_back(uint8_t(i % 4));
    indexed.argb.push_back(0xFF000000u | palette[size_t(i % 4)]);
  }

  // Palette PNG with per-entry transparency.
  const std::vector<uint32_t> png_palette = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF};
  Picture png_indexed{5, 3, {}};
  for (int i = 0; i < 15; ++i) png_indexed.argb.push_back(png_palette[size_t(i % 4)]);

  return {
      {"bmp 24 bottom-up", MakeBmp(pic, 24, false), ImageFileType::Bmp, ImageSourceKind::Rgb,
       opaque},
      {"bmp 24 top-down", MakeBmp(pic, 24, true), ImageFileType::Bmp, ImageSourceKind::Rgb, opaque},
      {"bmp 32 keeps alpha", MakeBmp(pic, 32, false), ImageFileType::Bmp, ImageSourceKind::Argb,
       pic},
      {"bmp 32 top-down", MakeBmp(pic, 32, true), ImageFileType::Bmp, ImageSourceKind::Argb, pic},
      {"bmp 32 with no alpha is opaque",
       MakeBmp({5, 3,
                [&] {
                  std::vector<uint32_t> v = pic.argb;
                  for (uint32_t& x : v) x &= 0x00FFFFFFu;
                  return v;
                }()},
               32, false),
       ImageFileType::Bmp, ImageSourceKind::Argb, opaque},
      {"bmp 8 palette", MakeBmp(indexed, 8, false, palette, indices), ImageFileType::Bmp,
       ImageSourceKind::Indexed, indexed},
      {"tga 24 bottom origin", MakeTga(pic, 24, false, false), ImageFileType::Tga,
       ImageSourceKind::Rgb, opaque},
      {"tga 24 top origin", MakeTga(pic, 24, false, true), ImageFileType::Tga, ImageSourceKind::Rgb,
       opaque},
      {"tga 32 bottom origin", MakeTga(pic, 32, false, false), ImageFileType::Tga,
       ImageSourceKind::Argb, pic},
      {"tga 32 rle bottom origin", MakeTga(pic, 32, true, false), ImageFileType::Tga,
       ImageSourceKind::Argb, pic},
      {"tga 24 rle top origin", MakeTga(pic, 24, true, true), ImageFileType::Tga,
       ImageSourceKind::Rgb, opaque},
      {"ppm", MakePpm(pic, "P6\n5 3\n255\n"), ImageFileType::Ppm, ImageSourceKind::Rgb, opaque},
      {"ppm with comments", MakePpm(pic, "P6 # made by hand\n5\t3 # size\n255 "),
       ImageFileType::Ppm, ImageSourceKind::Rgb, opaque},
      {"png rgba 8", MakePng(pic, {PNG_COLOR_TYPE_RGBA, 8, false, {}}), ImageFileType::Png,
       ImageSourceKind::Argb, pic},
      {"png rgb 8 interlaced", MakePng(pic, {PNG_COLOR_TYPE_RGB, 8, true, {}}), ImageFileType::Png,
       ImageSourceKind::Rgb, opaque},
      {"png rgba 16", MakePng(pic, {PNG_COLOR_TYPE_RGBA, 16, false, {}}), ImageFileType::Png,
       ImageSourceKind::Argb, pic},
      {"png grey 8", MakePng(grey, {PNG_COLOR_TYPE_GRAY, 8, false, {}}), ImageFileType::Png,
       ImageSourceKind::Grey, grey_opaque},
      {"png grey 2", MakePng(TwoBitGreyPicture(), {PNG_COLOR_TYPE_GRAY, 2, false, {}}),
       ImageFileType::Png, ImageSourceKind::Grey, TwoBitGreyPicture()},
      {"png grey alpha 16", MakePng(grey, {PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {}}),
       ImageFileType::Png, ImageSourceKind::Argb, grey},
      {"png palette with transparency",
       MakePng(png_indexed, {PNG_COLOR_TYPE_PALETTE, 8, false, png_palette}), ImageFileType::Png,
       ImageSourceKind::Indexed, png_indexed},
  };
}

std::string Hex(uint32_t v) {
  char text[16];
  snprintf(text, sizeof text, "%08X", v);
  return text;
}

void ExpectPicture(const DecodedImage& got, const Picture& want, int tolerance, const char* name) {
  ASSERT_EQ(got.width, want.width) << name;
  ASSERT_EQ(got.height, want.height) << name;
  ASSERT_EQ(got.pixels.size(), want.argb.size()) << name;
  for (size_t i = 0; i < want.argb.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int a = int(got.pixels[i] >> shift & 0xFF), b = int(want.argb[i] >> shift & 0xFF);
      if (abs(a - b) > tolerance) {
        ADD_FAILURE() << name << ": pixel " << i << " is " << Hex(got.pixels[i]) << ", want "
                      << Hex(want.argb[i]);
        return;
      }
    }
  }
}

TEST(ImageDecode, EveryLayoutDecodesToItsPixels) {
  for (const GoodCase& c : ExactCases()) {
    ASSERT_FALSE(c.file.empty()) << c.name;
    EXPECT_EQ(DetectImageType(c.file.data(), c.file.size()), c.type) << c.name;
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(c.file.data(), c.file.size(), image)) << c.name;
    EXPECT_EQ(image.type, c.type) << c.name;
    EXPECT_EQ(image.source, c.source) << c.name;
    ExpectPicture(image, c.expected, 0, c.name);
  }
}

TEST(ImageDecode, JpegDecodesWithinTolerance) {
  const Picture blocks = BlockPicture(48, 32);
  const Picture grey = GreyPicture(blocks);
  struct Case {
    const char* name;
    bool grey, progressive;
    const Picture& expected;
    ImageSourceKind source;
  } cases[] = {
      {"colour baseline", false, false, blocks, ImageSourceKind::Rgb},
      {"colour progressive", false, true, blocks, ImageSourceKind::Rgb},
      {"grey baseline", true, false, grey, ImageSourceKind::Grey},
      {"grey progressive", true, true, grey, ImageSourceKind::Grey},
  };
  for (const Case& c : cases) {
    const Bytes file = MakeJpeg(blocks.width, blocks.height, blocks.argb, c.grey, c.progressive);
    EXPECT_EQ(DetectImageType(file.data(), file.size()), ImageFileType::Jpeg) << c.name;
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), image)) << c.name;
    EXPECT_EQ(image.source, c.source) << c.name;
    ExpectPicture(image, c.expected, 12, c.name);
  }
}

// Every proper prefix of a good file is a truncated file and must fail.
TEST(ImageDecode, EveryTruncationFails) {
  std::vector<GoodCase> cases = ExactCases();
  const Picture blocks = BlockPicture(32, 16);
  cases.push_back({"jpeg baseline", MakeJpeg(32, 16, blocks.argb, false, false),
                   ImageFileType::Jpeg, ImageSourceKind::Rgb, blocks});
  cases.push_back({"jpeg progressive", MakeJpeg(32, 16, blocks.argb, false, true),
                   ImageFileType::Jpeg, ImageSourceKind::Rgb, blocks});
  for (const GoodCase& c : cases) {
    for (size_t length = 0; length < c.file.size(); ++length) {
      const Bytes cut(c.file.begin(), c.file.begin() + long(length));
      DecodedImage image;
      if (DecodeImage(cut.data(), cut.size(), image)) {
        ADD_FAILURE() << c.name << " cut to " << length << " of " << c.file.size()
                      << " bytes decoded";
        break;
      }
      EXPECT_TRUE(image.pixels.empty() && image.width == 0) << c.name;
    }
  }
}

Bytes Patched(Bytes b, size_t at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t v : bytes) b.at(at++) = v;
  return b;
}

// Recomputes the checksum of a PNG's header chunk after it was patched.
Bytes WithHeaderCrc(Bytes b) {
  const uLong crc = crc32(crc32(0, nullptr, 0), b.data() + 12, 17);
  return Patched(b, 29, {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
}

TEST(ImageDecode, MalformedFilesFail) {
  const Picture pic = TestPicture();
  const Bytes bmp24 = MakeBmp(pic, 24, false);
  const Bytes tga32 = MakeTga(pic, 32, false, false);
  const Bytes tga_rle = MakeTga(pic, 24, true, false);
  const Bytes ppm = MakePpm(pic, "P6\n5 3\n255\n");
  const std::vector<uint32_t> palette = {0x00FF0000, 0x0000FF00};
  const Bytes bmp8 = MakeBmp(pic, 8, false, palette, std::vector<uint8_t>(15, 1));

  // A last row whose raw packet claims 128 pixels where 4 remain.
  Bytes rle_long_run = tga_rle;
  rle_long_run.at(rle_long_run.size() - 4 * 3 - 1) = 0x7F;
  // A run packet of 128 as the very first packet of a 15-pixel picture.
  Bytes rle_first_run = Patched(tga_rle, 18, {0xFF, 1, 2, 3});
  rle_first_run.resize(22);

  const Picture huge_jpeg = BlockPicture(16400, 8);
  const Bytes png_huge = MakePng(Picture{16400, 1, std::vector<uint32_t>(16400, 0xFF000000u)},
                                 {PNG_COLOR_TYPE_RGB, 8, false, {}});

  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"unknown magic", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"bmp width zero", Patched(bmp24, 18, {0, 0, 0, 0})},
      {"bmp negative width", Patched(bmp24, 18, {0xFB, 0xFF, 0xFF, 0xFF})},
      {"bmp height zero", Patched(bmp24, 22, {0, 0, 0, 0})},
      {"bmp huge height", Patched(bmp24, 22, {0, 0, 0, 0x40})},
      {"bmp most negative height", Patched(bmp24, 22, {0, 0, 0, 0x80})},
      {"bmp within limits but beyond the data", Patched(bmp24, 18, {0, 0x10, 0, 0})},
      {"bmp 16 bits", Patched(bmp24, 28, {16, 0})},
      {"bmp run-length compression", Patched(bmp24, 30, {1, 0, 0, 0})},
      {"bmp pixel offset past the end", Patched(bmp24, 10, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"bmp header size past the end", Patched(bmp24, 14, {0xFF, 0xFF, 0, 0})},
      {"bmp header size too small", Patched(bmp24, 14, {20, 0, 0, 0})},
      {"bmp palette index beyond the palette", Patched(bmp8, 54 + 8, {5})},
      {"bmp palette larger than 256", Patched(bmp8, 46, {0, 2, 0, 0})},
      {"bmp palette beyond the data", Patched(bmp8, 46, {0, 1, 0, 0})},
      {"tga width zero", Patched(tga32, 12, {0, 0})},
      {"tga huge size", Patched(tga32, 12, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"tga within limits but beyond the data", Patched(tga32, 12, {0, 0x10, 0, 0x01})},
      {"tga 16 bits", Patched(tga32, 16, {16})},
      {"tga colour-mapped type", Patched(tga32, 2, {1})},
      {"tga id field past the end", Patched(tga32, 0, {0xFF})},
      {"tga colour map past the end", Patched(tga32, 1, {1, 2, 0, 0, 0xFF, 0xFF, 24})},
      {"tga rle packet past the picture", rle_long_run},
      {"tga rle first run past the picture", rle_first_run},
      {"tga rle claims more than its data can hold", Patched(tga_rle, 12, {0, 0x10, 0, 0x10})},
      {"ppm width zero", MakePpm(pic, "P6\n0 3\n255\n")},
      {"ppm huge size", MakePpm(pic, "P6\n99999 99999\n255\n")},
      {"ppm endless digits", MakePpm(pic, "P6\n5000000000000000000000 3\n255\n")},
      {"ppm 16-bit samples", MakePpm(pic, "P6\n5 3\n65535\n")},
      {"ppm maxval zero", MakePpm(pic, "P6\n5 3\n0\n")},
      {"ppm no separator", Patched(ppm, 10, {'x'})},
      {"ppm comment to the end", {'P', '6', ' ', '#', ' ', 'x'}},
      {"ppm ascii form", Patched(ppm, 1, {'3'})},
      {"jpeg wider than the limit",
       MakeJpeg(huge_jpeg.width, huge_jpeg.height, huge_jpeg.argb, false, false)},
      {"jpeg garbage after the magic", {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37, 0x42, 0x42}},
      {"png wider than the limit", png_huge},
      {"png bad header checksum",
       Patched(MakePng(pic, {PNG_COLOR_TYPE_RGB, 8, false, {}}), 29, {0, 0, 0, 0})},
      {"png claims a huge picture",
       WithHeaderCrc(Patched(MakePng(pic, {PNG_COLOR_TYPE_RGB, 8, false, {}}), 16,
                             {0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80}))},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(c.file.data(), c.file.size(), image)) << c.name;
    EXPECT_TRUE(image.pixels.empty()) << c.name;
  }
}

// The first byte of coded data after the first start-of-scan segment.
size_t ScanDataStart(const Bytes& file) {
  for (size_t at = 2; at + 4 <= file.size();) {
    const size_t length = size_t(file[at + 2]) << 8 | file[at + 3];
    if (file[at] == 0xFF && file[at + 1] == 0xDA) return at + 2 + length;
    at += 2 + length;
  }
  return file.size();
}

// The file with all but the first quarter of its coded data removed; it still
// ends with an end-of-image marker.
Bytes WithoutThreeQuartersOfItsScans(const Bytes& file) {
  const size_t start = ScanDataStart(file);
  Bytes cut(file.begin(), file.begin() + long(start + (file.size() - 2 - start) / 4));
  cut.push_back(0xFF);
  cut.push_back(0xD9);
  return cut;
}

// A grey progressive script: the DC scan, then each AC coefficient in a band of
// its own, in halves (a first scan and a refinement) when `refined`.
std::vector<jpeg_scan_info> OneScanPerCoefficient(bool refined) {
  std::vector<jpeg_scan_info> scans = {{1, {0, 0, 0, 0}, 0, 0, 0, 0}};
  for (int k = 1; k < 64; ++k) {
    scans.push_back({1, {0, 0, 0, 0}, k, k, 0, refined ? 1 : 0});
    if (refined) scans.push_back({1, {0, 0, 0, 0}, k, k, 1, 0});
  }
  return scans;
}

Picture FlatGrey(int size) {
  return {size, size, std::vector<uint32_t>(size_t(size) * size, 0xFF808080u)};
}

Bytes FromHex(const std::string& hex) {
  Bytes b;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    b.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return b;
}

// 141 bytes declaring a progressive 16384 x 1024 grey picture: a quantisation
// table of ones, empty Huffman tables and a DC scan with no data at all.
Bytes TinyFileDeclaringAHugePicture() {
  std::string ones;
  for (int i = 0; i < 64; ++i) ones += "01";
  return FromHex("ffd8ffdb004300" + ones +
                 "ffc2000b080400400001011100ffc40014000100000000000000000000000000000000"
                 "ffc40014100100000000000000000000000000000000ffda000801010000000000ffd9");
}

// Damaged coded data fails the decode instead of loading as a zero-filled
// picture; so do a file too short for the size it declares and a flood of scans.
TEST(ImageDecode, JpegsWithDamagedOrMissingDataFail) {
  const Picture blocks = BlockPicture(256, 256);
  const Bytes baseline = MakeJpeg(256, 256, blocks.argb, false, false);
  const Bytes progressive = MakeJpeg(256, 256, blocks.argb, false, true);
  // Sixteen set bits in a row are no Huffman code; a run of stuffed 0xFF bytes
  // in the middle of the scan.
  Bytes bad_code = baseline;
  const size_t middle = (ScanDataStart(baseline) + baseline.size()) / 2;
  for (size_t i = 0; i < 16; ++i) bad_code.at(middle + i) = i % 2 ? 0x00 : 0xFF;
  const Picture grey = BlockPicture(64, 64);
  const Picture flat = FlatGrey(1024);

  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"141 bytes declaring 16384 x 1024", TinyFileDeclaringAHugePicture()},
      {"baseline without three quarters of its scan", WithoutThreeQuartersOfItsScans(baseline)},
      {"progressive without three quarters of its scans",
       WithoutThreeQuartersOfItsScans(progressive)},
      {"a bad huffman code", bad_code},
      {"127 scans",
       MakeJpeg(64, 64, grey.argb, true, false, {.scans = OneScanPerCoefficient(true)})},
      // A valid file, but a flat picture in arithmetic coding takes a few bytes
      // at any size: under one bit per block it is refused like a damaged one.
      {"flat 1024 x 1024 in arithmetic coding",
       MakeJpeg(1024, 1024, flat.argb, true, false, {.arithmetic = true})},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(c.file.data(), c.file.size(), image)) << c.name;
    EXPECT_TRUE(image.pixels.empty() && image.width == 0) << c.name;
  }
}

// What stays accepted: warnings about the metadata, many scans short of the
// bound, and the smallest coding a real encoder makes (two bits per block).
TEST(ImageDecode, JpegsNearTheBoundsLoad) {
  const Picture grey = BlockPicture(64, 64);
  // The JFIF marker's major version patched to 2: the library warns, nothing more.
  Bytes jfif2 = MakeJpeg(64, 64, grey.argb, true, false);
  ASSERT_EQ(jfif2.at(6), 'J');
  jfif2.at(11) = 2;
  const Picture flat = FlatGrey(1024);

  struct Case {
    const char* name;
    Bytes file;
    int width;
  } cases[] = {
      {"a newer JFIF version", jfif2, 64},
      {"64 scans",
       MakeJpeg(64, 64, grey.argb, true, false, {.scans = OneScanPerCoefficient(false)}), 64},
      {"flat grey, optimised tables",
       MakeJpeg(1024, 1024, flat.argb, true, false, {.optimize = true}), 1024},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_TRUE(DecodeImage(c.file.data(), c.file.size(), image)) << c.name;
    EXPECT_EQ(image.width, c.width) << c.name;
  }
}

TEST(ImageDecode, TypeComesFromContentNotName) {
  const Bytes tga = MakeTga(TestPicture(), 24, false, false);
  FILE* fp = fopen("looks_like.bmp", "wb");
  ASSERT_NE(fp, nullptr);
  fwrite(tga.data(), 1, tga.size(), fp);
  fclose(fp);
  DecodedImage image;
  ASSERT_TRUE(DecodeImageFile("looks_like.bmp", image));
  EXPECT_EQ(image.type, ImageFileType::Tga);
  EXPECT_EQ(image.width, 5);
  EXPECT_FALSE(DecodeImageFile("no_such_file.bmp", image));
}

}  // namespace
