// The texture font: texture side and text scale, the glyph atlas, measuring,
// the vertices and batches it draws, the caller's states around a print, and
// real text rendered offscreen and read back.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/texture_font.h"
#include "platform/d3d8/d3d8_testing.h"
#include "platform/gdi/gdi.h"
#include "support/d3d8_fixture.h"
#include "support/fake_d3d.h"

namespace {

// Tests TextureFont in two ways: on a FakeDrawDevice that records calls and vertex bytes, for
// exact comparisons and forced failures, and on a device in a small window, where the texture and
// the rendered frame are read back. Both fixtures create the glyph texture first and the draw
// resources second, because the buffer and state blocks are made on the device the first step
// stores. Expected character sizes come from GDI through Extents, not from the font under test.
// TextVertex gives shape to the raw bytes taken from vertex buffers.
struct TextVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
// Seven fields of four bytes with no padding. The raw stream bytes are copied into this struct,
// and 28 is also the stride the font passes to SetStreamSource.
static_assert(sizeof(TextVertex) == 28, "the text vertex");

// Extents straight from the rasteriser for the game font's face (bold) at a
// pixel height: what every glyph cell must measure.
struct Extents {
  // A negative height asks GDI for the character height instead of the cell height. The font must
  // be selected, since extents are measured with whatever the DC holds.
  explicit Extents(int em) {
    dc = CreateCompatibleDC(nullptr);
    font =
        CreateFontA(-em, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, "ARIAL");
    SelectObject(dc, font);
  }
  ~Extents() {
    DeleteObject(font);
    DeleteDC(dc);
  }
  SIZE Of(const std::string& text) {
    SIZE s{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &s);
    return s;
  }
  HDC dc;
  HFONT font;
};

// 12 points at 96 dpi.
const int kGameFontPixels = 16;

// Spells a call as the fake device logs it. A negative b or c is left out, so a call with one
// argument gives just the name and one number.
std::string Call(const char* name, long long a, long long b = -1, long long c = -1) {
  std::string s = std::string(name) + " " + std::to_string(a);
  if (b >= 0) s += " " + std::to_string(b);
  if (c >= 0) s += " " + std::to_string(c);
  return s;
}

// The count is in vertices, three for each triangle drawn. The stream must hold at least count *
// 28 bytes; anything after them is ignored.
std::vector<TextVertex> Vertices(const std::vector<uint8_t>& bytes, UINT count) {
  std::vector<TextVertex> out(count);
  memcpy(out.data(), bytes.data(), count * sizeof(TextVertex));
  return out;
}

// Writes an 8-bit grey (channels 1) or RGB (channels 3) picture.
bool WritePng(const char* path, int width, int height, int channels,
              const std::vector<uint8_t>& px) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path, 0, px.data(), 0, nullptr) != 0;
}

// --- On a recording device --------------------------------------------------------

class FontOnFake : public ::testing::Test {
 protected:
  // Wide enough for the side the 12-point font asks for, so text_scale stays 1 and a texel covers
  // one pixel.
  void SetUp() override { fake.caps.MaxTextureWidth = 2048; }
  void Open() {
    ASSERT_EQ(font.CreateGlyphTexture(&fake), S_OK);
    ASSERT_EQ(font.CreateDrawResources(), S_OK);
    fake.calls.clear();
    fake.draws.clear();
  }
  void TearDown() override { font.ReleaseAll(); }

  FakeDrawDevice fake;
  TextureFont font{"ARIAL", 12, FONT_BOLD};
};

