// The entity layers on the GL device with the generated textures: a sheet
// frame of the walking hero texel for texel, which entities a layer skips,
// and the textures and blending each layer gives its entities.
#include <algorithm>
#include <cmath>
#include <memory>

#include "game/drawing_screen.h"
#include "world/draw/draw_states.h"
#include "world/draw/entity_layers.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/hero_unit.h"

namespace {

// An entity that draws sheet frame 0 of its quad buffer at its whole-pixel
// position with the half-pixel offset of the world's sprites, and leaves
// the texture and the blend state to the layer.
class PlainQuad : public Entity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override {
    return RenderUnitQuad(device, buffer);
  }
  bool SetWorldTransform(IDirect3DDevice8* device) override {
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, std::floor(pos.x) - 0.5f, std::floor(pos.y) + 0.5f, 0.0f);
    return device->SetTransform(D3DTS_WORLD, &world) == D3D_OK;
  }
};

class LayersOnScreen : public DrawingScreen {
 protected:
  void SetUp() override {
    DrawingScreen::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    BuildGameSpriteQuads(device, quads, float(width), float(height));
    ASSERT_NE(quads[3].buffer, nullptr);
  }
  void TearDown() override {
    if (device) ReleaseSpriteQuads(quads);
    DrawingScreen::TearDown();
  }

  void Begin() {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    SetWorldStartStates(device);
  }

