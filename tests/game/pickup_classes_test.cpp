// The pickup and gate classes: a timed pickup's clock and running look, the
// halo's spin, what a pickup draws, and the gate with the lock frame of its
// missing keys.
#include <gtest/gtest.h>

#include "app/game_clock.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "world/entity/bonus.h"
#include "world/entity/doors.h"

namespace {

// Gives each test its own fake clock and draw device plus two vertex buffers. The members are
// constructed before SetUp runs, so the clock starts and the buffers are created on the fakes.
class PickupClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    // 32 frames of 6 vertices at 24 bytes, 4608 bytes in all. Frame f starts at vertex f * 6, so
    // even the halo's frame 30, vertices 180 to 185, fits.
    ASSERT_EQ(device.CreateVertexBuffer(32 * 6 * 24, 0, 0x142, D3DPOOL_MANAGED, &sheet), S_OK);
    ASSERT_EQ(device.CreateVertexBuffer(4 * 6 * 24, 0, 0x142, D3DPOOL_MANAGED, &lock), S_OK);
  }
  void TearDown() override {
    // The buffers go back while the device still exists, since the fixture's members are destroyed
    // only after TearDown.
    sheet->Release();
    lock->Release();
  }
  // Moves the clock to AppTime t.
  void At(double t) { time.Advance(t - double(ClockNow())); }
  // The (type, first vertex, stream size) of every draw so far.
  struct Drawn {
    D3DPRIMITIVETYPE type;
    UINT start;
    // Tells which buffer a draw read from: 4608 bytes is the sheet, 576 the lock.
    size_t stream_bytes;
    bool operator==(const Drawn&) const = default;
  };
  std::vector<Drawn> Draws() const {
    std::vector<Drawn> out;
    for (const FakeDrawDevice::Draw& d : device.draws)
      out.push_back({d.type, d.start, d.stream.size()});
    return out;
  }

  FakeTime time;
  FakeDrawDevice device;
  IDirect3DVertexBuffer8* sheet = nullptr;
  IDirect3DVertexBuffer8* lock = nullptr;
};

// These two must match the sizes created in SetUp and differ from each other, or the draw lists
// could not tell sheet from lock.
const size_t kSheetBytes = 32 * 6 * 24;
const size_t kLockBytes = 4 * 6 * 24;

TEST_F(PickupClassesTest, ATimedPickupCountsItsRunTimeDownAndFinishesJustAfterIt) {
  TextureEntry idle_look, running_look;
  Bonus b;
  b.texture = &idle_look;
  b.texture_id = 5001;
  b.active_texture = &running_look;
  b.active_texture_id = 5005;
  b.frame_period = 15.0f;
  At(100.0);
  b.SetState(STATE_EXPIRING);
  // Counts the run from 100, so a period of 15 ends at 115.
  b.last_frame_time = ClockNow();
  EXPECT_EQ(b.texture, &running_look);
  EXPECT_EQ(b.texture_id, 5005);

  // One pickup passes through all rows, so they stay in time order. The time left drops its
  // fraction: at 113.9 the remaining 1.1 reads 1, at 114.5 the remaining 0.5 reads 0. Zero is
  // therefore not yet the end; at exactly 115 the pickup still runs, and only a later time
  // finishes it.
  const struct {
    double t;
    int32_t time_left;
    int32_t state;
  } steps[] = {
      {100.0, 15, STATE_EXPIRING}, {113.9, 1, STATE_EXPIRING},   {114.5, 0, STATE_EXPIRING},
      {115.0, 0, STATE_EXPIRING},  {115.016, 0, STATE_FINISHED},
  };
  for (const auto& s : steps) {
    At(s.t);
    b.Animate();
    EXPECT_EQ(b.time_left, s.time_left) << s.t;
    EXPECT_EQ(b.state, s.state) << s.t;
  }
}