// Asked for a 512 side on a device that holds 256: a 256 texture, scale 0.5,
// rasterised at half the pixel height (24 points come out as 12 would), and
// drawn twice as large as the cells.
TEST_F(FontOnFake, NarrowDeviceHalvesTheRasterAndDoublesTheDrawnGlyphs) {
  FakeDrawDevice narrow;
  narrow.caps.MaxTextureWidth = 256;
  TextureFont big("ARIAL", 24, FONT_BOLD);
  ASSERT_EQ(big.CreateGlyphTexture(&narrow), S_OK);
  EXPECT_EQ(big.texture_width, 256u);
  EXPECT_EQ(big.texture_height, 256u);
  EXPECT_EQ(big.text_scale, 0.5f);
  EXPECT_EQ(narrow.CallsStartingWith("CreateTexture"),
            std::vector<std::string>{Call("CreateTexture", 256, 256, D3DFMT_A4R4G4B4)});

  Open();
  EXPECT_EQ(font.text_scale, 1.0f);
  // 24 points are 32 pixels at 96 dpi, and half of that is the 16 of the 12-point font. Both fill
  // a 256 texture, so glyph table and texels must match byte for byte.
  EXPECT_EQ(memcmp(big.glyphs, font.glyphs, sizeof font.glyphs), 0);
  EXPECT_EQ(static_cast<FakeTexture*>(big.glyph_texture)->texels,
            static_cast<FakeTexture*>(font.glyph_texture)->texels);

  ASSERT_EQ(big.CreateDrawResources(), S_OK);
  ASSERT_EQ(big.PrintText(10, 20, 0xFFFFFFFF, "W", 0), S_OK);
  ASSERT_EQ(narrow.draws.size(), 1u);
  // One character is two triangles: vertex 0 is bottom-left, 1 top-left and 2 bottom-right, so the
  // differences below are the drawn width and height.
  std::vector<TextVertex> v = Vertices(narrow.draws[0].stream, 6);
  SIZE cell = Extents(kGameFontPixels).Of("W");
  EXPECT_FLOAT_EQ(v[2].x - v[0].x, 2.0f * cell.cx);
  EXPECT_FLOAT_EQ(v[0].y - v[1].y, 2.0f * cell.cy);
  // The position (10, 20) less half a pixel; the offset is not scaled with the glyph.
  EXPECT_FLOAT_EQ(v[1].x, 9.5f);
  EXPECT_FLOAT_EQ(v[1].y, 19.5f);
  big.ReleaseAll();
}

// A device so small that the cells run past the texture's last row: they are
// cut at the bitmap's edge, never written outside it.
TEST_F(FontOnFake, CellsPastATinyTextureAreClipped) {
  FakeDrawDevice tiny;
  tiny.caps.MaxTextureWidth = 64;
  TextureFont small("ARIAL", 20, FONT_BOLD);
  ASSERT_EQ(small.CreateGlyphTexture(&tiny), S_OK);
  EXPECT_EQ(small.texture_width, 64u);
  // 20 points call for a side of 256; 64 is a quarter of it, so the scale is 0.25.
  EXPECT_EQ(small.text_scale, 0.25f);
  // Glyph 94 is the tilde, character 126, the last one placed.
  EXPECT_GT(small.glyphs[94][3], 1.0f) << "the last row lies past the texture";
  const FakeTexture* t = static_cast<FakeTexture*>(small.glyph_texture);
  int ink = 0;
  // Texels are 16 bits, so two bytes are read together and a texel counts once if either is set.
  for (size_t i = 0; i < t->texels.size(); i += 2) ink += t->texels[i] | t->texels[i + 1] ? 1 : 0;
  EXPECT_GT(ink, 0);
  small.ReleaseAll();
}

// Widths of the widest line, rows of one cell height; bytes outside 32..126
// add nothing and the printed quads end where the measure says.
TEST_F(FontOnFake, MeasureTextAgreesWithTheCellsAndWithWhatIsPrinted) {
  Open();
  Extents extents(kGameFontPixels);
  const LONG row = extents.Of(" ").cy;
  struct Case {
    const char* text;
    const char* widest;  // the printable characters of the widest line
    int rows;
    int printable;
  };
  // Each newline adds a row, even at the end of the text, and an empty text still measures one
  // row. Tabs, carriage returns and bytes from 127 up take no width and no quad.
  const Case cases[] = {
      {"", "", 1, 0},
      {"\n", "", 2, 0},
      {"LOADING...", "LOADING...", 1, 10},
      {"LOADING...\n", "LOADING...", 2, 10},
      {"A\tB\rC\x7f\x80\xff\x1f", "ABC", 1, 3},
      {"AB\nABCD\nA", "ABCD", 3, 7},
      {"PRESS ANY KEY", "PRESS ANY KEY", 1, 13},
  };
  for (const Case& c : cases) {
    TextSize size{-1, -1};
    ASSERT_EQ(font.MeasureText(c.text, &size), S_OK);
    EXPECT_EQ(size.cx, extents.Of(c.widest).cx) << c.text;
    EXPECT_EQ(size.cy, c.rows * row) << c.text;

    fake.draws.clear();
    ASSERT_EQ(font.PrintText(0, 0, 0xFFFFFFFF, c.text, 0), S_OK);
    UINT triangles = 0;
    float right = 0;
    for (const FakeDrawDevice::Draw& d : fake.draws) {
      triangles += d.count;
      // The quads are shifted left by half a pixel; adding it back gives the right edge in the
      // units of size.cx.
      for (const TextVertex& v : Vertices(d.stream, d.count * 3))
        right = std::max(right, v.x + 0.5f);
    }
    EXPECT_EQ(triangles, 2u * c.printable) << c.text;
    if (c.printable) {
      EXPECT_FLOAT_EQ(right, float(size.cx)) << c.text;
    }
  }
  TextSize size;
  EXPECT_EQ(font.MeasureText(nullptr, &size), E_FAIL);
  EXPECT_EQ(font.MeasureText("A", nullptr), E_FAIL);
}

