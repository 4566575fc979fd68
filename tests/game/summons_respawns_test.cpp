// Summoned and respawned monsters on a bare application with an open 10 x 10
// map and the clock held at 100 s: where they appear, with which aura, when
// the queue lets them back, and what a dead summoner leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_time.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/summon_rules.h"
#include "world/rules/world_random.h"
#include "support/world_fixture.h"

namespace {

// Exercises summoning, the boss's death, the gold rule and the respawn queue through GameApp, with
// no level loaded and time moved by hand. A test adds entities to app.entity_list or entries to
// app.respawn_queue, calls the method it is about, then counts and inspects the list by kind. Map
// cells are shared state: a monster that appears takes its cell, so tests free or fill cells to
// steer where the next one lands.
class SummonsTest : public ::testing::Test {
 protected:
  // The game clock starts before the fake time moves on, so ClockNow reads exactly 100. The fixed
  // seed makes random choices come out the same in each run.
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    time.Advance(100.0);
    ASSERT_EQ(ClockNow(), 100.0f);
    WorldSrand(1);
    LevelMap& map = app.level_map;
    OpenTestMap(map, 10, 10);
    map.respawn_delay = 10.0f;
    app.game_state = GAMESTATE_PLAYING;
    app.level_started = 1;
  }
  // The hero may be an object on the test's stack and the boss an entity just deleted, so both are
  // cleared and app holds no stale pointer when it is destroyed.
  void TearDown() override {
    DeleteEntities(app);
    app.hero = nullptr;
    app.boss = nullptr;
  }
  // The clock at 100 s + seconds.
  void At(double seconds) { time.Advance(100.0 + seconds - ClockNow()); }
  Entity* Add(Entity* e) {
    app.entity_list.push_back(e);
    return e;
  }
  int Count(int32_t kind) {
    int n = 0;
    for (Entity* e : app.entity_list)
      if (e && e->kind == kind) ++n;
    return n;
  }
  // A summoning throw that lands this tick.
  void LandedThrow(Entity* launcher, int32_t summon_kind, CellPos cell) {
    // A throw already in STATE_FINISHED is handled by the next UpdateWorld, which turns it into a
    // monster of summon_kind at target_cell.
    Entity* t = Add(new Entity);
    t->kind = 72;
    t->launcher = launcher;
    t->summon_kind = summon_kind;
    t->target_cell = cell;
    t->state = STATE_FINISHED;
  }
  // Leaves one cell free. With (-1, -1) no cell matches and the whole map is taken.
  void FillMapBut(int column, int row) {
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r) app.level_map.SetFree(c, r, c == column && r == row);
  }

  FakeTime time;
  GameApp app;
};

// With (5, 5) taken the search starts at (6, 4), since rows count downwards, and goes on to (6, 5)
// and (6, 6). At the corner (9, 0) column 10 lies off the map, so the first neighbour that exists
// is (9, 1). When all nine are taken the answer is false and the cell keeps its landing value.
TEST_F(SummonsTest, TheCellIsTheLandingOneElseTheFirstFreeNeighbourClockwise) {
  struct Case {
    const char* what;
    std::vector<CellPos> taken;
    CellPos landing, expected;
    bool found;
  };
  const Case cases[] = {
      {"free landing cell", {}, {5, 5}, {5, 5}, true},
      {"taken: up-right first", {{5, 5}}, {5, 5}, {6, 4}, true},
      {"taken with up-right and right", {{5, 5}, {6, 4}, {6, 5}}, {5, 5}, {6, 6}, true},
      {"at the top-right corner: down first", {{9, 0}}, {9, 0}, {9, 1}, true},
      {"all nine taken",
       {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}},
       {5, 5},
       {5, 5},
       false},
  };
  for (const Case& c : cases) {
    LevelMap map = app.level_map;
    for (CellPos t : c.taken) map.SetFree(t.column, t.row, 0);
    CellPos cell = c.landing;
    EXPECT_EQ(FindSummonCell(map, &cell), c.found) << c.what;
    EXPECT_EQ(cell.column, c.expected.column) << c.what;
    EXPECT_EQ(cell.row, c.expected.row) << c.what;
  }
}

