// The map objects and the effects: what each class draws and how it animates
// (the faded sprite, the turret's facing, the fire's loop, the glow's pulse,
// the respawn aura's steps, the floating text's rise and fade), what their
// factories make and which cells they take, the ruins a broken block leaves,
// and the objects of the first generated level on their cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/aura.h"
#include "world/entity/floating_text.h"
#include "world/entity/glow_sprite.h"
#include "world/entity/gun_turret.h"
#include "world/entity/map_objects.h"

namespace fs = std::filesystem;

namespace {

std::string Call(const char* name, long long a, long long b = -1, long long c = -1) {
  std::string s = std::string(name) + " " + std::to_string(a);
  if (b >= 0) s += " " + std::to_string(b);
  if (c >= 0) s += " " + std::to_string(c);
  return s;
}

// Records the world matrix of every draw as well.
class RecordingDevice : public FakeDrawDevice {
 public:
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) override {
    if (type == D3DTS_WORLD) world = *m;
    return S_OK;
  }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override {
    worlds.push_back(world);
    return FakeDrawDevice::DrawPrimitive(type, start, count);
  }
  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
  D3DMATRIX world = {};
  std::vector<D3DMATRIX> worlds;
};

// The classes on a recording device with a textured entry, on the game
// clock of a fake time source.
class ObjectClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    entry.id = 4000;
    entry.texture = new FakeTexture(4, 4, D3DFMT_A8R8G8B8);
    BuildGameSpriteQuads(&device, quads, 640, 480);
  }
  void TearDown() override {
    ReleaseSpriteQuads(quads);
    entry.texture->Release();
  }
  float Now() { return ClockNow(); }

  FakeTime time;
  RecordingDevice device;
  TextureEntry entry;
  VertexBufferRef quads[kSpriteQuadCount];
};

TEST_F(ObjectClassTest, ADecorationBelowFullAlphaScalesTheTextureAlphaAndPutsTheStageBack) {
  for (int32_t alpha : {150, 255}) {
    Decoration d;
    d.alpha = alpha;
    d.frame = 6;
    d.Animate();
    device.calls.clear();
    EXPECT_TRUE(d.Render(&device, nullptr));
    ASSERT_EQ(device.draws.size() > 0, true);
    EXPECT_EQ(device.draws.back().start, 36u);
    EXPECT_EQ(device.draws.back().type, D3DPT_TRIANGLELIST);
    const std::vector<std::string> factor = device.CallsStartingWith("SetRenderState 60");
    const std::vector<std::string> stage = device.CallsStartingWith("SetTextureStageState");
    if (alpha == 255) {
      EXPECT_TRUE(factor.empty());
      EXPECT_TRUE(stage.empty());
      continue;
    }
    ASSERT_EQ(factor.size(), 1u);
    EXPECT_EQ(factor[0], Call("SetRenderState", 60, 0x96FFFFFFll));
    EXPECT_TRUE(device.Called(Call("SetTextureStageState", 0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR)));
    // The last stage call restores the second argument.
    EXPECT_EQ(stage.back(), Call("SetTextureStageState", 0, D3DTSS_ALPHAARG2, D3DTA_CURRENT));
  }
  EXPECT_FALSE(Decoration().Render(nullptr, nullptr));
}

TEST_F(ObjectClassTest, AWallBlockNeedsItsTextureAndSitsHalfATexelOff) {
  WallBlock w;
  w.pos = {100.7f, -50.2f, 32};
  w.centre_offset = {32, 0};
  w.view_shift = {10, 20};
  EXPECT_FALSE(w.Render(&device, nullptr));
  EXPECT_TRUE(device.draws.empty());
  w.texture = &entry;
  w.frame = 5;
  w.Animate();
  EXPECT_TRUE(w.Render(&device, nullptr));
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].start, 30u);
  EXPECT_FLOAT_EQ(device.world._41, 122.0f - 0.5f);  // floor(100.7 - 10 + 32) - 0.5
  EXPECT_FLOAT_EQ(device.world._42, -71.0f + 0.5f);  // floor(-50.2 - 20) + 0.5
}

TEST_F(ObjectClassTest, TheTurretFacesItsAimAndReturnsToIdleAfterTheShot) {
  GunTurret t;
  t.second_row = 1;
  t.direction = DIR_LEFT;
  t.last_seen_cell = {4, 9};
  t.SetState(STATE_SHOOTING);
  EXPECT_EQ(t.aim_direction, DIR_LEFT);
  EXPECT_FLOAT_EQ(t.aim_cell.x, 4);
  EXPECT_FLOAT_EQ(t.aim_cell.y, 9);
  t.Animate();
  EXPECT_EQ(t.state, STATE_SHOOTING);  // the shot is not out yet
  t.Render(&device, nullptr);
  EXPECT_EQ(device.draws.back().start, 78u);  // sheet frame 13
  t.shot_done = 1;
  t.Animate();
  EXPECT_EQ(t.state, STATE_IDLE);
  EXPECT_EQ(t.shot_done, 0);
  t.second_row = 0;
  t.Animate();
  t.Render(&device, nullptr);
  EXPECT_EQ(device.draws.back().start, 30u);
  EXPECT_TRUE(t.Die());
  EXPECT_EQ(t.state, STATE_FINISHED);
}

