// The screen widgets: the fader's alpha over time, the scrolling light layer,
// the hit-point bar, the sprite transforms, the face and the cursor looks;
// then the fader drawn on the offscreen GL device.
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_clock.h"
#include "d3d8_fixture.h"
#include "platform/d3dx8.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "support/message_boxes.h"
#include "world/draw/sprite_quads.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/draw/widgets/hud_bar.h"
#include "world/draw/widgets/hud_face.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// Keeps the last world transform besides what the draw device records.
class WorldDevice : public FakeDrawDevice {
 public:
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) override {
    if (type == D3DTS_WORLD) world = *m;
    return S_OK;
  }
  D3DMATRIX world = {};
};

// A memory buffer of four vertices in its holder, released with the test.
struct QuadInMemory {
  explicit QuadInMemory(UINT stride) : stride(stride) {
    buffer = new FakeVertexBuffer(4 * stride, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED);
    holder.buffer = buffer;
  }
  ~QuadInMemory() { buffer->Release(); }
  D3DCOLOR Diffuse(int i) const {
    D3DCOLOR c;
    memcpy(&c, buffer->bytes.data() + i * stride + 12, sizeof c);
    return c;
  }
  const SpriteVertex& Vertex(int i) const {
    return reinterpret_cast<const SpriteVertex*>(buffer->bytes.data())[i];
  }
  UINT stride;
  FakeVertexBuffer* buffer;
  VertexBufferRef holder;
};

class WidgetClock : public ::testing::Test {
 protected:
  void SetUp() override { GameClock(GAMECLOCK_START); }
  FakeTime time;
};

// A fader started the way the level end and the menus start one.
void StartFader(ScreenLayer& fader, uint8_t fade_in, D3DCOLOR colour, float seconds) {
  fader.fade_in = fade_in;
  fader.tint = colour;
  fader.frame_period = seconds;
  fader.last_frame_time = ClockNow();
  fader.fade_done = 0;
  fader.fade_active = 1;
}

struct FadeCase {
  const char* name;
  uint8_t fade_in;
  double at;
  uint32_t alpha;
  bool done;
};

const FadeCase kFadeCases[] = {
    {"a quarter into a fade-in", 1, 0.25, 63, false},
    {"a quarter into a fade-out", 0, 0.25, 191, false},
    {"three quarters into a fade-in", 1, 0.75, 191, false},
    {"a fade-in at its end", 1, 1.0, 255, true},
    {"a fade-out at its end", 0, 1.0, 0, true},
    {"a fade-out seen long after its end", 0, 7.0, 0, true},
};

TEST_F(WidgetClock, TheFaderReachesItsAlphaAtTheSampledTimeAndEndsDone) {
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(c.name);
    QuadInMemory quad(sizeof(ColourVertex));
    ScreenLayer fader;
    fader.kind = kFadeOverlayKind;
    fader.class_flag = 1;
    fader.quad_buffer = &quad.holder;
    StartFader(fader, c.fade_in, 0xFF123456u, 1.0f);
    time.Advance(c.at);
    EXPECT_TRUE(fader.Animate());
    EXPECT_EQ(fader.tint >> 24, c.alpha);
    EXPECT_EQ(fader.tint & 0xFFFFFFu, 0x123456u);  // the colour stays
    EXPECT_EQ(fader.fade_done, c.done ? 1 : 0);
    EXPECT_EQ(fader.fade_active, c.done ? 0 : 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.Diffuse(i), fader.tint) << "vertex " << i;
  }
}

TEST_F(WidgetClock, AFinishedFaderDoesNothingUntilTheNextStart) {
  QuadInMemory quad(sizeof(ColourVertex));
  ScreenLayer fader;
  fader.kind = kFadeOverlayKind;
  fader.class_flag = 1;
  fader.quad_buffer = &quad.holder;
  StartFader(fader, 1, 0x00000000u, 1.0f);
  time.Advance(1.5);
  ASSERT_TRUE(fader.Animate());
  ASSERT_EQ(fader.fade_done, 1);
  WriteQuadColour(quad.buffer, sizeof(ColourVertex), 0x11223344u);
  time.Advance(0.5);
  EXPECT_FALSE(fader.Animate());
  EXPECT_EQ(quad.Diffuse(0), 0x11223344u);

  // A fade without a buffer to write into does not run.
  fader.quad_buffer = nullptr;
  StartFader(fader, 0, 0xFF000000u, 1.0f);
  time.Advance(2.0);
  EXPECT_FALSE(fader.Animate());
  EXPECT_EQ(fader.fade_done, 0);
}

