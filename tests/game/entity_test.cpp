// The entity base: the eight-way step and its arrival, the unit animation with
// its status-effect ticks, the constructor's defaults, the shared transforms
// and the unit quad draw.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app/game_clock.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "world/entity/entity.h"

namespace {

// Counts arrivals and keeps the shared arrival body.
class Probe : public Entity {
 public:
  // Counts first, then runs the shared body, so the cell and state checks in the move test see the
  // real effects of arriving as well as the count.
  bool OnArrived() override {
    ++arrivals;
    return Entity::OnArrived();
  }
  int arrivals = 0;
};

// Keeps the last material and world transform besides what the draw device records.
class RecordingDevice : public FakeDrawDevice {
 public:
  // Copies the struct rather than keeping the pointer, so the values can still be read after the
  // drawing call has returned. The pointer must not be null.
  HRESULT SetMaterial(const D3DMATERIAL8* m) override {
    material = *m;
    return S_OK;
  }
  // Other transform types are accepted with S_OK but not kept, so a view or projection matrix
  // can't overwrite the world matrix under test.
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) override {
    if (type == D3DTS_WORLD) world = *m;
    return S_OK;
  }
  D3DMATERIAL8 material = {};
  D3DMATRIX world = {};
};

// One row is one call of Move: from, target, direction and speed go in, expected is the position
// after that single step, and arrives says whether the arrival body must have run.
struct MoveCase {
  const char* name;
  int direction;
  float speed;
  Vec3 from, target;
  Vec3 expected;
  bool arrives;
};

// Directions run clockwise from 0, up-right, to 7, up, with y growing upwards. A straight step
// adds the whole speed to one axis, a diagonal adds 0.75 of it to both: speed 8 gives 6 and 6.
// Each moved axis is then held at its target by itself. From (30, 0) towards (32, 32), x would
// reach 36 and stops at 32 while y goes to 6, so there is no arrival yet.
const MoveCase kMoveCases[] = {
    {"right, short of the target", 1, 4, {0, 0, 0}, {32, 0, 0}, {4, 0, 0}, false},
    {"up-right takes 0.75 of the step on each axis",
     0,
     4,
     {0, 0, 0},
     {32, 32, 0},
     {3, 3, 0},
     false},
    {"down-left", 4, 4, {0, 0, 0}, {-32, -32, 0}, {-3, -3, 0}, false},
    {"down-right", 2, 8, {0, 0, 0}, {32, -32, 0}, {6, -6, 0}, false},
    {"up-left", 6, 8, {0, 0, 0}, {-32, 32, 0}, {-6, 6, 0}, false},
    {"down moves y down", 3, 5, {0, 0, 0}, {0, -32, 0}, {0, -5, 0}, false},
    {"a step past the target ends on it and arrives",
     1,
     10,
     {28, 0, 0},
     {32, 0, 0},
     {32, 0, 0},
     true},
    {"left past the target", 5, 10, {-28, 0, 0}, {-32, 0, 0}, {-32, 0, 0}, true},
    {"up past the target", 7, 50, {0, -32, 0}, {0, 0, 0}, {0, 0, 0}, true},
    {"the clamp is per axis: x stops, y goes on", 0, 8, {30, 0, 0}, {32, 32, 0}, {32, 6, 0}, false},
    {"a diagonal that ends on both axes arrives",
     0,
     8,
     {26, 26, 0},
     {32, 32, 0},
     {32, 32, 0},
     true},
    {"z differing from the target's never arrives",
     1,
     10,
     {28, 0, 0},
     {32, 0, 64},
     {32, 0, 0},
     false},
    {"direction 8 moves nothing and arrives on the target",
     8,
     10,
     {32, 0, 0},
     {32, 0, 0},
     {32, 0, 0},
     true},
    {"direction 9 moves nothing off the target", 9, 10, {0, 0, 0}, {32, 0, 0}, {0, 0, 0}, false},
    {"a coordinate that did not move is not clamped",
     1,
     4,
     {0, 5, 0},
     {32, 0, 0},
     {4, 5, 0},
     false},
};