// 120 characters: batches of 50, 50 and 20 characters, each in a buffer
// locked with discard, drawn from vertex 0; the pen runs on across batches so
// the text is the one a single batch would give.
TEST_F(FontOnFake, LongTextDrawsInBatchesOfFiftyCharacters) {
  Open();
  std::string text;
  for (int i = 0; i < 120; ++i) text += char('A' + i % 26);
  const D3DCOLOR colour = 0x80FF8000;
  ASSERT_EQ(font.PrintText(5, 7, colour, text.c_str(), 0), S_OK);

  ASSERT_EQ(fake.draws.size(), 3u);
  const UINT counts[] = {100, 100, 40};
  std::vector<TextVertex> all;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fake.draws[i].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(fake.draws[i].start, 0u);
    EXPECT_EQ(fake.draws[i].count, counts[i]);
    std::vector<TextVertex> part = Vertices(fake.draws[i].stream, counts[i] * 3);
    all.insert(all.end(), part.begin(), part.end());
  }
  FakeVertexBuffer* buffer = static_cast<FakeVertexBuffer*>(font.vertex_buffer);
  // Room for exactly one batch: 50 characters of 6 vertices of 28 bytes.
  EXPECT_EQ(buffer->bytes.size(), 8400u);
  EXPECT_EQ(buffer->usage, DWORD(D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC));
  EXPECT_EQ(buffer->pool, D3DPOOL_DEFAULT);
  // Discard gives each batch fresh storage, so a draw the device hasn't finished keeps the
  // vertices of the batch before.
  EXPECT_EQ(buffer->lock_flags,
            (std::vector<DWORD>{D3DLOCK_DISCARD, D3DLOCK_DISCARD, D3DLOCK_DISCARD}));
  EXPECT_EQ(buffer->locked, 0);

  Extents extents(kGameFontPixels);
  const float h = float(extents.Of("A").cy);
  float pen = 5;
  ASSERT_EQ(all.size(), 720u);
  for (size_t k = 0; k < text.size(); ++k) {
    const float* g = font.glyphs[text[k] - 32];
    const float w = float(extents.Of(text.substr(k, 1)).cx);
    // In Direct3D 8 pixel centres lie on whole coordinates, so shifting the quad by half a pixel
    // puts texel centres on pixel centres. The first character, with its pen at 5, begins at 4.5.
    const float L = pen - 0.5f, T = 6.5f, R = pen + w - 0.5f, B = 7 + h - 0.5f;
    // Bottom-left, top-left, bottom-right, then top-right, bottom-right, top-left: both triangles
    // run clockwise on the screen, so the D3DCULL_CCW of the drawing block keeps them.
    const TextVertex want[6] = {
        {L, B, 0.9f, 1, colour, g[0], g[3]}, {L, T, 0.9f, 1, colour, g[0], g[1]},
        {R, B, 0.9f, 1, colour, g[2], g[3]}, {R, T, 0.9f, 1, colour, g[2], g[1]},
        {R, B, 0.9f, 1, colour, g[2], g[3]}, {L, T, 0.9f, 1, colour, g[0], g[1]}};
    for (int i = 0; i < 6; ++i) {
      const TextVertex& got = all[k * 6 + i];
      ASSERT_EQ(memcmp(&got, &want[i], sizeof got), 0)
          << "character " << k << " vertex " << i << " x " << got.x << " want " << want[i].x;
    }
    // The next character starts one whole advance further on, also where a new batch begins.
    pen += w;
  }
}

