// texture_font.cpp -- glyph texture, state blocks and batched text drawing.
#include "app/texture_font.h"

#include <cstdio>
#include <cstring>

#include "platform/gdi/gdi.h"

namespace {

// Rasterises one font into a glyph texture through GDI and draws strings from it as batches of
// textured quads. CreateGlyphTexture comes first: it keeps the device and fills the glyphs table,
// from which MeasureText and PrintText derive character sizes. CreateDrawResources then adds the
// vertex buffer and two state blocks, which PrintText uses to set its render states and put the
// caller's back. Release runs in the opposite order, because deleting the state blocks needs the
// device pointer that ReleaseGlyphTexture clears.
struct FontVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
static_assert(sizeof(FontVertex) == 28, "the text vertex is 28 bytes");

// The flags describe FontVertex in field order: four position floats, a colour, one texture
// coordinate pair. XYZRHW marks positions as already in screen space, so no matrices apply.
const DWORD kFontFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Room for 50 characters at six vertices each; the flush test in PrintText depends on this size.
const UINT kMaxVertices = 300;

// The range matches the 95 rows of glyphs, so c - 32 stays within 0..94. Taking an unsigned char
// keeps bytes above 127 from turning into negative indices.
bool Printable(unsigned char c) { return c >= 32 && c <= 126; }

}  // namespace

TextureFont::TextureFont(const char* face, uint32_t size, uint32_t font_flags)
    : point_size(size), flags(font_flags), device(nullptr), glyph_texture(nullptr),
      vertex_buffer(nullptr), texture_width(0), texture_height(0), text_scale(1.0f),
      saved_state_block(0), drawing_state_block(0) {
  // A longer name is cut to the field.
  snprintf(face_name, sizeof face_name, "%s", face ? face : "");
  memset(glyphs, 0, sizeof glyphs);
}

// The limits are exclusive: 20 still gives 256, 21 to 40 give 512, and 41 gives 1024.
uint32_t TextureFont::TextureSideFor(uint32_t size) {
  if (size > 40) return 1024;
  if (size > 20) return 512;
  return 256;
}

