// The hero class: its guarded states and the texture each one shows, the
// animation through bombs, shots, deaths and lives, facing a screen point, and
// which quad of which sheet it draws.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_clock.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/hero_unit.h"

namespace {

// Keeps the last world matrix so that a test can read back where the hero was placed. Other
// transform types get S_OK and leave the stored matrix alone.
class RecordingDevice : public FakeDrawDevice {
 public:
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) override {
    if (type == D3DTS_WORLD) world = *m;
    return S_OK;
  }
  D3DMATRIX world = {};
};

// A hero with every sheet found in a registry of fake textures, on the game
// clock of a fake time source, and the shared quads built on a recording device.
class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake time source is a member, so it already exists when the clock starts here, and the
    // animation times of a test then depend on Wait alone.
    GameClock(GAMECLOCK_START);
    for (TextureId id = 500; id <= 515; ++id) {
      TextureEntry* e = new TextureEntry();
      e->id = id;
      e->texture = new FakeTexture(4, 4, D3DFMT_A8R8G8B8);
      registry.entries.push_back(e);
    }
    BuildGameSpriteQuads(&device, quads, 640, 480);
    hero.kind = 7;
    hero.registry = &registry;
    for (int d = 0; d < 8; ++d) {
      hero.walk_textures[d].id = 500 + d;
      // Two neighbouring directions share a shooting sheet: direction 3 gives 510 + 1 = 511 and
      // direction 7 gives 513.
      hero.shoot_textures[d].id = 510 + d / 2;
    }
    hero.idle_textures[0].id = 508;
    hero.idle_textures[1].id = 509;
    hero.bomb_texture.id = 514;
    hero.death_texture.id = 515;
    // The lookup goes by id, so the registry entries and the hero's ids must both be filled in
    // before this call.
    hero.RestoreTextures();
    hero.quad_buffer = &quads[3];
    hero.death_quads = &quads[4];
    hero.idle_last_frame = 7;
    hero.bomb_last_frame = 15;
    hero.shot_frame = 4;
    hero.lives = 3;
    hero.max_hp = hero.hp = 100;
  }
  void TearDown() override { ReleaseSpriteQuads(quads); }

  TextureEntry* Tex(TextureId id) { return registry.FindTexture(id); }
  void Wait(double seconds) { time.Advance(seconds); }
  // One frame advance of the hero's animation.
  void Advance() {
    // The wait is longer than one frame period, so the Animate that follows finds a frame due. The
    // period is read anew on each call because a change of state may bring another one.
    Wait(double(hero.frame_period) + 0.5);
    hero.Animate();
  }
  // The first vertex of the last draw, or -1 when nothing was drawn.
  long LastDraw(size_t draws_before) {
    // The caller passes the draw count from before Render, which keeps an older draw from being
    // taken for the new one.
    return device.draws.size() > draws_before ? long(device.draws.back().start) : -1;
  }

  // Members are destroyed in reverse order, so the hero goes first and the registry, device and
  // time source it uses outlive it.
  FakeTime time;
  TextureRegistry registry;
  RecordingDevice device;
  VertexBufferRef quads[kSpriteQuadCount];
  HeroUnit hero;
};

// An out-of-range direction becomes 0 and is not wrapped: 9 modulo 8 would have given 1. The state
// then picks the sheet, so each step sets the state directly and calls SetDirection to see the
// choice without the guards of SetState.
TEST_F(HeroTest, DirectionChoosesTheTextureOfTheState) {
  hero.SetDirection(9);
  EXPECT_EQ(hero.direction, 0);
  EXPECT_EQ(hero.texture, Tex(508));
  hero.SetDirection(4);
  EXPECT_EQ(hero.texture, Tex(509));
  hero.state = STATE_WALKING;
  hero.SetDirection(6);
  EXPECT_EQ(hero.texture, Tex(506));
  hero.state = STATE_SHOOTING;
  hero.SetDirection(3);
  EXPECT_EQ(hero.texture, Tex(511));
  hero.state = STATE_BOMBING;
  hero.SetDirection(1);
  EXPECT_EQ(hero.texture, Tex(514));
  hero.state = STATE_EXPIRING;
  hero.SetDirection(2);
  EXPECT_EQ(hero.texture, Tex(514));  // unchanged
}

