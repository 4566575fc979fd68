// What the GL device draws, read back from its back buffer: pixel placement,
// colour keys, alpha test, blending, depth, culling, lit colour, texture
// stages and formats, buffers and checked draws.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3dx8/d3dx8.h"
#include "support/d3d8_fixture.h"

namespace {

// The members follow the order Direct3D fixes for a vertex format: position, diffuse colour, then
// texture coordinates. Draw copies these structs byte for byte and passes sizeof as the stride, so
// a member added, moved or padded would shift what the device reads. One vertex is 24 bytes.
struct SpriteVertex {  // 0x142
  float x, y, z;
  D3DCOLOR diffuse;
  float u, v;
};
// The position is already in target pixels, and rhw follows z because the XYZRHW format puts it
// there. World, view and projection do not apply to these vertices, which is why tests that draw
// them set no matrices.
struct ScreenVertex {  // 0x144
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};
// With no texture coordinates, this vertex suits stages that select the diffuse colour, or a stage
// 0 with no texture bound.
struct ColourVertex {  // 0x42
  float x, y, z;
  D3DCOLOR diffuse;
};
// The flags must describe the struct they are paired with: 0x002 for the position, 0x040 for
// diffuse and 0x100 for one texture set make 0x142.
constexpr DWORD kSpriteFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kColourFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

constexpr D3DCOLOR kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr D3DCOLOR kBlack = 0xFF000000;

// Colours equal within one step per channel (blending rounds).
::testing::AssertionResult Near(D3DCOLOR actual, D3DCOLOR expected, int tolerance = 1) {
  // The loop stops before shift 24, so alpha is not compared. Callers may therefore pass an
  // expected colour with any alpha byte, and a wrong alpha in the back buffer would not fail here.
  for (int shift = 0; shift < 24; shift += 8) {
    int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure()
             << std::hex << "0x" << actual << " is not 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

// Six vertices of a w x h quad centred on the origin, as the sprite sheets
// hold them, with the texture's 0..1 over it.
std::vector<SpriteVertex> SpriteQuad(float w, float h, D3DCOLOR diffuse = kWhite, float u1 = 1,
                                     float v1 = 1) {
  // With y up, t is the larger y and takes v 0, so the first texture row lands on top. The
  // vertices carry z 1 of their own, which adds to the z of the world matrix. Both triangles run
  // clockwise on screen, so D3DCULL_CCW keeps them. A u1 or v1 above 1 repeats or clamps the
  // texture over the quad.
  float l = -w / 2, r = w / 2, t = h / 2, b = -h / 2;
  return {{l, b, 1, diffuse, 0, v1}, {l, t, 1, diffuse, 0, 0},  {r, b, 1, diffuse, u1, v1},
          {l, t, 1, diffuse, 0, 0},  {r, t, 1, diffuse, u1, 0}, {r, b, 1, diffuse, u1, v1}};
}

// Two triangles over screen pixels x..x+w-1, y..y+h-1 with the text's -0.5.
std::vector<ScreenVertex> ScreenQuad(float x, float y, float w, float h,
                                     D3DCOLOR diffuse = kWhite) {
  // Pixel centres lie on whole coordinates in Direct3D 8, so half a pixel less on every edge puts
  // the edges between centres. For x 10 and w 2 the edges are 9.5 and 11.5, which enclose the
  // centres 10 and 11 and no others. Here y runs down, so t is the smaller value.
  float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
  return {{l, b, 0.9f, 1, diffuse, 0, 1}, {l, t, 0.9f, 1, diffuse, 0, 0},
          {r, b, 0.9f, 1, diffuse, 1, 1}, {r, t, 0.9f, 1, diffuse, 1, 0},
          {r, b, 0.9f, 1, diffuse, 1, 1}, {l, t, 0.9f, 1, diffuse, 0, 0}};
}

// Each test starts inside an open scene, on a black target with depth 1.0, and must leave the
// scene open, because TearDown ends it. A test that calls EndScene itself has to call BeginScene
// again before it returns.
class D3d8Draw : public D3d8DeviceTest {
 protected:
  // The base fixture must create the device first. If it leaves none, this returns early, and
  // TearDown makes the same null check.
  void SetUp() override {
    D3d8DeviceTest::SetUp();
    if (!device) return;
    // The game's screen space: pixels from the centre, y up.
    D3DXMATRIX m;
    // One unit equals one pixel, since the projection is as wide and high as the target. Depth
    // becomes (z + 200) / 325, so z 0 lies at about 0.615. The D3DX functions return their output
    // pointer, which lets the matrix be built inside the call.
    device->SetTransform(D3DTS_PROJECTION,
                         D3DXMatrixOrthoLH(&m, float(width), float(height), -200, 125));
    device->SetTransform(D3DTS_VIEW, D3DXMatrixIdentity(&m));
    // Lighting, depth and culling are off so that a test on pixels or colours is not affected by
    // them. Tests about those states turn them on themselves.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Texture times diffuse for both colour and alpha: with a white diffuse the texture shows
    // unchanged, and with no texture the diffuse colour shows unchanged.
    SetStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE,
             D3DTA_DIFFUSE);
    Clear(kBlack);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
  }

  void TearDown() override {
    // The scene is closed and stage 0 unbound before the textures it may name are released, and
    // all of this happens before the base class takes the device down.
    if (device) {
      EXPECT_EQ(device->EndScene(), D3D_OK);
      device->SetTexture(0, nullptr);
      for (IDirect3DTexture8* t : textures) t->Release();
    }
    D3d8DeviceTest::TearDown();
  }

  // Depth is reset along with colour, so loops that clear between cases do not carry depth from
  // one case to the next. ASSERT_EQ needs a void function, and a failure here leaves this helper
  // but not the calling test.
  void Clear(D3DCOLOR colour) {
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour, 1.0f, 0),
              D3D_OK);
  }

