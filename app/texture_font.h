// texture_font.h -- single-colour text in screen pixels.
//
// At device set-up the printable characters 32..126 of one font are
// rasterised into a single alpha texture with a table of where each glyph
// lies; PrintText writes two pre-transformed triangles per character into a
// dynamic vertex buffer and draws them in batches of up to 50 characters.
#pragma once

#include "platform/d3d8/d3d8.h"

enum TextureFontFlags {
  FONT_BOLD = 1,
  FONT_ITALIC = 2,
};

enum PrintTextFlags {
  PRINT_CENTERED = 1,  // centre the text on x
  PRINT_FILTERED = 4,  // linear filtering instead of nearest texel
};

struct TextSize {
  int32_t cx, cy;
};

class TextureFont {
 public:
  TextureFont(const char* face, uint32_t point_size, uint32_t flags);

  HRESULT CreateGlyphTexture(IDirect3DDevice8* device);
  HRESULT CreateDrawResources();
  HRESULT ReleaseDrawResources();
  HRESULT ReleaseGlyphTexture();
  void ReleaseAll();

  // Extent of a text in whole pixels; E_FAIL for a null text or output.
  HRESULT MeasureText(const char* text, TextSize* size);
  // Draws text with its top-left corner at screen pixel (x, y).
  HRESULT PrintText(float x, float y, D3DCOLOR colour, const char* text, uint32_t flags);

  // The texture side a point size asks for: 256, 512 or 1024.
  static uint32_t TextureSideFor(uint32_t point_size);

  char face_name[80];
  uint32_t point_size;
  uint32_t flags;
  IDirect3DDevice8* device;
  IDirect3DTexture8* glyph_texture;
  IDirect3DVertexBuffer8* vertex_buffer;
  uint32_t texture_width, texture_height;
  float text_scale;
  float glyphs[95][4];  // left u, top v, right u, bottom v of characters 32..126
  DWORD saved_state_block;
  DWORD drawing_state_block;
};
