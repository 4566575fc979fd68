// The text rasteriser under the texture font: face names resolved through
// fontconfig, text extents, and glyph output clipped to the bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"

namespace {

HFONT MakeFont(int em, int weight, DWORD italic = FALSE, const char* face = "ARIAL") {
  return CreateFontA(-em, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH,
                     face);
}

// A memory DC with a w x h DIB section and the 16-pixel bold face selected,
// white text over black.
struct Canvas {
  Canvas(int w, int h) : width(w), height(h) {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap =
        CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    font = MakeFont(16, FW_BOLD);
    SelectObject(dc, bitmap);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, 0);
  }
  ~Canvas() {
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteDC(dc);
  }
  uint32_t At(int x, int y) const { return bits[y * width + x]; }
  int width, height;
  HDC dc;
  HBITMAP bitmap;
  HFONT font;
  uint32_t* bits = nullptr;
};

TEST(GdiFont, FaceNamesResolveToTheInstalledMetricCompatibleFaces) {
  struct Case {
    const char* face;
    int weight;
    DWORD italic;
    const char* file;
  };
  const Case cases[] = {
      {"ARIAL", FW_BOLD, FALSE, "/LiberationSans-Bold.ttf"},
      {"ARIAL", FW_NORMAL, FALSE, "/LiberationSans-Regular.ttf"},
      {"Arial", FW_NORMAL, TRUE, "/LiberationSans-Italic.ttf"},
  };
  for (const Case& c : cases) {
    HFONT font = MakeFont(16, c.weight, c.italic, c.face);
    ASSERT_NE(font, nullptr) << c.face;
    std::string file = GdiFontFile(font);
    ASSERT_GE(file.size(), strlen(c.file)) << file;
    EXPECT_EQ(file.substr(file.size() - strlen(c.file)), c.file) << c.face << " " << c.weight;
    DeleteObject(font);
  }
  EXPECT_STREQ(GdiFontFile(nullptr), "");
}

TEST(GdiFont, TextExtentSumsTheAdvancesAtOneCellHeight) {
  Canvas canvas(8, 8);
  SIZE one{}, whole{};
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "A", 1, &one));
  const LONG cell = one.cy;
  // A 16-pixel em of this face: ascent + descent a little more than the em.
  EXPECT_GE(cell, 17);
  EXPECT_LE(cell, 20);
  for (const char* text : {"AB", "W.W", "LOADING...", "~ i|", "\xe9\xff"}) {
    LONG sum = 0;
    for (const char* p = text; *p; ++p) {
      ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, p, 1, &one));
      EXPECT_EQ(one.cy, cell);
      sum += one.cx;
    }
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, text, int(strlen(text)), &whole));
    EXPECT_EQ(whole.cx, sum) << text;
    EXPECT_EQ(whole.cy, cell) << text;
  }
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "", 0, &whole));
  EXPECT_EQ(whole.cx, 0);
  GetTextExtentPoint32A(canvas.dc, "W", 1, &whole);
  GetTextExtentPoint32A(canvas.dc, "i", 1, &one);
  EXPECT_GT(whole.cx, one.cx) << "a proportional face";
}

// Glyphs that hang over any edge of a small bitmap (a negative bearing at x 0,
// an accent above the top, rows past the bottom) are cut to the bitmap and the
// pixels that remain are those of the same text drawn whole.
TEST(GdiFont, GlyphsCrossingTheEdgesAreClippedNeverWrittenOutside) {
  const char* text = "Wj\xc9g";
  const int margin = 40;
  Canvas whole(120, 100);
  ASSERT_TRUE(ExtTextOutA(whole.dc, margin, margin, ETO_OPAQUE, nullptr, text, 4, nullptr));
  int ink = 0;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x) {
      uint32_t p = whole.At(x, y);
      ink += p != 0;
      // Grey over black: the three channels equal.
      ASSERT_EQ(p & 0xFF, (p >> 8) & 0xFF);
      ASSERT_EQ(p & 0xFF, (p >> 16) & 0xFF);
    }
  ASSERT_GT(ink, 40);
  // The whole text lies inside the big bitmap, clear of its edges.
  for (int x = 0; x < whole.width; ++x)
    ASSERT_EQ(whole.At(x, 0) | whole.At(x, whole.height - 1), 0u);
  for (int y = 0; y < whole.height; ++y)
    ASSERT_EQ(whole.At(0, y) | whole.At(whole.width - 1, y), 0u);

  const int positions[][2] = {{0, 0},   {-5, -7},   {-30, 0},     {0, -30}, {14, 10},
                              {23, 23}, {100, 100}, {-100, -100}, {-3, 12}, {12, -12}};
  for (const auto& at : positions) {
    Canvas small(24, 24);
    ASSERT_TRUE(ExtTextOutA(small.dc, at[0], at[1], ETO_OPAQUE, nullptr, text, 4, nullptr));
    for (int y = 0; y < small.height; ++y)
      for (int x = 0; x < small.width; ++x) {
        int wx = x - at[0] + margin, wy = y - at[1] + margin;
        uint32_t want =
            wx >= 0 && wy >= 0 && wx < whole.width && wy < whole.height ? whole.At(wx, wy) : 0;
        ASSERT_EQ(small.At(x, y), want)
            << "text at " << at[0] << "," << at[1] << " pixel " << x << "," << y;
      }
  }
}

TEST(GdiFont, OpaqueOutputFillsTheCellWithTheBackgroundFirst) {
  Canvas canvas(32, 32);
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  SIZE cell{};
  GetTextExtentPoint32A(canvas.dc, " ", 1, &cell);
  ASSERT_TRUE(ExtTextOutA(canvas.dc, -2, 3, ETO_OPAQUE, nullptr, " ", 1, nullptr));
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      bool inside = x < cell.cx - 2 && y >= 3 && y < 3 + cell.cy;
      // DIB pixels are BGRX: blue in the low byte.
      ASSERT_EQ(canvas.At(x, y), inside ? 0x000000FFu : 0u) << x << "," << y;
    }
  // Without the option the background stays.
  Canvas plain(32, 32);
  SetBkColor(plain.dc, RGB(0, 0, 255));
  ASSERT_TRUE(ExtTextOutA(plain.dc, 0, 0, 0, nullptr, " ", 1, nullptr));
  for (int i = 0; i < 32 * 32; ++i) ASSERT_EQ(plain.bits[i], 0u);
}

}  // namespace
