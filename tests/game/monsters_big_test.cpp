// Golems, priests, bombers and summoners: the values each kind is made with,
// the sheets and states of their classes, their call and aura timers, and the
// level loader's monster codes with the boss of the last generated level.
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
#include "world/entity/bomber.h"
#include "world/entity/monster_unit.h"
#include "world/entity/summoner.h"
#include "world/rules/world_random.h"
#include "support/world_fixture.h"

namespace fs = std::filesystem;

namespace {

// An app with an 8 x 8 free map and entries for every monster sheet.
class MonsterFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    // A fixed seed makes the random facings the same on every run.
    WorldSrand(7);
    OpenTestMap(app.level_map, 8, 8);
    // The factories look their sheets up by id in the registry, and the tests compare the
    // resulting pointers with these entries.
    AddTextureEntryRange(app.texture_registry, 20000, 20030);
  }
  void TearDown() override { DeleteEntities(app); }
  TextureEntry* Tex(TextureId id) { return app.texture_registry.FindTexture(id); }
  // Counts the free cells of the 64, so a test can notice a cell claimed by a factory that made
  // nothing.
  int FreeCells() {
    int n = 0;
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 8; ++r) n += app.level_map.IsFree(c, r) ? 1 : 0;
    return n;
  }

  FakeTime time;
  GameApp app;
};