  // Pixel (i, j) of the 64 x 64 block whose top-left is (left, top) shows
  // colour(i, j); returns the number of pixels that do not.
  template <class Colour>
  int CheckBlock(int left, int top, Colour colour) {
    int wrong = 0;
    for (int j = 0; j < 64; ++j)
      for (int i = 0; i < 64; ++i) {
        const uint32_t got = Pixel(UINT(left + i), UINT(top + j)) & 0xFFFFFFu;
        const uint32_t want = colour(i, j);
        if (!NearRgb(got, want) && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << left + i << "," << top + j << std::hex << " is " << got
                        << " want " << want;
      }
    return wrong;
  }

  // A PlainQuad on the 64 x 64 sheet whose frame 0 is the top-left cell of
  // texture `id`, centred at screen (x, y).
  PlainQuad* Quad(int32_t id, float x, float y) {
    plain.emplace_back(new PlainQuad);
    PlainQuad* e = plain.back().get();
    e->texture = registry.FindTexture(id);
    e->quad_buffer = &quads[3];
    e->pos = {x, y, 0};
    return e;
  }

  VertexBufferRef quads[kSpriteQuadCount];
  std::vector<std::unique_ptr<PlainQuad>> plain;
};

// The walking hero draws frame n of its 4 x 4 sheet, read down the columns:
// texel (i, j) of cell (n div 4, n mod 4) lands on the pixel i, j from the
// top-left of its 64 x 64 block, at the hero's position less the camera, in
// either layer.
TEST_P(LayersOnScreen, WalkingHeroShowsItsSheetFrameTexelForTexel) {
  ASSERT_TRUE(Load(503, "default/textures/units/dravonik/hero_down.bmp"));
  UINT side = 0;
  const std::vector<uint32_t> sheet = Texels(503, &side);
  HeroUnit hero;
  hero.texture = registry.FindTexture(503);
  hero.quad_buffer = &quads[3];
  hero.state = STATE_WALKING;
  hero.view_shift = {1000, -700};  // the camera
  const struct {
    uint32_t frame;
    float x, y;  // world position
    bool blend_layer;
  } cases[] = {{0, 1000, -700, false},
               {5, 900.4f, -640.7f, false},
               {10, 1130, -790, true},
               {15, 1000, -700, true}};
  for (const auto& c : cases) {
    hero.frame = c.frame;
    hero.pos = {c.x, c.y, 0};
    Begin();
    const std::vector<Entity*> layer = {&hero};
    if (c.blend_layer) {
      DrawBlendEntities(device, layer, false);
    } else {
      DrawSolidEntities(device, layer, false);
    }
    device->EndScene();
    const int left = int(width / 2) + int(std::floor(c.x - 1000)) - 32;
    const int top = int(height / 2) - int(std::floor(c.y + 700)) - 32;
    const UINT u0 = 64 * (c.frame / 4), v0 = 64 * (c.frame % 4);
    EXPECT_EQ(CheckBlock(left, top,
                         [&](int i, int j) {
                           return OverBlack(sheet[size_t(v0 + UINT(j)) * side + u0 + UINT(i)]);
                         }),
              0)
        << "frame " << c.frame;
  }
}

// Neither layer draws a Finished entity; a hidden one only while the hero
// runs X-RAYS (kind 34), not another timed bonus.
TEST_P(LayersOnScreen, FinishedNeverDrawsAndHiddenOnlyUnderXRays) {
  ASSERT_TRUE(Load(1001, "sands/textures/land/l001u.bmp"));
  Entity hero, xrays, stop;
  xrays.kind = 34;
  stop.kind = 35;
  const struct {
    int32_t state;
    uint8_t hidden;
    Entity* bonus;
    bool drawn;
  } cases[] = {
      {STATE_IDLE, 0, nullptr, true},      {STATE_WALKING, 1, nullptr, false},
      {STATE_IDLE, 1, &stop, false},       {STATE_IDLE, 1, &xrays, true},
      {STATE_FINISHED, 0, nullptr, false}, {STATE_FINISHED, 1, &xrays, false},
  };
  PlainQuad* e = Quad(1001, 0, 0);
  for (bool blend : {false, true})
    for (const auto& c : cases) {
      e->state = c.state;
      e->hidden = c.hidden;
      hero.active_bonus = c.bonus;
      Begin();
      const bool show_hidden = ShowsHiddenEntities(&hero);
      if (blend) {
        DrawBlendEntities(device, {e}, show_hidden);
      } else {
        DrawSolidEntities(device, {e}, show_hidden);
      }
      device->EndScene();
      EXPECT_EQ((Pixel(width / 2, height / 2) & 0xFFFFFFu) != 0, c.drawn)
          << (blend ? "blend" : "solid") << " layer, state " << c.state << ", hidden "
          << int(c.hidden) << ", bonus " << (c.bonus ? c.bonus->kind : 0);
    }
  EXPECT_FALSE(ShowsHiddenEntities(nullptr));
}

// The solid layer binds each entity's texture when it changes (A, B, A side
// by side each show their own). Over them the blend layer draws two
// half-transparent entities (tint alpha 128): an additive one adds its
// whole colour (ONE/ONE), a plain one lays half of it over (by its alpha).
TEST_P(LayersOnScreen, LayersBindTexturesAndBlendAdditiveEntitiesOneToOne) {
  ASSERT_TRUE(Load(1001, "sands/textures/land/l001u.bmp"));
  ASSERT_TRUE(Load(1002, "sands/textures/land/l002u.bmp"));
  UINT side = 0;
  const std::vector<uint32_t> a = Texels(1001, &side), b = Texels(1002, &side);
  auto texel = [&](const std::vector<uint32_t>& t, int i, int j) {
    return OverBlack(t[size_t(j) * side + size_t(i)]);
  };
  // Per channel: x * kx + y * ky, at most 255.
  auto mix = [](uint32_t x, float kx, uint32_t y, float ky) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const float v = float((x >> shift) & 0xFFu) * kx + float((y >> shift) & 0xFFu) * ky;
      out |= uint32_t(std::min(std::lround(v), 255L)) << shift;
    }
    return out;
  };
  const float half = 128.0f / 255.0f;
  Begin();
  DrawSolidEntities(device, {Quad(1001, -96, 0), Quad(1002, 0, 0), Quad(1001, 96, 0)}, false);
  PlainQuad* added = Quad(1002, -96, -96);
  added->additive = 1;
  added->tint = 0x80FFFFFFu;
  PlainQuad* laid = Quad(1002, 0, -96);
  laid->tint = 0x80FFFFFFu;
  DrawSolidEntities(device, {Quad(1001, -96, -96), Quad(1001, 0, -96)}, false);
  DrawBlendEntities(device, {added, laid}, false);
  device->EndScene();

  const int cx = int(width / 2), cy = int(height / 2);
  EXPECT_EQ(CheckBlock(cx - 128, cy - 32, [&](int i, int j) { return texel(a, i, j); }), 0);
  EXPECT_EQ(CheckBlock(cx - 32, cy - 32, [&](int i, int j) { return texel(b, i, j); }), 0);
  EXPECT_EQ(CheckBlock(cx + 64, cy - 32, [&](int i, int j) { return texel(a, i, j); }), 0);
  EXPECT_EQ(CheckBlock(cx - 128, cy + 64,
                       [&](int i, int j) { return mix(texel(a, i, j), 1, texel(b, i, j), 1); }),
            0);
  EXPECT_EQ(
      CheckBlock(cx - 32, cy + 64,
                 [&](int i, int j) { return mix(texel(a, i, j), 1 - half, texel(b, i, j), half); }),
      0);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayersOnScreen, GameScreens(), ScreenName);

}  // namespace
