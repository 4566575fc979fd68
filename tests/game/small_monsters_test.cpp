// The scarabs, the small monsters and the gun turrets: what each kind is made
// with, the classes' states and draws, and the level loader placing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "support/recording_device.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/gun_turret.h"
#include "world/entity/scarab.h"
#include "world/entity/small_monster.h"
#include "world/rules/world_random.h"
#include "support/world_fixture.h"

namespace fs = std::filesystem;

namespace {

// Tests the scarab, small monster and turret classes at three levels. The first fixture builds
// units by hand, steps a fake clock and reads what Render sent to a recording device. The second
// calls the factories, the level loader and the death rules of a GameApp on an 8 x 8 map, where
// the units go into app.entity_list and may block their cell. The last test loads whole levels, if
// a data set is there, and compares them with their own records. Time moves only through FakeTime,
// so status ticks fall due exactly when a test advances it.
class MonsterClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    entry.id = 20010;
    entry.texture = new FakeTexture(4, 4, D3DFMT_A8R8G8B8);
    BuildGameSpriteQuads(&device, quads, 640, 480);
  }
  void TearDown() override {
    ReleaseSpriteQuads(quads);
    entry.texture->Release();
  }

  FakeTime time;
  RecordingDevice device;
  TextureEntry entry;
  VertexBufferRef quads[kSpriteQuadCount];
};

TEST_F(MonsterClassTest, AScarabDrawsItsDirectionsFrameAndAppearsAdditively) {
  Scarab s;
  EXPECT_FALSE(s.Render(&device, quads[5].buffer));  // no texture
  s.texture = &entry;
  // Set before SetState, which copies it into last_frame for the looping states.
  s.loop_last_frame = 3;
  s.SetState(STATE_WALKING);
  s.direction = DIR_LEFT;
  s.frame = 2;
  ASSERT_TRUE(s.Render(&device, quads[5].buffer));
  ASSERT_EQ(device.draws.size(), 1u);
  // Each direction has a row of four frames and each quad six vertices: frame 2 in row 5 is quad 2
  // + 4 * 5 = 22, which starts at vertex 132.
  EXPECT_EQ(device.draws[0].start, (2u + 4u * 5u) * 6u);
  EXPECT_FALSE(device.Called("SetRenderState 19 2"));  // no additive blend while walking

  // A frame past its direction's four draws nothing.
  s.frame = 4;
  EXPECT_FALSE(s.Render(&device, quads[5].buffer));
  // The refused frame must not reach the device, so the count stays at the one draw made above.
  EXPECT_EQ(device.draws.size(), 1u);

  s.appear_time = 3.0f;
  s.SetState(STATE_APPEARING);
  ASSERT_TRUE(s.Render(&device, quads[5].buffer));
  // Vertex 72 starts quad 12. The direction is still DIR_LEFT, whose row is quads 20 to 23, so the
  // appearing picture does not come from the direction's row.
  EXPECT_EQ(device.draws.back().start, 72u);
  EXPECT_TRUE(device.Called("SetRenderState 19 2"));  // source ONE
  EXPECT_TRUE(device.Called("SetRenderState 20 2"));  // destination ONE
}