TEST_F(MonsterFactoryTest, GolemsAndPriestsByKind) {
  struct Case {
    int32_t kind;
    // Chooses the factory, and with it the values that all golems or all priests share, such as
    // range, sounds and sheets.
    bool golem;
    const char* name;
    float hp, speed, attack;
    int32_t missile, status_attack;
    D3DCOLOR tint;
    // The kinds with an aura each lack one of the two: 76 and 78 cannot be poisoned, 77 and 79
    // cannot be frozen.
    uint8_t freezable, poisonable;
    D3DCOLOR aura;  // 0: a shadow instead
  };
  const Case cases[] = {
      {12, true, "Gray Golem", 50, 0.7f, 25, 10, 0, 0xFFFFFFFFu, 1, 1, 0},
      {87, true, "Strong Golem", 120, 0.7f, 25, 10, 0, 0xFFFF8000u, 1, 1, 0},
      {88, true, "Fast Golem", 50, 1.4f, 25, 10, 0, 0xFFFF00FFu, 1, 1, 0},
      {76, true, "Poison Golem", 50, 0.7f, 20, 50, 1, 0xFF96FF00u, 1, 0, 0xFF00FF00u},
      {77, true, "Poison Golem", 50, 0.7f, 20, 48, 2, 0xFF0096FFu, 0, 1, 0xFF327FFFu},
      {13, false, "Dark Priest", 50, 0.7f, 10, 150, 0, 0xFFFFFFFFu, 1, 1, 0},
      {90, false, "Dark Priest", 90, 0.7f, 10, 10, 0, 0xFFFF8000u, 1, 1, 0},
      {89, false, "Dark Priest", 50, 1.3f, 10, 150, 0, 0xFFFF00FFu, 1, 1, 0},
      {78, false, "Poison Priest", 50, 0.7f, 10, 149, 0, 0xFF96FF00u, 1, 0, 0xFF00FF00u},
      {79, false, "Freeze Priest", 50, 0.7f, 10, 148, 0, 0xFF0096FFu, 0, 1, 0xFF327FFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case builds on the same cell without deleting the earlier monster, so the factories
    // must accept a cell that is already taken.
    MonsterUnit* m = c.golem ? app.CreateGolem(3, 4, c.kind, 1) : app.CreatePriest(3, 4, c.kind, 1);
    ASSERT_NE(m, nullptr);
    // The monster is the last entry, so its shadow or aura, which is also in the list, comes
    // before it. Bombers do it the other way round.
    EXPECT_EQ(app.entity_list.back(), m);
    EXPECT_STREQ(m->name, c.name);
    EXPECT_EQ(m->kind, c.kind);
    EXPECT_FLOAT_EQ(m->hp, c.hp);
    EXPECT_FLOAT_EQ(m->max_hp, c.hp);
    EXPECT_FLOAT_EQ(m->base_speed, c.speed);
    EXPECT_FLOAT_EQ(m->saved_speed, c.speed);
    EXPECT_FLOAT_EQ(m->attack, c.attack);
    EXPECT_EQ(m->missile_kind, c.missile);
    EXPECT_EQ(m->status_attack, c.status_attack);
    EXPECT_EQ(m->tint, c.tint);
    // A hit tints the unit red for a moment and then puts saved_tint back, so it has to start
    // equal to the kind's own tint.
    EXPECT_EQ(m->saved_tint, c.tint);
    EXPECT_EQ(m->freezable, c.freezable);
    EXPECT_EQ(m->poisonable, c.poisonable);
    EXPECT_EQ(m->side, SIDE_MONSTERS);
    EXPECT_EQ(m->respawns, 1);
    EXPECT_EQ(m->score_value, 0);
    EXPECT_EQ(m->ai_kind, c.golem ? AI_MELEE : AI_RANGED);
    EXPECT_FLOAT_EQ(m->attack_range, c.golem ? 1.5f : 5.5f);
    EXPECT_EQ(m->launch_sound, c.golem ? 2002 : 2003);
    EXPECT_EQ(m->attack_sound, c.golem ? 2001 : 0);
    EXPECT_FLOAT_EQ(m->launch_offsets[2].x, c.golem ? 0.0f : 30.0f);
    EXPECT_FLOAT_EQ(m->attack_period, c.golem ? 0.07f : 0.06f);
    // Frame numbers are inclusive: 0 to 7 make eight attack frames, and 0 to 15 make sixteen walk
    // frames.
    EXPECT_EQ(m->attack_last_frame, 7u);
    EXPECT_EQ(m->last_frame, 15u);
    EXPECT_FLOAT_EQ(m->debris_distance, 80);
    EXPECT_EQ(m->death_sound, 30006);
    // The random facing picks its walk sheet.
    const TextureId walk = c.golem ? 20000 : 20011;
    // Stops the test before the facing is used as an offset. Golem walk sheets run from 20000 to
    // 20007 and priest ones from 20011 to 20018; the next ids are attack sheets.
    ASSERT_LE(m->direction, 7);
    EXPECT_EQ(m->texture, Tex(walk + m->direction));
    EXPECT_EQ(m->attack_textures[1].texture, Tex(c.golem ? 20009 : 20020));
    EXPECT_FALSE(app.level_map.IsFree(3, 4));
    // A monster carries either a coloured aura of kind 16 in glow or a plain shadow of kind 15,
    // never both, and the other pointer stays null.
    if (c.aura) {
      EXPECT_EQ(m->shadow, nullptr);
      ASSERT_NE(m->glow, nullptr);
      EXPECT_EQ(m->glow->kind, 16);
      EXPECT_EQ(m->glow->tint, c.aura);
    } else {
      EXPECT_EQ(m->glow, nullptr);
      ASSERT_NE(m->shadow, nullptr);
      EXPECT_EQ(m->shadow->kind, 15);
    }
  }
}

TEST_F(MonsterFactoryTest, BombersByKindAppendTheirShadowAfterThemselves) {
  struct Case {
    int32_t kind;
    const char* name;
    float hp;
    // The four bomber kinds share sheet 20021, and frame_base is where each one's four pictures
    // begin: 0 to 3, 4 to 7, 8 to 11 and 12 to 15.
    int32_t bomb_kind, frame_base;
    float period;
    uint8_t freezable, poisonable;
  };
  const Case cases[] = {
      {68, "Basic Bomber", 50, 66, 0, 0.035f, 1, 1},
      {70, "Poison Bomber", 50, 65, 4, 0.035f, 1, 0},
      {69, "Freeze Bomber", 50, 67, 8, 0.025f, 0, 1},
      {151, "Super Bomber", 60, 152, 12, 0.035f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Bomber* b = app.CreateBomber(2, 5, c.kind, 1);
    ASSERT_NE(b, nullptr);
    // The next check indexes size() - 2, which would wrap around on a shorter list.
    ASSERT_GE(app.entity_list.size(), 2u);
    EXPECT_EQ(app.entity_list[app.entity_list.size() - 2], b);
    EXPECT_EQ(app.entity_list.back(), b->shadow);
    EXPECT_STREQ(b->name, c.name);
    EXPECT_FLOAT_EQ(b->hp, c.hp);
    EXPECT_EQ(b->bomb_kind, c.bomb_kind);
    EXPECT_EQ(b->frame_base, c.frame_base);
    EXPECT_FLOAT_EQ(b->frame_period, c.period);
    EXPECT_EQ(b->freezable, c.freezable);
    EXPECT_EQ(b->poisonable, c.poisonable);
    EXPECT_EQ(b->ai_kind, AI_BOMBER);
    EXPECT_EQ(b->explosion_kind, 17);
    EXPECT_FLOAT_EQ(b->sound_interval, 8.0f);
    EXPECT_EQ(b->launch_sound, 2005);
    EXPECT_EQ(b->debris_kind, 0);
    EXPECT_EQ(b->death_sound, 0);
    EXPECT_EQ(b->texture, Tex(20021));
    // Unlike golems and priests, a bomber gets no random facing, as its one sheet has no pictures
    // by direction.
    EXPECT_EQ(b->direction, 0);
  }
}

TEST_F(MonsterFactoryTest, SummonersTakeNoEffectAndScore10000) {
  struct Case {
    int32_t kind;
    const char* name;
    float hp;
    int32_t missile, summon;
    D3DCOLOR aura;
  };
  const Case cases[] = {
      {71, "VUVARIDUV", 500, 10, 72, 0xFFFFFFFFu},
      {80, "Poison Summoner", 1000, 50, 83, 0xFF00FF00u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Summoner* s = app.CreateSummoner(6, 1, c.kind, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, c.name);
    EXPECT_FLOAT_EQ(s->hp, c.hp);
    EXPECT_EQ(s->missile_kind, c.missile);
    EXPECT_EQ(s->summon_kind, c.summon);
    EXPECT_EQ(s->aura_tint, c.aura);
    EXPECT_EQ(s->score_value, 10000);
    EXPECT_EQ(s->gold_on_death, 1);
    EXPECT_EQ(s->ai_kind, AI_SUMMONER);
    EXPECT_FLOAT_EQ(s->sight_range, 20);
    EXPECT_FLOAT_EQ(s->summon_cycle, 10.0f);
    EXPECT_EQ(s->max_summons, 3);
    EXPECT_FLOAT_EQ(s->scale.x, 1.5f);
    EXPECT_EQ(s->custom_render, 1);
    // Every flag that would let an effect or a special weapon work on the unit has to be off,
    // including the one that lets a decoy draw it.
    for (uint8_t flag : {s->freezable, s->poisonable, s->midas_able, s->hazard_able,
                         s->megabomb_able, s->time_stoppable, s->fury_vulnerable, s->decoyable}) {
      EXPECT_EQ(flag, 0);
    }
    EXPECT_EQ(s->shadow, nullptr);
    EXPECT_EQ(s->aura_texture.texture, Tex(20027));
    // Two standing sheets split the eight facings: 0 to 3 use 20023 and 4 to 7 use 20024.
    EXPECT_EQ(s->texture, Tex(s->direction <= 3 ? 20023 : 20024));
    EXPECT_EQ(s->loop_last_frame, 7u);
    // The two periods differ on a new summoner: loop_period is 0.045 while the running
    // frame_period starts at 0.075. Code that sets one must not assume it has set the other.
    EXPECT_FLOAT_EQ(s->loop_period, 0.045f);
    EXPECT_FLOAT_EQ(s->frame_period, 0.075f);
  }
}

// Each factory gets a kind it does not make, such as the priest 13 for golems. It must refuse
// before it has any effect: no entity in the list, not even a shadow, and no claimed cell.
TEST_F(MonsterFactoryTest, AKindOutsideTheListMakesNothing) {
  const int free_before = FreeCells();
  EXPECT_EQ(app.CreateGolem(1, 1, 13, 1), nullptr);
  EXPECT_EQ(app.CreatePriest(1, 1, 12, 1), nullptr);
  EXPECT_EQ(app.CreateBomber(1, 1, 71, 1), nullptr);
  EXPECT_EQ(app.CreateSummoner(1, 1, 81, 0), nullptr);
  EXPECT_TRUE(app.entity_list.empty());
  EXPECT_EQ(FreeCells(), free_before);
}

TEST_F(MonsterFactoryTest, TheLoaderMakesEveryCodeAndOnlyASummonerBecomesTheBoss) {
  struct Case {
    int32_t code;
    size_t created;  // the monster and its shadow or aura
    bool boss;
  };
  const Case cases[] = {
      {12, 2, false}, {76, 2, false}, {77, 2, false}, {87, 2, false},  {88, 2, false},
      {13, 2, false}, {78, 2, false}, {79, 2, false}, {89, 2, false},  {90, 2, false},
      {68, 2, false}, {69, 2, false}, {70, 2, false}, {151, 2, false}, {71, 1, true},
      {80, 1, true},  {81, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The address only has to differ from null and from any monster, so that an unchanged pointer
    // shows up in the comparison below.
    app.boss = reinterpret_cast<Entity*>(&app);  // any earlier value is replaced
    const size_t before = app.entity_list.size();
    const bool placed = app.PlaceLevelObject(FixtureObject(c.code, 2, 2));
    EXPECT_EQ(placed, c.created > 0);
    ASSERT_EQ(app.entity_list.size() - before, c.created);
    Entity* made = nullptr;
    // Searches only the entries this code added. The shadow or aura among them has another kind
    // and is passed over.
    for (size_t i = before; i < app.entity_list.size(); ++i)
      if (app.entity_list[i]->kind == c.code) made = app.entity_list[i];
    EXPECT_EQ(made != nullptr, c.created > 0);
    if (made) {
      // Summoners placed by the loader do not come back after death, the other monsters do.
      EXPECT_EQ(made->respawns, c.boss ? 0 : 1);
    }
    // Code 81 makes nothing and still resets the boss: made is null there, so app.boss must be
    // null as well.
    if (c.code == 71 || c.code == 80 || c.code == 81) {
      EXPECT_EQ(app.boss, made);
    }
  }
  // Leaves no boss pointer behind when TearDown deletes the entities.
  app.boss = nullptr;
}

TEST_F(MonsterFactoryTest, OnlyTheKeyCarriersDeathDropsTheKeyAndEndsTheBoss) {
  ASSERT_TRUE(app.PlaceLevelObject(FixtureObject(80, 1, 1)));
  Entity* other = app.boss;
  // The summoner placed last takes over as boss. The first one stays in the level as an ordinary
  // monster whose death drops no key.
  ASSERT_TRUE(app.PlaceLevelObject(FixtureObject(71, 5, 5)));
  Entity* carrier = app.boss;
  ASSERT_NE(other, carrier);
  auto keys = [&] {
    int n = 0;
    for (Entity* e : app.entity_list) n += e->kind == 41 ? 1 : 0;
    return n;
  };
  // The order matters: the carrier's death clears app.boss, so the summoner that is not the boss
  // has to go first while there still is one.
  app.ApplyGoldOnDeath(other);
  EXPECT_EQ(app.boss, carrier);
  EXPECT_EQ(keys(), 0);
  app.ApplyGoldOnDeath(carrier);
  EXPECT_EQ(app.boss, nullptr);
  ASSERT_EQ(keys(), 1);
  for (Entity* e : app.entity_list) {
    if (e->kind == 41) {
      // Column 5 is the carrier's cell. A key on column 1 would mean it was dropped at the other
      // summoner.
      EXPECT_EQ(e->cell.column, 5);
    }
  }
}

// The classes on a recording device with real textures behind their slots.
class MonsterClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    for (int i = 0; i < 12; ++i) {
      entries[i].id = 20000 + i;
      // The fixture holds the one reference to each texture and releases it in TearDown. The units
      // in the tests only point at the entries.
      entries[i].texture = new FakeTexture(4, 4, D3DFMT_A8R8G8B8);
    }
    BuildGameSpriteQuads(&device, quads, 640, 480);
  }
  void TearDown() override {
    ReleaseSpriteQuads(quads);
    for (TextureEntry& e : entries) e.texture->Release();
  }
  // Gives a bare unit what the factory would set. Each slot pairs an entry with its id. The
  // running frame_period and last_frame are copied from the loop values, as if the unit were
  // already standing idle.
  void FillGolem(MonsterUnit* m) {
    for (int d = 0; d < 8; ++d) m->walk_textures[d] = {&entries[d], 20000 + d};
    m->attack_textures[0] = {&entries[8], 20008};
    m->attack_textures[1] = {&entries[9], 20009};
    m->attack_last_frame = 7;
    m->attack_period = 0.07f;
    m->frame_period = m->loop_period;
    m->last_frame = m->loop_last_frame;
  }
  // The first vertex of the latest draw. A sprite quad takes six vertices, so dividing by 6 gives
  // the picture's number on its sheet. Something must have been drawn before.
  UINT LastStart() { return device.draws.back().start; }

  FakeTime time;
  FakeDrawDevice device;
  TextureEntry entries[12];
  VertexBufferRef quads[kSpriteQuadCount];
};

TEST_F(MonsterClassTest, AGolemPicksItsSheetByStateAndDirection) {
  MonsterUnit m;
  FillGolem(&m);
  m.SetDirection(DIR_LEFT);
  EXPECT_EQ(m.texture, &entries[5]);
  // The direction itself is stored even when no walk sheet exists for it. Only the texture stays
  // as it was.
  m.SetDirection(9);  // past the eight walk sheets: kept
  EXPECT_EQ(m.texture, &entries[5]);
  EXPECT_EQ(m.direction, 9);
  // Written straight to the field, so the sheet does not change until SetState picks one for the
  // new state.
  m.direction = DIR_DOWN;
  m.last_seen_cell = {6, 2};
  // Entering an attack switches sheet, frame count and period together. It also fixes the aim: the
  // direction is the unit's own and the cell is last_seen_cell.
  m.SetState(STATE_STRIKING);
  EXPECT_EQ(m.texture, &entries[8]);
  EXPECT_EQ(m.last_frame, 7u);
  EXPECT_FLOAT_EQ(m.frame_period, 0.07f);
  EXPECT_EQ(m.aim_direction, DIR_DOWN);
  EXPECT_FLOAT_EQ(m.aim_cell.x, 6);
  // While the unit strikes, turning chooses between the two attack sheets and not among the walk
  // sheets.
  m.SetDirection(DIR_UP);
  EXPECT_EQ(m.texture, &entries[9]);
  m.frame = 5;
  m.strike_done = 1;
  // Going back to idle rewinds the frame and clears strike_done, so the next strike starts from
  // its first frame and can land again.
  m.SetState(STATE_IDLE);
  EXPECT_EQ(m.frame, 0u);
  EXPECT_EQ(m.strike_done, 0);
  EXPECT_EQ(m.texture, &entries[7]);
  EXPECT_EQ(m.last_frame, 15u);
}

TEST_F(MonsterClassTest, TheAttackSheetRunsUpThenBackDown) {
  MonsterUnit m;
  FillGolem(&m);
  m.direction = DIR_DOWN_LEFT;  // q = 0
  m.SetState(STATE_SHOOTING);
  // Only the field changes, so the sheet stays and just the group of four pictures moves on: group
  // q begins at picture 4q, which is 4 here.
  m.direction = DIR_RIGHT;  // q = 1
  std::vector<UINT> starts;
  for (uint32_t f = 0; f <= 7; ++f) {
    m.frame = f;
    ASSERT_TRUE(m.Render(&device, quads[3].buffer));
    starts.push_back(LastStart() / 6);
  }
  // Frames 0 to 3 draw 4q + f, frames 4 to 7 draw 4q + 7 - f. With q = 1, frame 2 gives 6 and
  // frame 5 gives 4 + 7 - 5 = 6 again.
  EXPECT_EQ(starts, (std::vector<UINT>{4, 5, 6, 7, 7, 6, 5, 4}));
  m.SetState(STATE_APPEARING);
  m.Render(&device, quads[3].buffer);
  // Vertex 78 begins picture 13 (13 x 6), so an appearing unit is not drawn by the attack rule,
  // which stays within 4 to 7 here.
  EXPECT_EQ(LastStart(), 78u);
  m.texture = nullptr;
  EXPECT_FALSE(m.Render(&device, quads[3].buffer));
}

TEST_F(MonsterClassTest, AnEndingUnitTakesNoMoreStatusTicks) {
  // Hazard shrinks a walking golem; once Expiring or Finished neither hazard
  // nor midas touches it, so dying is not set again.
  for (int32_t effect : {int32_t(EFFECT_HAZARD), int32_t(EFFECT_MIDAS)}) {
    // Walking is the control case: it shows that the set-up does produce a tick, so its absence in
    // the two ending states means something.
    for (int32_t s : {int32_t(STATE_WALKING), int32_t(STATE_EXPIRING), int32_t(STATE_FINISHED)}) {
      SCOPED_TRACE(testing::Message() << effect << " in " << s);
      MonsterUnit m;
      FillGolem(&m);
      m.state = s;
      m.status_effect = effect;
      m.effect_tick_period = 0.02f;
      m.effect_duration = 100;
      m.effect_start = ClockNow();
      // The starting scale decides what a tick can show. Midas at 1.5 sets dying, while hazard at
      // 0.5 shrinks the unit to 0.49.
      m.scale = effect == EFFECT_MIDAS ? Vec2{1.5f, 1.5f} : Vec2{0.5f, 0.5f};
      // Longer than the tick period of 20 ms and far short of the effect's duration, so a tick is
      // due and the effect has not run out.
      time.AdvanceMs(50);
      m.Animate();
      const bool ticks = s == STATE_WALKING;
      if (effect == EFFECT_HAZARD) {
        EXPECT_FLOAT_EQ(m.scale.x, ticks ? 0.49f : 0.5f);
      } else {
        EXPECT_EQ(m.dying, ticks ? 1 : 0);
      }
    }
  }
}

TEST_F(MonsterClassTest, TheCallIsDueOnceItsIntervalHasPassed) {
  MonsterUnit m;
  FillGolem(&m);
  m.sound_interval = 15.0f;
  m.last_sound_time = ClockNow();
  time.Advance(15.0);
  m.Animate();
  EXPECT_EQ(m.call_due, 0);  // exactly the interval is not past it
  time.AdvanceMs(10);
  m.Animate();
  EXPECT_EQ(m.call_due, 1);
  // The interval starts again from the moment the call became due.
  EXPECT_FLOAT_EQ(m.last_sound_time, ClockNow());
}

TEST_F(MonsterClassTest, ABomberShowsFrameZeroForItsPeriodThenRunsToTheWrap) {
  Bomber b;
  b.frame_base = 8;
  b.last_frame = 3;
  b.frame_period = 0.15f;
  b.last_frame_time = ClockNow();
  b.state = STATE_WALKING;
  std::vector<uint32_t> seen;
  // Steps of 50 ms against a period of 150 ms: calls one to three reach 50, 100 and 150 ms and
  // stay on frame 0. The fourth, at 200 ms, moves to frame 1, and the next ones give 2, 3 and 0.
  for (int i = 0; i < 7; ++i) {
    time.AdvanceMs(50);
    b.Animate();
    seen.push_back(b.frame);
  }
  // 150 ms is not past the period; from then on every call advances until the wrap.
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0, 0, 1, 2, 3, 0}));
  b.frame = 2;
  b.Render(&device, quads[3].buffer);
  // The picture is frame_base + frame = 8 + 2 = 10, and 10 x 6 = 60.
  EXPECT_EQ(LastStart(), 60u);
  b.state = STATE_APPEARING;
  b.Render(&device, quads[3].buffer);
  // While it appears the frame is ignored: picture 8, the frame_base alone, starts at 8 x 6 = 48.
  EXPECT_EQ(LastStart(), 48u);
  EXPECT_FALSE(b.Render(&device, nullptr));
}