TEST_F(WidgetClock, TheLightLayerScrollsHalfItsTextureAndWrapsAfterHalf) {
  QuadInMemory quad(sizeof(SpriteVertex));
  ScreenLayer light;
  light.kind = 1;
  light.class_flag = 1;
  light.frame_period = 0.012f;
  light.tint = 0xFFFFFFFFu;
  light.quad_buffer = &quad.holder;

  // The first step wraps the constructor's 1.0 to 0.
  time.Advance(0.013);
  EXPECT_TRUE(light.Animate());
  EXPECT_EQ(light.scroll_offset, 0.0f);
  const float u0[4] = {0, 1, 1, 0}, v0[4] = {0, 0, 0.5f, 0.5f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quad.Vertex(i).u, u0[i]) << i;
    EXPECT_FLOAT_EQ(quad.Vertex(i).v, v0[i]) << i;
    EXPECT_EQ(quad.Vertex(i).diffuse, 0xFFFFFFFFu);
  }
  // Not yet due: nothing moves.
  time.Advance(0.010);
  EXPECT_TRUE(light.Animate());
  EXPECT_EQ(light.scroll_offset, 0.0f);
  time.Advance(0.005);
  light.Animate();
  EXPECT_FLOAT_EQ(light.scroll_offset, 0.001f);
  // The step that would pass 0.5 gives 0.
  light.scroll_offset = 0.4995f;
  time.Advance(0.013);
  light.Animate();
  EXPECT_EQ(light.scroll_offset, 0.0f);

  // Along u the roles swap.
  light.scroll_axis = 1;
  light.scroll_offset = 0.2f;
  time.Advance(0.013);
  light.Animate();
  const float u1[4] = {0.201f, 0.701f, 0.701f, 0.201f}, v1[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quad.Vertex(i).u, u1[i]) << i;
    EXPECT_FLOAT_EQ(quad.Vertex(i).v, v1[i]) << i;
  }
  // A failed lock is a failed step.
  quad.buffer->fail_locks = true;
  time.Advance(0.013);
  EXPECT_FALSE(light.Animate());

  // The backdrop never animates.
  QuadInMemory back_quad(sizeof(SpriteVertex));
  ScreenLayer back;
  back.quad_buffer = &back_quad.holder;
  time.Advance(1.0);
  EXPECT_FALSE(back.Animate());
  EXPECT_EQ(back.scroll_offset, 1.0f);
  EXPECT_EQ(back_quad.buffer->lock_flags.size(), 0u);
}

