// How the weapons draw: an explosion's wave and flame layers (which sheet,
// which scale, lost textures found again), a flying missile drawn larger by
// its height, a finished bomb drawn no more, and a particle's blend and spin.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_clock.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "world/entity/bomb.h"
#include "world/entity/explosion.h"
#include "world/entity/missile.h"
#include "world/entity/particle.h"

namespace {

// Keeps every world transform besides what the draw device records.
class TransformDevice : public FakeDrawDevice {
 public:
  // Stores a copy of each world matrix in call order, so a test can tell the layers of one Render
  // apart by index. Other transform types are accepted but not kept.
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) override {
    if (type == D3DTS_WORLD) worlds.push_back(*m);
    return S_OK;
  }
  std::vector<D3DMATRIX> worlds;
};

class ExplosionRender : public ::testing::Test {
 protected:
  // Gives the explosion its ids, buffers and scales but leaves the registry empty, so each test
  // decides when the textures appear. The flame buffer holds 16 frames of 6 vertices, the wave
  // buffer a single 4-vertex quad, at 24 bytes a vertex.
  void SetUp() override {
    ASSERT_EQ(device.CreateVertexBuffer(16 * 6 * 24, 0, 0x142, D3DPOOL_MANAGED, &flames.buffer),
              S_OK);
    ASSERT_EQ(device.CreateVertexBuffer(4 * 24, 0, 0x142, D3DPOOL_MANAGED, &wave.buffer), S_OK);
    made = {flames.buffer, wave.buffer};  // DropTextures forgets them
    e.registry = &registry;
    e.flame_quads = &flames;
    e.wave_quad = &wave;
    e.wave_texture_id = 4000;
    e.flame_texture_id = 4001;
    e.flame2_texture_id = 4002;
    e.flame_last_frame = 20;
    e.flame_scale = 0.7f;
    e.wave_scale_step = 0.15f;
    e.wave_offset = {16, -16};
    e.pos = {96, -128, 0};
  }
  void TearDown() override {
    // Releases through the saved pointers, because the buffer references may already be null after
    // DropTextures.
    for (IDirect3DVertexBuffer8* b : made) b->Release();
  }
  // The order matters: id 4002 lands at index 2, where the lookup test expects the second flame
  // sheet.
  void AddTextures() {
    for (int id : {4000, 4001, 4002}) {
      TextureEntry* t = new TextureEntry();
      t->id = id;
      registry.entries.push_back(t);
    }
  }

  TransformDevice device;
  TextureRegistry registry;
  VertexBufferRef flames, wave;
  std::vector<IDirect3DVertexBuffer8*> made;
  Explosion e;
};

TEST_F(ExplosionRender, MissingTexturesAreLookedUpAgainAtEveryDraw) {
  EXPECT_FALSE(e.Render(&device, nullptr));
  EXPECT_TRUE(device.draws.empty());
  AddTextures();
  // The same explosion draws now without any new setup, so Render itself must repeat the lookup
  // that failed before.
  EXPECT_TRUE(e.Render(&device, nullptr));
  EXPECT_EQ(e.flame2_texture, registry.entries[2]);
  e.DropTextures();
  EXPECT_EQ(flames.buffer, nullptr);
  // The registry still holds all three entries here, yet the draw is refused once DropTextures has
  // cleared the buffer references.
  EXPECT_FALSE(e.Render(&device, nullptr));
}

TEST_F(ExplosionRender, NoWaveDrawsOnlyFlamesFromTheSheetOfTheFrame) {
  AddTextures();
  struct Case {
    int32_t flame_frame;
    UINT first_vertex;
  };
  // The first vertex is (frame % 16) * 6: frame 15 starts at 90, and frame 16 wraps to 0 because
  // the second sheet begins there.
  for (const Case& c : {Case{3, 18}, Case{15, 90}, Case{16, 0}, Case{17, 6}}) {
    device.draws.clear();
    e.flame_frame = c.flame_frame;
    ASSERT_TRUE(e.Render(&device, nullptr));
    ASSERT_EQ(device.draws.size(), 1u) << c.flame_frame;
    EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(device.draws[0].start, c.first_vertex) << c.flame_frame;
  }
  e.flame_frame = 21;  // past its last frame
  device.draws.clear();
  e.Render(&device, nullptr);
  EXPECT_TRUE(device.draws.empty());
}