TEST_F(MonsterClassTest, ABomberLeavesBombingAtTheWrapOnlyAfterItsBomb) {
  for (uint8_t laid : {0, 1}) {
    Bomber b;
    b.last_frame = 3;
    b.frame_period = 0.01f;
    b.state = STATE_BOMBING;
    b.bomb_done = laid;
    // Each 20 ms step is longer than the 10 ms period, so the frames go 1, 2, 3, 0 and the wrap
    // falls on the fourth call.
    for (int i = 0; i < 4; ++i) {
      time.AdvanceMs(20);
      b.Animate();
      if (i < 3) {
        EXPECT_EQ(b.state, STATE_BOMBING);
      }
    }
    EXPECT_EQ(b.frame, 0u);
    // The wrap alone does not end the state. A bomber whose bomb is not laid yet keeps bombing, so
    // it cannot go idle without having laid it.
    EXPECT_EQ(b.state, laid ? STATE_IDLE : STATE_BOMBING);
  }
}

TEST_F(MonsterClassTest, TheSummonerTurnsItsAuraAndReturnsToIdleAfterASummon) {
  Summoner s;
  s.stand_textures[0] = {&entries[0], 20023};
  s.stand_textures[1] = {&entries[1], 20024};
  s.attack_textures[0] = {&entries[2], 20025};
  s.attack_textures[1] = {&entries[3], 20026};
  s.aura_texture = {&entries[4], 20027};
  s.aura_last_frame = 14;
  s.aura_period = 0.075f;
  s.aura_time = ClockNow();
  s.loop_last_frame = s.attack_last_frame = 7;
  s.attack_period = 0.07f;
  // The aura runs on its own timer and frame counter, so holding the body still does not hold the
  // aura.
  s.frame_period = 100;  // the body waits while the aura turns
  s.last_frame_time = ClockNow();
  std::vector<int32_t> aura;
  for (int i = 0; i < 17; ++i) {
    time.AdvanceMs(80);
    s.Animate();
    aura.push_back(s.aura_frame);
  }
  // Each 80 ms step passes the 75 ms aura period once. Frames 0 to 14 make fifteen, so the
  // fifteenth call is back at 0.
  EXPECT_EQ(aura, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2}));

  s.direction = DIR_UP_LEFT;
  s.SetState(STATE_SUMMONING);
  EXPECT_EQ(s.texture, &entries[3]);
  EXPECT_EQ(s.texture_id, 20026);
  // Seven steps of 80 ms, each longer than the 70 ms attack period, are enough to bring it back to
  // idle. A full wrap of frames 0 to 7 would take eight.
  for (int i = 0; i < 7; ++i) {
    time.AdvanceMs(80);
    s.Animate();
  }
  EXPECT_EQ(s.state, STATE_IDLE);
  EXPECT_EQ(s.texture, &entries[1]);
  EXPECT_EQ(s.texture_id, 20024);

  // Two draws: the aura at its frame, then the body on the attack sheet rule.
  s.frame = 5;
  device.draws.clear();
  ASSERT_TRUE(s.Render(&device, quads[3].buffer));
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_EQ(device.draws[0].start, UINT(s.aura_frame) * 6);
  // DIR_UP_LEFT uses the third group of four, q = 2, and frame 5 is in the half that runs back: 7
  // + 8 - 5 = picture 10, vertex 60. The rule holds although the summoner is idle again.
  EXPECT_EQ(device.draws[1].start, UINT(7 + 4 * 2 - 5) * 6);
  // Without the aura texture only the body is drawn.
  s.aura_texture.texture = nullptr;
  device.draws.clear();
  // A missing aura is no failure: Render still returns true as long as the body can be drawn.
  ASSERT_TRUE(s.Render(&device, quads[3].buffer));
  EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(MonsterClassTest, DroppedTexturesComeBackFromTheRegistry) {
  TextureRegistry registry;
  for (TextureEntry& e : entries) registry.entries.push_back(&e);
  MonsterUnit m;
  FillGolem(&m);
  m.registry = &registry;
  m.SetDirection(DIR_DOWN);
  // Dropping clears the pointers in every slot and the current sheet, while the ids remain.
  // RestoreTextures looks those ids up in the registry, so the registry must be set and still hold
  // its entries by then.
  m.DropTextures();
  EXPECT_EQ(m.texture, nullptr);
  EXPECT_EQ(m.walk_textures[3].texture, nullptr);
  m.RestoreTextures();
  EXPECT_EQ(m.texture, &entries[3]);
  EXPECT_EQ(m.attack_textures[1].texture, &entries[9]);
  registry.entries.clear();  // the fixture owns the entries
}