TEST(ScreenLayerDraw, OnlyLayersThatAnimateOrFadeBlend) {
  struct Case {
    const char* name;
    int32_t kind;
    uint8_t class_flag, additive;
    const char* blend;
    UINT stride;
  } cases[] = {
      {"the backdrop", 1, 0, 0, "SetRenderState 27 0", sizeof(SpriteVertex)},
      {"the light layer", 1, 1, 1, "SetRenderState 20 2", sizeof(SpriteVertex)},
      {"the fader", kFadeOverlayKind, 1, 0, "SetRenderState 20 6", sizeof(ColourVertex)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDrawDevice device;
    QuadInMemory quad(c.stride);
    ScreenLayer layer;
    layer.kind = c.kind;
    layer.class_flag = c.class_flag;
    layer.additive = c.additive;
    EXPECT_TRUE(layer.Render(&device, quad.buffer));
    std::vector<std::string> blend = device.CallsStartingWith(c.blend);
    EXPECT_EQ(blend.size(), 1u);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(device.CallsStartingWith("SetVertexShader").back(),
              c.stride == sizeof(ColourVertex) ? "SetVertexShader 66" : "SetVertexShader 322");
  }
  FakeDrawDevice device;
  ScreenLayer layer;
  EXPECT_FALSE(layer.Render(&device, nullptr));
  EXPECT_TRUE(device.draws.empty());
}

TEST(HudBarPercent, TheBarShrinksTowardItsBottomAndNeverVanishes) {
  struct Case {
    uint32_t percent;
    float scale, offset;
  } cases[] = {
      {150, 1.0f, 0.0f},  // counts as 100
      {100, 1.0f, 0.0f},
      {50, 0.5f, 13.0f},
      {10, 0.1f, 24.44f},  // 23.4 would leave a half-height of 2.6
      {0, 0.0f, 24.44f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    HudBar bar;
    bar.sprite_size = Vec2{25, 52};
    EXPECT_TRUE(bar.SetPercent(c.percent));
    EXPECT_FLOAT_EQ(bar.scale.y, c.scale);
    EXPECT_NEAR(bar.bar_offset, c.offset, 1e-4);
    EXPECT_EQ(bar.percent, c.percent > 100 ? 100 : int32_t(c.percent));
  }

  // Placed on whole pixels, shifted down by the offset.
  WorldDevice device;
  HudBar bar;
  bar.sprite_size = Vec2{25, 52};
  bar.pos = Vec3{297.5f, -171, 0};
  bar.SetPercent(50);
  EXPECT_TRUE(bar.SetWorldTransform(&device));
  EXPECT_FLOAT_EQ(device.world._22, 0.5f);
  EXPECT_FLOAT_EQ(device.world._41, 297.0f);
  EXPECT_FLOAT_EQ(device.world._42, -184.0f);

  // Its quad turns opaque red when the textures come back.
  QuadInMemory quad(sizeof(SpriteVertex));
  bar.quad_buffer = &quad.holder;
  EXPECT_TRUE(bar.RestoreTextures());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.Diffuse(i), 0xFFFF0000u);
}

TEST_F(WidgetClock, ScreenSpritesScaleOnlyWhenAskedAndSpinBothWays) {
  WorldDevice device;
  ScreenSprite sprite;
  sprite.pos = Vec3{10.5f, 20, 0};
  sprite.view_shift = Vec2{2, 4};
  sprite.centre_offset = Vec2{1, 1};
  sprite.depth = 3;
  sprite.scale = Vec2{2, 1};
  EXPECT_TRUE(sprite.SetWorldTransform(&device));
  EXPECT_FLOAT_EQ(device.world._11, 2.0f);
  EXPECT_FLOAT_EQ(device.world._22, 1.0f);
  EXPECT_FLOAT_EQ(device.world._41, 9.5f);  // not floored
  EXPECT_FLOAT_EQ(device.world._42, 17.0f);
  EXPECT_FLOAT_EQ(device.world._43, 3.0f);

  // 0.3 s of game time turns 1 radian, one way or the other, before the scale.
  time.Advance(0.3);
  const float angle = ClockNow() * 3.3333333f;
  sprite.scale = Vec2{1.5f, 1.5f};
  sprite.spin = 1;
  sprite.SetWorldTransform(&device);
  EXPECT_NEAR(device.world._11, 1.5f * std::cos(angle), 1e-5);
  EXPECT_NEAR(device.world._12, 1.5f * std::sin(angle), 1e-5);
  EXPECT_FLOAT_EQ(device.world._41, 9.5f);
  sprite.spin = 2;
  sprite.SetWorldTransform(&device);
  EXPECT_NEAR(device.world._12, -1.5f * std::sin(angle), 1e-5);
  EXPECT_FALSE(sprite.SetWorldTransform(nullptr));
}

// A device on which the alpha stage cannot be set.
class NoAlphaStageDevice : public FakeDrawDevice {
 public:
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override {
    if (type == D3DTSS_ALPHAOP) return D3DERR_INVALIDCALL;
    return FakeDrawDevice::SetTextureStageState(stage, type, value);
  }
};

TEST(ScreenSpriteDraw, AFailedAlphaStageIsShownAndTheSpriteDrawnAnyway) {
  BoxRecorder boxes;
  NoAlphaStageDevice device;
  QuadInMemory quad(sizeof(SpriteVertex));
  ScreenSprite sprite;
  EXPECT_TRUE(sprite.Render(&device, quad.buffer));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "SetTextureStageState");
  EXPECT_EQ(boxes.boxes[0].caption, "ggh");
  EXPECT_EQ(boxes.boxes[0].type, UINT(MB_OK));
  EXPECT_EQ(device.draws.size(), 1u);
}