// Arrival needs the position to equal the target on all three axes after clamping, which is why
// the row with a target z of 64 stays walking although its x has reached 32.
TEST(EntityMove, StepsEightWaysAndArrivesOnlyOnTheExactTarget) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    Probe e;
    e.state = STATE_WALKING;
    e.direction = uint16_t(c.direction);
    e.speed = c.speed;
    e.pos = c.from;
    e.target_pos = c.target;
    // The two cells differ in column, so the column alone shows whether the arrival copied
    // target_cell into cell.
    e.cell = {1, 1};
    e.target_cell = {2, 1};
    // Move returns true in every row, with or without an arrival, so its result can't be used to
    // detect one.
    EXPECT_TRUE(e.Move());
    EXPECT_FLOAT_EQ(e.pos.x, c.expected.x);
    EXPECT_FLOAT_EQ(e.pos.y, c.expected.y);
    EXPECT_FLOAT_EQ(e.pos.z, c.expected.z);
    EXPECT_EQ(e.arrivals, c.arrives ? 1 : 0);
    if (c.arrives) {  // arrive: the cell entered becomes the cell, the unit stands
      EXPECT_EQ(e.cell.column, 2);
      EXPECT_EQ(e.state, STATE_IDLE);
    } else {
      EXPECT_EQ(e.cell.column, 1);
      EXPECT_EQ(e.state, STATE_WALKING);
    }
  }
}

// The step from 60 by 8 would reach 68, is clamped to 64 and arrives. Arrival changes cell but
// must leave prev_cell at column 1, or the later release would lose track of the cell that was
// left.
TEST(EntityMove, ArrivalLeavesPrevCellForTheTickToRelease) {
  Entity e;
  e.prev_cell = {1, 1};
  e.cell = {1, 1};
  e.target_cell = {2, 1};
  e.pos = {60, -32, 0};
  e.target_pos = {64, -32, 0};
  e.direction = DIR_RIGHT;
  e.speed = 8;
  e.Move();
  EXPECT_EQ(e.cell.column, 2);
  EXPECT_EQ(e.prev_cell.column, 1);
}

// The game clock on a fake time source, started at AppTime 0.
class EntityClock : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the fake time source is already in place
  // when the clock starts.
  void SetUp() override { GameClock(GAMECLOCK_START); }
  // The tests wait in quarters of a second, which binary floating point holds exactly, so checks
  // right on a period's edge don't hang on rounding.
  void Wait(double seconds) { time.Advance(seconds); }
  FakeTime time;
};

// Each wait of 0.75 s exceeds the 0.5 s period, so each call advances one frame. last_frame is
// inclusive: 3 means four frames, 0 to 3, and the fourth call wraps to 0.
TEST_F(EntityClock, FramesRunUpToLastFrameAndWrap) {
  Entity e;
  e.last_frame = 3;
  e.frame_period = 0.5f;
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    Wait(0.75);
    e.Animate();
    seen += char('0' + e.frame);
  }
  EXPECT_EQ(seen, "12301");
}

TEST_F(EntityClock, AtMostOneFramePerCallTimedFromNow) {
  Entity e;
  e.last_frame = 7;
  e.frame_period = 0.5f;
  Wait(0.5);  // exactly one period: not more than it
  e.Animate();
  EXPECT_EQ(e.frame, 0u);
  Wait(2.0);  // four periods late
  e.Animate();
  EXPECT_EQ(e.frame, 1u);
  // The new base is the current time, 2.5 s, not the old base plus one period. The missed periods
  // are dropped, so a late call causes no burst of catch-up frames.
  EXPECT_FLOAT_EQ(e.last_frame_time, 2.5f);
  e.Animate();  // no time has passed since the advance
  EXPECT_EQ(e.frame, 1u);
}

TEST_F(EntityClock, LastFrameZeroStaysAndShotsAndBlowsEndAtTheFirstAdvance) {
  for (int s : {STATE_IDLE, STATE_SHOOTING, STATE_STRIKING}) {
    SCOPED_TRACE(s);
    Entity e;
    // The clock runs on between passes, so the second entity starts at 0.75 s and needs its own
    // base time.
    e.last_frame_time = ClockNow();
    e.frame_period = 0.5f;
    e.SetState(s);
    Wait(0.75);
    e.Animate();
    EXPECT_EQ(e.frame, 0u);
    EXPECT_EQ(e.state, STATE_IDLE);
  }
}