  // The arguments are the colour operation with its two inputs, then the same for alpha.
  // SELECTARG1 uses just the first input, so the second one passed with it has no effect on the
  // result.
  void SetStage(DWORD stage, DWORD cop, DWORD c1, DWORD c2, DWORD aop, DWORD a1, DWORD a2) {
    device->SetTextureStageState(stage, D3DTSS_COLOROP, cop);
    device->SetTextureStageState(stage, D3DTSS_COLORARG1, c1);
    device->SetTextureStageState(stage, D3DTSS_COLORARG2, c2);
    device->SetTextureStageState(stage, D3DTSS_ALPHAOP, aop);
    device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, a1);
    device->SetTextureStageState(stage, D3DTSS_ALPHAARG2, a2);
  }

  // Blending stays on after this call. A test that later needs opaque drawing has to switch
  // D3DRS_ALPHABLENDENABLE off itself.
  void Blend(DWORD src, DWORD dst) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, src);
    device->SetRenderState(D3DRS_DESTBLEND, dst);
  }

  // A managed texture of 32-bit or 16-bit texels, row by row; bound to stage 0.
  template <class Texel>
  IDirect3DTexture8* Texture(D3DFORMAT format, UINT w, UINT h, const std::vector<Texel>& texels) {
    // The fixture owns the texture through the textures list and releases it in TearDown, so
    // callers must not release it. The checks are EXPECT rather than ASSERT because the function
    // returns a value. A second call rebinds stage 0 to the newer texture, while the older one
    // stays alive for the test to bind again.
    IDirect3DTexture8* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &texture), D3D_OK);
    if (!texture) return nullptr;
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Rows start Pitch bytes apart, which may be more than w texels, so the row offset is computed
    // in bytes and only then cast to Texel. Copying the vector in one piece would slant the image
    // wherever the pitch is wider. The vector must hold at least w * h texels.
    for (UINT y = 0; y < h; ++y)
      for (UINT x = 0; x < w; ++x)
        reinterpret_cast<Texel*>(static_cast<BYTE*>(locked.pBits) + y * UINT(locked.Pitch))[x] =
            texels[y * w + x];
    texture->UnlockRect(0);
    textures.push_back(texture);
    device->SetTexture(0, texture);
    return texture;
  }

  template <class Vertex>
  HRESULT Draw(const std::vector<Vertex>& vertices, DWORD fvf, D3DPRIMITIVETYPE type, UINT count,
               UINT first = 0) {
    // A fresh buffer is made for each call, with the stride taken from the Vertex type, so fvf has
    // to match that type. The result of DrawPrimitive is returned rather than checked, so the
    // caller decides what to expect. Count is in primitives and first is in vertices.
    IDirect3DVertexBuffer8* vb = nullptr;
    UINT bytes = UINT(vertices.size() * sizeof(Vertex));
    EXPECT_EQ(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED, &vb),
              D3D_OK);
    BYTE* data = nullptr;
    vb->Lock(0, 0, &data, 0);
    std::memcpy(data, vertices.data(), bytes);
    vb->Unlock();
    device->SetVertexShader(fvf);
    device->SetStreamSource(0, vb, sizeof(Vertex));
    HRESULT hr = device->DrawPrimitive(type, first, count);
    // Stream 0 still names this buffer after the release. Code that draws again without Draw must
    // set its own stream first.
    vb->Release();
    return hr;
  }

  // A sprite quad moved to (x, y) with the entities' own half-pixel offsets.
  HRESULT DrawSprite(float x, float y, float w, float h, D3DCOLOR diffuse = kWhite,
                     float z = 1.0f) {
    // For x 10 and w 2 the quad spans 9.5 - 1 to 9.5 + 1; on a 64-wide target with its centre at
    // 32 that is 40.5 to 42.5, so pixels 41 and 42. The y offset is +0.5 because y runs up here
    // and down on screen. The world matrix stays set after the call.
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, std::floor(x) - 0.5f, std::floor(y) + 0.5f, z);
    // The quad's own z of 1 adds to this translation, so a sprite drawn with z 0 lies at z 1.
    device->SetTransform(D3DTS_WORLD, &world);
    return Draw(SpriteQuad(w, h, diffuse), kSpriteFvf, D3DPT_TRIANGLELIST, 2);
  }

  // The w x h box at (x, y) has `colour` in its corner pixels, and their
  // neighbours outside it (those on the target) have `background`.
  void ExpectBox(int x, int y, int w, int h, D3DCOLOR colour, D3DCOLOR background = kBlack) {
    // The far corner is x + w - 1 because w counts pixels. Just the corners are read, so a hole in
    // the middle would go unnoticed; a box one pixel too small, too large or shifted would not.
    const int l = x, r = x + w - 1, t = y, b = y + h - 1;
    for (auto [px, py] : {std::pair{l, t}, {r, t}, {l, b}, {r, b}})
      EXPECT_EQ(Pixel(UINT(px), UINT(py)), colour) << "inside at " << px << "," << py;
    ExpectAround(x, y, w, h, background);
  }
  void ExpectAround(int x, int y, int w, int h, D3DCOLOR background) {
    const int l = x, r = x + w - 1, t = y, b = y + h - 1;
    // Two neighbours per corner, one to the side and one above or below. Together they catch an
    // edge that has moved outward at either of its ends.
    for (auto [px, py] : {std::pair{l - 1, t},
                          {l, t - 1},
                          {r + 1, t},
                          {r, t - 1},
                          {l - 1, b},
                          {l, b + 1},
                          {r + 1, b},
                          {r, b + 1}}) {
      // A box that touches the target's border has neighbours that do not exist. They are skipped,
      // so a full-screen box passes without any outside reads.
      if (px < 0 || py < 0 || px >= int(width) || py >= int(height)) continue;
      EXPECT_EQ(Pixel(UINT(px), UINT(py)), background) << "outside at " << px << "," << py;
    }
  }

  // Textures made by the test, released in TearDown after stage 0 is unbound.
  std::vector<IDirect3DTexture8*> textures;
};

// --- Where pixels land -------------------------------------------------------------

const std::vector<uint32_t> kFourTexels = {kRed, kGreen, kBlue, kWhite};