// SetState answers false and keeps the state while a shot is under way. At frame 3 of 7 neither
// walking nor standing gets through; with the request cleared and the last frame reached, walking
// does. Frame 7 also fits the walk's range of 0 to 15, so it is kept and not set back to 0.
TEST_F(HeroTest, AShotEndsBeforeTheHeroWalksOrStands) {
  ASSERT_TRUE(hero.SetState(STATE_SHOOTING));
  EXPECT_EQ(hero.texture, Tex(510));
  EXPECT_FALSE(hero.SetState(STATE_SHOOTING));
  hero.frame = 3;
  EXPECT_FALSE(hero.SetState(STATE_WALKING));
  EXPECT_EQ(hero.state, STATE_SHOOTING);
  hero.fire_requested = 1;
  EXPECT_FALSE(hero.SetState(STATE_IDLE));
  hero.fire_requested = 0;
  hero.frame = 7;  // the last frame
  EXPECT_TRUE(hero.SetState(STATE_WALKING));
  EXPECT_EQ(hero.state, STATE_WALKING);
  EXPECT_EQ(hero.last_frame, 15u);
  EXPECT_EQ(hero.frame, 7u);  // runs on
  EXPECT_EQ(hero.class_flag, 1);
}

// A request to stand is turned into more walking while walk_requested is set. The call still
// returns true, and the hero's cell moves on to its target cell, here from column 1 to column 2.
TEST_F(HeroTest, StandingWhileAWalkIsHeldKeepsWalkingInTheNewCell) {
  hero.SetState(STATE_WALKING);
  hero.cell = {1, 1};
  hero.target_cell = {2, 1};
  hero.walk_requested = 1;
  EXPECT_TRUE(hero.SetState(STATE_IDLE));
  EXPECT_EQ(hero.state, STATE_WALKING);
  EXPECT_EQ(hero.cell.column, 2);
  EXPECT_EQ(hero.texture, Tex(500));

  hero.walk_requested = 0;
  // Frame 12 is valid for walking but lies past the standing loop, which ends at 7, so the change
  // of state has to pull it back.
  hero.frame = 12;
  EXPECT_TRUE(hero.SetState(STATE_IDLE));
  EXPECT_EQ(hero.state, STATE_IDLE);
  EXPECT_EQ(hero.frame, 7u);  // pulled back to the standing loop's last frame
  EXPECT_EQ(hero.texture, Tex(508));
  EXPECT_EQ(hero.faces_cursor, 1);
}

TEST_F(HeroTest, BombsAndOtherStates) {
  ASSERT_TRUE(hero.SetState(STATE_BOMBING));
  EXPECT_FALSE(hero.SetState(STATE_BOMBING));
  EXPECT_FALSE(hero.SetState(STATE_SHOOTING));
  EXPECT_EQ(hero.last_frame, 15u);
  EXPECT_EQ(hero.texture, Tex(508));  // facing 0: it turns before the bomb texture shows
  // Striking, Summoning and Removed change nothing on this class.
  for (int s : {STATE_STRIKING, STATE_SUMMONING, STATE_REMOVED}) {
    // True here does not mean that the state was entered: these requests are accepted and dropped,
    // and the bomb goes on. Code that needs to know must read the state itself.
    EXPECT_TRUE(hero.SetState(s));
    EXPECT_EQ(hero.state, STATE_BOMBING);
  }
}

// Kind 7 would drop to frame 7 and the standing sheet here. Kind 8 keeps its range of 15, its
// frame 12 and walking sheet 500, because standing touches nothing but its state.
TEST_F(HeroTest, TheGhostOnlyChangesStateWhenItStands) {
  hero.kind = 8;
  hero.SetState(STATE_WALKING);
  hero.frame = 12;
  hero.SetState(STATE_IDLE);
  EXPECT_EQ(hero.state, STATE_IDLE);
  EXPECT_EQ(hero.last_frame, 15u);
  EXPECT_EQ(hero.frame, 12u);
  EXPECT_EQ(hero.texture, Tex(500));
}