TEST_F(ObjectClassTest, AFireLoopsItsEightFramesOneAPeriodAndDrawsTheCurrentOne) {
  Fire f;
  f.texture = &entry;
  f.last_frame = 7;
  f.frame_period = 0.05f;
  f.last_frame_time = Now();
  std::vector<uint32_t> seen;
  for (int i = 0; i < 20; ++i) {
    time.AdvanceMs(30);
    f.Animate();
    seen.push_back(f.frame);
  }
  // 30 ms steps: a frame at every second step (60 ms > 50 ms).
  const std::vector<uint32_t> want = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0, 0, 1, 1, 2};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(f.Render(&device, quads[28].buffer));
  EXPECT_EQ(device.draws.back().start, 12u);
  EXPECT_FALSE(Fire().Render(&device, quads[28].buffer));  // no texture
}

TEST_F(ObjectClassTest, RuinsDrawOneFanQuad) {
  RuinsDecal r;
  EXPECT_TRUE(r.Render(&device, nullptr));
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLEFAN);
  EXPECT_EQ(device.draws[0].start, 0u);
  EXPECT_EQ(device.draws[0].count, 2u);
}

TEST_F(ObjectClassTest, AGlowPulsesDownTo40AndFlaresTo175ThenStartsAgain) {
  GlowSprite g;
  g.texture = &entry;
  g.pulsing = 1;
  g.additive = 1;
  g.frame_elapsed = 0.1f;
  // trunc(time / period) before the time moves on; frame 11 starts again.
  const float want[] = {1.0f, 0.85f, 0.70f, 0.55f, 0.40f, 1.75f,
                        1.60f, 1.45f, 1.30f, 1.15f, 1.0f,  1.0f};
  std::vector<int32_t> frames;
  for (float scale : want) {
    g.Animate();
    frames.push_back(g.pulse_frame);
    ASSERT_TRUE(g.Render(&device, quads[21].buffer));
    EXPECT_NEAR(device.world._11, scale, 1e-5f) << "frame " << g.pulse_frame;
    EXPECT_NEAR(device.world._22, scale, 1e-5f);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
  EXPECT_EQ(device.draws.back().type, D3DPT_TRIANGLEFAN);
  // A glow adds its tint under lighting.
  EXPECT_TRUE(device.Called(Call("SetRenderState", D3DRS_SRCBLEND, D3DBLEND_ONE)));
  EXPECT_TRUE(device.Called(Call("SetRenderState", D3DRS_LIGHTING, TRUE)));

  // Not pulsing: no scale, whatever the frame.
  g.pulsing = 0;
  g.Render(&device, quads[21].buffer);
  EXPECT_FLOAT_EQ(device.world._11, 1.0f);
}

TEST_F(ObjectClassTest, AShadowMultipliesTheSceneByItsAlpha) {
  GlowSprite s;
  s.darken = 1;
  EXPECT_FALSE(s.Render(&device, quads[12].buffer));  // no texture
  s.texture = &entry;
  ASSERT_TRUE(s.Render(&device, quads[12].buffer));
  EXPECT_TRUE(device.Called(Call("SetRenderState", D3DRS_SRCBLEND, D3DBLEND_ZERO)));
  EXPECT_TRUE(device.Called(Call("SetRenderState", D3DRS_DESTBLEND, D3DBLEND_SRCALPHA)));
  EXPECT_FALSE(device.Called(Call("SetRenderState", D3DRS_SRCBLEND, D3DBLEND_ONE)));
}

// A respawn effect as CreateAura makes it.
Aura RespawnAura() {
  Aura a;
  a.layered = 1;
  a.halo_last_frame = 15;
  a.halo_period = 0.08f;
  a.beam_last_frame = 7;
  a.beam_period = 0.08f;
  a.full_size = 2.0f;
  a.step_interval = 0.055f;
  a.sprite_size = {32, 32};
  a.SetState(STATE_WALKING);
  return a;
}

TEST_F(ObjectClassTest, TheRespawnAuraGrowsHoldsAndShrinksIn33Steps) {
  Aura a = RespawnAura();
  a.last_step_time = Now();
  std::vector<int> changes;  // the step at which each state began
  int32_t last = a.state;
  float largest = 0;
  int step = 0;
  while (a.state != STATE_FINISHED && step < 100) {
    time.AdvanceMs(60);
    a.Animate();
    ++step;
    largest = std::max(largest, a.grow_size);
    if (a.state != last) changes.push_back(step);
    last = a.state;
  }
  EXPECT_EQ(changes, (std::vector<int>{10, 23, 33}));  // Idle, Expiring, Finished
  EXPECT_FLOAT_EQ(largest, 1.0f);
  EXPECT_FLOAT_EQ(a.grow_size, 0.0f);

  // Steps wait strictly longer than the interval.
  Aura b = RespawnAura();
  b.last_step_time = Now();
  time.AdvanceMs(50);
  b.Animate();
  EXPECT_FLOAT_EQ(b.grow_size, 0.0f);
}

TEST_F(ObjectClassTest, TheRespawnHaloIsThreeTimesTheSizeAndRunsItsFramesBack) {
  Aura a = RespawnAura();
  a.texture = &entry;
  a.grow_size = 0.7f;
  struct Case {
    float halo_time;
    UINT halo_vertex;
  };
  // Frames 0-7 forward, then 15 - f for f = 8..15.
  const Case cases[] = {{0.0f, 0}, {0.5f, 36}, {0.65f, 42}, {0.97f, 18}, {1.25f, 0}};
  for (const Case& c : cases) {
    a.halo_time = c.halo_time;
    a.beam_time = 0.25f;  // beam frame 3
    a.frame_elapsed = 0;
    a.Animate();
    device.draws.clear();
    device.worlds.clear();
    ASSERT_TRUE(a.Render(&device, quads[15].buffer));
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].start, c.halo_vertex) << c.halo_time;
    EXPECT_EQ(device.draws[1].start, 66u);  // sheet frame 8 + 3
    EXPECT_NEAR(device.worlds[0]._11, 2.1f, 1e-5f);
    EXPECT_NEAR(device.worlds[1]._11, 0.7f, 1e-5f);
    EXPECT_NEAR(device.worlds[1]._22, 8.0f, 1e-5f);
    EXPECT_FLOAT_EQ(device.worlds[1]._42, device.worlds[0]._42 + 128.0f);  // 8 x 0.5 x 32 up
  }
}