TEST_F(D3d8Draw, SpriteQuadsMapTexelsOntoPixelsExactlyWithEitherFilter) {
  Texture(D3DFMT_A8R8G8B8, 2, 2, kFourTexels);
  // Pixel centres fall on texel centres: pixel 41 samples (41 - 40.5) / 2 = 0.25, the middle of
  // the first of two texels. Linear filtering then gives the neighbour no weight, so exact
  // equality is required for both filters.
  for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
    Clear(kBlack);
    // Centre (10, 5) from the screen centre, y up: screen pixels 41..42, rows 26..27.
    ASSERT_EQ(DrawSprite(10, 5, 2, 2), D3D_OK);
    EXPECT_EQ(Pixel(41, 26), kRed) << "filter " << filter;
    EXPECT_EQ(Pixel(42, 26), kGreen) << "filter " << filter;
    EXPECT_EQ(Pixel(41, 27), kBlue) << "filter " << filter;
    EXPECT_EQ(Pixel(42, 27), kWhite) << "filter " << filter;
    for (auto [x, y] : {std::pair{40, 26}, {43, 26}, {41, 25}, {41, 28}})
      EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(D3d8Draw, ScreenQuadsWithTheTextOffsetsCoverTheirPixelsOnly) {
  Texture(D3DFMT_A8R8G8B8, 2, 2, kFourTexels);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  ASSERT_EQ(Draw(ScreenQuad(10, 20, 2, 2), kScreenFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(10, 20), kRed);
  EXPECT_EQ(Pixel(11, 20), kGreen);
  EXPECT_EQ(Pixel(10, 21), kBlue);
  EXPECT_EQ(Pixel(11, 21), kWhite);

  // One pixel.
  device->SetTexture(0, nullptr);
  ASSERT_EQ(Draw(ScreenQuad(5, 7, 1, 1, kGreen), kScreenFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(5, 7), kGreen);
  for (auto [x, y] : {std::pair{4, 7}, {6, 7}, {5, 6}, {5, 8}})
    EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
}

TEST_F(D3d8Draw, TheViewportPlacesBothPathsAndBoundsClear) {
  // The whole target is made red before the viewport shrinks, so any red left shows where later
  // clears and draws did not reach.
  Clear(kRed);
  // Origin 16 and size 32 cover pixels 16 to 47. The last two values map depth to the full 0..1
  // range.
  D3DVIEWPORT8 vp = {16, 16, 32, 32, 0.0f, 1.0f};
  ASSERT_EQ(device->SetViewport(&vp), D3D_OK);
  Clear(kBlack);
  EXPECT_EQ(Pixel(15, 15), kRed);
  EXPECT_EQ(Pixel(16, 16), kBlack);
  EXPECT_EQ(Pixel(47, 47), kBlack);
  EXPECT_EQ(Pixel(48, 48), kRed);
  // Screen vertices stay in target pixels; transformed ones fill the viewport.
  ASSERT_EQ(Draw(ScreenQuad(20, 30, 1, 1, kGreen), kScreenFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(20, 30), kGreen);
  D3DXMATRIX m;
  // The projection has to match the new viewport size to keep one unit per pixel. The sprite then
  // spans 32 - 16.5 = 15.5 to 47.5, which encloses exactly the centres 16 to 47; with the 64-unit
  // projection it would come out half as large.
  device->SetTransform(D3DTS_PROJECTION, D3DXMatrixOrthoLH(&m, 32, 32, -200, 125));
  ASSERT_EQ(DrawSprite(0, 0, 32, 32, kBlue), D3D_OK);
  EXPECT_EQ(Pixel(16, 16), kBlue);
  EXPECT_EQ(Pixel(47, 47), kBlue);
  EXPECT_EQ(Pixel(15, 16), kRed);
  EXPECT_EQ(Pixel(48, 47), kRed);
}

// --- The game's screen sizes --------------------------------------------------------------

struct ScreenSize {
  UINT width, height;
};

// The draw fixture on a device of a display mode's size.
class D3d8GameScreen : public D3d8Draw, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The size is set in the constructor because it runs before SetUp, where the device is created
  // and the projection is built from width and height.
  D3d8GameScreen() {
    width = GetParam().width;
    height = GetParam().height;
  }
};

INSTANTIATE_TEST_SUITE_P(Modes, D3d8GameScreen,
                         ::testing::Values(ScreenSize{640, 480}, ScreenSize{800, 600}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           // Test names may hold only letters, digits and underscores, so the two
                           // sizes are joined with a letter, as in 640x480.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// A text cell of one pixel, with the text's -0.5 on every edge, takes exactly
// its pixel: in the corners and around the centre.
TEST_P(D3d8GameScreen, OnePixelTextQuadsTakeTheirPixelAnywhere) {
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);  // as the text's state block has it
  const UINT w = width, h = height;
  // The first two positions are opposite corners of the target, where a quad shifted by one pixel
  // would disappear entirely. The other two lie around the centre, where rounding in the
  // conversion to clip space changes sign.
  for (auto [x, y] : {std::pair{0u, 0u}, {w - 1, h - 1}, {w / 2, h / 2}, {w / 2 - 1, h / 2 + 1}}) {
    Clear(kBlack);
    ASSERT_EQ(Draw(ScreenQuad(float(x), float(y), 1, 1, kGreen), kScreenFvf, D3DPT_TRIANGLELIST, 2),
              D3D_OK);
    ExpectBox(int(x), int(y), 1, 1, kGreen);
  }
}

// The device objects' screen space: the viewport's ortho projection, near
// -200, far 125, origin at the centre, y up. Sprites at z 1.0 are in front of
// a cleared depth buffer.
TEST_P(D3d8GameScreen, SpritesAroundTheCentreCoverTheirPixels) {
  const int cx = int(width / 2), cy = int(height / 2);
  // With the depth test on and counter-clockwise culling, the draws also depend on the sprites'
  // depth and winding, not just on their position.
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  // The colour quad, corners +-32: its edges fall on pixel centres.
  std::vector<ColourVertex> fan = {
      {-32, 32, 1, kGreen}, {32, 32, 1, kGreen}, {32, -32, 1, kGreen}, {-32, -32, 1, kGreen}};
  // This draw uses the world matrix as the new device has it, so it must come before the first
  // DrawSprite, which would leave a half-pixel shift behind. The edges run from cx - 32 to cx +
  // 32, and the top-left rule gives the pixels cx - 32 to cx + 31.
  ASSERT_EQ(Draw(fan, kColourFvf, D3DPT_TRIANGLEFAN, 2), D3D_OK);
  ExpectBox(cx - 32, cy - 32, 64, 64, kGreen);

  // An entity's 64 x 64 sprite, moved by floor(x) - 0.5, floor(y) + 0.5:
  // texel (i, j) on pixel (cx - 32 + i, cy - 32 + j), with either filter.
  std::vector<uint32_t> texels(64 * 64);
  // Red encodes the column and green the row in steps of 4, up to 252, so no two texels are alike.
  // A shift by one pixel or a blend of neighbours therefore changes the colour that is read.
  for (UINT j = 0; j < 64; ++j)
    for (UINT i = 0; i < 64; ++i)
      texels[j * 64 + i] = 0xFF000000u | (i * 4) << 16 | (j * 4) << 8 | 0x80;
  Texture(D3DFMT_A8R8G8B8, 64, 64, texels);
  SetStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE,
           D3DTA_DIFFUSE);
  for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
    // The clear also removes the fan's depth. The fan lies at z 1 and the sprite at z 2, so
    // without it the sprite would fail the depth test inside the same square.
    Clear(kBlack);
    ASSERT_EQ(DrawSprite(0, 0, 64, 64), D3D_OK);
    // Only the first mismatch is reported with its position; the rest are counted, so a wrong
    // offset does not print thousands of lines.
    int wrong = 0;
    for (UINT j = 0; j < 64; ++j)
      for (UINT i = 0; i < 64; ++i)
        if (Pixel(UINT(cx - 32) + i, UINT(cy - 32) + j) != texels[j * 64 + i] && wrong++ == 0)
          ADD_FAILURE() << "filter " << filter << ": texel " << i << "," << j
                        << " is not on its pixel";
    EXPECT_EQ(wrong, 0) << "filter " << filter;
    ExpectAround(cx - 32, cy - 32, 64, 64, kBlack);
  }
}

// Widgets build their world from D3DX matrices: scale, then rotate, then move.
TEST_P(D3d8GameScreen, WidgetTransformsScaleTurnAndMoveTheirQuads) {
  const int cx = int(width / 2), cy = int(height / 2);
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  // The level caption: a 128 x 64 quad scaled (2, 1) at (0, H/2 - 32) spans
  // columns cx - 128 .. cx + 127 of the top 64 rows.
  D3DXMATRIX scale, turn, move, world;
  D3DXMatrixScaling(&scale, 2, 1, 1);
  D3DXMatrixTranslation(&move, 0, float(height) / 2 - 32, 1);
  // D3DX matrices act on row vectors, so the left factor applies first: here the scale, then the
  // move. The quad's half width of 64 becomes 128, and its y range becomes H/2 - 64 to H/2, the
  // top 64 rows.
  device->SetTransform(D3DTS_WORLD, D3DXMatrixMultiply(&world, &scale, &move));
  ASSERT_EQ(Draw(SpriteQuad(128, 64, kGreen), kSpriteFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  ExpectBox(cx - 128, 0, 256, 64, kGreen);

  // A quarter turn takes +x to +y: the texture's right half ends up on top
  // and the 64 x 32 quad stands 32 wide and 64 high.
  Clear(kBlack);
  Texture(D3DFMT_A8R8G8B8, 2, 1, std::vector<uint32_t>{kRed, kGreen});
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TEXTURE,
           D3DTA_CURRENT);
  // A vertex at (x, 0) goes to (0, x), so the right half with the green texel rises to the top.
  // The probes at cy - 30 and cy + 30 lie beyond the unturned quad's half height of 16, and those
  // at cx + 20 and cy - 36 lie just outside the turned one.
  D3DXMatrixRotationZ(&turn, D3DX_PI / 2);
  D3DXMatrixTranslation(&move, 0, 0, 1);
  device->SetTransform(D3DTS_WORLD, D3DXMatrixMultiply(&world, &turn, &move));
  ASSERT_EQ(Draw(SpriteQuad(64, 32), kSpriteFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(UINT(cx), UINT(cy - 30)), kGreen);
  EXPECT_EQ(Pixel(UINT(cx - 14), UINT(cy - 4)), kGreen);
  EXPECT_EQ(Pixel(UINT(cx + 14), UINT(cy + 4)), kRed);
  EXPECT_EQ(Pixel(UINT(cx), UINT(cy + 30)), kRed);
  EXPECT_EQ(Pixel(UINT(cx + 20), UINT(cy)), kBlack);
  EXPECT_EQ(Pixel(UINT(cx), UINT(cy - 36)), kBlack);
}

// The backdrop layers: a 2 x 2 quad at z 1.0 under their own perspective
// (a quarter turn of view, aspect 1, near 1, far 10000) lies on the near plane
// and covers the whole screen.
TEST_P(D3d8GameScreen, LayerQuadsOnTheNearPlaneFillTheScreen) {
  D3DXMATRIX projection;
  // A quarter turn has a half-angle tangent of 1, so at z 1 the visible area runs from -1 to 1 in
  // both directions, which is the quad's size. The quad sits exactly on the near plane, so
  // clipping must keep points of depth 0. Aspect 1 stretches it to the screen's shape.
  device->SetTransform(D3DTS_PROJECTION,
                       D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 2, 1.0f, 1.0f, 10000.0f));
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  std::vector<ColourVertex> fan = {
      {-1, 1, 1, kGreen}, {1, 1, 1, kGreen}, {1, -1, 1, kGreen}, {-1, -1, 1, kGreen}};
  ASSERT_EQ(Draw(fan, kColourFvf, D3DPT_TRIANGLEFAN, 2), D3D_OK);
  ExpectBox(0, 0, int(width), int(height), kGreen);
  EXPECT_EQ(Pixel(width / 2, height / 2), kGreen);
}

// --- Alpha ------------------------------------------------------------------------------

TEST_F(D3d8Draw, ColourKeyedBlackIsTransparentUnderTheWorldStates) {
  Clear(kBlue);
  // The loader's colour key leaves keyed black as alpha 0.
  Texture(D3DFMT_A8R8G8B8, 2, 1, std::vector<uint32_t>{0x00000000, kRed});
  // Under these states the keyed texel is dropped twice over: the alpha test rejects 0 against the
  // reference 8, and blending with alpha 0 would leave the blue as it is.
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHAREF, 8);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  ASSERT_EQ(DrawSprite(0, 0, 2, 1), D3D_OK);  // pixels 31, 32 of row 31
  EXPECT_EQ(Pixel(31, 31), kBlue);
  EXPECT_EQ(Pixel(32, 31), kRed);
}

TEST_F(D3d8Draw, AlphaTestComparesTheByteAlphaWithTheReference) {
  struct Case {
    DWORD func, ref;
    BYTE alpha;
    bool drawn;
  };
  // The values sit on both sides of the reference and on it: 7 and 8 separate the sides of
  // GREATEREQUAL, while 8 and 9 do so for GREATER. The last two rows pair NEVER and ALWAYS with an
  // alpha and reference that the other functions would not need.
  const Case cases[] = {
      {D3DCMP_GREATEREQUAL, 8, 7, false}, {D3DCMP_GREATEREQUAL, 8, 8, true},
      {D3DCMP_GREATER, 8, 8, false},      {D3DCMP_GREATER, 8, 9, true},
      {D3DCMP_LESS, 8, 7, true},          {D3DCMP_EQUAL, 8, 8, true},
      {D3DCMP_NEVER, 0, 255, false},      {D3DCMP_ALWAYS, 255, 0, true},
  };
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  for (const Case& c : cases) {
    Clear(kBlack);
    // The colour is white whatever the alpha. Blending is off, so a texel of alpha 8 that passes
    // draws full white, and the result is plainly drawn or not drawn.
    Texture(D3DFMT_A8R8G8B8, 1, 1, std::vector<uint32_t>{uint32_t(c.alpha) << 24 | 0xFFFFFF});
    device->SetRenderState(D3DRS_ALPHAREF, c.ref);
    device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
    ASSERT_EQ(DrawSprite(0, 0, 2, 2), D3D_OK);
    EXPECT_EQ(Pixel(31, 31) & 0xFFFFFF, c.drawn ? 0xFFFFFFu : 0u)
        << "func " << c.func << " ref " << c.ref << " alpha " << int(c.alpha);
  }
}

TEST_F(D3d8Draw, BlendModesOfTheLayersAndShadows) {
  struct Case {
    const char* what;
    DWORD src, dst;
    D3DCOLOR background, sprite, expected;
  };
  // Traced per channel: alpha gives red 255 * 128/255 = 0x80 and leaves blue 255 * 127/255 = 0x7F.
  // Additive gives 0x20 + 0x40 = 0x60, while 0xC0 + 0x80 exceeds 0xFF and clamps. Shadow drops the
  // source and scales white by the source alpha 0x40.
  const Case cases[] = {
      {"alpha", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, kBlue, 0x80FF0000, 0xFF80007F},
      {"additive", D3DBLEND_ONE, D3DBLEND_ONE, 0xFF202020, 0x40404040, 0xFF606060},
      {"additive saturates", D3DBLEND_ONE, D3DBLEND_ONE, 0xFFC0C0C0, 0xFF808080, 0xFFFFFFFF},
      {"shadow", D3DBLEND_ZERO, D3DBLEND_SRCALPHA, kWhite, 0x40000000, 0xFF404040},
  };
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  for (const Case& c : cases) {
    Clear(c.background);
    Blend(c.src, c.dst);
    ASSERT_EQ(DrawSprite(0, 0, 4, 4, c.sprite), D3D_OK);
    // Blending also changes the alpha in the target, so it is forced to 0xFF here for the failure
    // text; Near compares only the colour.
    EXPECT_TRUE(Near(Pixel(31, 31) | 0xFF000000, c.expected)) << c.what;
  }
}

TEST_F(D3d8Draw, TextureFactorAlphaFadesASpriteAndCurrentPutsItBack) {
  Texture(D3DFMT_A8R8G8B8, 1, 1, std::vector<uint32_t>{kWhite});
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  SetStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE,
           D3DTA_TFACTOR);
  // Alpha becomes 1 * 0x80/255, so white over black gives about 0x80 in every channel.
  device->SetRenderState(D3DRS_TEXTUREFACTOR, (0x80u << 24) | 0xFFFFFF);
  ASSERT_EQ(DrawSprite(0, 0, 2, 2), D3D_OK);
  EXPECT_TRUE(Near(Pixel(31, 31), 0xFF808080));
  Clear(kBlack);
  // In stage 0 the current value is the diffuse colour, so alpha is 1 again and the factor, still
  // set to half, has no more effect.
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  ASSERT_EQ(DrawSprite(0, 0, 2, 2), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kWhite);
}

// The intro logo's fade: stage 0 modulates texture and diffuse colour with
// its alpha stage disabled, and the diffuse alpha alone reaches the blend (the
// texture's own alpha, here a keyed texel's 0, plays no part).
TEST_F(D3d8Draw, WithTheAlphaStageDisabledTheDiffuseAlphaFadesTheQuad) {
  struct Case {
    BYTE alpha;
    D3DCOLOR keyed, white;  // the two texels over blue
  };
  // At alpha 0x80 the keyed texel's black leaves blue at 0x7F. The white texel adds 0x80 to each
  // channel, so red and green are 0x80 and blue is 0x80 + 0x7F = 0xFF. If the texture's alpha took
  // part, the keyed texel would stay blue in all three rows.
  const Case cases[] = {
      {0x00, kBlue, kBlue},
      {0x80, 0xFF00007F, 0xFF8080FF},
      {0xFF, kBlack, kWhite},
  };
  Texture(D3DFMT_A8R8G8B8, 2, 1, std::vector<uint32_t>{0x00000000, kWhite});
  SetStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_DISABLE, D3DTA_TEXTURE,
           D3DTA_CURRENT);
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  for (const Case& c : cases) {
    Clear(kBlue);
    ASSERT_EQ(DrawSprite(0, 0, 2, 1, D3DCOLOR(c.alpha) << 24 | 0xFFFFFF),
              D3D_OK);  // pixels 31, 32 of row 31
    EXPECT_TRUE(Near(Pixel(31, 31) | 0xFF000000, c.keyed)) << "alpha " << int(c.alpha);
    EXPECT_TRUE(Near(Pixel(32, 31) | 0xFF000000, c.white)) << "alpha " << int(c.alpha);
  }
}

