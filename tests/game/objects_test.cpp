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
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "support/recording_device.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/aura.h"
#include "world/entity/floating_text.h"
#include "world/entity/glow_sprite.h"
#include "world/entity/gun_turret.h"
#include "world/entity/map_objects.h"
#include "world/rules/world_random.h"
#include "support/world_fixture.h"

namespace fs = std::filesystem;

namespace {

// Builds the text the recording device logs for a call, so that tests can compare strings. A
// negative second or third argument means it is absent and adds nothing. The arguments are long
// long so that a colour such as 0x96FFFFFF prints as 2533359615 and not as a negative int, which
// would be dropped.
std::string Call(const char* name, long long a, long long b = -1, long long c = -1) {
  std::string s = std::string(name) + " " + std::to_string(a);
  if (b >= 0) s += " " + std::to_string(b);
  if (c >= 0) s += " " + std::to_string(c);
  return s;
}

// The classes on a recording device with a textured entry, on the game
// clock of a fake time source.
class ObjectClassTest : public ::testing::Test {
 protected:
  // The clock starts on the fake time source before anything reads Now(), and the quads are built
  // for a 640 x 480 screen. The fixture holds its own reference to the texture until TearDown.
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

// The loop runs one decoration below full alpha and one at full alpha. Only the first may touch
// the texture factor and the alpha stage, and it has to put the stage back or the sprites drawn
// after it would be scaled too.
TEST_F(ObjectClassTest, ADecorationBelowFullAlphaScalesTheTextureAlphaAndPutsTheStageBack) {
  for (int32_t alpha : {150, 255}) {
    Decoration d;
    d.alpha = alpha;
    d.frame = 6;
    d.Animate();
    device.calls.clear();
    EXPECT_TRUE(d.Render(&device, nullptr));
    ASSERT_EQ(device.draws.size() > 0, true);
    // Each sheet frame is a quad of two listed triangles, six vertices, so frame 6 starts at
    // vertex 6 x 6 = 36. The other start values in these tests follow the same rule.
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
    // The alpha goes into the top byte of the factor and the colour stays white: 150 is 0x96,
    // hence 0x96FFFFFF.
    EXPECT_EQ(factor[0], Call("SetRenderState", 60, 0x96FFFFFFll));
    EXPECT_TRUE(device.Called(Call("SetTextureStageState", 0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR)));
    // The last stage call restores the second argument.
    EXPECT_EQ(stage.back(), Call("SetTextureStageState", 0, D3DTSS_ALPHAARG2, D3DTA_CURRENT));
  }
  EXPECT_FALSE(Decoration().Render(nullptr, nullptr));
}

// Without a texture the block reports false and draws nothing. With one, its position is moved by
// the view and the centre offset, rounded down to a whole pixel and then shifted half a pixel left
// and up, which lines texels up with pixels in Direct3D 8.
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
  // Rounding is towards minus infinity: -70.2 becomes -71, where a cast to int would give -70 and
  // make the sprite jump by a pixel on the negative side of the axis.
  EXPECT_FLOAT_EQ(device.world._42, -71.0f + 0.5f);  // floor(-50.2 - 20) + 0.5
}

// Entering the shooting state copies the direction and the last seen cell into the aim, so the
// turret keeps facing the shot's target. The state lasts until shot_done is set, and Animate then
// clears that flag so the next shot starts afresh.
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
  // Facing left is frame 5 of a row, and second_row adds a row of eight: 5 + 8 = 13, and 13 x 6 =
  // 78. With second_row at 0 the same facing starts at 5 x 6 = 30.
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

// The frame moves on when more than frame_period has passed since the last change, and wraps to 0
// after last_frame.
TEST_F(ObjectClassTest, AFireLoopsItsEightFramesOneAPeriodAndDrawsTheCurrentOne) {
  Fire f;
  f.texture = &entry;
  f.last_frame = 7;
  f.frame_period = 0.05f;
  f.last_frame_time = Now();
  std::vector<uint32_t> seen;
  for (int i = 0; i < 20; ++i) {
    // The timer restarts at the moment of the change and doesn't carry the 10 ms left over. With a
    // carry, the fifth step (150 ms) would already show frame 3, while the list expects 2.
    time.AdvanceMs(30);
    f.Animate();
    seen.push_back(f.frame);
  }
  // 30 ms steps: a frame at every second step (60 ms > 50 ms).
  const std::vector<uint32_t> want = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0, 0, 1, 1, 2};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(f.Render(&device, quads[28].buffer));
  // Ten changes in twenty steps leave frame 10 - 8 = 2, and 2 x 6 = 12.
  EXPECT_EQ(device.draws.back().start, 12u);
  EXPECT_FALSE(Fire().Render(&device, quads[28].buffer));  // no texture
}