// The position is cut to its cell, so (3.7, 2.2) gives (3, 2). A vulnerability of 0 ends up in
// damage_class and tints the monster 0xFFFF8000; with 1 that tint must be absent.
TEST_F(SummonsTest, ASummonedMonsterAppearsThroughItsTintedAuraAndCountsForItsSummoner) {
  struct Case {
    int32_t kind;
    uint8_t vulnerability;
    D3DCOLOR aura_tint;
  };
  const Case cases[] = {{68, 1, 0xFFFFFF00u},
                        {69, 1, 0xFF327FFFu},
                        {70, 0, 0xFF00FF00u},
                        {71, 1, 0xFFFFFFFFu},
                        {14, 0, 0xFFFFFFFFu}};
  Entity summoner;
  for (const Case& c : cases) {
    const size_t before = app.entity_list.size();
    Entity* m = app.SummonMonster(3.7f, 2.2f, c.kind, c.vulnerability, &summoner);
    ASSERT_NE(m, nullptr) << c.kind;
    EXPECT_EQ(m->kind, c.kind);
    EXPECT_EQ(m->cell.column, 3);
    EXPECT_EQ(m->cell.row, 2);
    EXPECT_EQ(m->state, STATE_APPEARING);
    EXPECT_EQ(m->additive, 1);
    EXPECT_EQ(m->damage_class, c.vulnerability);
    EXPECT_EQ(m->appear_start, 100.0f);
    EXPECT_EQ(m->respawns, 0);
    EXPECT_EQ(m->summoner, &summoner);
    EXPECT_EQ(m->tint == 0xFFFF8000u, c.vulnerability == 0) << c.kind;
    Entity* aura = nullptr;
    for (size_t i = before; i < app.entity_list.size(); ++i)
      if (app.entity_list[i]->kind == 47) aura = app.entity_list[i];
    ASSERT_NE(aura, nullptr) << c.kind;
    EXPECT_EQ(aura->tint, c.aura_tint) << c.kind;
    // The monster took the cell. Unless it is freed, the next case would land on a neighbour, (4,
    // 1) first.
    app.level_map.SetFree(3, 2, 1);
  }
  EXPECT_EQ(summoner.summons_alive, 5);
}

// Kind 12 is refused although the map is open, and kind 68 once every cell is taken. The empty
// list shows that a refusal leaves no aura behind either.
TEST_F(SummonsTest, NoRoomOrAKindNotSummonedMakesNothingAndCountsNothing) {
  Entity summoner;
  EXPECT_EQ(app.SummonMonster(5, 5, 12, 1, &summoner), nullptr);
  FillMapBut(-1, -1);
  EXPECT_EQ(app.SummonMonster(5, 5, 68, 1, &summoner), nullptr);
  EXPECT_EQ(summoner.summons_alive, 0);
  EXPECT_TRUE(app.entity_list.empty());
}

TEST_F(SummonsTest, ALandedThrowOfADeadSummonerMakesAMonsterThatNamesNoSummoner) {
  Entity* summoner = Add(new Entity);
  summoner->state = STATE_FINISHED;
  Entity* watcher = Add(new Entity);
  watcher->target = summoner;
  LandedThrow(summoner, 68, CellPos{6, 6});
  Entity* live = Add(new Entity);
  LandedThrow(live, 69, CellPos{2, 2});

  app.UpdateWorld();
  EXPECT_EQ(watcher->target, nullptr);
  Entity* orphan = nullptr;
  Entity* counted = nullptr;
  for (Entity* e : app.entity_list) {
    if (e->kind == 68) orphan = e;
    if (e->kind == 69) counted = e;
  }
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->summoner, nullptr);
  // Read after the update, so this counts on a finished entity still being allocated after one
  // UpdateWorld.
  EXPECT_EQ(summoner->summons_alive, 0);
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->summoner, live);
  EXPECT_EQ(live->summons_alive, 1);
}

TEST_F(SummonsTest, OnlyTheBossDeathClearsTheBoss) {
  Entity* boss = Add(new Entity);
  boss->cell = CellPos{5, 5};
  Entity* other = Add(new Entity);
  app.boss = boss;
  app.ApplyGoldOnDeath(other);
  EXPECT_EQ(app.boss, boss);
  EXPECT_EQ(Count(41), 0);
  app.ApplyGoldOnDeath(boss);
  EXPECT_EQ(app.boss, nullptr);
  EXPECT_EQ(Count(41), 1);
}