// --- Depth and culling ------------------------------------------------------------------

TEST_F(D3d8Draw, DepthTestAndWritesFollowTheirStates) {
  struct Case {
    DWORD zenable, zwrite;
    D3DCOLOR expected;
  };
  // A near red sprite first, then a far green one over it.
  const Case cases[] = {{TRUE, TRUE, kRed}, {TRUE, FALSE, kGreen}, {FALSE, TRUE, kGreen}};
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  for (const Case& c : cases) {
    Clear(kBlack);
    device->SetRenderState(D3DRS_ZENABLE, c.zenable);
    device->SetRenderState(D3DRS_ZWRITEENABLE, c.zwrite);
    ASSERT_EQ(DrawSprite(0, 0, 4, 4, kRed, 0.0f), D3D_OK);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    ASSERT_EQ(DrawSprite(0, 0, 4, 4, kGreen, 100.0f), D3D_OK);
    EXPECT_EQ(Pixel(31, 31), c.expected) << "zenable " << c.zenable << " zwrite " << c.zwrite;
  }
}

// The projection's near -200 and far 125 bound what is drawn, and depth runs
// 0..1 between them as in Direct3D: z -102.5 lies at depth 0.3.
TEST_F(D3d8Draw, DepthRunsFromZeroAtTheNearPlaneToOneAtTheFar) {
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  struct Case {
    float z;
    bool drawn;
  };
  // The quad's own z of 1 is added, so the values reach -249, -198, 125 and 127. The third lies on
  // the far plane itself and must still be drawn.
  for (Case c : {Case{-250, false}, Case{-199, true}, Case{124, true}, Case{126, false}}) {
    Clear(kBlack);
    ASSERT_EQ(DrawSprite(0, 0, 4, 4, kGreen, c.z), D3D_OK);
    EXPECT_EQ(Pixel(31, 31), c.drawn ? kGreen : kBlack) << "z " << c.z;
  }
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  // Clearing depth to 0.5 instead of 1.0 turns the buffer into a threshold: a sprite shows only if
  // its depth is below it. This checks the scale between the planes, not just the two ends.
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 0.5f, 0), D3D_OK);
  ASSERT_EQ(DrawSprite(0, 0, 4, 4, kRed, 0.0f), D3D_OK);  // depth 0.615: behind
  EXPECT_EQ(Pixel(31, 31), kBlack);
  ASSERT_EQ(DrawSprite(0, 0, 4, 4, kGreen, -102.5f), D3D_OK);  // depth 0.3: in front
  EXPECT_EQ(Pixel(31, 31), kGreen);
}