// The decal draws with neither a texture nor a quad buffer given, where a fire without a texture
// refuses. A fan of two triangles needs four vertices, so the start is 0 and not a multiple of
// six.
TEST_F(ObjectClassTest, RuinsDrawOneFanQuad) {
  RuinsDecal r;
  EXPECT_TRUE(r.Render(&device, nullptr));
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLEFAN);
  EXPECT_EQ(device.draws[0].start, 0u);
  EXPECT_EQ(device.draws[0].count, 2u);
}

// The scale is 1 - 0.15 x frame for frames 0 to 4, then 1.75 - 0.15 x (frame - 5) for frames 5 to
// 10. Frame 4 gives 0.40, frame 5 jumps to 1.75 and frame 10 is back at 1.0, so the restart at
// frame 0 shows no jump.
TEST_F(ObjectClassTest, AGlowPulsesDownTo40AndFlaresTo175ThenStartsAgain) {
  GlowSprite g;
  g.texture = &entry;
  g.pulsing = 1;
  g.additive = 1;
  // Each Animate adds this much to the pulse time, which here comes to one pulse frame a call.
  g.frame_elapsed = 0.1f;
  // trunc(time / period) before the time moves on; frame 11 starts again.
  const float want[] = {1.0f,  0.85f, 0.70f, 0.55f, 0.40f, 1.75f,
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

// With a source factor of zero and a destination factor of source alpha, the sprite's own colour
// adds nothing and the scene is multiplied by the alpha: 0.25 leaves a quarter of its brightness.
// A source factor of one would add light, so the glow's blend must not appear here.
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
  // No texture is set, since the step tests don't draw. A test that renders the aura has to assign
  // one first.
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

// The aura takes ten steps to grow, thirteen to hold and ten to shrink, which gives the changes at
// steps 10, 23 and 33. At the end the size is back at zero, so the effect vanishes without a jump.
TEST_F(ObjectClassTest, TheRespawnAuraGrowsHoldsAndShrinksIn33Steps) {
  Aura a = RespawnAura();
  a.last_step_time = Now();
  std::vector<int> changes;  // the step at which each state began
  int32_t last = a.state;
  float largest = 0;
  int step = 0;
  // The bound of 100 steps ends the loop with a failed comparison if the aura never finishes.
  while (a.state != STATE_FINISHED && step < 100) {
    // 60 ms is longer than the 55 ms interval, so each pass makes exactly one step and the loop
    // count is the step count.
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
  // 50 ms is short of the 55 ms interval, so Animate must leave the size at its starting zero.
  time.AdvanceMs(50);
  b.Animate();
  EXPECT_FLOAT_EQ(b.grow_size, 0.0f);
}

// The halo is drawn first and the beam second, each with its own world matrix. The halo plays
// frames 0 to 7 and then the same eight backwards, so sixteen steps need only eight pictures.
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
    // With no elapsed time Animate derives the frames from the times set above and doesn't move
    // them on.
    a.frame_elapsed = 0;
    a.Animate();
    // Draws and matrices are cleared for each case so that index 0 is the halo and index 1 the
    // beam.
    device.draws.clear();
    device.worlds.clear();
    ASSERT_TRUE(a.Render(&device, quads[15].buffer));
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].start, c.halo_vertex) << c.halo_time;
    EXPECT_EQ(device.draws[1].start, 66u);  // sheet frame 8 + 3
    EXPECT_NEAR(device.worlds[0]._11, 2.1f, 1e-5f);
    EXPECT_NEAR(device.worlds[1]._11, 0.7f, 1e-5f);
    EXPECT_NEAR(device.worlds[1]._22, 8.0f, 1e-5f);
    // The beam is 8 x 32 = 256 units high and scales about its centre. Raising it by half of that,
    // 128, puts its foot at the centre of the halo.
    EXPECT_FLOAT_EQ(device.worlds[1]._42, device.worlds[0]._42 + 128.0f);  // 8 x 0.5 x 32 up
  }
}