// The kind is still 7 in this test, so it is ai_kind that makes a shot copy last_seen_cell into
// aim_cell.
TEST_F(HeroTest, TheAntiDravonikAimsWhereItLastSawItsTarget) {
  hero.ai_kind = AI_RANGED;
  hero.last_seen_cell = {6, 9};
  hero.SetState(STATE_SHOOTING);
  EXPECT_FLOAT_EQ(hero.aim_cell.x, 6);
  EXPECT_FLOAT_EQ(hero.aim_cell.y, 9);
}

// Frame 0 is held while the hero turns from 7 through 6, 5 and 4 to 3, and only at 3 does sheet
// 514 replace the standing one. The bomb frames start with the next advance.
TEST_F(HeroTest, BombingTurnsOneStepPerFrameToFaceDownThenRunsTheBombFrames) {
  hero.SetDirection(7);
  hero.SetState(STATE_BOMBING);
  std::vector<int> turn;
  for (int i = 0; i < 4; ++i) {
    Advance();
    turn.push_back(hero.direction);
  }
  EXPECT_EQ(turn, (std::vector<int>{6, 5, 4, 3}));
  EXPECT_EQ(hero.frame, 0u);
  EXPECT_EQ(hero.texture, Tex(514));
  hero.walk_requested = 1;
  hero.bomb_done = 1;
  // From frame 0, fifteen advances reach the last bomb frame. Arriving there ends the bomb at
  // once, clears bomb_done and, as a walk is held, enters walking with frame 15 kept.
  for (int i = 1; i <= 15; ++i) {
    Advance();
    ASSERT_EQ(hero.frame, uint32_t(i));
  }
  EXPECT_EQ(hero.state, STATE_WALKING);  // the held walk goes on after the bomb
  EXPECT_EQ(hero.bomb_done, 0);
}

TEST_F(HeroTest, AHeldShotStartsOverAndAReleasedOneStands) {
  hero.SetState(STATE_SHOOTING);
  hero.fire_requested = 1;
  hero.shot_done = 1;
  std::string faces;
  // Advance number n arrives at frame n. With shot_frame at 4, frames 1 to 4 give 0 and frames 5
  // to 7 give 1. Frame 7 also clears shot_done, so the held shot can be fired again after the wrap
  // to frame 0.
  for (int i = 0; i < 7; ++i) {
    Advance();
    faces += char('0' + hero.faces_cursor);
  }
  EXPECT_EQ(faces, "0000111");  // turns to the cursor only once the shot has left
  EXPECT_EQ(hero.state, STATE_SHOOTING);
  EXPECT_EQ(hero.shot_done, 0);
  Advance();
  EXPECT_EQ(hero.frame, 0u);
  EXPECT_EQ(hero.state, STATE_SHOOTING);
  hero.fire_requested = 0;
  for (int i = 0; i < 7; ++i) Advance();
  EXPECT_EQ(hero.state, STATE_IDLE);
}

// The flag is cleared after each reading, so each character tells of its own frame only. The first
// character belongs to frame 1 and the eighth to frame 8.
TEST_F(HeroTest, FootstepsFallDueAtFramesOneAndEight) {
  hero.SetState(STATE_WALKING);
  std::string due;
  for (int i = 0; i < 9; ++i) {
    Advance();
    due += char('0' + hero.step_due);
    hero.step_due = 0;
  }
  EXPECT_EQ(due, "100000010");
}

// The dying frames run from 0 to 7, so six advances cost nothing and the seventh takes the life.
// With a life left the hero gets max_hp back and cannot be damaged while it appears.
TEST_F(HeroTest, DeathTakesALifeAtTheLastFrameAndComesBack) {
  hero.lives = 2;
  hero.hp = 0;
  hero.SetState(STATE_EXPIRING);
  EXPECT_EQ(hero.texture, Tex(515));
  for (int i = 0; i < 6; ++i) Advance();
  EXPECT_EQ(hero.lives, 2);
  Advance();
  EXPECT_EQ(hero.lives, 1);
  EXPECT_EQ(hero.state, STATE_APPEARING);
  EXPECT_EQ(hero.damage_class, DAMAGE_NONE);
  EXPECT_FLOAT_EQ(hero.hp, 100);
  // The next animation ends the hero's Appearing.
  hero.fire_requested = 1;
  // No time passes before this call, so the end of Appearing does not wait for a frame period. It
  // also drops a fire request made meanwhile, so the hero does not come back shooting.
  hero.Animate();
  EXPECT_EQ(hero.state, STATE_IDLE);
  EXPECT_EQ(hero.fire_requested, 0);

  hero.SetState(STATE_EXPIRING);
  for (int i = 0; i < 7; ++i) Advance();
  EXPECT_EQ(hero.lives, 0);
  EXPECT_EQ(hero.state, STATE_EXPIRING);  // no life left: stays down
}