TEST_F(D3d8Draw, ClearWritesColourAndDepthWhateverTheWriteStates) {
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  ASSERT_EQ(DrawSprite(0, 0, 4, 4, kRed, 0.0f), D3D_OK);  // near depth written
  // Both write masks are off before the clear. If the clear obeyed them, the red pixel and its
  // near depth would both survive.
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
  Clear(kBlue);
  EXPECT_EQ(Pixel(31, 31), kBlue);
  // Colour writes are needed again for the next draw to show, while depth writes stay off. The
  // green sprite lies far behind the red one, so it passes only if the clear has put depth back to
  // 1.0.
  device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
  ASSERT_EQ(DrawSprite(0, 0, 4, 4, kGreen, 100.0f), D3D_OK);  // passes the cleared depth
  EXPECT_EQ(Pixel(31, 31), kGreen);
}

TEST_F(D3d8Draw, CullModesDropTheTrianglesOfTheirWinding) {
  // Screen-space triangles around pixel (20, 20): clockwise and
  // counter-clockwise as seen on the y-down screen.
  auto triangle = [](bool clockwise) {
    // Going right along the top and then down to the left is clockwise when y runs down. Swapping
    // the last two vertices reverses the winding and keeps the same area, so the probed pixel (15,
    // 15) is inside in both cases.
    std::vector<ScreenVertex> v = {{10, 10, 0.5f, 1, kGreen, 0, 0},
                                   {30, 10, 0.5f, 1, kGreen, 0, 0},
                                   {10, 30, 0.5f, 1, kGreen, 0, 0}};
    if (!clockwise) std::swap(v[1], v[2]);
    return v;
  };
  struct Case {
    DWORD cull;
    bool clockwise, drawn;
  };
  // The cull mode names the winding that is dropped, so D3DCULL_CCW keeps clockwise triangles.
  const Case cases[] = {{D3DCULL_CCW, true, true},  {D3DCULL_CCW, false, false},
                        {D3DCULL_CW, true, false},  {D3DCULL_CW, false, true},
                        {D3DCULL_NONE, true, true}, {D3DCULL_NONE, false, true}};
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  for (const Case& c : cases) {
    Clear(kBlack);
    device->SetRenderState(D3DRS_CULLMODE, c.cull);
    ASSERT_EQ(Draw(triangle(c.clockwise), kScreenFvf, D3DPT_TRIANGLELIST, 1), D3D_OK);
    EXPECT_EQ(Pixel(15, 15), c.drawn ? kGreen : kBlack)
        << "cull " << c.cull << " clockwise " << c.clockwise;
  }
  // The transformed path agrees: a sprite quad is clockwise on screen.
  Clear(kBlack);
  // Vertices that go through the matrices have y up, which is flipped on the way to the screen.
  // Winding is judged after the flip, so both kinds of vertices must agree on which triangles are
  // dropped.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  ASSERT_EQ(DrawSprite(0, 0, 4, 4, kGreen), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kGreen);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  Clear(kBlack);
  ASSERT_EQ(DrawSprite(0, 0, 4, 4, kGreen), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kBlack);
}

// --- Lighting ---------------------------------------------------------------------------

D3DMATERIAL8 TintMaterial(D3DCOLOR tint) {
  // D3DCOLOR packs alpha, red, green and blue from the top byte down, while D3DCOLORVALUE takes
  // red, green, blue, alpha as floats from 0 to 1. For 0x80FF8040 this gives about 1, 0.5, 0.25
  // and 0.5.
  D3DCOLORVALUE c = {float((tint >> 16) & 0xFF) / 255, float((tint >> 8) & 0xFF) / 255,
                     float(tint & 0xFF) / 255, float(tint >> 24) / 255};
  D3DMATERIAL8 m{};
  // The ambient colour is what an unlit surface shows under the global ambient, and the material's
  // diffuse supplies the alpha, so both are given the tint.
  m.Diffuse = c;
  m.Ambient = c;
  return m;
}