TEST_F(PickupClassesTest, TheHaloTurnsFiveDegreesAStepAndWrapsAfter360) {
  Bonus b;
  At(10.0);
  // One step from 355 lands exactly on 360, which is kept. The next step passes it and restarts at
  // 0, not at the remainder 5.
  b.spin_angle = 355.0f;
  b.SpinHalo(ClockNow());  // 10 - 0 > 0.02
  EXPECT_FLOAT_EQ(b.spin_angle, 360.0f);
  At(10.015);
  b.SpinHalo(ClockNow());  // not yet 0.02 s since the last step
  EXPECT_FLOAT_EQ(b.spin_angle, 360.0f);
  At(10.05);
  b.SpinHalo(ClockNow());  // 365 is past 360
  EXPECT_FLOAT_EQ(b.spin_angle, 0.0f);
}

TEST_F(PickupClassesTest, APickupDrawsItsFrameOrItsSingleQuadAndARunningOneItsHalo) {
  TextureEntry look;
  Bonus b;
  b.frame = 5;
  // Without a buffer nothing is drawn, as the list below holds only the two later draws.
  EXPECT_FALSE(b.Render(&device, nullptr));
  ASSERT_TRUE(b.Render(&device, sheet));
  // The single quad is a fan from vertex 0, whatever the frame; the sheet draw before it starts at
  // 5 * 6 = 30.
  b.single_quad = 1;
  ASSERT_TRUE(b.Render(&device, sheet));
  EXPECT_EQ(Draws(), (std::vector<Drawn>{{D3DPT_TRIANGLELIST, 30, kSheetBytes},
                                         {D3DPT_TRIANGLEFAN, 0, kSheetBytes}}));

  // Running: drawn with its own states, then the additive halo of frame 30.
  device.draws.clear();
  b.single_quad = 0;
  b.custom_render = 1;
  b.pickup_running = 1;
  EXPECT_FALSE(b.Render(&device, sheet));  // its running look was not found
  b.texture = &look;
  ASSERT_TRUE(b.Render(&device, sheet));
  EXPECT_EQ(Draws(), (std::vector<Drawn>{{D3DPT_TRIANGLELIST, 30, kSheetBytes},
                                         {D3DPT_TRIANGLELIST, 180, kSheetBytes}}));
  // Only the last value set counts here, the one in force once the halo is drawn.
  EXPECT_EQ(device.CallsStartingWith("SetRenderState 20").back(), "SetRenderState 20 2");
}

TEST_F(PickupClassesTest, TheGateDrawsTheLockFrameOfItsMissingKeys) {
  TextureEntry gate_look;
  VertexBufferRef lock_ref;
  Doors d;
  d.texture = &gate_look;
  d.frame = 1;
  const struct {
    int32_t keys_left;
    bool lock_quad;
    // False when keys are missing but there is no lock quad, even though the gate itself was
    // drawn.
    bool result;
    std::vector<Drawn> draws;
  } cases[] = {
      {0, true, true, {{D3DPT_TRIANGLELIST, 6, kSheetBytes}}},
      {3, true, true, {{D3DPT_TRIANGLELIST, 6, kSheetBytes}, {D3DPT_TRIANGLELIST, 12, kLockBytes}}},
      {1, true, true, {{D3DPT_TRIANGLELIST, 6, kSheetBytes}, {D3DPT_TRIANGLELIST, 0, kLockBytes}}},
      {2, false, false, {{D3DPT_TRIANGLELIST, 6, kSheetBytes}}},  // the gate without its lock
  };
  // With n keys missing the lock frame is n - 1, so 3 keys start at vertex 2 * 6 = 12 and 1 key at
  // 0. With none missing the lock is left out even if its quad is there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys_left);
    device.draws.clear();
    d.keys_left = c.keys_left;
    lock_ref.buffer = lock;
    d.lock_quad = c.lock_quad ? &lock_ref : nullptr;
    EXPECT_EQ(d.Render(&device, sheet), c.result);
    EXPECT_EQ(Draws(), c.draws);
  }
  d.texture = nullptr;
  EXPECT_FALSE(d.Render(&device, sheet));
}

}  // namespace