// The first advance gives frame 1 and the shot goes on; the second gives frame 2, equal to
// last_frame, and ends it. The frame stays at 2 and isn't reset with the state.
TEST_F(EntityClock, ShootingReturnsToIdleWhenTheFrameReachesTheLast) {
  Entity e;
  e.state = STATE_SHOOTING;
  e.last_frame = 2;
  e.frame_period = 0.5f;
  Wait(0.75);
  e.Animate();
  EXPECT_EQ(e.state, STATE_SHOOTING);
  Wait(0.75);
  e.Animate();
  EXPECT_EQ(e.frame, 2u);
  EXPECT_EQ(e.state, STATE_IDLE);
}

struct EffectCase {
  const char* name;
  int effect;
  float hp, scale;
  float expected_hp, expected_scale;
  bool dying;
};

// One tick each, max_hp 50.
const EffectCase kEffectTicks[] = {
    {"poison takes 2 % of the maximum", EFFECT_POISON, 30, 1, 29, 1, false},
    {"poison to 0 is dying", EFFECT_POISON, 1, 1, 0, 1, true},
    {"poison below 0 is dying", EFFECT_POISON, 0.5f, 1, -0.5f, 1, true},
    {"hazard shrinks above 0.3", EFFECT_HAZARD, 50, 0.31f, 50, 0.30f, false},
    {"hazard at exactly 0.3 is dying without shrinking", EFFECT_HAZARD, 50, 0.3f, 50, 0.3f, true},
    {"midas grows below 1.5", EFFECT_MIDAS, 50, 1.49f, 50, 1.50f, false},
    {"midas at exactly 1.5 is dying without growing", EFFECT_MIDAS, 50, 1.5f, 50, 1.5f, true},
    {"freeze does nothing per tick", EFFECT_FREEZE, 50, 1, 50, 1, false},
};

// Poison takes 2 % of 50, which is 1, and hp isn't held at zero: 0.5 becomes -0.5. Hazard and
// midas change both scale axes by 0.01, or set dying and leave the scale alone once the limit is
// reached.
TEST_F(EntityClock, StatusEffectTicks) {
  for (const EffectCase& c : kEffectTicks) {
    SCOPED_TRACE(c.name);
    Entity e;
    e.status_effect = c.effect;
    // Each row moves the shared clock on by 1.25 s. With a base from an earlier row, the first
    // Animate would already tick and break the check at exactly one period.
    e.effect_tick_time = ClockNow();
    e.effect_start = ClockNow();
    e.hp = c.hp;
    e.scale = {c.scale, c.scale};
    Wait(1.0);  // exactly the period: no tick yet
    e.Animate();
    EXPECT_FLOAT_EQ(e.hp, c.hp);
    Wait(0.25);
    e.Animate();
    EXPECT_FLOAT_EQ(e.hp, c.expected_hp);
    EXPECT_FLOAT_EQ(e.scale.x, c.expected_scale);
    EXPECT_FLOAT_EQ(e.scale.y, c.expected_scale);
    EXPECT_EQ(e.dying, c.dying ? 1 : 0);
  }
}

TEST_F(EntityClock, PoisonKillsAUnitOfFiftyInFiftyTicks) {
  Entity e;
  e.status_effect = EFFECT_POISON;
  // Fifty ticks 1.25 s apart take 62.5 s, far beyond the default duration of 15 s, so poison would
  // wear off before it killed.
  e.effect_duration = 1000;
  int ticks = 0;
  // The bound of 100 ends the loop even if dying is never set; the count check then fails instead
  // of the test hanging.
  while (!e.dying && ticks < 100) {
    Wait(1.25);
    e.Animate();
    ++ticks;
  }
  EXPECT_EQ(ticks, 50);
  EXPECT_FLOAT_EQ(e.hp, 0);
}