TEST_F(D3d8Draw, LitSpritesTakeTheTintMaterialUnderTheAmbientNotTheDefaultLight) {
  struct Case {
    D3DCOLOR ambient;
    bool blended;
    D3DCOLOR expected;
  };
  const D3DCOLOR tint = 0x80FF8040;
  // Halving comes from alpha 0x80 in the second row and from ambient 0x80 in the third, so both
  // reach about 80, 40, 20. The last row has no ambient at all, so anything the enabled light
  // added would show there.
  const Case cases[] = {
      {0xFFFFFFFF, false, 0xFFFF8040},  // the tint's colour
      {0xFFFFFFFF, true, 0xFF804020},   // and its alpha
      {0xFF808080, false, 0xFF804020},  // scaled by the ambient
      {0x00000000, false, kBlack},
  };
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->LightEnable(0, TRUE);  // the default light must add nothing
  D3DMATERIAL8 material = TintMaterial(tint);
  device->SetMaterial(&material);
  for (const Case& c : cases) {
    Clear(kBlack);
    device->SetRenderState(D3DRS_AMBIENT, c.ambient);
    if (c.blended)
      Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    else
      device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // No texture: stage 0 reads white; the vertex colour is not used when lit.
    ASSERT_EQ(DrawSprite(0, 0, 4, 4, kGreen), D3D_OK);
    EXPECT_TRUE(Near(Pixel(31, 31), c.expected))
        << std::hex << c.ambient << " blended " << c.blended;
  }
  // Screen vertices are never lit.
  Clear(kBlack);
  ASSERT_EQ(Draw(ScreenQuad(3, 3, 1, 1, kBlue), kScreenFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(3, 3), kBlue);
}

// --- Texture stages and formats ---------------------------------------------------------------

TEST_F(D3d8Draw, StageCombinationsOfTheGame) {
  const D3DCOLOR texel = 0xFFFF8000, diffuse = 0xFF80FFFF, factor = 0xFF808080;
  struct Case {
    const char* what;
    DWORD op0, arg01, arg02, op1, arg11, arg12;
    bool textured;
    D3DCOLOR expected;
  };
  // Modulate gives 0xFF * 0x80/0xFF = 0x80 in red, 0x80 in green and 0 in blue. With the grey
  // factor in stage 1 these halve to 0x40, 0x40 and 0. A disabled stage 0 ends the chain, so the
  // diffuse colour comes out whole although stage 1 asks for a modulate.
  const Case cases[] = {
      {"modulate texture diffuse", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_DISABLE, 0,
       0, true, 0xFF808000},
      {"modulate texture current", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_DISABLE, 0,
       0, true, 0xFF808000},
      {"select texture", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_DISABLE, 0, 0,
       true, texel},
      {"select diffuse", D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_DISABLE, 0, 0,
       true, diffuse},
      {"select factor", D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_TEXTURE, D3DTOP_DISABLE, 0, 0, true,
       factor},
      {"disabled stage 0", D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE,
       D3DTA_TFACTOR, D3DTA_CURRENT, true, diffuse},
      {"no texture reads white", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_DISABLE, 0,
       0, false, diffuse},
      {"stage 1 on current", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE,
       D3DTA_CURRENT, D3DTA_TFACTOR, true, 0xFF404000},
      {"stage 1 select", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       D3DTA_TFACTOR, D3DTA_CURRENT, true, factor},
  };
  IDirect3DTexture8* texture = Texture(D3DFMT_A8R8G8B8, 1, 1, std::vector<uint32_t>{texel});
  device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
  for (const Case& c : cases) {
    Clear(kBlack);
    device->SetTexture(0, c.textured ? texture : nullptr);
    // Blending is off and Near ignores alpha, so the alpha operations do not affect the result.
    // Stage 1's alpha uses its colour operation, so the stage is disabled for both together.
    SetStage(0, c.op0, c.arg01, c.arg02, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    SetStage(1, c.op1, c.arg11, c.arg12, c.op1, D3DTA_CURRENT, D3DTA_CURRENT);
    ASSERT_EQ(DrawSprite(0, 0, 2, 2, diffuse), D3D_OK) << c.what;
    EXPECT_TRUE(Near(Pixel(31, 31), c.expected)) << c.what;
  }
}

TEST_F(D3d8Draw, SixteenBitTextureFormatsDrawTheirColourAndAlpha) {
  struct Case {
    D3DFORMAT format;
    uint16_t texel;
    D3DCOLOR expected;  // over black, alpha-blended
  };
  // Four-bit channels widen by a factor of 17, so 8 becomes 0x88: 0xF0F8 is alpha F, red 0, green
  // F, blue 8. In 0x8F00 the alpha 0x88 scales full red to 0x88. For A1R5G5B5 the top bit is the
  // alpha, so 0x7FFF is fully transparent white and leaves the black.
  const Case cases[] = {
      {D3DFMT_A4R4G4B4, 0xF0F8, 0xFF00FF88}, {D3DFMT_A4R4G4B4, 0x0FFF, kBlack},
      {D3DFMT_A4R4G4B4, 0x8F00, 0xFF880000}, {D3DFMT_A1R5G5B5, 0xFC00, kRed},
      {D3DFMT_A1R5G5B5, 0x7FFF, kBlack},     {D3DFMT_A1R5G5B5, 0x83E0, kGreen},
  };
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  for (const Case& c : cases) {
    Clear(kBlack);
    Texture(c.format, 1, 1, std::vector<uint16_t>{c.texel});
    ASSERT_EQ(DrawSprite(0, 0, 2, 2), D3D_OK);
    // The tolerance is 2 because widening the channels and blending can each round.
    EXPECT_TRUE(Near(Pixel(31, 31), c.expected, 2)) << c.format << " texel " << std::hex << c.texel;
  }
}

TEST_F(D3d8Draw, AddressingWrapsOrClampsAndFiltersPointOrBlend) {
  Texture(D3DFMT_A8R8G8B8, 2, 1, std::vector<uint32_t>{kBlack, kWhite});
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, -0.5f, 0.5f, 1);
  device->SetTransform(D3DTS_WORLD, &world);
  // Eight pixels wide, u from 0 to 2: two copies of the texture, or one and its edge.
  std::vector<SpriteVertex> quad = SpriteQuad(8, 2, kWhite, 2, 1);
  for (DWORD address : {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP}) {
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, address);
    Clear(kBlue);
    ASSERT_EQ(Draw(quad, kSpriteFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
    // Pixels 28..35; each texel covers two of them.
    bool wrap = address == D3DTADDRESS_WRAP;
    EXPECT_EQ(Pixel(28, 31), kBlack);
    EXPECT_EQ(Pixel(30, 31), kWhite);
    EXPECT_EQ(Pixel(32, 31), wrap ? kBlack : kWhite) << "address " << address;
    EXPECT_EQ(Pixel(35, 31), kWhite);
  }
  // Linear filtering blends the two texels between their centres.
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  Clear(kBlue);
  // With u from 0 to 1 over eight pixels, pixel 31 samples 0.4375, which is 0.375 of the way from
  // the black texel's centre to the white one's. That is about 0x60; the wide limits allow for
  // differing filter precision and still exclude either pure colour.
  ASSERT_EQ(Draw(SpriteQuad(8, 2), kSpriteFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  D3DCOLOR middle = Pixel(31, 31);
  EXPECT_GT(middle & 0xFF, 0x20u);
  EXPECT_LT(middle & 0xFF, 0xE0u);
}

// --- Buffers and checked draws ---------------------------------------------------------

TEST_F(D3d8Draw, PartialBufferUpdatesReachTheDraws) {
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  // Small buffers go up whole, large ones by the locked range: both.
  for (UINT frames : {2u, 200u}) {
    std::vector<SpriteVertex> vertices;
    for (UINT f = 0; f < frames; ++f) {
      std::vector<SpriteVertex> q = SpriteQuad(2, 2, kRed);
      // Even frames move 10 units left and odd ones 10 right, so frames 0 and 1 land on pixels
      // 21..22 and 41..42 and can be read apart.
      for (SpriteVertex& v : q) v.x += f % 2 ? 10.0f : -10.0f;
      vertices.insert(vertices.end(), q.begin(), q.end());
    }
    IDirect3DVertexBuffer8* vb = nullptr;
    UINT bytes = UINT(vertices.size() * sizeof(SpriteVertex));
    ASSERT_EQ(
        device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, kSpriteFvf, D3DPOOL_MANAGED, &vb),
        D3D_OK);
    BYTE* data = nullptr;
    vb->Lock(0, 0, &data, 0);
    std::memcpy(data, vertices.data(), bytes);
    vb->Unlock();
    device->SetVertexShader(kSpriteFvf);
    device->SetStreamSource(0, vb, sizeof(SpriteVertex));
    D3DXMATRIX world;
    device->SetTransform(D3DTS_WORLD, D3DXMatrixTranslation(&world, -0.5f, 0.5f, 1));
    Clear(kBlack);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    // The start is counted in vertices, so 6 is the first vertex of frame 1.
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 6, 2), D3D_OK);
    EXPECT_EQ(Pixel(21, 31), kRed);
    EXPECT_EQ(Pixel(41, 31), kRed);
    // Rewrite only the colours of frame 1's six vertices.
    ASSERT_EQ(vb->Lock(6 * sizeof(SpriteVertex), 6 * sizeof(SpriteVertex), &data, 0), D3D_OK);
    for (int i = 0; i < 6; ++i) reinterpret_cast<SpriteVertex*>(data)[i].diffuse = kGreen;
    vb->Unlock();
    Clear(kBlack);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 6, 2), D3D_OK);
    EXPECT_EQ(Pixel(21, 31), kRed) << frames << " frames";
    EXPECT_EQ(Pixel(41, 31), kGreen) << frames << " frames";
    // The count must be 0 even though stream 0 still names the buffer, so binding must not show in
    // the count that callers see.
    EXPECT_EQ(vb->Release(), 0u);
  }
}

// Edges on pixel centres: top and left ones take the pixel, as in Direct3D.
TEST_F(D3d8Draw, ColourQuadsDrawAsFansOfTheirVertexColour) {
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  D3DCOLOR fade = 0x80FFFFFF;
  std::vector<ColourVertex> fan = {
      {-32, 32, 1, fade}, {32, 32, 1, fade}, {32, -32, 1, fade}, {-32, -32, 1, fade}};
  ASSERT_EQ(Draw(fan, kColourFvf, D3DPT_TRIANGLEFAN, 2), D3D_OK);
  // The fan's shared diagonal runs through the centres of (0, 0) and (63, 63). If both triangles
  // took such a pixel it would be blended twice and reach about 0xC0 instead of 0x80.
  EXPECT_TRUE(Near(Pixel(0, 0), 0xFF808080));
  EXPECT_TRUE(Near(Pixel(0, 63), 0xFF808080));
  EXPECT_TRUE(Near(Pixel(63, 0), 0xFF808080));
  EXPECT_TRUE(Near(Pixel(63, 63), 0xFF808080));

  // Screen pixels 16..47: edges at 16 take their pixels, edges at 48 do not.
  Clear(kBlack);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  std::vector<ColourVertex> half = {
      {-16, 16, 1, kGreen}, {16, 16, 1, kGreen}, {16, -16, 1, kGreen}, {-16, -16, 1, kGreen}};
  ASSERT_EQ(Draw(half, kColourFvf, D3DPT_TRIANGLEFAN, 2), D3D_OK);
  for (auto [x, y] : {std::pair{16, 16}, {47, 16}, {16, 47}, {47, 47}})
    EXPECT_EQ(Pixel(x, y), kGreen) << x << "," << y;
  for (auto [x, y] : {std::pair{15, 16}, {16, 15}, {48, 47}, {47, 48}})
    EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
}