// Each 50 ms step exceeds the 40 ms period, so every pass moves one frame. Fifteen passes run from
// 0 through 14 and back to 0, and one more gives frame 1, which starts at vertex 6.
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
  // The text travels from flight_origin to target_pos, and the share of that way already covered
  // sets its fade, so both points must be filled in along with pos. The font is borrowed: the
  // caller keeps it alive and releases it.
  FloatingText t;
  t.font = font;
  t.pos = t.flight_origin = t.target_pos = {200, 100, 0};
  t.target_pos.y = 190;
  t.tint = 0xFF00FF00u;
  snprintf(t.name, sizeof(t.name), "+25");
  t.state = STATE_WALKING;
  return t;
}

// Alpha falls in a straight line with the rise and is cut to a whole number: 255 x (1 - 45 / 90) =
// 127.5 gives 127, and at 89 units 2.83 gives 2. The world point is turned into a screen point
// about the centre of the viewport, with y flipped because world y grows upwards.
TEST_F(ObjectClassTest, AFloatingTextRisesAndFadesOutAtItsScreenPoint) {
  TextureFont font("ARIAL", 12, FONT_BOLD);
  // The glyph texture and the draw resources have to exist before the first Render. ReleaseAll at
  // the end gives them up while the device is still alive.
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
    // Render replaces the top byte of the tint and keeps the colour. Because the alpha comes from
    // the rise and not from the previous tint, the fades of successive frames don't multiply.
    EXPECT_EQ(t.tint, (c.alpha << 24) | 0x00FF00u) << c.risen;
    ASSERT_FALSE(device.draws.empty());
    // The first glyph's top-left corner, half a pixel off.
    float v[7];
    // Seven floats are 28 bytes, the size of one vertex, so this skips the first vertex and reads
    // the second, which holds the top-left corner.
    memcpy(v, device.draws[0].stream.data() + 28, sizeof v);
    EXPECT_FLOAT_EQ(v[0], 200 - 150 + float(view.Width / 2) - 0.5f);
    EXPECT_FLOAT_EQ(v[1], float(view.Height / 2) - (t.pos.y - 60) - 0.5f);
    // Drawing text ends by setting the sprite vertex format again, so that sprites drawn
    // afterwards are read with the right layout.
    EXPECT_EQ(device.calls.back(), Call("SetVertexShader", kSpriteFvf));
  }

  // The rise: speed a frame, Finished on reaching the top.
  t.pos.y = 100;
  // 30 units a call take y from 100 to 130, 160 and 190. The third call reaches the target and
  // ends the text.
  t.speed = 30;
  t.Animate();
  t.Animate();
  EXPECT_EQ(t.state, STATE_WALKING);
  t.Animate();
  EXPECT_EQ(t.state, STATE_FINISHED);
  font.ReleaseAll();
}

// The missing font is noticed before any device call, so not even a state change is left behind.
// Restoring and dying must still succeed, or a text without a font could not be removed.
TEST_F(ObjectClassTest, AFloatingTextWithoutAFontDrawsNothing) {
  FloatingText t = RisingText(nullptr);
  device.calls.clear();
  EXPECT_FALSE(t.Render(&device, nullptr));
  EXPECT_TRUE(device.calls.empty());
  EXPECT_TRUE(t.RestoreTextures());
  EXPECT_TRUE(t.Die());
  EXPECT_EQ(t.state, STATE_FINISHED);
}

using Cell = std::pair<int, int>;

// The factories on a bare application: an 8 x 8 map of free cells and a
// registry with every texture they look up (entries without textures).
class ObjectFactoryTest : public ::testing::Test {
 protected:
  // Tests that run many cases call this again by hand, so it has to bring back a map of free
  // cells.
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    app.game_state = GAMESTATE_PLAYING;
    app.level_started = 1;
    OpenTestMap(app.level_map, 8, 8);
    AddTextureEntries(app.texture_registry, {2500, 2022, 3500, 4005, 4008, 4009, 4010, 4011});
  }
  // The entities go first. Clearing hero then leaves the application without a pointer that could
  // refer to one of them.
  void TearDown() override {
    DeleteEntities(app);
    app.hero = nullptr;
  }
  bool Free(int column, int row) { return app.level_map.IsFree(column, row); }
  TextureEntry* Tex(TextureId id) { return app.texture_registry.FindTexture(id); }
  // The blocked cells (column, row), column by column.
  std::vector<Cell> Blocked() {
    // The whole map is scanned, so comparing the result with an expected list also shows cells
    // blocked by mistake. Expected lists must be sorted by column and then by row.
    std::vector<Cell> out;
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 8; ++r)
        if (!Free(c, r)) out.push_back({c, r});
    return out;
  }

  FakeTime time;
  GameApp app;
};