// Draws the characters into a memory bitmap with GDI, then converts that bitmap into the texture.
// The device pointer is stored without a reference being added.
HRESULT TextureFont::CreateGlyphTexture(IDirect3DDevice8* d) {
  device = d;
  text_scale = 1.0f;
  uint32_t side = TextureSideFor(point_size);
  texture_width = texture_height = side;
  D3DCAPS8 caps;
  device->GetDeviceCaps(&caps);
  if (caps.MaxTextureWidth > 0 && side > caps.MaxTextureWidth) {
    texture_width = texture_height = caps.MaxTextureWidth;
    // With a side of 1024 on a device limited to 512 the scale is 0.5: the font is rasterised at
    // half size, and PrintText divides by the scale to draw it at full size.
    text_scale = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(side);
  }

  // The managed pool lets the texture survive a device reset, so only the draw resources have to
  // be rebuilt around one.
  HRESULT r = device->CreateTexture(texture_width, texture_height, 1, 0, D3DFMT_A4R4G4B4,
                                    D3DPOOL_MANAGED, &glyph_texture);
  if (FAILED(r)) return r;

  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info;
  memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(texture_width);
  // A negative height makes the bitmap top-down, so its row 0 is the texture's row 0.
  info.bmiHeader.biHeight = -static_cast<LONG>(texture_height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biBitCount = 32;
  uint32_t* bits = nullptr;
  HBITMAP bitmap =
      CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  SetMapMode(dc, MM_TEXT);

  // Points become pixels at 72 points to the inch: size 48 at 96 dpi gives 64, or 32 with a scale
  // of 0.5. The negated height passed to CreateFontA asks for character height rather than cell
  // height.
  int height = MulDiv(static_cast<int>(point_size),
                      static_cast<int>(GetDeviceCaps(dc, LOGPIXELSY) * text_scale), 72);
  HFONT font = CreateFontA(-height, 0, 0, 0, (flags & FONT_BOLD) ? FW_BOLD : FW_NORMAL,
                           (flags & FONT_ITALIC) ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           VARIABLE_PITCH, face_name);
  if (!font || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (font) DeleteObject(font);
    DeleteDC(dc);
    return E_FAIL;
  }

  SelectObject(dc, bitmap);
  SelectObject(dc, font);
  // White on black makes every colour channel equal to the glyph's coverage, so the copy below can
  // read just the low byte.
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, 0x00000000);
  SetTextAlign(dc, TA_TOP);

  LONG x = 0, y = 0;
  char str[2] = "x";
  SIZE size;
  for (int c = 32; c < 127; ++c) {
    str[0] = static_cast<char>(c);
    GetTextExtentPoint32A(dc, str, 1, &size);
    // Starts a new row when the glyph and its one-texel gap would cross the right edge: at x = 250
    // a glyph 8 wide needs 259, too much for 256. The gap keeps linear filtering from picking up a
    // neighbour.
    if (static_cast<uint32_t>(x + size.cx + 1) > texture_width) {
      x = 0;
      y += size.cy + 1;
    }
    ExtTextOutA(dc, x, y, ETO_OPAQUE, nullptr, str, 1, nullptr);
    // Stored as fractions of the texture; multiplying a difference by the texture side gives back
    // the glyph's size in texels.
    glyphs[c - 32][0] = static_cast<float>(x) / texture_width;
    glyphs[c - 32][1] = static_cast<float>(y) / texture_height;
    glyphs[c - 32][2] = static_cast<float>(x + size.cx) / texture_width;
    glyphs[c - 32][3] = static_cast<float>(y + size.cy) / texture_height;
    x += size.cx + 1;
  }

  D3DLOCKED_RECT locked;
  if (SUCCEEDED(glyph_texture->LockRect(0, &locked, nullptr, 0))) {
    BYTE* dst_row = static_cast<BYTE*>(locked.pBits);
    for (uint32_t row = 0; row < texture_height; ++row) {
      uint16_t* dst = reinterpret_cast<uint16_t*>(dst_row);
      for (uint32_t col = 0; col < texture_width; ++col) {
        // Keeps the top four bits of coverage as alpha over white: 0x80 becomes 0x8FFF, while
        // anything below 0x10 becomes fully clear. White texels let the vertex colour decide the
        // text's colour.
        uint8_t a = static_cast<uint8_t>((bits[row * texture_width + col] & 0xFF) >> 4);
        dst[col] = a > 0 ? static_cast<uint16_t>((a << 12) | 0x0FFF) : 0x0000;
      }
      // Advances by the pitch, as a locked row may be longer than its texels.
      dst_row += locked.Pitch;
    }
    glyph_texture->UnlockRect(0);
  }

  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteObject(font);
  return S_OK;
}

// Needs CreateGlyphTexture to have run, since the blocks record its texture. The buffer lives in
// the default pool, so it must be released before a device reset and created again afterwards.
HRESULT TextureFont::CreateDrawResources() {
  if (!device) return E_FAIL;
  HRESULT r = device->CreateVertexBuffer(kMaxVertices * sizeof(FontVertex),
                                         D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT,
                                         &vertex_buffer);
  if (FAILED(r)) return r;
  // Both blocks record the same list of states, because a capture refreshes only the states a
  // block already holds. One is later overwritten with the caller's values; the other keeps these.
  for (int which = 0; which < 2; ++which) {
    // Until EndStateBlock the calls are recorded, not applied to the device.
    device->BeginStateBlock();
    device->SetTexture(0, glyph_texture);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    // Drops texels with almost no alpha. The faintest stored step, 1 of 15, expands to 17 and
    // passes when the text colour is opaque.
    device->SetRenderState(D3DRS_ALPHAREF, 0x08);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    device->SetRenderState(D3DRS_CLIPPING, TRUE);
    device->SetRenderState(D3DRS_EDGEANTIALIAS, FALSE);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->EndStateBlock(which == 0 ? &saved_state_block : &drawing_state_block);
  }
  return S_OK;
}

// Pointers and handles are cleared, so a second call finds nothing to release. The glyph texture
// and device stay, ready for CreateDrawResources.
HRESULT TextureFont::ReleaseDrawResources() {
  if (vertex_buffer) {
    vertex_buffer->Release();
    vertex_buffer = nullptr;
  }
  if (device) {
    if (saved_state_block) device->DeleteStateBlock(saved_state_block);
    if (drawing_state_block) device->DeleteStateBlock(drawing_state_block);
  }
  saved_state_block = 0;
  drawing_state_block = 0;
  return S_OK;
}

HRESULT TextureFont::ReleaseGlyphTexture() {
  if (glyph_texture) {
    glyph_texture->Release();
    glyph_texture = nullptr;
  }
  device = nullptr;
  return S_OK;
}