TEST_F(ExplosionRender, TheRingGrowsToMidLifeThenShrinks) {
  AddTextures();
  e.wave_frames = 10;
  // Each value is 0.15 * min(f, 10 - f): frame 5 peaks at 0.75, and frame 7 is back at 0.45.
  const float scales[] = {0, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.6f, 0.45f, 0.3f, 0.15f, 0};
  for (int f = 0; f <= 10; ++f) {
    // Both records only grow, so they are emptied each frame to keep index 0 the ring and index 1
    // the flames.
    device.worlds.clear();
    device.draws.clear();
    e.wave_frame = f;
    ASSERT_TRUE(e.Render(&device, nullptr));
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLEFAN);
    EXPECT_NEAR(device.worlds[0]._11, scales[f], 1e-5f) << "frame " << f;
    // The ring is shifted by wave_offset, 96 + 16 = 112 in x, and sits at z 1 although the
    // explosion's own z is 0.
    EXPECT_FLOAT_EQ(device.worlds[0]._41, 96 + 16);
    EXPECT_FLOAT_EQ(device.worlds[0]._43, 1.0f);
    EXPECT_FLOAT_EQ(device.worlds[1]._11, 0.7f);  // the flames at their own scale
  }
}

TEST(MissileRender, AFlyingMissileIsDrawnLargerByItsHeightNotFloored) {
  TransformDevice device;
  Missile m;
  m.pos = {100.5f, -40.25f, 32};
  m.depth = 2;
  EXPECT_TRUE(m.SetWorldTransform(&device));
  EXPECT_FLOAT_EQ(device.worlds.back()._11, 1.0f);
  // The height stays 32 throughout; only this flag turns the enlargement on, from 1.0 to 1.08.
  m.class_flag = 1;
  EXPECT_TRUE(m.SetWorldTransform(&device));
  EXPECT_FLOAT_EQ(device.worlds.back()._11, 1.08f);
  EXPECT_FLOAT_EQ(device.worlds.back()._41, 100.5f);
  EXPECT_FLOAT_EQ(device.worlds.back()._42, -40.25f);
  EXPECT_FALSE(m.SetWorldTransform(nullptr));
}

TEST(BombRender, DrawsItsFuseFrameUntilFinished) {
  TransformDevice device;
  IDirect3DVertexBuffer8* buffer = nullptr;
  ASSERT_EQ(device.CreateVertexBuffer(4 * 6 * 24, 0, 0x142, D3DPOOL_MANAGED, &buffer), S_OK);
  Bomb b;
  b.frame = 2;
  ASSERT_TRUE(b.Render(&device, buffer));
  ASSERT_EQ(device.draws.size(), 1u);
  // Six vertices a frame, so fuse frame 2 starts at vertex 12.
  EXPECT_EQ(device.draws[0].start, 12u);
  b.state = STATE_FINISHED;
  EXPECT_FALSE(b.Render(&device, buffer));
  EXPECT_EQ(device.draws.size(), 1u);
  buffer->Release();
}

TEST(ParticleRender, SpinsSixteenDegreesPerStepAndBlendsByItsKind) {
  FakeTime time;
  // Started after the fake time exists, since the spin steps below depend on time.Advance.
  GameClock(GAMECLOCK_START);
  TransformDevice device;
  IDirect3DVertexBuffer8* buffer = nullptr;
  ASSERT_EQ(device.CreateVertexBuffer(16 * 6 * 24, 0, 0x142, D3DPOOL_MANAGED, &buffer), S_OK);
  TextureEntry entry;
  Particle p;
  EXPECT_FALSE(p.Render(&device, buffer));  // no texture
  ASSERT_EQ(device.CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &entry.texture),
            S_OK);
  p.texture = &entry;
  EXPECT_FALSE(p.Render(&device, nullptr));
  p.frame = 3;
  p.additive = 1;
  ASSERT_TRUE(p.Render(&device, buffer));
  EXPECT_EQ(device.draws.back().start, 18u);
  // Render state 19 is the source blend factor; 2 is ONE and 5 is SRCALPHA. The last call is
  // checked because the log keeps those of earlier draws too.
  EXPECT_EQ(device.CallsStartingWith("SetRenderState 19").back(), "SetRenderState 19 2");  // ONE
  p.additive = 0;
  p.Render(&device, buffer);
  EXPECT_EQ(device.CallsStartingWith("SetRenderState 19").back(), "SetRenderState 19 5");
  p.spin = 1;
  for (int step = 1; step <= 3; ++step) {
    // Each 21 ms advance is enough for exactly one turn of 16 degrees, giving 16, 32 and 48.
    // SetWorldTransform does the turning, so calling it changes the particle.
    time.Advance(0.021);
    p.SetWorldTransform(&device);
    EXPECT_FLOAT_EQ(p.spin_angle, 16.0f * float(step));
  }
  p.SetWorldTransform(&device);  // no time has passed: no turn
  EXPECT_FLOAT_EQ(p.spin_angle, 48.0f);
  entry.texture->Release();
  buffer->Release();
}

}  // namespace