// The last generated level holds the boss.
TEST(GeneratedLevel, TheBossLevelMakesItsSummonerTheBoss) {
  const char* run = getenv("VEK_RUN_DIR");
  // An unset variable gives null, which cannot be made into a path, so an empty string stands in
  // until the next line skips the test.
  const fs::path path = fs::path(run ? run : "") / "data/levels/24.dvk";
  if (!run || !fs::exists(path)) GTEST_SKIP() << "no generated data set";
  FakeTime time;
  GameClock(GAMECLOCK_START);
  BoxRecorder boxes;
  GameApp app;
  ASSERT_TRUE(app.LoadLevelFile(path.c_str()));
  ASSERT_NE(app.boss, nullptr);
  EXPECT_NE(dynamic_cast<Summoner*>(app.boss), nullptr);
  EXPECT_EQ(app.boss->kind, 71);
  EXPECT_EQ(app.boss->score_value, 10000);
  EXPECT_FALSE(app.level_map.IsFree(app.boss->cell.column, app.boss->cell.row));
  // There is no fixture to tidy up here. The hero and the boss are among the deleted entities, so
  // their pointers are cleared before app is destroyed.
  DeleteEntities(app);
  app.hero = nullptr;
  app.boss = nullptr;
}

// Every generated level: each golem, priest, bomber and summoner record has
// its monster on its cell.
TEST(GeneratedLevel, EveryLevelPlacesItsGolemsPriestsBombersAndSummoners) {
  const char* run = getenv("VEK_RUN_DIR");
  if (!run || !fs::exists(fs::path(run) / "data/levels/0.dvk")) GTEST_SKIP() << "no data set";
  // These codes are also the kinds of the entities they make, so a record can be compared with
  // e->kind directly. The scarab codes 85 and 86 would not allow that.
  const std::vector<int32_t> codes = {12, 76, 77, 87, 88, 13,  78, 79,
                                      89, 90, 68, 69, 70, 151, 71, 80};
  FakeTime time;
  GameClock(GAMECLOCK_START);
  BoxRecorder boxes;
  int monsters = 0;
  for (int level = 0; level <= 24; ++level) {
    const fs::path path = fs::path(run) / ("data/levels/" + std::to_string(level) + ".dvk");
    // The file is read a second time on its own, so the expected monsters come from its records
    // and not from what the application made of them.
    LevelFile file;
    ASSERT_EQ(ReadLevelFile(path.c_str(), file), LevelReadStatus::Ok) << level;
    // A new application for each level, so nothing from the level before can match a record.
    GameApp app;
    ASSERT_TRUE(app.LoadLevelFile(path.c_str())) << level;
    for (const LevelObjectRecord& r : file.objects) {
      bool ours = false;
      for (int32_t code : codes) ours = ours || code == r.kind;
      if (!ours) continue;
      SCOPED_TRACE(testing::Message() << "level " << level << ": " << r.kind);
      bool found = false;
      for (Entity* e : app.entity_list)
        found = found ||
                (e->kind == r.kind && e->cell.column == int(r.column) && e->cell.row == int(r.row));
      EXPECT_TRUE(found);
      ++monsters;
    }
    DeleteEntities(app);
    app.hero = nullptr;
    app.boss = nullptr;
  }
  // Fails the test if no record matched a code at all. Otherwise the loops would pass without
  // having checked a single monster.
  EXPECT_GT(monsters, 0);
}

}  // namespace