TEST_F(ObjectClassTest, TheBattleAuraLoopsFifteenFrames) {
  Aura a;
  a.texture = &entry;
  a.last_frame = 14;
  a.frame_period = 0.04f;
  a.scale = {2.0f, 1.5f};
  a.last_frame_time = Now();
  for (int i = 0; i < 15; ++i) {
    time.AdvanceMs(50);
    a.Animate();
  }
  EXPECT_EQ(a.frame, 0u);
  time.AdvanceMs(50);
  a.Animate();
  ASSERT_TRUE(a.Render(&device, quads[15].buffer));
  EXPECT_EQ(device.draws.back().start, 6u);
  EXPECT_FLOAT_EQ(device.world._11, 2.0f);
  EXPECT_FLOAT_EQ(device.world._22, 1.5f);
  EXPECT_FALSE(Aura().Render(&device, quads[15].buffer));  // no texture
}

// A text as CreateFloatingText makes it: 90 units of rise from y = 100.
FloatingText RisingText(TextureFont* font) {
  FloatingText t;
  t.font = font;
  t.pos = t.flight_origin = t.target_pos = {200, 100, 0};
  t.target_pos.y = 190;
  t.tint = 0xFF00FF00u;
  snprintf(t.name, sizeof(t.name), "+25");
  t.state = STATE_WALKING;
  return t;
}

TEST_F(ObjectClassTest, AFloatingTextRisesAndFadesOutAtItsScreenPoint) {
  TextureFont font("ARIAL", 12, FONT_BOLD);
  ASSERT_EQ(font.CreateGlyphTexture(&device), S_OK);
  ASSERT_EQ(font.CreateDrawResources(), S_OK);
  FloatingText t = RisingText(&font);
  t.view_shift = {150, 60};
  D3DVIEWPORT8 view = {};
  device.GetViewport(&view);

  struct Case {
    float risen;
    uint32_t alpha;
  };
  const Case cases[] = {{0, 255}, {45, 127}, {89, 2}};
  for (const Case& c : cases) {
    t.pos.y = 100 + c.risen;
    device.draws.clear();
    ASSERT_TRUE(t.Render(&device, nullptr));
    EXPECT_EQ(t.tint, (c.alpha << 24) | 0x00FF00u) << c.risen;
    ASSERT_FALSE(device.draws.empty());
    // The first glyph's top-left corner, half a pixel off.
    float v[7];
    memcpy(v, device.draws[0].stream.data() + 28, sizeof v);
    EXPECT_FLOAT_EQ(v[0], 200 - 150 + float(view.Width / 2) - 0.5f);
    EXPECT_FLOAT_EQ(v[1], float(view.Height / 2) - (t.pos.y - 60) - 0.5f);
    EXPECT_EQ(device.calls.back(), Call("SetVertexShader", kSpriteFvf));
  }

  // The rise: speed a frame, Finished on reaching the top.
  t.pos.y = 100;
  t.speed = 30;
  t.Animate();
  t.Animate();
  EXPECT_EQ(t.state, STATE_WALKING);
  t.Animate();
  EXPECT_EQ(t.state, STATE_FINISHED);
  font.ReleaseAll();
}

TEST_F(ObjectClassTest, AFloatingTextWithoutAFontDrawsNothing) {
  FloatingText t = RisingText(nullptr);
  device.calls.clear();
  EXPECT_FALSE(t.Render(&device, nullptr));
  EXPECT_TRUE(device.calls.empty());
  EXPECT_TRUE(t.RestoreTextures());
  EXPECT_TRUE(t.Die());
  EXPECT_EQ(t.state, STATE_FINISHED);
}

}  // namespace