void TextureFont::ReleaseAll() {
  ReleaseDrawResources();
  ReleaseGlyphTexture();
}

// Reports the widest row and the sum of row heights. An empty text is still one row high, and a
// final line feed adds another; other unprintable characters take no width.
HRESULT TextureFont::MeasureText(const char* text, TextSize* size) {
  if (!text || !size) return E_FAIL;
  // The space's cell supplies the row height, as GDI reports one height for all characters of a
  // font.
  float row_height = (glyphs[0][3] - glyphs[0][1]) * texture_height;
  float width = 0.0f, height = row_height, row = 0.0f;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '\n') {
      row = 0.0f;
      height += row_height;
    } else if (Printable(*p)) {
      const float* g = glyphs[*p - 32];
      row += (g[2] - g[0]) * texture_width;
      if (row > width) width = row;
    }
  }
  size->cx = static_cast<int32_t>(width);
  size->cy = static_cast<int32_t>(height);
  return S_OK;
}

HRESULT TextureFont::PrintText(float x, float y, D3DCOLOR colour, const char* text,
                               uint32_t print_flags) {
  if (!device || !glyph_texture || !vertex_buffer) return E_FAIL;
  if (!text) text = "";

  // The capture must precede the apply, or the text's own states would be saved as the caller's.
  device->CaptureStateBlock(saved_state_block);
  device->ApplyStateBlock(drawing_state_block);
  device->SetVertexShader(kFontFvf);
  device->SetStreamSource(0, vertex_buffer, sizeof(FontVertex));
  // This argument is not in the state blocks, so it is set by hand here and again after the
  // restore.
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);

  if (print_flags & PRINT_FILTERED) {
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  }
  if (print_flags & PRINT_CENTERED) {
    TextSize s;
    MeasureText(text, &s);
    // Shifts by half the widest row, in whole pixels: a width of 25 moves x by 12. Later rows
    // start at the same shifted x, so they are not centred one by one.
    x -= static_cast<float>(s.cx / 2);
  }

  const float start_x = x;
  const float row_height = (glyphs[0][3] - glyphs[0][1]) * texture_height;
  FontVertex* v = nullptr;
  BYTE* locked = nullptr;
  UINT triangles = 0;
  // Discard hands out fresh memory while the device may still be reading the previous batch. On
  // failure v stays null, the loop is skipped and the states are still restored.
  if (FAILED(vertex_buffer->Lock(0, 0, &locked, D3DLOCK_DISCARD))) locked = nullptr;
  v = reinterpret_cast<FontVertex*>(locked);

  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && v; ++p) {
    if (*p == '\n') {
      x = start_x;
      y += row_height;
      continue;
    }
    if (!Printable(*p)) continue;
    const float* g = glyphs[*p - 32];
    float w = (g[2] - g[0]) * texture_width / text_scale;
    float h = (g[3] - g[1]) * texture_height / text_scale;
    // Direct3D 8 puts pixel centres at whole coordinates; the half-pixel shift lines texels up
    // with pixels.
    float L = x - 0.5f, T = y - 0.5f, R = x + w - 0.5f, B = y + h - 0.5f;
    // Both triangles run clockwise on screen, which the counter-clockwise culling set in the state
    // block lets through.
    const FontVertex quad[6] = {
        {L, B, 0.9f, 1.0f, colour, g[0], g[3]}, {L, T, 0.9f, 1.0f, colour, g[0], g[1]},
        {R, B, 0.9f, 1.0f, colour, g[2], g[3]}, {R, T, 0.9f, 1.0f, colour, g[2], g[1]},
        {R, B, 0.9f, 1.0f, colour, g[2], g[3]}, {L, T, 0.9f, 1.0f, colour, g[0], g[1]},
    };
    memcpy(v + triangles * 3, quad, sizeof quad);
    triangles += 2;
    // After 49 characters the count is exactly 294 and one more fits; after 50 it is 300, so the
    // full buffer is drawn and locked afresh.
    if (triangles * 3 > 294) {
      vertex_buffer->Unlock();
      device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
      v = nullptr;
      if (SUCCEEDED(vertex_buffer->Lock(0, 0, &locked, D3DLOCK_DISCARD)))
        v = reinterpret_cast<FontVertex*>(locked);
      triangles = 0;
    }
    x += w;
  }
  if (v) vertex_buffer->Unlock();
  if (triangles > 0) device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);

  device->ApplyStateBlock(saved_state_block);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  return S_OK;
}