TEST_F(MonsterClassTest, StateChangesOfScarabsAndSmallMonsters) {
  Scarab s;
  s.loop_last_frame = 3;
  s.loop_period = 0.025f;
  // All three flags start at 1, so that a state change that clears them can be told from one that
  // leaves them.
  s.shot_done = s.bomb_done = s.strike_done = 1;
  s.SetState(STATE_SHOOTING);  // only the state changes
  EXPECT_EQ(s.state, STATE_SHOOTING);
  EXPECT_EQ(s.strike_done, 1);
  // SHOOTING did not copy loop_last_frame, which is 3, so last_frame keeps its initial 0.
  EXPECT_EQ(s.last_frame, 0u);
  s.SetState(STATE_STRIKING);
  EXPECT_EQ(s.shot_done + s.bomb_done + s.strike_done, 0);
  EXPECT_EQ(s.last_frame, 3u);
  EXPECT_FLOAT_EQ(s.frame_period, 0.025f);

  SmallMonster m;
  m.loop_last_frame = 3;
  m.loop_period = 0.125f;
  m.strike_done = 1;
  m.SetState(STATE_STRIKING);  // a small monster keeps its done flags
  EXPECT_EQ(m.strike_done, 1);
  EXPECT_FLOAT_EQ(m.frame_period, 0.125f);
  // Frame, damage class and appear_time get values that differ from the expected results, so the
  // checks below can pass only if SetState writes the fields.
  m.frame = 2;
  m.damage_class = DAMAGE_ANY;
  m.appear_time = 2.5f;
  // Moves the clock on, so that last_frame_time equals ClockNow() only when the SetState below
  // stamps it.
  time.Advance(4.0);
  m.SetState(STATE_APPEARING);
  EXPECT_EQ(m.frame, 0u);
  EXPECT_EQ(m.damage_class, DAMAGE_NONE);
  // The period becomes the whole appear_time, 2.5, in place of the loop's 0.125.
  EXPECT_FLOAT_EQ(m.frame_period, 2.5f);
  EXPECT_FLOAT_EQ(m.last_frame_time, ClockNow());
}

TEST_F(MonsterClassTest, ASmallMonsterIsDrawnUnscaledUnflooredAndNotPastItsSheet) {
  SmallMonster m;
  m.texture = &entry;
  // Fractional coordinates, so that a floor in the world matrix would show.
  m.pos = {100.7f, -50.2f, 0};
  m.centre_offset = {16, -16};
  m.scale = {1.8f, 1.8f};  // grown by midas
  m.SetState(STATE_IDLE);
  m.frame = 3;
  ASSERT_TRUE(m.Render(&device, quads[10].buffer));
  EXPECT_EQ(device.draws.back().start, 18u);
  EXPECT_FLOAT_EQ(device.world._11, 1.0f);
  // The translation is pos plus centre_offset with the fraction kept: 100.7 + 16 = 116.7 and -50.2
  // - 16 = -66.2. The 1.8 scale enters neither this nor _11.
  EXPECT_FLOAT_EQ(device.world._41, 116.7f);
  EXPECT_FLOAT_EQ(device.world._42, -66.2f);
  // The sheet has frames 0 to 3. Frame 3 started at vertex 3 * 6 = 18; frame 4 is one past the end
  // and is refused.
  m.frame = 4;
  EXPECT_FALSE(m.Render(&device, quads[10].buffer));
  EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(MonsterClassTest, AGildedTurretGrowsUntilItDiesButNotOnceItIsEnding) {
  GunTurret t;
  t.status_effect = EFFECT_MIDAS;
  t.effect_tick_period = 0.035f;
  // Just under the limit of 1.5. The first tick brings the scale to 1.5 without killing; the next
  // tick, which finds it there already, sets dying.
  t.scale = {1.49f, 1.49f};
  time.Advance(0.04);
  t.Animate();
  EXPECT_FLOAT_EQ(t.scale.x, 1.5f);
  EXPECT_EQ(t.dying, 0);
  t.Animate();  // within the tick period
  EXPECT_EQ(t.dying, 0);
  time.Advance(0.04);
  t.Animate();
  EXPECT_EQ(t.dying, 1);
  // The scale stays at 1.5 and dying is cleared by hand, so each pass would set dying again if the
  // ending state did not hold the tick back.
  for (int32_t ending : {STATE_EXPIRING, STATE_FINISHED, STATE_REMOVED}) {
    t.dying = 0;
    t.state = ending;
    // 0.04 is longer than the 0.035 tick period, so a tick is due and its absence is down to the
    // state alone.
    time.Advance(0.04);
    t.Animate();
    EXPECT_EQ(t.dying, 0) << ending;
  }
}

TEST_F(MonsterClassTest, AnEndingUnitTakesNoMoreStatusTicks) {
  for (int32_t effect : {EFFECT_HAZARD, EFFECT_MIDAS}) {
    for (int32_t ending : {STATE_EXPIRING, STATE_FINISHED, STATE_REMOVED}) {
      Scarab s;
      s.status_effect = effect;
      s.effect_tick_period = 0.035f;
      // Both effects start at their limit, 0.3 for the shrinking hazard and 1.5 for the growing
      // midas, so a single tick is enough to set dying.
      s.scale = effect == EFFECT_HAZARD ? Vec2{0.3f, 0.3f} : Vec2{1.5f, 1.5f};
      s.state = ending;
      time.Advance(0.04);
      s.Animate();
      EXPECT_EQ(s.dying, 0) << effect << " " << ending;
      // The counter-check: the same unit, back in Idle, dies on its next tick, which proves that
      // the scale was at the limit while the ending state protected it.
      s.state = STATE_IDLE;
      time.Advance(0.04);
      s.Animate();
      EXPECT_EQ(s.dying, 1) << effect;
    }
  }
}

// The factories on a bare application: an 8 x 8 map of free cells and a
// registry with the textures they look up.
class MonsterFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    OpenTestMap(app.level_map, 8, 8);
    AddTextureEntries(app.texture_registry, {20010, 20022, 20028, 20029, 20030});
  }
  // Runs before the members are destroyed, so app and its map still exist while the entities go.
  void TearDown() override { DeleteEntities(app); }
  // Picks the factory by code. Turrets take no respawn flag, so it is dropped for 130 and 131, and
  // a code in neither list goes to CreateSmallMonster.
  Entity* Create(int32_t kind, float column, float row, uint8_t respawn) {
    if (kind == 130 || kind == 131) return app.CreateGunTurret(column, row, kind);
    if (kind == 14 || kind == 85 || kind == 86) return app.CreateScarab(column, row, kind, respawn);
    return app.CreateSmallMonster(column, row, kind, respawn);
  }

  FakeTime time;
  GameApp app;
};