TEST_F(EntityClock, PoisonAndFreezeWearOffStrictlyAfterTheirDuration) {
  for (int effect : {EFFECT_POISON, EFFECT_FREEZE}) {
    SCOPED_TRACE(effect);
    Entity e;
    e.status_effect = effect;
    e.effect_start = ClockNow();
    e.effect_duration = 4.0f;
    // A period of 100 s keeps ticks out of the test, leaving only the wearing off to be seen.
    e.effect_tick_period = 100;
    e.tint = 0xFF00FF00u;
    e.saved_tint = 0xFFABCDEFu;
    e.base_speed = 0.5f;
    e.saved_speed = 1.5f;
    Wait(4.0);
    e.Animate();
    EXPECT_EQ(e.status_effect, effect);
    EXPECT_EQ(e.tint, 0xFF00FF00u);
    Wait(0.25);
    e.Animate();
    EXPECT_EQ(e.status_effect, EFFECT_NONE);
    EXPECT_EQ(e.tint, 0xFFABCDEFu);
    // Both effects give back the saved tint, but only freeze gives back the saved speed; after
    // poison, base_speed keeps its 0.5.
    EXPECT_FLOAT_EQ(e.base_speed, effect == EFFECT_FREEZE ? 1.5f : 0.5f);
  }
}

TEST_F(EntityClock, HazardAndMidasNeverWearOff) {
  for (int effect : {EFFECT_HAZARD, EFFECT_MIDAS}) {
    SCOPED_TRACE(effect);
    Entity e;
    e.status_effect = effect;
    e.effect_duration = 1.0f;
    Wait(30);
    e.Animate();
    EXPECT_EQ(e.status_effect, effect);
  }
}

TEST(EntityDefaults, DecidedAndTabledValues) {
  Entity e;
  // Left unset by the field table: zeroed; prev_cell the same as cell.
  EXPECT_EQ(e.tracks_cells, 0);
  EXPECT_EQ(e.spin_angle, 0.0f);
  EXPECT_EQ(e.last_trail_pos.x, 0.0f);
  EXPECT_EQ(e.blast_size.w, 0);
  EXPECT_EQ(e.last_seen_cell.column, 0);
  EXPECT_EQ(e.prev_cell.column, e.cell.column);
  EXPECT_EQ(e.prev_cell.row, e.cell.row);
  EXPECT_STREQ(e.name, "");
  // A sample of the table that others rely on.
  EXPECT_EQ(e.state, STATE_IDLE);
  EXPECT_EQ(e.footprint.w, 1);
  EXPECT_EQ(e.footprint.h, 1);
  EXPECT_EQ(e.alpha, 255);
  EXPECT_EQ(e.decoyable, 1);
  EXPECT_EQ(e.selectable, 1);
  EXPECT_EQ(e.hittable, 1);
  EXPECT_EQ(e.flash_enabled, 1);
  EXPECT_EQ(e.draw_layer, 1);
  EXPECT_EQ(e.max_bombs, 3);
  EXPECT_FLOAT_EQ(e.debris_distance, 128.0f);
  EXPECT_FLOAT_EQ(e.effect_duration, 15.0f);
  EXPECT_FLOAT_EQ(e.appear_time, 2.5f);
  EXPECT_FLOAT_EQ(e.summon_cycle, 7.0f);
  EXPECT_FLOAT_EQ(e.bomb_interval, 0.2f);
  EXPECT_FLOAT_EQ(e.sound_interval, 15.0f);
  EXPECT_FLOAT_EQ(e.hp, 50.0f);
  EXPECT_EQ(e.tint, 0xFFFFFFFFu);
  const Vec2 glow[8] = {{4, -4}, {4, -4}, {4, -6}, {0, -6}, {-4, -6}, {-4, -4}, {-4, -6}, {0, -2}};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(e.glow_offsets[d].x, glow[d].x) << d;
    EXPECT_EQ(e.glow_offsets[d].y, glow[d].y) << d;
  }
}

TEST(EntityTextures, DropForgetsTextureAndBufferAndRestoreFindsById) {
  TextureRegistry registry;
  TextureEntry* entry = new TextureEntry();
  entry->id = 3002;
  registry.entries.push_back(entry);
  VertexBufferRef holder;
  holder.buffer = reinterpret_cast<IDirect3DVertexBuffer8*>(&holder);  // never followed
  Entity e;
  e.registry = &registry;
  e.texture_id = 3002;
  e.quad_buffer = &holder;
  e.RestoreTextures();
  EXPECT_EQ(e.texture, entry);
  // Dropping clears the pointer inside the shared holder, not just the entity's own field, so
  // whatever else reads that holder sees null too.
  e.DropTextures();
  EXPECT_EQ(e.texture, nullptr);
  EXPECT_EQ(holder.buffer, nullptr);
  e.texture_id = 4000;  // not in the registry
  e.RestoreTextures();
  EXPECT_EQ(e.texture, nullptr);
}