TEST_F(FontOnFake, StateBlocksAreRecordedAlikeAndWrapEveryPrint) {
  ASSERT_EQ(font.CreateGlyphTexture(&fake), S_OK);
  fake.calls.clear();
  ASSERT_EQ(font.CreateDrawResources(), S_OK);
  // The fake numbers its blocks from 1 in order of creation: the saved block is recorded first,
  // the drawing block second.
  EXPECT_EQ(font.saved_state_block, 1u);
  EXPECT_EQ(font.drawing_state_block, 2u);

  // The saved block has to list every state the drawing block sets, because a capture refreshes
  // only the states recorded in the block. A state added to the drawing block alone would stay
  // changed after a print. COLORARG2 is in neither and is set outside the blocks.
  const std::vector<std::string> contents = {
      Call("SetTexture", 0, 1),
      Call("SetRenderState", D3DRS_ALPHABLENDENABLE, TRUE),
      Call("SetRenderState", D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
      Call("SetRenderState", D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      Call("SetRenderState", D3DRS_ALPHATESTENABLE, TRUE),
      Call("SetRenderState", D3DRS_ALPHAREF, 8),
      Call("SetRenderState", D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL),
      Call("SetRenderState", D3DRS_FILLMODE, D3DFILL_SOLID),
      Call("SetRenderState", D3DRS_CULLMODE, D3DCULL_CCW),
      Call("SetRenderState", D3DRS_ZENABLE, FALSE),
      Call("SetRenderState", D3DRS_STENCILENABLE, FALSE),
      Call("SetRenderState", D3DRS_CLIPPING, TRUE),
      Call("SetRenderState", D3DRS_EDGEANTIALIAS, FALSE),
      Call("SetRenderState", D3DRS_CLIPPLANEENABLE, 0),
      Call("SetRenderState", D3DRS_VERTEXBLEND, D3DVBF_DISABLE),
      Call("SetRenderState", D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE),
      Call("SetRenderState", D3DRS_FOGENABLE, FALSE),
      Call("SetTextureStageState", 0, D3DTSS_COLOROP, D3DTOP_MODULATE),
      Call("SetTextureStageState", 0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
      Call("SetTextureStageState", 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
      Call("SetTextureStageState", 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
      Call("SetTextureStageState", 0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE),
      Call("SetTextureStageState", 0, D3DTSS_MINFILTER, D3DTEXF_POINT),
      Call("SetTextureStageState", 0, D3DTSS_MAGFILTER, D3DTEXF_POINT),
      Call("SetTextureStageState", 0, D3DTSS_MIPFILTER, D3DTEXF_NONE),
      Call("SetTextureStageState", 0, D3DTSS_TEXCOORDINDEX, 0),
      Call("SetTextureStageState", 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE),
      Call("SetTextureStageState", 1, D3DTSS_COLOROP, D3DTOP_DISABLE),
      Call("SetTextureStageState", 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
  };
  // The buffer comes first, so that a failure there leaves no block to delete.
  std::vector<std::string> want = {
      Call("CreateVertexBuffer", 8400, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, D3DPOOL_DEFAULT)};
  for (DWORD token : {1u, 2u}) {
    want.push_back("BeginStateBlock");
    want.insert(want.end(), contents.begin(), contents.end());
    want.push_back(Call("EndStateBlock", token));
  }
  EXPECT_EQ(fake.calls, want);

  const std::string arg2 = Call("SetTextureStageState", 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  // The capture has to precede the apply, or the font's own states would be saved as the caller's.
  // 0x144 is the vertex format of transformed position, diffuse colour and one set of texture
  // coordinates, matching TextVertex.
  const std::vector<std::string> prologue = {
      Call("CaptureStateBlock", 1), Call("ApplyStateBlock", 2), Call("SetVertexShader", 0x144),
      Call("SetStreamSource", 0, 28), arg2};
  // Only the recorded states and COLORARG2 are set again. The vertex format and stream source stay
  // the font's, so the next drawing code has to set its own.
  const std::vector<std::string> epilogue = {Call("ApplyStateBlock", 1), arg2};

  // An empty text draws nothing and still puts the caller's states back.
  fake.calls.clear();
  ASSERT_EQ(font.PrintText(0, 0, 0xFFFFFFFF, "", PRINT_CENTERED), S_OK);
  want = prologue;
  want.insert(want.end(), epilogue.begin(), epilogue.end());
  EXPECT_EQ(fake.calls, want);
  EXPECT_TRUE(fake.draws.empty());

  // Filtered: the linear filters come after the drawing block, the caller's
  // come back with the saved one.
  fake.calls.clear();
  ASSERT_EQ(font.PrintText(0, 0, 0xFFFFFFFF, "Hi", PRINT_FILTERED | PRINT_CENTERED), S_OK);
  want = prologue;
  want.push_back(Call("SetTextureStageState", 0, D3DTSS_MINFILTER, D3DTEXF_LINEAR));
  want.push_back(Call("SetTextureStageState", 0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR));
  want.push_back(Call("DrawPrimitive", D3DPT_TRIANGLELIST, 0, 4));
  want.insert(want.end(), epilogue.begin(), epilogue.end());
  EXPECT_EQ(fake.calls, want);

  // Released: both blocks deleted once, and nothing is drawn any more.
  fake.calls.clear();
  EXPECT_EQ(font.ReleaseDrawResources(), S_OK);
  EXPECT_EQ(font.ReleaseDrawResources(), S_OK);
  EXPECT_EQ(fake.calls,
            (std::vector<std::string>{Call("DeleteStateBlock", 1), Call("DeleteStateBlock", 2)}));
  EXPECT_EQ(font.vertex_buffer, nullptr);
  EXPECT_EQ(font.saved_state_block, 0u);
  EXPECT_EQ(font.drawing_state_block, 0u);
  fake.calls.clear();
  EXPECT_EQ(font.PrintText(0, 0, 0xFFFFFFFF, "Hi", 0), E_FAIL);
  // The print is refused before any device call, so the caller's states aren't touched.
  EXPECT_TRUE(fake.calls.empty());
}

TEST_F(FontOnFake, FailedCreationsDrawNothing) {
  // No device yet: nothing to make the buffer on.
  EXPECT_EQ(font.CreateDrawResources(), E_FAIL);
  EXPECT_TRUE(fake.calls.empty());
  fake.create_texture_result = E_OUTOFMEMORY;
  EXPECT_EQ(font.CreateGlyphTexture(&fake), E_OUTOFMEMORY);
  EXPECT_EQ(font.glyph_texture, nullptr);
  fake.create_texture_result = S_OK;
  ASSERT_EQ(font.CreateGlyphTexture(&fake), S_OK);

  fake.create_buffer_result = D3DERR_OUTOFVIDEOMEMORY;
  fake.calls.clear();
  EXPECT_EQ(font.CreateDrawResources(), D3DERR_OUTOFVIDEOMEMORY);
  // A failed buffer stops the creation before the first block is recorded, and the print then
  // fails without drawing.
  EXPECT_TRUE(fake.CallsStartingWith("BeginStateBlock").empty());
  EXPECT_EQ(font.saved_state_block, 0u);
  EXPECT_EQ(font.PrintText(0, 0, 0xFFFFFFFF, "Hi", 0), E_FAIL);
  EXPECT_TRUE(fake.draws.empty());

  // A buffer that can't be locked: no draw, the states still come back.
  fake.create_buffer_result = S_OK;
  fake.fail_vertex_locks = true;
  // Creation succeeds because it doesn't depend on a lock; the failure shows only when a print
  // tries to fill the buffer.
  ASSERT_EQ(font.CreateDrawResources(), S_OK);
  fake.calls.clear();
  EXPECT_EQ(font.PrintText(0, 0, 0xFFFFFFFF, "Hi", 0), S_OK);
  EXPECT_TRUE(fake.draws.empty());
  // The last two calls are the end of a normal print: the saved block applied, then COLORARG2.
  EXPECT_EQ(fake.calls.back(), Call("SetTextureStageState", 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE));
  EXPECT_EQ(fake.calls[fake.calls.size() - 2], Call("ApplyStateBlock", font.saved_state_block));
}

// --- On the GL device ----------------------------------------------------------------

class FontOnDevice : public ::testing::Test {
 protected:
  static constexpr UINT kWidth = 160, kHeight = 48;

  // Each step needs the one before. A failed ASSERT here skips the test body but not TearDown,
  // which therefore checks the pointers.
  void SetUp() override {
    window = OpenD3d8TestWindow(int(kWidth), int(kHeight));
    ASSERT_NE(window, nullptr);
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS params = WindowedParams(window, kWidth, kHeight);
    ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
              D3D_OK);
    ASSERT_EQ(font.CreateGlyphTexture(device), S_OK);
    ASSERT_EQ(font.CreateDrawResources(), S_OK);
  }

  void TearDown() override {
    // The font lets go first, since its texture, buffer and state blocks live on the device. An
    // object left over would hold a reference and keep the count returned by Release above 0.
    font.ReleaseAll();
    if (device) {
      EXPECT_EQ(device->Release(), 0u) << "the font left device objects alive";
    }
    if (d3d) d3d->Release();
    if (window) DestroyWindow(window);
  }

  // The glyph texture's alpha (0..15) at texel (x, y).
  std::vector<uint8_t> GlyphAlpha() {
    std::vector<uint8_t> alpha(font.texture_width * font.texture_height);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(font.glyph_texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (UINT y = 0; y < font.texture_height; ++y) {
      // Rows are stepped by Pitch, which may be larger than two bytes times the width.
      const uint16_t* row =
          reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
      for (UINT x = 0; x < font.texture_width; ++x) {
        const uint16_t texel = row[x];
        // White with alpha, or nothing.
        if (texel != 0) {
          // A4R4G4B4 keeps alpha in the top four bits; the lower twelve are red, green and blue,
          // all full for white. The vertex colour can then tint the text by multiplication.
          EXPECT_EQ(texel & 0x0FFF, 0x0FFF) << x << "," << y;
          EXPECT_NE(texel >> 12, 0) << x << "," << y;
        }
        alpha[y * font.texture_width + x] = uint8_t(texel >> 12);
      }
    }
    font.glyph_texture->UnlockRect(0);
    return alpha;
  }

  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  TextureFont font{"ARIAL", 12, FONT_BOLD};
};

TEST_F(FontOnDevice, TextureSideFollowsThePointSize) {
  // The cases sit on both sides of each limit: 20 points still get a side of 256 and 21 move to
  // 512; 40 still get 512 and 41 move to 1024.
  const struct { uint32_t points, side; } cases[] = {{20, 256}, {21, 512}, {40, 512}, {41, 1024}};
  for (const auto& c : cases) {
    TextureFont f("ARIAL", c.points, FONT_BOLD);
    ASSERT_EQ(f.CreateGlyphTexture(device), S_OK) << c.points;
    EXPECT_EQ(f.texture_width, c.side) << c.points;
    EXPECT_EQ(f.text_scale, 1.0f);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(f.glyph_texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, c.side);
    EXPECT_EQ(desc.Height, c.side);
    EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
    EXPECT_EQ(f.glyph_texture->GetLevelCount(), 1u);
    // Every cell fits the texture.
    for (const float* g : f.glyphs) EXPECT_LE(g[3], 1.0f) << c.points;
    f.ReleaseAll();
    EXPECT_EQ(f.glyph_texture, nullptr);
    EXPECT_EQ(f.device, nullptr);
  }
}

// Cells in character order along rows, one texel apart, a new row one texel
// below the last when the next cell would not fit; each cell as wide as the
// character's advance and as tall as the font's cell. The alpha is written to
// glyphs_arial12.png for a look.
TEST_F(FontOnDevice, GlyphAtlasIsLaidOutInRowsWithOneTexelGaps) {
  Extents extents(kGameFontPixels);
  const float W = float(font.texture_width), H = float(font.texture_height);
  ASSERT_EQ(font.texture_width, 256u);
  int x = 0, y = 0, rows = 1;
  for (int c = 32; c <= 126; ++c) {
    const SIZE cell = extents.Of(std::string(1, char(c)));
    // The gap counts towards the fit: at x 245 a cell 10 wide and its gap end exactly at 256 and
    // stay, while a cell 11 wide goes to the next row.
    if (x + cell.cx + 1 > int(font.texture_width)) {
      x = 0;
      y += cell.cy + 1;
      ++rows;
    }
    // Each entry holds left, top, right and bottom as fractions of the texture. The side is a
    // power of two, so multiplying back gives whole texels exactly and EXPECT_EQ can be used.
    const float* g = font.glyphs[c - 32];
    EXPECT_EQ(g[0] * W, float(x)) << char(c);
    EXPECT_EQ(g[1] * H, float(y)) << char(c);
    EXPECT_EQ(g[2] * W, float(x + cell.cx)) << char(c);
    EXPECT_EQ(g[3] * H, float(y + cell.cy)) << char(c);
    x += cell.cx + 1;
  }
  EXPECT_GE(rows, 3);

  std::vector<uint8_t> alpha = GlyphAlpha();
  // Ink in every visible character's cell and none in the space's.
  for (int c = 32; c <= 126; ++c) {
    const float* g = font.glyphs[c - 32];
    int ink = 0;
    for (int ty = int(g[1] * H); ty < int(g[3] * H); ++ty)
      for (int tx = int(g[0] * W); tx < int(g[2] * W); ++tx)
        ink += alpha[ty * font.texture_width + tx] != 0;
    if (c == ' ') {
      EXPECT_EQ(ink, 0);
    } else {
      EXPECT_GT(ink, 0) << char(c);
    }
  }
  // Nothing below the last row.
  for (UINT ty = UINT(font.glyphs[94][3] * H) + 1; ty < font.texture_height; ++ty)
    for (UINT tx = 0; tx < font.texture_width; ++tx)
      ASSERT_EQ(alpha[ty * font.texture_width + tx], 0) << tx << "," << ty;

  std::vector<uint8_t> grey(alpha.size());
  // Spreads 0..15 over 0..255: 15 * 17 is 255.
  for (size_t i = 0; i < alpha.size(); ++i) grey[i] = uint8_t(alpha[i] * 17);
  EXPECT_TRUE(
      WritePng("glyphs_arial12.png", int(font.texture_width), int(font.texture_height), 1, grey));
}

// Both lines of a centred text start at x less half the widest line.
TEST_F(FontOnDevice, CentredTwoLineTextStartsBothLinesAtTheSameX) {
  Extents extents(kGameFontPixels);
  const LONG widest = extents.Of("LOADING").cx, row = extents.Of("A").cy;
  // The half is a whole number: a widest line of 53 would move left by 26, which keeps the text on
  // whole pixels.
  const float start = 80.0f - float(widest / 2);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  ASSERT_EQ(font.PrintText(80, 10, 0xFFFF9600, "AB\nLOADING", PRINT_CENTERED), S_OK);
  device->EndScene();

  BYTE* data = nullptr;
  ASSERT_EQ(font.vertex_buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
  // Nine printable characters, since the newline makes no quad. They fit one batch, so the buffer
  // still holds the whole text after the print.
  std::vector<TextVertex> v(9 * 6);
  memcpy(v.data(), data, v.size() * sizeof(TextVertex));
  font.vertex_buffer->Unlock();

  for (const TextVertex& t : v) {
    EXPECT_EQ(t.z, 0.9f);
    EXPECT_EQ(t.rhw, 1.0f);
    EXPECT_EQ(t.colour, 0xFFFF9600u);
  }
  // Top-left corners (vertex 1 of each quad) of the first character of each
  // line, and of the second character of the first line.
  EXPECT_FLOAT_EQ(v[1].x, start - 0.5f);
  EXPECT_FLOAT_EQ(v[1].y, 9.5f);
  // Quad 1 is the B, one advance of A further on; quad 2 is the L, back at the start and one row
  // down.
  EXPECT_FLOAT_EQ(v[6 + 1].x, start + float(extents.Of("A").cx) - 0.5f);
  EXPECT_FLOAT_EQ(v[12 + 1].x, start - 0.5f);
  EXPECT_FLOAT_EQ(v[12 + 1].y, 10.0f + float(row) - 0.5f);
  // The last character ends the widest line.
  EXPECT_FLOAT_EQ(v[8 * 6 + 2].x, start + float(widest) - 0.5f);
  // The quad's corners carry its cell: 'A' is glyph 33.
  const float* g = font.glyphs['A' - 32];
  const float uv[6][2] = {{g[0], g[3]}, {g[0], g[1]}, {g[2], g[3]},
                          {g[2], g[1]}, {g[2], g[3]}, {g[0], g[1]}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(v[i].u, uv[i][0]) << i;
    EXPECT_EQ(v[i].v, uv[i][1]) << i;
  }
}

TEST_F(FontOnDevice, CallersStatesComeBackAfterEveryPrint) {
  IDirect3DTexture8* callers_texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &callers_texture),
            D3D_OK);
  // Apart from lighting, which the font's blocks don't record, each value here differs from the
  // one the font sets, so a state that isn't put back shows up.
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } render[] = {
      {D3DRS_ALPHABLENDENABLE, FALSE},
      {D3DRS_SRCBLEND, D3DBLEND_ONE},
      {D3DRS_DESTBLEND, D3DBLEND_ZERO},
      {D3DRS_ALPHATESTENABLE, FALSE},
      {D3DRS_ALPHAREF, 0x80},
      {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
      {D3DRS_FILLMODE, D3DFILL_WIREFRAME},
      {D3DRS_CULLMODE, D3DCULL_NONE},
      {D3DRS_ZENABLE, TRUE},
      {D3DRS_CLIPPING, FALSE},
      {D3DRS_FOGENABLE, TRUE},
      {D3DRS_LIGHTING, FALSE},
  };
  // These differ from the drawing block in the same way. COLORARG2 is left out because it doesn't
  // return to the caller's value.
  const struct {
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
  } stage[] = {
      {0, D3DTSS_COLOROP, D3DTOP_SELECTARG2}, {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE},
      {0, D3DTSS_ALPHAOP, D3DTOP_DISABLE},    {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
      {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},   {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
      {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},  {0, D3DTSS_MIPFILTER, D3DTEXF_POINT},
      {0, D3DTSS_TEXCOORDINDEX, 1},           {1, D3DTSS_COLOROP, D3DTOP_MODULATE},
      {1, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
  };
  // More than 50 characters, so the print takes two batches.
  std::string long_text(60, 'M');
  const struct {
    const char* text;
    uint32_t flags;
  } prints[] = {{"", 0},
                {"Hi", 0},
                {"Hi", PRINT_FILTERED},
                {"A\nB", PRINT_CENTERED | PRINT_FILTERED},
                {long_text.c_str(), PRINT_CENTERED}};
  for (const auto& p : prints) {
    // Set anew before each print, so a state lost in one case can't carry into the next.
    for (const auto& r : render) ASSERT_EQ(device->SetRenderState(r.state, r.value), D3D_OK);
    for (const auto& s : stage)
      ASSERT_EQ(device->SetTextureStageState(s.stage, s.type, s.value), D3D_OK);
    device->SetTexture(0, callers_texture);
    // Anything but D3DTA_DIFFUSE would do here, to show that the print leaves D3DTA_DIFFUSE
    // behind.
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);

    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(font.PrintText(20, 20, 0xFFFFFFFF, p.text, p.flags), S_OK);
    device->EndScene();

    for (const auto& r : render) {
      // A value that none of the states is set to, so a getter that writes nothing is noticed.
      DWORD value = 0xDEAD;
      device->GetRenderState(r.state, &value);
      EXPECT_EQ(value, r.value) << "render state " << r.state << " after '" << p.text << "' flags "
                                << p.flags;
    }
    for (const auto& s : stage) {
      DWORD value = 0xDEAD;
      device->GetTextureStageState(s.stage, s.type, &value);
      EXPECT_EQ(value, s.value) << "stage " << s.stage << " state " << s.type << " after '"
                                << p.text << "' flags " << p.flags;
    }
    DWORD arg2 = 0xDEAD;
    device->GetTextureStageState(0, D3DTSS_COLORARG2, &arg2);
    EXPECT_EQ(arg2, D3DTA_DIFFUSE);
    IDirect3DBaseTexture8* bound = nullptr;
    device->GetTexture(0, &bound);
    EXPECT_EQ(bound, callers_texture);
    // GetTexture adds a reference, which has to be given back or the texture would outlive the
    // test's own Release.
    if (bound) bound->Release();
  }
  // The texture must be let go before TearDown, which expects the device's count to reach 0.
  device->SetTexture(0, nullptr);
  callers_texture->Release();
}

// "LOADING..." in yellow on black: every text pixel is the glyph texel under
// it (one texel a pixel with point filtering), and every other pixel stays
// black. The frame is written to loading_text.png for a look.
TEST_F(FontOnDevice, LoadingTextRendersTheAtlasTexelForTexel) {
  const char* text = "LOADING...";
  const int x0 = 6, y0 = 10;
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  ASSERT_EQ(font.PrintText(float(x0), float(y0), 0xFFFFFF00, text, 0), S_OK);
  ASSERT_EQ(device->EndScene(), D3D_OK);

  std::vector<uint8_t> alpha = GlyphAlpha();
  // The texel is white and the text colour has full red, green and alpha but no blue. Blended over
  // black, an alpha step of 8 leaves 8 * 17 = 136 in red and green. The lowest visible step, 17,
  // passes the alpha test at 8, so no ink is dropped.
  std::vector<int> want(kWidth * kHeight, 0);  // expected grey level of red and green
  int pen = x0;
  for (const char* p = text; *p; ++p) {
    const float* g = font.glyphs[*p - 32];
    const int tx = int(g[0] * font.texture_width), ty = int(g[1] * font.texture_height);
    // With a text scale of 1 the cell's size in texels is also its size on the screen, so the
    // expected pen moves on by w.
    const int w = int((g[2] - g[0]) * font.texture_width),
              h = int((g[3] - g[1]) * font.texture_height);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        want[(y0 + j) * kWidth + pen + i] = alpha[(ty + j) * font.texture_width + tx + i] * 17;
    pen += w;
  }

  std::vector<uint8_t> shot(kWidth * kHeight * 3);
  int lit = 0, wrong = 0;
  for (UINT y = 0; y < kHeight; ++y)
    for (UINT x = 0; x < kWidth; ++x) {
      const D3DCOLOR c = ReadBackBuffer(device, x, y);
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      shot[(y * kWidth + x) * 3 + 0] = uint8_t(r);
      shot[(y * kWidth + x) * 3 + 1] = uint8_t(g);
      shot[(y * kWidth + x) * 3 + 2] = uint8_t(b);
      const int expect = want[y * kWidth + x];
      lit += expect > 0;
      // Two levels of play allow for rounding in the blend; blue has none, since neither yellow
      // nor black contains it.
      if (std::abs(r - expect) > 2 || std::abs(g - expect) > 2 || b != 0) {
        if (++wrong <= 10)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << c << " want grey "
                        << std::dec << expect;
      }
    }
  EXPECT_EQ(wrong, 0);
  // Without this, an atlas with no ink and an empty frame would agree and pass.
  EXPECT_GT(lit, 150) << "the text is drawn";
  EXPECT_TRUE(WritePng("loading_text.png", int(kWidth), int(kHeight), 3, shot));
}

}  // namespace