TEST(ScreenSpriteDraw, AColourOnlySpriteColoursItsOwnQuadInItsTint) {
  FakeDrawDevice device;
  QuadInMemory quad(sizeof(ColourVertex));
  ScreenSprite panel;
  panel.colour_only = 1;
  panel.tint = 0x96000000u;
  panel.quad_buffer = &quad.holder;
  EXPECT_TRUE(panel.Render(&device, quad.buffer));
  ASSERT_EQ(device.draws.size(), 1u);
  D3DCOLOR drawn;
  memcpy(&drawn, device.draws[0].stream.data() + 12, sizeof drawn);
  EXPECT_EQ(drawn, 0x96000000u);
  EXPECT_EQ(device.CallsStartingWith("SetVertexShader").back(), "SetVertexShader 66");
  EXPECT_FALSE(panel.Render(nullptr, quad.buffer));
}

TEST_F(WidgetClock, TheHurtFaceRunsOncePerHitThenIdles) {
  HudFace face;
  face.idle_frames = 10;
  face.hurt_frames = 5;
  face.over_frames = 1;
  face.idle_period = 0.15f;
  face.hurt_period = 0.12f;
  face.SetState(FACE_IDLE);
  EXPECT_EQ(face.last_frame, 10u);

  EXPECT_TRUE(face.SetState(FACE_HURT));
  time.Advance(0.13);
  face.Animate();
  EXPECT_EQ(face.frame, 1u);
  // Hit again while hurt: the pass goes on.
  EXPECT_FALSE(face.SetState(FACE_HURT));
  EXPECT_EQ(face.frame, 1u);

  // The hurt frames start at sheet frame 9.
  FakeDrawDevice device;
  QuadInMemory quad(sizeof(SpriteVertex));
  TextureEntry entry;
  face.texture = &entry;
  EXPECT_TRUE(face.Render(&device, quad.buffer));
  EXPECT_EQ(device.draws.back().start, (9u + 1u) * 6u);

  for (uint32_t f = 2; f <= 4; ++f) {
    time.Advance(0.13);
    face.Animate();
    EXPECT_EQ(face.frame, f);
    EXPECT_EQ(face.state, FACE_HURT);
  }
  time.Advance(0.13);
  face.Animate();  // past the fifth hurt frame
  EXPECT_EQ(face.state, FACE_IDLE);
  EXPECT_EQ(face.frame, 0u);
  EXPECT_EQ(face.last_frame, 10u);
  EXPECT_FLOAT_EQ(face.frame_period, 0.15f);

  // The game-over frame is sheet frame 15; another state keeps the last quad.
  face.SetState(FACE_GAME_OVER);
  face.Render(&device, quad.buffer);
  EXPECT_EQ(device.draws.back().start, 15u * 6u);
  face.SetState(4);
  face.Render(&device, quad.buffer);
  EXPECT_EQ(device.draws.back().start, 15u * 6u);
}