TEST(EntityTransforms, ScaledAndPlainFloorTheViewPosition) {
  RecordingDevice device;
  Entity e;
  e.pos = {100.7f, -50.2f, 0};
  e.view_shift = {10, -20};
  e.centre_offset = {16, 0};
  e.depth = 4.5f;
  e.scale = {2, 0.5f};
  EXPECT_TRUE(e.WorldScaledTransform(&device));
  EXPECT_FLOAT_EQ(device.world._11, 2);
  EXPECT_FLOAT_EQ(device.world._22, 0.5f);
  EXPECT_FLOAT_EQ(device.world._41, 106);  // floor(100.7 - 10 + 16)
  // The sum is -30.2 and floor takes it down to -31; cutting off the fraction would give -30 and
  // shift units by a pixel at negative positions.
  EXPECT_FLOAT_EQ(device.world._42, -31);  // floor(-50.2 + 20)
  EXPECT_FLOAT_EQ(device.world._43, 4.5f);
  EXPECT_TRUE(e.WorldPlainTransform(&device));
  EXPECT_FLOAT_EQ(device.world._11, 1);
  EXPECT_FLOAT_EQ(device.world._41, 106);
  EXPECT_FALSE(e.WorldScaledTransform(nullptr));
  EXPECT_FALSE(e.WorldPlainTransform(nullptr));
}

TEST(EntityRender, UnitQuadDrawsTheFrameInTheTintMaterial) {
  RecordingDevice device;
  IDirect3DVertexBuffer8* buffer = nullptr;
  ASSERT_EQ(device.CreateVertexBuffer(96 * 24, 0, 0x142, D3DPOOL_MANAGED, &buffer), S_OK);
  TextureEntry entry;
  Entity e;
  EXPECT_FALSE(e.RenderUnitQuad(&device, buffer));  // no texture
  e.texture = &entry;
  EXPECT_FALSE(e.RenderUnitQuad(nullptr, buffer));
  EXPECT_FALSE(e.RenderUnitQuad(&device, nullptr));
  EXPECT_TRUE(device.draws.empty());

  // The tint is packed as alpha, red, green, blue from the high byte down: 0x80 gives an alpha of
  // 128/255, 0xFF a red of 1, 0x33 the green and 0x00 the blue.
  e.tint = 0x80FF3300u;
  e.state = STATE_WALKING;
  e.frame = 5;
  ASSERT_TRUE(e.RenderUnitQuad(&device, buffer));
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLELIST);
  // While walking, the first vertex is frame times six, since a quad is two triangles of three
  // vertices: 5 * 6 = 30.
  EXPECT_EQ(device.draws[0].start, 30u);
  EXPECT_EQ(device.draws[0].count, 2u);
  // 322 is 0x142, the vertex format the buffer was created with. Comparing the whole list also
  // proves that the call was made exactly once.
  EXPECT_EQ(device.CallsStartingWith("SetVertexShader"),
            std::vector<std::string>{"SetVertexShader 322"});
  EXPECT_EQ(device.CallsStartingWith("SetStreamSource"),
            std::vector<std::string>{"SetStreamSource 0 24"});
  EXPECT_EQ(device.CallsStartingWith("SetRenderState 137"),  // lighting
            std::vector<std::string>{"SetRenderState 137 1"});
  EXPECT_FLOAT_EQ(device.material.Diffuse.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(device.material.Diffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(device.material.Ambient.g, 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(device.material.Ambient.b, 0.0f);
  EXPECT_FLOAT_EQ(device.material.Specular.r, 0.0f);
  EXPECT_FLOAT_EQ(device.material.Emissive.a, 0.0f);
  EXPECT_FLOAT_EQ(device.material.Power, 0.0f);

  // Outside Idle and Walking the class's own first vertex stands.
  e.state = STATE_SHOOTING;
  e.first_vertex = 48;
  e.RenderUnitQuad(&device, buffer);
  // The frame is still 5, so a start of 48 rather than 30 shows that the frame plays no part in
  // this state.
  EXPECT_EQ(device.draws.back().start, 48u);
  buffer->Release();
}

}  // namespace