// For kind 7, Die leaves the state alone, since the animation decides between another life and
// staying down. Kinds 8 and 94 go straight to finished.
TEST_F(HeroTest, DieFinishesTheGhostAndTheAntiDravonikButNotTheHero) {
  hero.SetState(STATE_EXPIRING);
  hero.Die();
  EXPECT_EQ(hero.state, STATE_EXPIRING);
  for (int kind : {8, 94}) {
    HeroUnit other;
    other.kind = kind;
    other.SetState(STATE_EXPIRING);
    other.Die();
    EXPECT_EQ(other.state, STATE_FINISHED) << kind;
  }
}

// The loss is a share of max_hp, not of the current hp: 4 of 100 each time. So 10 goes to 6 and 2,
// and the next step, which would give -2, stops at 1. The duration of 100 s outlasts the 5 s of
// waiting.
TEST_F(HeroTest, PoisonTakesFourPercentAndNeverKills) {
  hero.status_effect = EFFECT_POISON;
  hero.effect_start = ClockNow();
  hero.effect_duration = 100;
  hero.hp = 10;
  std::vector<float> hp;
  for (int i = 0; i < 4; ++i) {
    Wait(1.25);
    hero.Animate();
    hp.push_back(hero.hp);
  }
  EXPECT_EQ(hp, (std::vector<float>{6, 2, 1, 1}));
  EXPECT_EQ(hero.dying, 0);
}

// A point is given both as view coordinates, where y grows upwards, and as the map cell under it,
// where rows grow downwards. Directions run clockwise from 0, up and to the right, so 1 is right,
// 3 down, 5 left and 7 up.
struct PointCase {
  const char* name;
  float x, y;
  int column, row;
  int expected;
};

// The hero stands in cell (5, 5), facing 2 before each case.
const PointCase kPointCases[] = {
    {"straight above, far", 0, 100, 5, 1, 7},
    {"45 degrees up and right", 100, 100, 9, 1, 0},
    {"slightly above the horizontal, right", 100, 1, 9, 5, 1},
    {"level with the centre keeps the direction", 100, 0, 9, 5, 2},
    {"below and left", -100, -100, 1, 9, 4},
    {"left of the view centre, below", -60, -5, 1, 5, 5},
    {"near: the cell up-right", -10, 10, 6, 4, 0},
    {"near: the cell down", -16, -20, 5, 6, 3},
    {"near: the cell left", -30, 0, 4, 5, 5},
    {"near: the own cell falls through to the angle", 0, 25, 5, 5, 7},
};

// In the near cases that name a neighbouring cell, the cell decides and not the angle: (-10, 10)
// lies up and to the left of the origin, yet cell (6, 4) gives 0. The direction is set back to 2
// each time because a point level with the centre returns the current one.
TEST_F(HeroTest, DirectionToPoint) {
  hero.centre_offset = {16, 0};
  hero.cell = {5, 5};
  for (const PointCase& c : kPointCases) {
    SCOPED_TRACE(c.name);
    hero.direction = 2;
    EXPECT_EQ(hero.DirectionToPoint(c.x, c.y, c.column, c.row), c.expected);
  }
}

// Each quad takes 6 vertices, so first_vertex is the quad's number times 6.
struct QuadCase {
  const char* name;
  int state;
  int direction;
  uint32_t frame, last_frame;
  long first_vertex;  // -1: nothing drawn
};

