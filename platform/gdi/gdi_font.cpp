// gdi_font.cpp -- memory device contexts, DIB sections and fonts on FreeType.
#include "platform/gdi/gdi.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Draws text into memory bitmaps with FreeType, using faces that fontconfig finds by name. A
// device context points at one selected bitmap and one selected font but owns neither, so deleting
// it leaves both alive. CreateFontA fixes the pixel size and stores the rounded ascent and
// descent, from which measuring and drawing take the cell height and the baseline.
// GetTextExtentPoint32A needs a selected font and ExtTextOutA a bitmap as well; without them they
// return FALSE.
struct HGDIOBJ__ {
  enum Kind { BITMAP, FONT } kind;
  // Bitmap.
  int width = 0, height = 0;
  // Owned by the object: allocated in CreateDIBSection and freed in DeleteObject. The caller's
  // bits pointer is this same memory and dies with it.
  uint32_t* pixels = nullptr;
  // Font.
  FT_Face face = nullptr;
  std::string file;
  // descent is stored as a positive number, so the cell height is ascent + descent.
  int ascent = 0, descent = 0;  // pixels
};

struct HDC__ {
  HGDIOBJ__* bitmap = nullptr;
  HGDIOBJ__* font = nullptr;
  COLORREF text_colour = 0;
  COLORREF back_colour = 0xFFFFFF;
};

namespace {

FT_Library g_ft = nullptr;

// Started by the first CreateFontA that gets here and then shared by later fonts.
bool EnsureFreeType() {
  if (g_ft) return true;
  return FT_Init_FreeType(&g_ft) == 0;
}

// The installed file standing in for a face name and weight, via fontconfig
// (which maps well-known names to metric-compatible faces).
std::string FindFontFile(const char* face, bool bold, bool italic) {
  // An empty result means that no file was found; CreateFontA turns it into null.
  if (!FcInit()) return std::string();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Asks for outlines, because a bitmap-only face offers just its own fixed sizes.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to have run: the first applies the configured aliases,
  // the second fills in properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      // The path belongs to match, so it is copied before the pattern is destroyed.
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// From 26.6 fixed point to whole pixels, halves upwards: 95 gives 1, 96 gives 2.
int RoundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// Blends one grey level of the text colour over the pixel.
uint32_t Blend(uint32_t under, COLORREF text, int level) {
  uint32_t tr = text & 0xFF, tg = (text >> 8) & 0xFF, tb = (text >> 16) & 0xFF;
  uint32_t ub = under & 0xFF, ug = (under >> 8) & 0xFF, ur = (under >> 16) & 0xFF;
  // The two weights add up to 255, so level 255 gives exactly the text colour. Black over white at
  // level 51 gives 255 * 204 / 255 = 204.
  uint32_t b = (tb * level + ub * (255 - level)) / 255;
  uint32_t g = (tg * level + ug * (255 - level)) / 255;
  uint32_t r = (tr * level + ur * (255 - level)) / 255;
  return b | (g << 8) | (r << 16);
}

// A COLORREF has red in its lowest byte, a DIB pixel blue, so the two change places: 0x0000FF
// becomes 0xFF0000.
uint32_t ToDibPixel(COLORREF c) { return ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16); }

}  // namespace

HDC CreateCompatibleDC(HDC) { return new HDC__; }

BOOL DeleteDC(HDC dc) {
  delete dc;
  return dc != nullptr;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  if (!info || info->bmiHeader.biBitCount != 32 || info->bmiHeader.biCompression != BI_RGB)
    return nullptr;
  int w = info->bmiHeader.biWidth;
  int h = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  // The limit also bounds the allocation below to 2^28 pixels of four bytes.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  HGDIOBJ__* b = new HGDIOBJ__;
  b->kind = HGDIOBJ__::BITMAP;
  b->width = w;
  b->height = h;
  // The trailing parentheses zero the memory, so a new bitmap is black.
  b->pixels = new uint32_t[static_cast<size_t>(w) * h]();
  if (bits) *bits = b->pixels;
  return b;
}

int SetMapMode(HDC, int) { return MM_TEXT; }

int GetDeviceCaps(HDC, int index) { return (index == LOGPIXELSX || index == LOGPIXELSY) ? 96 : 0; }

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product of two ints may need 64 bits. The division works on absolute values and the sign
  // is put back afterwards: 7 * 1 / -2 becomes (7 + 1) / 2 = 4, then -4.
  int64_t p = static_cast<int64_t>(number) * numerator;
  // Rounded half away from zero.
  int64_t q = (p >= 0) == (denominator > 0)
                  ? (std::llabs(p) + std::llabs(denominator) / 2) / std::llabs(denominator)
                  : -((std::llabs(p) + std::llabs(denominator) / 2) / std::llabs(denominator));
  return static_cast<int>(q);
}