// The sheet frame is the kind less 114, and these cases sample each row of four frames. The first
// and third rows break and block two cells, the second can be walked through on its right cell,
// and the last blocks both cells but can't be broken.
TEST_F(ObjectFactoryTest, DecorationsByFrameRowBreakPassAndBlock) {
  struct Case {
    int32_t kind;
    uint32_t frame;
    bool breaks;
    bool blocks_right;
  };
  const Case cases[] = {
      {114, 0, true, true},  {117, 3, true, true},   {120, 6, false, false}, {122, 8, true, true},
      {125, 11, true, true}, {127, 13, false, true}, {129, 15, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case starts with an empty entity list and a free map, so the blocked cells belong to
    // this decoration alone. The framework's own TearDown cleans up after the last case.
    TearDown();
    SetUp();
    Entity* d = app.CreateDecoration(2.5f, 3.0f, c.kind);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(app.entity_list.size(), 1u);
    EXPECT_EQ(app.entity_list[0], d);
    EXPECT_EQ(d->frame, c.frame);
    // A cell is 32 units wide and rows run downwards while y grows upwards: column 2.5 gives 80
    // and row 3 gives -96. The cell index drops the half.
    EXPECT_FLOAT_EQ(d->pos.x, 80);
    EXPECT_FLOAT_EQ(d->pos.y, -96);
    EXPECT_EQ(d->cell.column, 2);
    EXPECT_EQ(d->texture, Tex(2500));
    EXPECT_EQ(d->quad_buffer, &app.sprite_quads[3]);
    EXPECT_EQ(d->footprint.w, 2);
    EXPECT_EQ(d->footprint.h, 1);
    EXPECT_FLOAT_EQ(d->centre_offset.x, 32);
    EXPECT_FLOAT_EQ(d->hp, 1);
    EXPECT_EQ(d->solid, 1);
    EXPECT_EQ(d->breakable, c.breaks);
    EXPECT_EQ(d->damage_class, c.breaks ? DAMAGE_ANY : DAMAGE_NONE);
    EXPECT_EQ(d->debris_kind, c.breaks ? 22 : 0);
    EXPECT_EQ(d->death_sound, c.breaks ? 30005 : 0);
    EXPECT_FLOAT_EQ(d->debris_distance, c.breaks ? 250.0f : 128.0f);  // else the default
    EXPECT_EQ(d->passes_cells, !c.blocks_right);
    std::vector<Cell> want = {{2, 3}};
    if (c.blocks_right) want.push_back({3, 3});
    EXPECT_EQ(Blocked(), want);
  }
}

// Frames don't follow the order of the kinds, so each pair is listed.
TEST_F(ObjectFactoryTest, WallBlocksTakeTheirSheetFrameAndTwoCells) {
  const int32_t kinds[] = {132, 133, 134, 135, 136, 137};
  const uint32_t frames[] = {1, 5, 0, 4, 2, 6};
  for (int i = 0; i < 6; ++i) {
    // Columns alternate between 0 and 4 and each block has a row of its own, so no two blocks
    // share a cell and the third cell checked below stays free.
    EXPECT_TRUE(app.CreateWallBlock(float(i % 2) * 4, float(i), kinds[i]));
    ASSERT_EQ(app.entity_list.size(), size_t(i + 1));
    Entity* w = app.entity_list.back();
    EXPECT_EQ(w->kind, kinds[i]);
    EXPECT_EQ(w->frame, frames[i]) << kinds[i];
    EXPECT_FLOAT_EQ(w->pos.z, 32);
    EXPECT_FLOAT_EQ(w->hp, 10);
    EXPECT_EQ(w->breakable, 1);
    EXPECT_EQ(w->damage_class, DAMAGE_ANY);
    EXPECT_EQ(w->side, SIDE_MONSTERS);  // the monsters' own blasts spare it
    EXPECT_EQ(w->texture, Tex(2022));
    EXPECT_EQ(w->quad_buffer, &app.sprite_quads[4]);
    EXPECT_FALSE(Free(i % 2 * 4, i));
    EXPECT_FALSE(Free(i % 2 * 4 + 1, i));
    EXPECT_TRUE(Free(i % 2 * 4 + 2, i));
  }
}

// Both objects cover their own cell and the one to its right. From column 7 of an 8-column map the
// second would be column 8, which doesn't exist, so that write has to be skipped while the
// creation still succeeds.
TEST_F(ObjectFactoryTest, InTheLastColumnOnlyTheCellInsideTheMapIsWritten) {
  ASSERT_NE(app.CreateDecoration(7, 2, 114), nullptr);
  EXPECT_TRUE(app.CreateWallBlock(7, 5, 132));
  EXPECT_EQ(Blocked(), (std::vector<Cell>{{7, 2}, {7, 5}}));
  // The grid is one array per column: nothing beyond it was touched.
  EXPECT_EQ(app.level_map.cells.size(), 8u);
  for (const auto& column : app.level_map.cells) EXPECT_EQ(column.size(), 8u);
}

// Seeding twice with the same value lets the test draw the number the factory will draw: the
// direction is the first random number modulo 8.
TEST_F(ObjectFactoryTest, RuinsLieTurnedOnAFreeCellAndOnlyKind32MakesThem) {
  WorldSrand(7);
  const int32_t first = WorldRand() % 8;
  WorldSrand(7);
  EXPECT_TRUE(app.CreateRuins(3, 4, 32));
  ASSERT_EQ(app.entity_list.size(), 1u);
  Entity* r = app.entity_list[0];
  EXPECT_NE(dynamic_cast<RuinsDecal*>(r), nullptr);
  EXPECT_EQ(r->direction, first);
  EXPECT_EQ(r->texture, Tex(4005));
  EXPECT_EQ(r->quad_buffer, &app.sprite_quads[21]);
  EXPECT_EQ(r->draw_layer, 3);
  EXPECT_EQ(r->hittable, 0);
  EXPECT_TRUE(Blocked().empty());
  // A kind that leaves no ruins still returns true, so the result doesn't tell whether an entity
  // was made. The list size does.
  EXPECT_TRUE(app.CreateRuins(3, 4, 31));
  EXPECT_EQ(app.entity_list.size(), 1u);
}

// A fire of kind k first appends a glow light of kind k + 6 and then itself, so 95 comes with 101
// and 100 with 106. The light is therefore the last entry but one.
TEST_F(ObjectFactoryTest, AFireComesAfterItsGlowLightAndTakesNoCell) {
  const D3DCOLOR colours[] = {0xFFFFFFFFu, 0x64960000u, 0x64965000u,
                              0x64009600u, 0x64000096u, 0x64960096u};
  for (int32_t kind = 95; kind <= 100; ++kind) {
    Entity* f = app.CreateFire(1, 2, kind);
    ASSERT_NE(f, nullptr);
    ASSERT_GE(app.entity_list.size(), 2u);
    EXPECT_EQ(app.entity_list.back(), f);
    Entity* light = app.entity_list[app.entity_list.size() - 2];
    EXPECT_EQ(light->kind, kind + 6);
    EXPECT_NE(dynamic_cast<GlowSprite*>(light), nullptr);
    EXPECT_EQ(light->tint, colours[kind - 95]);
    EXPECT_EQ(light->saved_tint, colours[kind - 95]);
    EXPECT_EQ(light->additive, 1);
    EXPECT_EQ(light->texture, Tex(4010));
    EXPECT_EQ(light->quad_buffer, &app.sprite_quads[25]);
    EXPECT_FLOAT_EQ(light->sprite_size.x, 128);
    EXPECT_EQ(f->state, STATE_WALKING);
    EXPECT_EQ(f->texture, Tex(4011));
    EXPECT_EQ(f->quad_buffer, &app.sprite_quads[28]);
    EXPECT_EQ(f->last_frame, 7u);
    EXPECT_FLOAT_EQ(f->frame_period, 0.05f);
    EXPECT_EQ(f->solid, 0);
  }
  EXPECT_TRUE(Blocked().empty());
  // The two ranges meet without overlapping: 100 is the last fire and no light, 101 the first
  // light and no fire. Six fires with six lights make twelve entities, so the refused calls, the
  // fire's light included, added nothing.
  EXPECT_EQ(app.CreateGlowLight(1, 1, 100), nullptr);
  EXPECT_EQ(app.CreateFire(1, 1, 101), nullptr);
  EXPECT_EQ(app.entity_list.size(), 12u);
}

// An attached effect takes its place from the leader, so the position 99, 99, far outside the map,
// does no harm.
TEST_F(ObjectFactoryTest, AttachedEffectsFollowTheirLeaderAndNeverWriteACell) {
  Entity* leader = app.CreateDecoration(4, 4, 120);  // blocks (4, 4)
  struct Case {
    int32_t kind;
    TextureId texture;
    int quads;
    float width, height;
    uint8_t darken, pulsing;
    D3DCOLOR tint;
  };
  const Case cases[] = {
      {15, 3500, 12, 64, 32, 1, 0, 0xFFFFFFFFu},  {84, 4010, 21, 32, 32, 0, 1, 0xFFFFFFFFu},
      {107, 4010, 21, 32, 32, 0, 1, 0xFFFF0000u}, {108, 4010, 21, 32, 32, 0, 1, 0x64000096u},
      {109, 4010, 21, 32, 32, 0, 1, 0xFFFFFF00u}, {111, 4010, 21, 32, 32, 0, 1, 0xFFFF5000u},
      {112, 4010, 21, 32, 32, 0, 1, 0xFFFF00FFu}, {153, 4010, 7, 64, 64, 0, 0, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Its own cell is its leader's, a cell the leader holds: still not written.
    app.level_map.SetFree(4, 4, 1);
    // The leader's cell was marked free just before, so an effect that blocked it would show up in
    // the check below. Afterwards the cell is marked as held again.
    Entity* e = app.CreateAttachedEffect(99, 99, c.kind, leader);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(app.entity_list.back(), e);
    EXPECT_TRUE(Free(4, 4));
    app.level_map.SetFree(4, 4, 0);
    EXPECT_EQ(e->leader, leader);
    EXPECT_EQ(e->follows_leader, 1);
    EXPECT_EQ(e->texture, Tex(c.texture));
    EXPECT_EQ(e->quad_buffer, &app.sprite_quads[c.quads]);
    EXPECT_FLOAT_EQ(e->sprite_size.x, c.width);
    EXPECT_FLOAT_EQ(e->sprite_size.y, c.height);
    EXPECT_EQ(e->darken, c.darken);
    EXPECT_EQ(e->additive, !c.darken);
    EXPECT_EQ(static_cast<GlowSprite*>(e)->pulsing, c.pulsing);
    EXPECT_EQ(e->tint, c.tint);
    EXPECT_EQ(e->saved_tint, c.tint);
    EXPECT_EQ(e->draw_layer, 3);
    EXPECT_EQ(e->hittable, 0);
    EXPECT_EQ(e->solid, 0);
  }
  EXPECT_EQ(app.CreateAttachedEffect(0, 0, 110, leader), nullptr);
  // One leader and eight effects. The refused kind 110 added nothing.
  EXPECT_EQ(app.entity_list.size(), 9u);

  // The tick keeps a shadow under its leader, by the leader's offsets.
  Entity* shadow = app.entity_list[1];
  leader->pos = {200, -150, 0};
  // The offset is chosen by the direction the leader faces. Here the shadow lands at -150 - 10 =
  // -160.
  leader->glow_offsets[leader->direction] = {0, -10};
  app.UpdateWorld();
  EXPECT_FLOAT_EQ(shadow->pos.x, 200);
  EXPECT_FLOAT_EQ(shadow->pos.y, -160);
}

// Kind 16 makes the looping battle aura and kind 47 the layered respawn effect, and the two use
// separate sets of frame and timing fields. Kinds between them, such as 17, are refused and append
// nothing.
TEST_F(ObjectFactoryTest, AurasOfBothKinds) {
  Entity* battle = app.CreateAura(2, 3, 16, 1);
  ASSERT_NE(battle, nullptr);
  Aura* a = static_cast<Aura*>(battle);
  EXPECT_EQ(a->layered, 0);
  EXPECT_EQ(a->texture, Tex(4009));
  EXPECT_EQ(a->last_frame, 14u);
  EXPECT_FLOAT_EQ(a->frame_period, 0.04f);
  EXPECT_FLOAT_EQ(a->scale.x, 2.0f);
  EXPECT_FLOAT_EQ(a->scale.y, 1.5f);
  EXPECT_EQ(a->tint, 0xFF00FF00u);
  EXPECT_EQ(a->draw_layer, 3);
  EXPECT_EQ(a->state, STATE_WALKING);
  EXPECT_EQ(a->quad_buffer, &app.sprite_quads[15]);

  // Casting a null pointer gives a null pointer, so the check after the cast still catches a
  // failed creation.
  Aura* r = static_cast<Aura*>(app.CreateAura(2, 3, 47, 0));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->layered, 1);
  EXPECT_EQ(r->texture, Tex(4008));
  EXPECT_EQ(r->halo_last_frame, 15);
  EXPECT_EQ(r->beam_last_frame, 7);
  EXPECT_FLOAT_EQ(r->full_size, 2.0f);
  EXPECT_FLOAT_EQ(r->step_interval, 0.055f);
  EXPECT_EQ(r->draw_layer, 1);
  EXPECT_EQ(r->state, STATE_WALKING);
  EXPECT_EQ(r->passes_cells, 1);

  EXPECT_EQ(app.CreateAura(2, 3, 17, 0), nullptr);
  EXPECT_EQ(app.entity_list.size(), 2u);
  EXPECT_TRUE(Blocked().empty());
}

TEST_F(ObjectFactoryTest, AFloatingTextIsCutTo31CharactersAndRises90Units) {
  // The speed is worked out from the elapsed time at creation, so this has to be set first: 0.02 x
  // 100 x 0.6 = 1.2 units for the first tick.
  app.elapsed_time = 0.02f;
  const std::string longer(40, 'x');
  Entity* t = app.CreateFloatingText(100, -70, (std::string("+") + longer).c_str(), 0xFFFF0000u);
  ASSERT_NE(t, nullptr);
  // The name is cut to 31 characters and still ends in a zero: the plus sign and thirty of the
  // forty letters remain.
  EXPECT_EQ(strlen(t->name), 31u);
  EXPECT_EQ(std::string(t->name), "+" + longer.substr(0, 30));
  EXPECT_EQ(t->kind, 138);
  EXPECT_EQ(static_cast<FloatingText*>(t)->font, app.g_pGameFont);
  EXPECT_EQ(t->tint, 0xFFFF0000u);
  EXPECT_FLOAT_EQ(t->pos.x, 100);
  EXPECT_FLOAT_EQ(t->pos.y, -70);
  EXPECT_FLOAT_EQ(t->flight_origin.y, -70);
  EXPECT_FLOAT_EQ(t->target_pos.y, 20);
  EXPECT_FLOAT_EQ(t->speed, 0.02f * 100 * 0.6f);
  // 100 / 32 and 70 / 32 cut to whole numbers give column 3 and row 2.
  EXPECT_EQ(t->cell.column, 3);
  EXPECT_EQ(t->cell.row, 2);
  EXPECT_EQ(t->custom_render, 1);
  EXPECT_EQ(t->state, STATE_WALKING);
  EXPECT_EQ(app.CreateFloatingText(0, 0, "+5", 0)->name, std::string("+5"));
  EXPECT_TRUE(Blocked().empty());

  // Risen in the tick and finished over a cell a block holds: the cell stays held.
  ASSERT_TRUE(app.CreateWallBlock(3, 2, 132));
  app.elapsed_time = 0.5f;  // 30 units a tick, after the 1.2 of the first
  int ticks = 0;
  while (t->state == STATE_WALKING && ticks < 10) {
    app.UpdateWorld();
    ++ticks;
  }
  // Finished on reaching the top, its consequences in the same tick.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(t->state, STATE_REMOVED);
  EXPECT_FALSE(Free(3, 2));
}

// Breaking takes two ticks. The first calls Die and leaves the cell blocked, the second frees both
// cells and puts a ruin on each, so the way doesn't open before the block is gone.
TEST_F(ObjectFactoryTest, ABrokenWallBlockFreesItsCellsAndLeavesRuinsOnBoth) {
  ASSERT_TRUE(app.CreateWallBlock(2, 5, 134));
  Entity* w = app.entity_list[0];
  w->SetState(STATE_EXPIRING);
  app.UpdateWorld();
  EXPECT_EQ(w->state, STATE_FINISHED);  // through its Die
  EXPECT_FALSE(Free(2, 5));
  app.UpdateWorld();
  EXPECT_EQ(w->state, STATE_REMOVED);
  EXPECT_TRUE(Free(2, 5));
  EXPECT_TRUE(Free(3, 5));
  std::vector<Cell> ruins;
  // Ruins are appended to the same list during the tick, so they are found by their kind and not
  // by position.
  for (Entity* e : app.entity_list)
    if (e->kind == 32) ruins.push_back({e->cell.column, e->cell.row});
  EXPECT_EQ(ruins, (std::vector<Cell>{{2, 5}, {3, 5}}));
}

// The loader is stricter than the factory: CreateWallBlock accepts the last column and blocks one
// cell, while the loader turns down a block whose second cell lies outside the map.
TEST_F(ObjectFactoryTest, TheLevelLoaderPlacesFiresGlowLightsDecorationsAndWallBlocks) {
  struct Case {
    int32_t code;
    float column, row;
    size_t created;  // entities appended
    bool placed;
  };
  const Case cases[] = {
      {97, 1, 1, 2, true},    // a fire and its glow light
      {103, 2, 1, 1, true},   // a glow light alone
      {120, 3, 2, 1, true},   // a decoration
      {133, 4, 3, 1, true},   // a wall block
      {132, 7, 4, 0, false},  // a wall block would reach past the map
      {113, 1, 5, 0, false},  // no object of its own
  };
  for (const Case& c : cases) {
    // The list grows from case to case, so each case is judged by the difference.
    const size_t before = app.entity_list.size();
    EXPECT_EQ(app.PlaceLevelObject(FixtureObject(c.code, c.column, c.row)), c.placed) << c.code;
    ASSERT_EQ(app.entity_list.size() - before, c.created) << c.code;
    if (c.created) {
      // For a fire the light comes first, so the last entity is still the one the code names.
      EXPECT_EQ(app.entity_list.back()->kind, c.code);
    }
  }
  EXPECT_EQ(Blocked(), (std::vector<Cell>{{3, 2}, {4, 3}, {5, 3}}));
}

// The first generated level, loaded without a device: every wall block and
// decoration of its file stands on its cell and blocks what it covers.
TEST(GeneratedLevel, TheFirstLevelPlacesItsWallBlocksAndDecorations) {
  // Without the variable or the level file the test is skipped, not failed, since the generated
  // data may not be there.
  const char* run = getenv("VEK_RUN_DIR");
  const fs::path path = fs::path(run ? run : "") / "data/levels/0.dvk";
  if (!run || !fs::exists(path)) GTEST_SKIP() << "no generated data set";
  LevelFile file;
  // The file is also read on its own, so that its records can be compared with what the
  // application placed from the same file.
  ASSERT_EQ(ReadLevelFile(path.c_str(), file), LevelReadStatus::Ok);
  // This has to exist before the level is loaded, so that the boxes are recorded and don't wait
  // for a user.
  BoxRecorder boxes;  // no device: the land set's textures show their boxes
  GameApp app;
  ASSERT_TRUE(app.LoadLevelFile(path.c_str()));
  int blocks = 0, decorations = 0;
  for (const LevelObjectRecord& r : file.objects) {
    const bool block = r.kind >= 132 && r.kind <= 137;
    const bool decoration = r.kind >= 114 && r.kind <= 129;
    if (!block && !decoration) continue;
    const int c = int(r.column), row = int(r.row);
    SCOPED_TRACE(testing::Message() << r.kind << " at " << c << ", " << row);
    Entity* found = nullptr;
    for (Entity* e : app.entity_list)
      if (e->kind == r.kind && e->cell.column == c && e->cell.row == row) found = e;
    ASSERT_NE(found, nullptr);
    // The check works both ways: a wall block kind must have made a WallBlock, and a decoration
    // kind must not.
    EXPECT_EQ(block, dynamic_cast<WallBlock*>(found) != nullptr);
    EXPECT_FALSE(app.level_map.IsFree(c, row));
    // An object that passes cells holds its own cell alone, so the right-hand one is checked just
    // for the others.
    if (!found->passes_cells) {
      EXPECT_FALSE(app.level_map.IsFree(c + 1, row));
    }
    blocks += block;
    decorations += decoration;
  }
  // Without a count, a level with no wall blocks would pass with its checks never run.
  EXPECT_GT(blocks, 0);
  EXPECT_GT(decorations + blocks, 0);
  DeleteEntities(app);
  app.hero = nullptr;
}

}  // namespace