// Standing plays four quads of a column up and then back down. In column 1, frame 2 gives 2 + 4 =
// 6 and frame 5 gives 7 + 4 - 5 = 6, the same quad. The way back counts from last_frame, so with
// 15 in column 3, frame 4 gives 15 + 12 - 4 = 23, past the sheet's last quad 15, while frame 12
// gives exactly 15.
const QuadCase kQuadCases[] = {
    {"standing, up the loop", STATE_IDLE, 1, 2, 7, (2 + 4) * 6},
    {"standing, back down the loop", STATE_IDLE, 1, 5, 7, (7 + 4 - 5) * 6},
    {"standing, direction 7 uses column 3", STATE_IDLE, 7, 4, 7, (7 + 12 - 4) * 6},
    {"walking", STATE_WALKING, 3, 9, 15, 9 * 6},
    {"shooting, odd direction: the second half", STATE_SHOOTING, 3, 2, 7, (2 + 8) * 6},
    {"shooting, even direction", STATE_SHOOTING, 2, 2, 7, 2 * 6},
    {"bombing, facing down", STATE_BOMBING, 3, 11, 15, 11 * 6},
    {"bombing, still turning", STATE_BOMBING, 5, 2, 15, (2 + 4) * 6},
    {"the ghost's standing loop past its 16 quads", STATE_IDLE, 3, 4, 15, -1},
    {"the ghost's standing loop at the sheet's last quad", STATE_IDLE, 3, 12, 15, 15 * 6},
};

TEST_F(HeroTest, DrawsTheQuadOfTheStateAndNothingPastTheSheet) {
  for (const QuadCase& c : kQuadCases) {
    SCOPED_TRACE(c.name);
    hero.state = c.state;
    hero.direction = uint16_t(c.direction);
    hero.frame = c.frame;
    hero.last_frame = c.last_frame;
    const size_t before = device.draws.size();
    EXPECT_EQ(hero.Render(&device, quads[3].buffer), c.first_vertex >= 0);
    EXPECT_EQ(LastDraw(before), c.first_vertex);
  }
}

// The buffer passed to Render is only the default: dying draws from death_quads instead, frame 3
// at vertex 3 * 6 = 18. Appearing ignores the frame, which is still 3, and uses dying frame 7 at
// vertex 42. For the fleeing AI it stays on the passed buffer, with quad 13 at vertex 78.
TEST_F(HeroTest, DyingAndAppearingDrawFromTheDeathSheet) {
  hero.SetState(STATE_EXPIRING);
  hero.frame = 3;
  size_t before = device.draws.size();
  ASSERT_TRUE(hero.Render(&device, quads[3].buffer));
  EXPECT_EQ(LastDraw(before), 18);
  EXPECT_EQ(device.stream0, quads[4].buffer);

  hero.state = STATE_APPEARING;  // the hero: its last dying frame
  before = device.draws.size();
  ASSERT_TRUE(hero.Render(&device, quads[3].buffer));
  EXPECT_EQ(LastDraw(before), 42);
  EXPECT_EQ(device.stream0, quads[4].buffer);

  hero.ai_kind = AI_FLEEING_WANDERER;  // a ghost appears on quad 13 of its own sheet
  before = device.draws.size();
  ASSERT_TRUE(hero.Render(&device, quads[3].buffer));
  EXPECT_EQ(LastDraw(before), 78);
  EXPECT_EQ(device.stream0, quads[3].buffer);

  hero.death_quads = nullptr;  // the ghost has no dying frames
  hero.state = STATE_EXPIRING;
  before = device.draws.size();
  EXPECT_FALSE(hero.Render(&device, quads[3].buffer));
  EXPECT_EQ(device.draws.size(), before);
}