TEST_F(MonsterFactoryTest, EachKindIsMadeWithItsValues) {
  struct Case {
    // The code is what a level asks for, the kind what the entity carries: 85 and 86 are scarabs
    // with other values and still get kind 14.
    int32_t code, kind;
    const char* name;
    int32_t texture_id;
    float hp, speed, attack;
    D3DCOLOR tint;
    int32_t ai, explosion;
    // The one value in effects stands for five flags of the entity, which are all set or all clear
    // for a kind.
    uint8_t dies_on_touch, stoppable, fury, effects, passes, shadow;
    float loop_period;  // frame_period once Idle
  };
  const Case cases[] = {
      {14, 14, "Scarab", 20010, 15, 0.8f, 7.5f, 0xFFFFFFFFu, 1, 0, 0, 1, 1, 1, 0, 1, 0.025f},
      {85, 14, "Scarab", 20010, 15, 1.2f, 7.5f, 0xFFFF00FFu, 1, 0, 0, 1, 1, 1, 0, 1, 0.025f},
      {86, 14, "Scarab", 20010, 25, 0.8f, 12.5f, 0xFFFF8000u, 1, 0, 0, 1, 1, 1, 0, 1, 0.025f},
      {60, 60, "Amoeba", 20022, 2, 0.5f, 10, 0xFFFFFFFFu, 8, 0, 1, 1, 0, 0, 1, 0, 0.125f},
      {92, 92, "Kamikaze Ball", 20028, 2, 1.3f, 40, 0xFFFFFFFFu, 5, 17, 1, 1, 1, 1, 1, 1, 0.125f},
      {93, 93, "CRAZY_SCULL", 20029, 10, 0.7f, 40, 0xFFFFFFFFu, 6, 17, 0, 0, 0, 0, 1, 1, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Entity* e = Create(c.code, 3, 4, 1);
    ASSERT_NE(e, nullptr);
    // A unit with a shadow is listed after it, so the last entry is the unit itself.
    EXPECT_EQ(app.entity_list.back(), e);
    EXPECT_EQ(e->kind, c.kind);
    EXPECT_STREQ(e->name, c.name);
    EXPECT_EQ(e->texture_id, c.texture_id);
    EXPECT_EQ(e->texture, app.texture_registry.FindTexture(c.texture_id));
    EXPECT_FLOAT_EQ(e->hp, c.hp);
    EXPECT_FLOAT_EQ(e->max_hp, c.hp);
    EXPECT_FLOAT_EQ(e->base_speed, c.speed);
    EXPECT_FLOAT_EQ(e->saved_speed, c.speed);
    EXPECT_FLOAT_EQ(e->attack, c.attack);
    EXPECT_EQ(e->tint, c.tint);
    EXPECT_EQ(e->ai_kind, c.ai);
    EXPECT_EQ(e->base_ai_kind, c.ai);
    EXPECT_EQ(e->explosion_kind, c.explosion);
    EXPECT_EQ(e->dies_on_touch, c.dies_on_touch);
    EXPECT_EQ(e->time_stoppable, c.stoppable);
    EXPECT_EQ(e->fury_vulnerable, c.fury);
    // The flags are added up: 5 when all are set and 0 when none is, so a mixed set fails either
    // way.
    EXPECT_EQ(e->freezable + e->poisonable + e->midas_able + e->hazard_able + e->megabomb_able,
              5 * c.effects);
    EXPECT_EQ(e->passes_cells, c.passes);
    // A unit that passes cells leaves its cell free; the others block it as soon as they are made.
    EXPECT_EQ(app.level_map.IsFree(3, 4), c.passes != 0);
    EXPECT_EQ(e->shadow != nullptr, c.shadow != 0);
    EXPECT_EQ(e->side, SIDE_MONSTERS);
    EXPECT_EQ(e->respawns, 1);
    // Cells are 32 units wide and y runs negative down the map: column 3 gives 96 and row 4 gives
    // -128.
    EXPECT_FLOAT_EQ(e->pos.x, 96);
    EXPECT_FLOAT_EQ(e->pos.y, -128);
    // Scarabs lift the upward glow by 2 and the small monsters with a shadow by 10. The amoeba has
    // no shadow and its offset is not checked.
    if (c.kind == 14) {
      EXPECT_FLOAT_EQ(e->glow_offsets[DIR_UP].y, -2);
    } else if (c.shadow) {
      EXPECT_FLOAT_EQ(e->glow_offsets[DIR_UP].y, -10);
    }
    // The sheet's four frames, at creation and once Idle.
    EXPECT_EQ(e->last_frame, 3u);
    // Every kind starts with 0.025. The kind's own period, 0.125 for the amoeba, is taken over
    // only by the change to Idle below.
    EXPECT_FLOAT_EQ(e->frame_period, 0.025f);
    e->SetState(STATE_IDLE);
    EXPECT_EQ(e->last_frame, 3u);
    EXPECT_FLOAT_EQ(e->frame_period, c.loop_period);
    // Every case uses cell 3, 4. Without this the block left by scarab 86 would make the amoeba's
    // IsFree check fail.
    app.level_map.SetFree(3, 4, 1);
  }
}

TEST_F(MonsterFactoryTest, GunTurretsTakeTheirCellAndLookByKind) {
  for (int32_t kind : {130, 131}) {
    SCOPED_TRACE(kind);
    Entity* e = app.CreateGunTurret(2, 5, kind);
    GunTurret* g = dynamic_cast<GunTurret*>(e);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind, kind);
    EXPECT_STREQ(g->name, "GUN");
    // The two kinds differ only here among the values checked: 131 uses the second row of the
    // shared texture.
    EXPECT_EQ(g->second_row, kind == 131);
    EXPECT_EQ(g->texture_id, 20030);
    EXPECT_EQ(g->ai_kind, AI_TURRET);
    EXPECT_EQ(g->missile_kind, 150);
    EXPECT_FLOAT_EQ(g->attack_range, 5.5f);
    EXPECT_FLOAT_EQ(g->sight_range, 10);
    EXPECT_FLOAT_EQ(g->launch_offsets[DIR_UP].y, 36);
    EXPECT_EQ(g->debris_kind, 22);
    EXPECT_FLOAT_EQ(g->debris_distance, 250);
    EXPECT_EQ(g->tracks_cells, 0);
    EXPECT_EQ(g->shadow, nullptr);
    EXPECT_FLOAT_EQ(g->hp, 50);
    // The cell is blocked at creation even though tracks_cells is 0.
    EXPECT_FALSE(app.level_map.IsFree(2, 5));
    app.level_map.SetFree(2, 5, 1);
  }
}