TEST_F(D3d8Draw, IndexedDrawsReadFromTheBaseVertex) {
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  std::vector<SpriteVertex> vertices = SpriteQuad(2, 2, kRed);
  for (SpriteVertex v : SpriteQuad(2, 2, kGreen)) {
    // The second quad moves 10 units to the right, so the pixel that lights up tells which six
    // vertices were read.
    v.x += 10;
    vertices.push_back(v);
  }
  IDirect3DVertexBuffer8* vb = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(UINT(vertices.size() * sizeof(SpriteVertex)),
                                       D3DUSAGE_WRITEONLY, kSpriteFvf, D3DPOOL_MANAGED, &vb),
            D3D_OK);
  BYTE* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  std::memcpy(data, vertices.data(), vertices.size() * sizeof(SpriteVertex));
  vb->Unlock();
  IDirect3DIndexBuffer8* ib = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(24, D3DUSAGE_DYNAMIC, D3DFMT_INDEX16, D3DPOOL_SYSTEMMEM, &ib),
            D3D_OK);
  // The buffer has room for twelve 16-bit indices, but just the first six are filled, and both
  // draws stay within them.
  ASSERT_EQ(ib->Lock(0, 12, &data, 0), D3D_OK);
  for (uint16_t i = 0; i < 6; ++i) reinterpret_cast<uint16_t*>(data)[i] = i;
  ib->Unlock();
  device->SetVertexShader(kSpriteFvf);
  device->SetStreamSource(0, vb, sizeof(SpriteVertex));
  D3DXMATRIX world;
  device->SetTransform(D3DTS_WORLD, D3DXMatrixTranslation(&world, -0.5f, 0.5f, 1));
  // In Direct3D 8 the base vertex is set together with the index buffer and is added to each
  // index. Indices 0..5 thus read vertices 6..11, the green quad, and pixel (31, 31) has to stay
  // black.
  device->SetIndices(ib, 6);
  ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kBlack);
  EXPECT_EQ(Pixel(41, 31), kGreen);
  // The same indices with base 0 read the red quad. The target is not cleared in between, so the
  // earlier black at that pixel shows that the first draw did not reach it.
  device->SetIndices(ib, 0);
  ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 12, 0, 2), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kRed);
  EXPECT_EQ(ib->Release(), 0u);
  EXPECT_EQ(vb->Release(), 0u);
}

// The floor's way: one managed buffer of tile quads, a system-memory index
// buffer rewritten with the visible tiles sorted by texture (larger id first),
// one indexed draw per run from the run's start index, lit by the white
// material and ambient of the light set-up, at z 115 behind the sprites.
TEST_F(D3d8Draw, FloorRunsDrawFromTheirStartIndexBehindTheSprites) {
  std::vector<SpriteVertex> tiles;
  for (int c = 0; c < 2; ++c) {  // tile columns 0 and 1 of row 0, atlas cell 0
    // Rows of the floor go downwards, so with y up the tile runs from 0 to -64. A u of 0.25 takes
    // one quarter of the texture in each direction, which is one texel of the 4 x 4 textures
    // below.
    float x0 = 64.0f * float(c), x1 = x0 + 64, y0 = 0, y1 = -64, u = 0.25f;
    std::vector<SpriteVertex> q = {{x0, y1, 0, kWhite, 0, u}, {x0, y0, 0, kWhite, 0, 0},
                                   {x1, y1, 0, kWhite, u, u}, {x0, y0, 0, kWhite, 0, 0},
                                   {x1, y0, 0, kWhite, u, 0}, {x1, y1, 0, kWhite, u, u}};
    tiles.insert(tiles.end(), q.begin(), q.end());
  }
  IDirect3DVertexBuffer8* vb = nullptr;
  const UINT bytes = UINT(tiles.size() * sizeof(SpriteVertex));
  ASSERT_EQ(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, kSpriteFvf, D3DPOOL_MANAGED, &vb),
            D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, D3DLOCK_NOSYSLOCK), D3D_OK);
  std::memcpy(data, tiles.data(), bytes);
  vb->Unlock();
  IDirect3DIndexBuffer8* ib = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(24, D3DUSAGE_DYNAMIC, D3DFMT_INDEX16, D3DPOOL_SYSTEMMEM, &ib),
            D3D_OK);
  ASSERT_EQ(ib->Lock(0, 24, &data, 0), D3D_OK);
  // The indices are absolute vertex numbers, so both runs use base vertex 0 and differ only in
  // their start index: 0 for tile 1 and 6 for tile 0.
  const uint16_t sorted[12] = {6, 7, 8, 9, 10, 11,
                               0, 1, 2, 3, 4,  5};  // tile 1's texture sorts first
  std::memcpy(data, sorted, sizeof sorted);
  ib->Unlock();
  const std::vector<uint32_t> red(16, kRed), green(16, kGreen);
  IDirect3DTexture8* tile0 = Texture(D3DFMT_A8R8G8B8, 4, 4, red);
  IDirect3DTexture8* tile1 = Texture(D3DFMT_A8R8G8B8, 4, 4, green);

  D3DMATERIAL8 white{};
  white.Diffuse = white.Ambient = {1, 1, 1, 1};
  device->SetMaterial(&white);
  device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  device->LightEnable(0, TRUE);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHAREF, 8);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  // Camera at (64, -32): tile 0 on pixels 0..31, tile 1 on 32..63, rows 0..63.
  D3DXMATRIX world;
  // Tile 0 spans 0 - 64.5 to 64 - 64.5, which on the target is -32.5 to 31.5, so its right half
  // fills columns 0..31. Tile 1 begins at 31.5 and takes column 32 onwards, with neither a gap nor
  // an overlap at the seam.
  device->SetTransform(D3DTS_WORLD, D3DXMatrixTranslation(&world, std::floor(-64.0f) - 0.5f,
                                                          std::floor(32.0f) + 0.5f, 115));
  device->SetVertexShader(kSpriteFvf);
  device->SetStreamSource(0, vb, sizeof(SpriteVertex));
  device->SetIndices(ib, 0);
  device->SetTexture(0, tile1);
  ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 12, 0, 2), D3D_OK);
  device->SetTexture(0, tile0);
  // The start is counted in indices, not triangles or bytes. The range 0..12 describes the
  // vertices either run may refer to and is the same for both.
  ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 12, 6, 2), D3D_OK);
  // Each tile is the other's expected background, so the columns on either side of the seam are
  // checked from both directions. The other sides lie on the target's border and are skipped.
  ExpectBox(0, 0, 32, 64, kRed, kGreen);
  ExpectBox(32, 0, 32, 64, kGreen, kRed);

  // The solid layer at z 1.0 is drawn over the floor; a sprite at z 120 lies
  // behind it until the depth test is off, as for the HUD.
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTexture(0, nullptr);
  ASSERT_EQ(DrawSprite(0, 0, 4, 4, kBlue, 1.0f), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kBlue);
  // The floor's depth is (115 + 200) / 325, about 0.97. This sprite, at z 121, has about 0.99 and
  // fails the test, while the one before, at z 2, has about 0.62 and passed.
  ASSERT_EQ(DrawSprite(10, 0, 4, 4, kBlue, 120.0f), D3D_OK);
  EXPECT_EQ(Pixel(41, 31), kGreen);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  ASSERT_EQ(DrawSprite(10, 0, 4, 4, kBlue, 120.0f), D3D_OK);
  EXPECT_EQ(Pixel(41, 31), kBlue);
  EXPECT_EQ(ib->Release(), 0u);
  EXPECT_EQ(vb->Release(), 0u);
}