// The alpha travels in the top byte of the texture factor: 150 is 0x96, which gives 0x96FFFFFF.
// Arg2 is put back because a stage setting would otherwise carry over to later draws. The source
// blend is set once and stays at ONE after the draw.
TEST_F(HeroTest, FadedDrawUsesTheTextureFactorAndPutsItBack) {
  hero.alpha = 150;
  hero.additive = 1;
  ASSERT_TRUE(hero.Render(&device, quads[3].buffer));
  const std::vector<std::string> expected = {
      "SetTextureStageState 0 4 4",  // alpha op MODULATE
      "SetTextureStageState 0 5 2",  // arg1 TEXTURE
      "SetTextureStageState 0 6 3",  // arg2 TFACTOR
      "SetTextureStageState 0 6 1",  // arg2 back to CURRENT after the draw
  };
  EXPECT_EQ(device.CallsStartingWith("SetTextureStageState"), expected);
  const std::vector<std::string> blend = device.CallsStartingWith("SetRenderState 19");
  EXPECT_EQ(blend, std::vector<std::string>{"SetRenderState 19 2"});  // SRCBLEND ONE
  EXPECT_EQ(device.CallsStartingWith("SetRenderState 60"),
            std::vector<std::string>{"SetRenderState 60 " + std::to_string(0x96FFFFFFu)});
  EXPECT_EQ(device.CallsStartingWith("SetTexture 0"), std::vector<std::string>{"SetTexture 0 1"});
}

TEST_F(HeroTest, NothingToDrawWithoutDeviceOrTexture) {
  EXPECT_FALSE(hero.Render(nullptr, quads[3].buffer));
  EXPECT_FALSE(hero.Render(&device, nullptr));
  // The registry entry stays and only its texture goes, so Render has to check both pointers. The
  // release comes first because the entry holds the pointer needed for it.
  hero.texture->texture->Release();
  hero.texture->texture = nullptr;  // a file that failed to load
  EXPECT_FALSE(hero.Render(&device, quads[3].buffer));
  EXPECT_TRUE(device.draws.empty());
}

// A centred hero is placed at centre_offset itself, unrounded. Others get pos - view_shift +
// centre_offset: 100.7 - 10 + 16 = 106.7 and -50.2 + 20 + 0 = -30.2. Rounding down and the
// half-pixel shift line texels up with pixels in Direct3D 8. In both cases z is the depth, not
// pos.z.
TEST_F(HeroTest, TheHeroStaysAtTheViewCentreWhileOthersFollowTheWorld) {
  hero.pos = {100.7f, -50.2f, 64};
  hero.view_shift = {10, -20};
  hero.centre_offset = {16, 0};
  hero.depth = 3;
  hero.screen_centred = 1;
  hero.SetWorldTransform(&device);
  EXPECT_FLOAT_EQ(device.world._41, 16);
  EXPECT_FLOAT_EQ(device.world._42, 0);
  EXPECT_FLOAT_EQ(device.world._43, 3);
  hero.screen_centred = 0;
  hero.SetWorldTransform(&device);
  EXPECT_FLOAT_EQ(device.world._41, 105.5f);  // floor(106.7) - 0.5
  EXPECT_FLOAT_EQ(device.world._42, -30.5f);  // floor(-30.2) + 0.5
  EXPECT_FALSE(hero.SetWorldTransform(nullptr));
}

TEST_F(HeroTest, TexturesAreLookedUpAgainAfterADeviceChange) {
  // DropTextures clears the shared holder through the hero's pointer, so the buffer's address is
  // kept here and put back at the end; otherwise TearDown would find nothing to release.
  IDirect3DVertexBuffer8* sheet = quads[3].buffer;
  hero.SetState(STATE_EXPIRING);
  hero.DropTextures();
  EXPECT_EQ(hero.texture, nullptr);
  EXPECT_EQ(hero.walk_textures[3].texture, nullptr);
  EXPECT_EQ(hero.death_texture.texture, nullptr);
  EXPECT_EQ(quads[3].buffer, nullptr);  // the holder forgets the buffer it shares
  EXPECT_FALSE(hero.Render(&device, nullptr));
  // The ids survive the drop, so the entries can be found again. The current texture is then
  // chosen anew from state and direction: 515 while dying, 505 when walking in direction 5.
  hero.RestoreTextures();
  EXPECT_EQ(hero.walk_textures[3].texture, Tex(503));
  EXPECT_EQ(hero.shoot_textures[7].texture, Tex(513));
  EXPECT_EQ(hero.texture, Tex(515));  // dying still shows the death sheet
  hero.SetState(STATE_WALKING);
  hero.SetDirection(5);
  hero.DropTextures();
  hero.RestoreTextures();
  EXPECT_EQ(hero.texture, Tex(505));
  quads[3].buffer = sheet;  // released by the fixture
}

}  // namespace