TEST_F(WidgetClock, TheCursorLooksPickTheirRowAndOnlyTheWalkingLookIsFrozen) {
  GameCursor cursor;
  cursor.frame_period = 0.1f;
  cursor.last_frame = 7;
  cursor.direction = DIR_LEFT;

  // Walking: the hero's direction in row 0, frozen.
  cursor.SetState(CURSOR_WALK);
  for (int i = 0; i < 3; ++i) {
    time.Advance(0.2);
    EXPECT_FALSE(cursor.Animate());
  }
  EXPECT_EQ(cursor.frame, 0u);
  EXPECT_EQ(cursor.SheetFrame(), 5);

  // Bomb: row 2, a frame every little more than 0.1 s.
  EXPECT_TRUE(cursor.SetState(CURSOR_BOMB));
  std::vector<int32_t> shown;
  for (int i = 0; i < 9; ++i) {
    shown.push_back(cursor.SheetFrame());
    time.Advance(0.101);
    cursor.Animate();
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{16, 17, 18, 19, 20, 21, 22, 23, 16}));
  EXPECT_EQ(cursor.SheetFrame(), 17);
  time.Advance(0.09);  // within the period: not yet
  cursor.Animate();
  EXPECT_EQ(cursor.SheetFrame(), 17);

  // A change of look keeps the frame counter; unknown looks change nothing.
  struct Look {
    int32_t look;
    int32_t sheet_frame;
  } looks[] = {{CURSOR_POINT, 9}, {CURSOR_OUT_OF_RANGE, 25}, {CURSOR_AIM_MISSED, 5}};
  for (const Look& l : looks) {
    cursor.SetState(l.look);
    EXPECT_EQ(cursor.SheetFrame(), l.sheet_frame) << l.look;
  }
  EXPECT_TRUE(cursor.SetState(4));
  EXPECT_EQ(cursor.state, CURSOR_AIM_MISSED);
  cursor.state = 5;  // a stored value outside the looks draws frame 0
  EXPECT_EQ(cursor.SheetFrame(), 0);

  // It draws two triangles of its frame, unlit, and nothing without a texture.
  FakeDrawDevice device;
  QuadInMemory quad(sizeof(SpriteVertex));
  EXPECT_FALSE(cursor.Render(&device, quad.buffer));
  TextureEntry entry;
  cursor.texture = &entry;
  cursor.SetState(CURSOR_OUT_OF_RANGE);
  EXPECT_TRUE(cursor.Render(&device, quad.buffer));
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLELIST);
  EXPECT_EQ(device.draws[0].start, 25u * 6u);
  EXPECT_EQ(device.draws[0].count, 2u);
  EXPECT_EQ(device.CallsStartingWith("SetRenderState 137").front(), "SetRenderState 137 0");
}

// --- Drawn on the GL device ---------------------------------------------------

class FaderOnScreen : public D3d8DeviceTest {
 protected:
  void SetUp() override {
    D3d8DeviceTest::SetUp();
    ASSERT_NE(device, nullptr);
    GameClock(GAMECLOCK_START);
    // The application's screen space and light, as its device objects set them.
    D3DXMATRIX m;
    device->SetTransform(D3DTS_PROJECTION,
                         D3DXMatrixOrthoLH(&m, float(width), float(height), -200, 125));
    device->SetTransform(D3DTS_VIEW, D3DXMatrixIdentity(&m));
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    light.SetDevice(device);
    light.ApplyLighting();
    ASSERT_EQ(BuildColourQuad(device, &quad, 64, 64, 0xFFFFFFFFu), 0);
  }
  void TearDown() override {
    if (quad.buffer) quad.buffer->Release();
    D3d8DeviceTest::TearDown();
  }
  FakeTime time;
  LightModule light;
  VertexBufferRef quad;
};

// The overlay's quad is 64 units wide, but its own projection spreads it over
// any screen: every pixel takes the fade colour at the fader's alpha.
TEST_F(FaderOnScreen, TheOverlayDarkensTheWholeScreenByItsAlpha) {
  struct Case {
    uint8_t fade_in;
    D3DCOLOR seen;
  } cases[] = {
      {1, 0xFFC0C0C0u},  // alpha 63 of black over white
      {0, 0xFF404040u},  // alpha 191
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.fade_in));
    ScreenLayer fader;
    fader.kind = kFadeOverlayKind;
    fader.class_flag = 1;
    fader.quad_buffer = &quad;
    StartFader(fader, c.fade_in, 0xFF000000u, 1.0f);
    time.Advance(0.25);
    ASSERT_TRUE(fader.Animate());
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_TRUE(fader.Render(device, quad.buffer));
    device->EndScene();
    for (auto [x, y] : {std::pair{0u, 0u}, {width - 1, height - 1}, {width / 2, height / 2}}) {
      D3DCOLOR p = Pixel(x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        EXPECT_NEAR(int((p >> shift) & 0xFF), int((c.seen >> shift) & 0xFF), 2)
            << std::hex << p << " at " << std::dec << x << "," << y;
      }
    }
  }
}

}  // namespace