TEST_F(MonsterFactoryTest, AKindOutsideAFactorysListMakesNothing) {
  // Kinds 60 and 14 are valid, but each belongs to the other factory; 132 is the first number past
  // the turrets.
  EXPECT_EQ(app.CreateScarab(1, 1, 60, 1), nullptr);
  EXPECT_EQ(app.CreateSmallMonster(1, 1, 14, 1), nullptr);
  EXPECT_EQ(app.CreateGunTurret(1, 1, 132), nullptr);
  // A refusal leaves no trace: no entity, not even a shadow, and no blocked cell.
  EXPECT_TRUE(app.entity_list.empty());
  EXPECT_TRUE(app.level_map.IsFree(1, 1));
}

TEST_F(MonsterFactoryTest, TheLoaderPlacesEachCodeWithItsRespawnFlag) {
  struct Case {
    int32_t code;
    float column, row;
    uint8_t respawns;
  };
  // Each code gets a cell of its own, so no unit stands on one that an earlier case blocked. The
  // last value is the flag the loader chooses: 1 for the scarabs and 92, 0 for the rest.
  const Case cases[] = {{14, 1, 1, 1}, {85, 2, 1, 1}, {86, 3, 1, 1},  {60, 1, 2, 0},
                        {92, 2, 2, 1}, {93, 3, 2, 0}, {130, 4, 3, 0}, {131, 5, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(app.PlaceLevelObject(FixtureObject(c.code, c.column, c.row)));
    Entity* e = app.entity_list.back();
    EXPECT_EQ(e->cell.column, int(c.column));
    EXPECT_EQ(e->cell.row, int(c.row));
    EXPECT_EQ(e->respawns, c.respawns);
  }
}

TEST_F(MonsterFactoryTest, ABreakingHolderReleasesASkullOrOneOfTheThreeScarabs) {
  struct Outcome {
    int32_t kind;
    D3DCOLOR tint;
  };
  // Maps the draw of 0 to 9 to its result: 0 is the skull, 1 to 3 the plain scarab, 4 to 6 and 7
  // to 9 the two tinted ones.
  auto expected = [](int k) -> Outcome {
    if (k == 0) return {93, 0xFFFFFFFFu};
    if (k <= 3) return {14, 0xFFFFFFFFu};
    if (k <= 6) return {14, 0xFFFF00FFu};
    return {14, 0xFFFF8000u};
  };
  bool seen[10] = {};
  for (unsigned seed = 1; seed < 300; ++seed) {
    // Seeds once to learn the first draw and again below, so that SpawnRandomMonster gets the same
    // number. This holds only while the choice of monster is its first draw.
    WorldSrand(seed);
    const int k = WorldRand() % 10;
    if (seen[k]) continue;
    seen[k] = true;
    WorldSrand(seed);
    const size_t before = app.entity_list.size();
    EXPECT_TRUE(app.SpawnRandomMonster(6, 2));
    ASSERT_GT(app.entity_list.size(), before) << k;
    Entity* e = app.entity_list[before];  // the shadow, when it has one, comes first
    if (e->kind == 15) e = app.entity_list.back();
    EXPECT_EQ(e->kind, expected(k).kind) << k;
    EXPECT_EQ(e->tint, expected(k).tint) << k;
    EXPECT_EQ(e->respawns, 0) << k;
    EXPECT_EQ(e->cell.column, 6);
    EXPECT_EQ(e->cell.row, 2);
  }
  // Fails if the seeds left one of the ten draws untried, since the checks above would then have
  // skipped it unnoticed.
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(MonsterFactoryTest, AHazardDeathLeavesAnAmoebaWhereTheUnitDied) {
  Entity* victim = app.CreateScarab(5, 6, 14, 1);
  ASSERT_NE(victim, nullptr);
  victim->status_effect = EFFECT_HAZARD;
  // The state is set directly, so ApplyFinished can be tested without playing the death through
  // its earlier states.
  victim->state = STATE_FINISHED;
  app.ApplyFinished(victim);
  Entity* amoeba = nullptr;
  for (Entity* e : app.entity_list)
    if (e->kind == 60) amoeba = e;
  ASSERT_NE(amoeba, nullptr);
  EXPECT_EQ(amoeba->cell.column, 5);
  EXPECT_EQ(amoeba->cell.row, 6);
  // The victim had respawns 1; the amoeba does not inherit it.
  EXPECT_EQ(amoeba->respawns, 0);
  // The scarab blocked this cell. Its death must free it, and the amoeba, which passes cells, must
  // not block it again.
  EXPECT_TRUE(app.level_map.IsFree(5, 6));
}

TEST_F(MonsterFactoryTest, AnEndingUnitThatIsStillDyingIsNotSentBackToExpiring) {
  Entity* s = app.CreateScarab(2, 2, 14, 0);
  ASSERT_NE(s, nullptr);
  s->status_effect = EFFECT_MIDAS;
  // dying together with FINISHED is the case at risk: a tick that looked at dying first would
  // start the ending over.
  s->dying = 1;
  s->state = STATE_FINISHED;
  app.TickEntity(s);
  EXPECT_EQ(s->state, STATE_REMOVED);  // its consequences applied, not Expiring again
}

TEST_F(MonsterFactoryTest, TheGoldRuleGildsOnlyMonstersThatAreNotEnding) {
  const int32_t states[] = {STATE_IDLE, STATE_EXPIRING, STATE_FINISHED};
  std::vector<Entity*> scarabs;
  for (int i = 0; i < 3; ++i) {
    scarabs.push_back(app.CreateScarab(float(i), 1, 14, 0));
    ASSERT_NE(scarabs.back(), nullptr);
    // Written straight to the field, so the three scarabs differ in nothing but their state.
    scarabs.back()->state = states[i];
  }
  Entity* turret = app.CreateGunTurret(5, 5, 130);
  Entity source;
  app.ApplyGoldOnDeath(&source);
  EXPECT_EQ(scarabs[0]->status_effect, EFFECT_MIDAS);
  EXPECT_EQ(scarabs[1]->status_effect, EFFECT_NONE);
  EXPECT_EQ(scarabs[2]->status_effect, EFFECT_NONE);
  EXPECT_EQ(turret->status_effect, EFFECT_MIDAS);  // it grows to treasure in its own Animate
}

// Every generated level: each scarab record stands as a scarab on its cell,
// which it blocks.
TEST(GeneratedLevels, ScarabsStandOnTheirCells) {
  // Without the variable or the first level the test is skipped, not failed.
  const char* run = getenv("VEK_RUN_DIR");
  if (!run || !fs::exists(fs::path(run) / "data/levels/0.dvk"))
    GTEST_SKIP() << "no generated data set";
  BoxRecorder boxes;
  int scarabs = 0;
  for (int level = 0; level < 25; ++level) {
    const fs::path path = fs::path(run) / ("data/levels/" + std::to_string(level) + ".dvk");
    // The level is read twice: here for its raw records, and below by the application, whose
    // entities are held against them.
    LevelFile file;
    if (ReadLevelFile(path.c_str(), file) != LevelReadStatus::Ok) continue;
    GameApp app;
    ASSERT_TRUE(app.LoadLevelFile(path.c_str())) << path;
    for (const LevelObjectRecord& r : file.objects) {
      if (r.kind != 14 && r.kind != 85 && r.kind != 86) continue;
      const int c = int(r.column), row = int(r.row);
      SCOPED_TRACE(testing::Message() << level << ": " << r.kind << " at " << c << ", " << row);
      Entity* found = nullptr;
      for (Entity* e : app.entity_list)
        if (dynamic_cast<Scarab*>(e) && e->cell.column == c && e->cell.row == row) found = e;
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->kind, 14);
      EXPECT_FALSE(app.level_map.IsFree(c, row));
      ++scarabs;
    }
    DeleteEntities(app);
    app.hero = nullptr;
  }
  // Unreadable levels are skipped above, so this keeps the test from passing without having
  // checked a single scarab.
  EXPECT_GT(scarabs, 0);
}

}  // namespace