HFONT CreateFontA(int height, int, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, DWORD, LPCSTR face) {
  if (!face || !EnsureFreeType()) return nullptr;
  // Only two weights are asked for: 600 and above is bold, anything less regular.
  std::string file = FindFontFile(face, weight >= 600, italic != 0);
  if (file.empty()) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(g_ft, file.c_str(), 0, &ft) != 0) return nullptr;
  int em = height < 0 ? -height : height;
  if (em == 0) em = 16;
  if (height > 0) {
    // A cell height: scale the em so that ascent + descent fill it.
    double cell = static_cast<double>(ft->ascender - ft->descender) / ft->units_per_EM;
    // With ascender 1900, descender -500 and 2048 units per em the cell is 1.17 em, so a height of
    // 32 gives an em of 27 pixels.
    em = static_cast<int>(std::lround(height / cell));
  }
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(em)) != 0) {
    FT_Done_Face(ft);
    return nullptr;
  }
  HGDIOBJ__* f = new HGDIOBJ__;
  f->kind = HGDIOBJ__::FONT;
  f->face = ft;
  f->file = file;
  f->ascent = RoundPixels(ft->size->metrics.ascender);
  // FreeType's descender is negative below the baseline, hence the minus sign.
  f->descent = -RoundPixels(ft->size->metrics.descender);
  return f;
}

// The object's kind chooses the slot. The previous object is returned so that the caller can
// select it again; it is null on the first selection, just as for null arguments.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!dc || !object) return nullptr;
  HGDIOBJ old;
  if (object->kind == HGDIOBJ__::BITMAP) {
    old = dc->bitmap;
    dc->bitmap = object;
  } else {
    old = dc->font;
    dc->font = object;
  }
  return old;
}

// The object must no longer be selected in a context that will be used, since the context keeps
// the bare pointer.
BOOL DeleteObject(HGDIOBJ object) {
  if (!object) return FALSE;
  if (object->kind == HGDIOBJ__::BITMAP) delete[] object->pixels;
  if (object->face) FT_Done_Face(object->face);
  delete object;
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF c) {
  COLORREF old = dc->text_colour;
  dc->text_colour = c;
  return old;
}

COLORREF SetBkColor(HDC dc, COLORREF c) {
  COLORREF old = dc->back_colour;
  dc->back_colour = c;
  return old;
}

UINT SetTextAlign(HDC, UINT) { return TA_LEFT | TA_TOP; }

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
  if (!dc || !dc->font || !text || !size || length < 0) return FALSE;
  FT_Face face = dc->font->face;
  FT_Pos advance = 0;
  for (int i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Advances are summed in 26.6 units and rounded once at the end. A character that fails to
    // load adds nothing, and ExtTextOutA likewise leaves its pen where it was.
    if (FT_Load_Char(face, c, FT_LOAD_NO_BITMAP) == 0) advance += face->glyph->advance.x;
  }
  size->cx = RoundPixels(advance);
  size->cy = dc->font->ascent + dc->font->descent;
  return TRUE;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT*, LPCSTR text, UINT length,
                 const int*) {
  if (!dc || !dc->font || !dc->bitmap || !text) return FALSE;
  HGDIOBJ__* bmp = dc->bitmap;
  FT_Face face = dc->font->face;
  // The fill has to come before the glyphs, because Blend mixes the text colour with the pixel
  // already there.
  if (options & ETO_OPAQUE) {
    SIZE s;
    GetTextExtentPoint32A(dc, text, static_cast<int>(length), &s);
    uint32_t back = ToDibPixel(dc->back_colour);
    for (int py = y; py < y + s.cy; ++py) {
      if (py < 0 || py >= bmp->height) continue;
      for (int px = x; px < x + s.cx; ++px) {
        if (px >= 0 && px < bmp->width)
          bmp->pixels[static_cast<size_t>(py) * bmp->width + px] = back;
      }
    }
  }
  // The pen stays in 26.6 units, so fractions of an advance carry over to the next glyph; x = 10
  // starts it at 640.
  FT_Pos pen = static_cast<FT_Pos>(x) << 6;
  int baseline = y + dc->font->ascent;
  for (UINT i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& gb = g->bitmap;
    // One byte per pixel only; anything else would be read past its rows.
    if (gb.pixel_mode != FT_PIXEL_MODE_GRAY) {
      // The glyph is not drawn, but its advance still counts, which keeps the following text in
      // place.
      pen += g->advance.x;
      continue;
    }
    int left = RoundPixels(pen) + g->bitmap_left;
    // bitmap_top counts upwards from the baseline while rows count downwards: a baseline at 15 and
    // a bitmap_top of 12 start the glyph in row 3.
    int top = baseline - g->bitmap_top;
    for (unsigned row = 0; row < gb.rows; ++row) {
      int py = top + static_cast<int>(row);
      if (py < 0 || py >= bmp->height) continue;  // clipped, never written outside
      // Rows are pitch bytes apart, which can differ from the glyph's width.
      const unsigned char* src = gb.buffer + static_cast<ptrdiff_t>(row) * gb.pitch;
      for (unsigned col = 0; col < gb.width; ++col) {
        int px = left + static_cast<int>(col);
        if (px < 0 || px >= bmp->width) continue;
        int level = src[col];
        if (level == 0) continue;
        uint32_t& p = bmp->pixels[static_cast<size_t>(py) * bmp->width + px];
        p = Blend(p, dc->text_colour, level);
      }
    }
    pen += g->advance.x;
  }
  return TRUE;
}

// The string belongs to the font and is gone after DeleteObject.
const char* GdiFontFile(HFONT font) { return font ? font->file.c_str() : ""; }