TEST_F(D3d8Draw, DrawsPastTheirBuffersOrWithoutInputFailAndDrawNothing) {
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
           D3DTA_CURRENT);
  IDirect3DVertexBuffer8* vb = nullptr;  // one sheet frame: six vertices
  ASSERT_EQ(
      device->CreateVertexBuffer(6 * sizeof(SpriteVertex), 0, kSpriteFvf, D3DPOOL_MANAGED, &vb),
      D3D_OK);
  BYTE* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  // The quad covers the whole target, so if any refused draw below got through, pixel (31, 31)
  // would turn red.
  std::vector<SpriteVertex> quad = SpriteQuad(64, 64, kRed);
  std::memcpy(data, quad.data(), 6 * sizeof(SpriteVertex));
  vb->Unlock();
  IDirect3DIndexBuffer8* ib = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_SYSTEMMEM, &ib), D3D_OK);
  ib->Lock(0, 0, &data, 0);
  const uint16_t indices[] = {0, 1, 2, 3, 4, 6};  // the last one is past the vertices
  std::memcpy(data, indices, sizeof indices);
  ib->Unlock();

  device->SetVertexShader(kSpriteFvf);
  // This has to run before SetStreamSource, while the device has no stream at all.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL) << "no stream";
  device->SetStreamSource(0, vb, sizeof(SpriteVertex));
  // Two triangles from vertex 1 need vertices 1..6, one more than exist. Three triangles from 0
  // need nine, and a fan of five needs 5 + 2 = 7.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 3), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 5), D3DERR_INVALIDCALL);
  // Here the sums overflow: 0xFFFFFFFF + 6 wraps to 5 in 32 bits, which would look like a valid
  // end. In the next call 3 * 0x7FFFFFFF does not fit 32 bits either. Both must be refused, so the
  // check has to survive such values.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0xFFFFFFFF, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0x7FFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 1), D3DERR_INVALIDCALL)
      << "no indices";
  device->SetIndices(ib, 0);
  // All six indices lie in the buffer, but the last has the value 6 and the vertices end at 5, so
  // the check must look at the index values.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2), D3DERR_INVALIDCALL)
      << "index 6";
  // Starting at index 3, two triangles need indices 3..8 of a buffer that holds six.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 3, 2), D3DERR_INVALIDCALL)
      << "past indices";
  // With base 4 the indices 0, 1, 2 become 4, 5, 6. They are in range by themselves, and only the
  // sum goes past the end.
  device->SetIndices(ib, 4);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL)
      << "base vertex";
  // Six vertices of 40 bytes need 240 bytes, while the buffer has 144. The limit thus depends on
  // the stride in use, not on the stride the buffer was filled with.
  device->SetStreamSource(0, vb, 40);  // wider than the buffer holds six of
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
  device->SetStreamSource(0, vb, sizeof(SpriteVertex));
  ASSERT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL)
      << "outside a scene";
  // The scene is opened again both for the last draw and for the EndScene in TearDown.
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kBlack) << "a refused draw drew";

  // The same buffer, format and stride draw once the arguments are in range, which shows that the
  // refusals left the device usable.
  ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kRed);
  EXPECT_EQ(ib->Release(), 0u);
  EXPECT_EQ(vb->Release(), 0u);
}

// The font's pattern: two recorded blocks, capture the caller's states, apply
// the drawing ones, draw, put the caller's back.
TEST_F(D3d8Draw, AStateBlockRoundTripLeavesTheCallersStates) {
  IDirect3DTexture8* glyphs = Texture(D3DFMT_A4R4G4B4, 1, 1, std::vector<uint16_t>{0xFFFF});
  DWORD saved = 0, drawing = 0;
  // Between BeginStateBlock and EndStateBlock the calls are recorded and not applied. Both blocks
  // list the same states, because a capture refreshes just the states a block already holds; a
  // state missing from saved would not be put back.
  for (DWORD* token : {&saved, &drawing}) {
    device->BeginStateBlock();
    device->SetTexture(0, glyphs);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 8);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    ASSERT_EQ(device->EndStateBlock(token), D3D_OK);
  }
  // The caller's texture, filter and blend setting are made to differ from the recorded ones. If
  // they were equal, a restore that did nothing would pass the checks below.
  IDirect3DTexture8* own = Texture(D3DFMT_A8R8G8B8, 1, 1, std::vector<uint32_t>{kRed});
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);

  // The capture must come before the drawing block is applied, or saved would take the drawing
  // states instead of the caller's.
  ASSERT_EQ(device->CaptureStateBlock(saved), D3D_OK);
  ASSERT_EQ(device->ApplyStateBlock(drawing), D3D_OK);
  ASSERT_EQ(Draw(ScreenQuad(4, 4, 1, 1, kGreen), kScreenFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(4, 4), kGreen);
  ASSERT_EQ(device->ApplyStateBlock(saved), D3D_OK);

  IDirect3DBaseTexture8* bound = nullptr;
  device->GetTexture(0, &bound);
  EXPECT_EQ(bound, own);
  // GetTexture adds a reference for its caller, which has to be given back.
  if (bound) bound->Release();
  DWORD value = 0;
  device->GetTextureStageState(0, D3DTSS_MAGFILTER, &value);
  EXPECT_EQ(value, DWORD(D3DTEXF_LINEAR));
  device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
  EXPECT_EQ(value, DWORD(FALSE));
  // Red shows that the caller's texture is really used for drawing; the glyph texel would give
  // white.
  ASSERT_EQ(DrawSprite(0, 0, 2, 2), D3D_OK);
  EXPECT_EQ(Pixel(31, 31), kRed);
  device->DeleteStateBlock(saved);
  device->DeleteStateBlock(drawing);
}

// A reset leaves nothing of the old states in the drawing: a text quad drawn
// after it is neither culled, blended, tested nor textured.
TEST_F(D3d8Draw, AfterAResetDrawsFollowTheDefaultsAgain) {
  Texture(D3DFMT_A8R8G8B8, 1, 1, std::vector<uint32_t>{kRed});
  Blend(D3DBLEND_ONE, D3DBLEND_ONE);
  // Culling and the alpha test would each hide the quad alone, so the blue below confirms that the
  // old states were in force before the reset.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);  // drops the text's clockwise quads
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_NEVER);
  SetStage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_TFACTOR,
           D3DTA_CURRENT);
  Clear(kBlue);
  ASSERT_EQ(Draw(ScreenQuad(4, 4, 2, 2, kGreen), kScreenFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(4, 4), kBlue);

  // The scene is ended before Reset and begun again afterwards, so the calls stay paired for
  // TearDown.
  ASSERT_EQ(device->EndScene(), D3D_OK);
  ASSERT_EQ(device->Reset(&params), D3D_OK);
  // The outputs start with values that are not the expected ones, so the checks fail if the
  // getters succeed without writing anything.
  IDirect3DBaseTexture8* bound = reinterpret_cast<IDirect3DBaseTexture8*>(1);
  ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
  EXPECT_EQ(bound, nullptr);
  IDirect3DVertexBuffer8* stream = reinterpret_cast<IDirect3DVertexBuffer8*>(1);
  UINT stride = 1;
  ASSERT_EQ(device->GetStreamSource(0, &stream, &stride), D3D_OK);
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(stride, 0u);
  DWORD fvf = 1;
  device->GetVertexShader(&fvf);
  EXPECT_EQ(fvf, 0u);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  Clear(kBlue);
  // The same draw as before now shows plain green: the default culling keeps clockwise quads, and
  // a cleared stage 0 passes the vertex colour. The quad's depth of 0.9 lies in front of the
  // cleared 1.0, so it shows with the depth test on or off.
  ASSERT_EQ(Draw(ScreenQuad(4, 4, 2, 2, kGreen), kScreenFvf, D3DPT_TRIANGLELIST, 2), D3D_OK);
  EXPECT_EQ(Pixel(4, 4), kGreen);
  EXPECT_EQ(Pixel(5, 5), kGreen);
}

}  // namespace