TEST_F(SummonsTest, TheBossLeavesFiveOrangeScarabsAroundItsCellOrFewerInAFullRoom) {
  struct Case {
    int free_neighbours;
    int scarabs;
  };
  const Case cases[] = {{8, 5}, {2, 2}, {0, 0}};
  for (const Case& c : cases) {
    DeleteEntities(app);
    Entity* boss = Add(new Entity);
    boss->cell = CellPos{5, 5};
    app.boss = boss;
    // Every cell is taken before some neighbours are freed, so the room for scarabs is exactly
    // free_neighbours: 8 give the full 5, 2 give 2, and 0 give none.
    FillMapBut(-1, -1);
    const CellPos around[] = {{6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {4, 5}, {4, 4}, {5, 4}};
    for (int i = 0; i < c.free_neighbours; ++i)
      app.level_map.SetFree(around[i].column, around[i].row, 1);
    app.ApplyGoldOnDeath(boss);
    EXPECT_EQ(Count(14), c.scarabs) << c.free_neighbours;
    for (Entity* e : app.entity_list) {
      if (e->kind != 14) continue;
      EXPECT_EQ(e->tint, 0xFFFF8000u);
      EXPECT_EQ(e->damage_class, DAMAGE_NONE);
      EXPECT_EQ(e->state, STATE_APPEARING);
      EXPECT_FALSE(e->cell.column == 5 && e->cell.row == 5);
    }
  }
}

TEST_F(SummonsTest, TheGoldRuleGildsOnlyMonstersStillStanding) {
  struct Case {
    int32_t state;
    bool gilded;
  };
  const Case cases[] = {{STATE_IDLE, true},      {STATE_WALKING, true},   {STATE_APPEARING, true},
                        {STATE_EXPIRING, false}, {STATE_FINISHED, false}, {STATE_REMOVED, false}};
  std::vector<Entity*> units;
  for (const Case& c : cases) {
    Entity* u = Add(new Entity);
    u->side = SIDE_MONSTERS;
    u->base_ai_kind = u->ai_kind = AI_MELEE;
    u->state = c.state;
    units.push_back(u);
  }
  Entity* dying = Add(new Entity);
  app.ApplyGoldOnDeath(dying);
  for (size_t i = 0; i < units.size(); ++i)
    EXPECT_EQ(units[i]->status_effect == EFFECT_MIDAS, cases[i].gilded) << cases[i].state;
}

class RespawnTest : public SummonsTest {};

// Both waits are strict. An entry queued at 100 is still held at 110.0, exactly ten seconds on,
// and returns at 110.5; the next may not come at 114.5, four seconds later, but does at 114.75.
// The entry of kind 85 comes back as kind 14, which is why 14 is counted. The times are exact in
// binary, so the limits don't depend on rounding.
TEST_F(RespawnTest, AfterTheDelayOneEveryFourSecondsThroughTheAura) {
  app.respawn_queue = {{100.0f, 94, 0}, {100.0f, 68, 0}, {108.0f, 85, 0}, {109.0f, 92, 0}};
  struct Step {
    double at;
    int alive;  // respawned monsters after the call
  };
  const Step steps[] = {{10.0, 0},  {10.5, 1}, {14.5, 1}, {14.75, 2},
                        {18.75, 2}, {19.0, 3}, {23.25, 4}};
  for (const Step& s : steps) {
    At(s.at);
    EXPECT_TRUE(app.RespawnMonsters()) << s.at;
    EXPECT_EQ(Count(94) + Count(68) + Count(14) + Count(92), s.alive) << s.at;
  }
  EXPECT_EQ(Count(47), 4);
  for (Entity* e : app.entity_list) {
    if (e->kind != 94 && e->kind != 68 && e->kind != 14 && e->kind != 92) continue;
    EXPECT_EQ(e->state, STATE_APPEARING);
    EXPECT_EQ(e->damage_class, DAMAGE_NONE);
    EXPECT_EQ(e->additive, 1);
    EXPECT_EQ(e->respawns, 1);
  }
  EXPECT_EQ(app.last_respawn_time, 123.25f);
  for (const RespawnEntry& e : app.respawn_queue) EXPECT_EQ(e.done, 1);
}

TEST_F(RespawnTest, ItComesBackOnAFreeCellOrWaitsForTheNextSlot) {
  app.respawn_queue = {{0.0f, 94, 0}};
  FillMapBut(7, 3);
  ASSERT_TRUE(app.RespawnMonsters());
  ASSERT_EQ(Count(94), 1);
  EXPECT_EQ(app.entity_list[0]->cell.column, 7);
  EXPECT_EQ(app.entity_list[0]->cell.row, 3);

  app.respawn_queue.push_back({0.0f, 94, 0});
  At(4.5);
  EXPECT_FALSE(app.RespawnMonsters());  // no free cell left
  EXPECT_EQ(app.respawn_queue.back().done, 0);
  // The failed attempt still uses up the slot: at 108.0 only 3.5 s have passed since 104.5, so
  // that call brings nothing back and answers true.
  EXPECT_EQ(app.last_respawn_time, 104.5f);
  At(8.0);
  EXPECT_TRUE(app.RespawnMonsters());  // the slot was used
  EXPECT_EQ(Count(94), 1);
}

// The head of the queue blocks it: while no monster can be made for kind 999, the entry of kind 94
// gets no turn. The second call comes 4.5 s later, so the four-second gap can't be the reason.
TEST_F(RespawnTest, AKindWithNoFactoryStaysQueuedAheadOfTheOthers) {
  app.respawn_queue = {{0.0f, 999, 0}, {0.0f, 94, 0}};
  EXPECT_FALSE(app.RespawnMonsters());
  At(4.5);
  EXPECT_FALSE(app.RespawnMonsters());
  EXPECT_EQ(Count(94), 0);
  EXPECT_EQ(app.respawn_queue.size(), 2u);
}

// The calls at 100, 104.5 and so on up to 118 bring back entries 0 to 4. The sixth, at 122.5,
// completes the set, so the queue shrinks from 8 to the entries timed 6 and 7, and the done count
// starts again from 0.
TEST_F(RespawnTest, SixDoneEntriesAreDroppedKeepingTheOrderOfTheRest) {
  for (int i = 0; i < 8; ++i) app.respawn_queue.push_back({float(i), i < 7 ? 94 : 68, 0});
  for (int i = 0; i < 5; ++i) {
    At(4.5 * i);
    ASSERT_TRUE(app.RespawnMonsters());
  }
  EXPECT_EQ(app.respawn_queue.size(), 8u);
  EXPECT_EQ(app.respawn_done_count, 5);
  At(4.5 * 5);
  ASSERT_TRUE(app.RespawnMonsters());
  ASSERT_EQ(app.respawn_queue.size(), 2u);
  EXPECT_EQ(app.respawn_queue[0].kind, 94);
  EXPECT_EQ(app.respawn_queue[0].time, 6.0f);
  EXPECT_EQ(app.respawn_queue[1].kind, 68);
  EXPECT_EQ(app.respawn_done_count, 0);
}

// These answers come before the slot is used: last_respawn_time stays 0, unlike on a map that has
// cells but none free.
TEST_F(RespawnTest, EmptyQueueOrEmptyMapAnswersFalse) {
  EXPECT_FALSE(app.RespawnMonsters());
  app.respawn_queue = {{0.0f, 94, 0}};
  app.level_map.cell_cols = 0;
  EXPECT_FALSE(app.RespawnMonsters());
  app.level_map.cell_cols = 10;
  app.level_map.cell_rows = 0;
  EXPECT_FALSE(app.RespawnMonsters());
  EXPECT_EQ(app.last_respawn_time, 0.0f);
}

TEST_F(RespawnTest, TheHerosImmortalOrFuryBonusMakesTheRespawnedFlee) {
  struct Case {
    int32_t bonus;  // 0: none
    int32_t ai;
  };
  const Case cases[] = {
      {0, AI_BOMBER}, {35, AI_BOMBER}, {36, AI_FLEEING_WANDERER}, {37, AI_FLEEING_WANDERER}};
  HeroUnit hero;
  Entity bonus;
  app.hero = &hero;
  double at = 0.0;
  for (const Case& c : cases) {
    bonus.kind = c.bonus;
    hero.active_bonus = c.bonus ? &bonus : nullptr;
    app.respawn_queue = {{0.0f, 68, 0}};
    // Each step exceeds the four-second gap, and an entry queued at 0 is long past its ten-second
    // delay.
    at += 4.5;
    At(at);
    ASSERT_TRUE(app.RespawnMonsters());
    Entity* back = nullptr;
    for (Entity* e : app.entity_list)
      if (e->kind == 68) back = e;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ai_kind, c.ai) << c.bonus;
  }
  app.respawn_queue.clear();
}

}  // namespace
