// gdi.h -- the text-rasterising calls the texture font is written against:
// a memory device context, a 32-bit top-down DIB section, a font by face name,
// text extents and opaque text output. Implemented on FreeType with the face
// found through fontconfig (platform/gdi/).
//
// Text is drawn antialiased in the text colour over the background colour,
// one grey level per pixel; glyph pixels outside the bitmap are clipped.
#pragma once

#include "platform/win32/win32.h"

struct HDC__;
struct HGDIOBJ__;
typedef HDC__* HDC;
typedef HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HFONT;
typedef DWORD COLORREF;

struct SIZE {
  LONG cx, cy;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

#define BI_RGB 0
#define DIB_RGB_COLORS 0
#define MM_TEXT 1
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define ANTIALIASED_QUALITY 4
#define VARIABLE_PITCH 2
#define ETO_OPAQUE 0x0002
#define TA_LEFT 0
#define TA_TOP 0
#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r)) | (((WORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Only 32-bit BI_RGB sections; bits receives the pixel memory (BGRX).
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
int SetMapMode(HDC dc, int mode);
// 96 for LOGPIXELSX and LOGPIXELSY.
int GetDeviceCaps(HDC dc, int index);
int MulDiv(int number, int numerator, int denominator);
// height < 0: the character (em) height in pixels; > 0: the cell height.
// Null when no face of that name, or a stand-in for it, is installed.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
UINT SetTextAlign(HDC dc, UINT align);
// cx: the sum of the advances; cy: the font's cell height (ascent + descent).
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
// With ETO_OPAQUE the text's cell is first filled with the background colour.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* clip, LPCSTR text, UINT length,
                 const int* dx);

// The file of the face a name resolves to (for the log and tests); empty when none.
const char* GdiFontFile(HFONT font);
