// Monster decisions on a bare application: plain units set up by hand on an
// open 20 x 20 map, the hero a hand-placed unit, the clock held still.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_time.h"
#include "world/entity/entity.h"
#include "world/entity/bomber.h"
#include "world/entity/hero_unit.h"
#include "world/entity/monster_unit.h"
#include "world/entity/summoner.h"
#include "world/rules/monster_ai.h"
#include "support/world_fixture.h"

namespace {

// Units made through Unit() or Tracking() belong to the fixture's units list and are deleted in
// TearDown. Entities made by the app's own factories are deleted through the app instead, so an
// entity must not be left in both lists.
class MonsterAiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    // Cases set last_action_time up to 9 s before now. Ten seconds on the clock keeps those times
    // above zero: 10 - 9 = 1.
    time.Advance(10.0);
    LevelMap& map = app.level_map;
    map.cell_cols = 20;
    map.cell_rows = 20;
    map.cells.assign(20, std::vector<MapCell>(20, MapCell{1}));
    // The map gets its size and cells before the path finder is attached to it and allocates its
    // grid.
    app.path_finder.AttachMap(&map);
    app.path_finder.AllocGrid();
    hero.kind = 7;
    Place(&hero, 10, 10);
    app.hero = &hero;
  }
  void TearDown() override {
    for (Entity* e : units) delete e;
    // The hero is declared after app, so it is destroyed first. Clearing the pointer keeps app
    // from holding a dead hero while it is destroyed itself.
    app.hero = nullptr;
    // The decoy is a local of the test body and is already gone when TearDown runs.
    app.decoy = nullptr;
  }

  // Puts an entity at rest on a cell and claims that cell. The three cell fields agree and pos
  // equals target_pos, so no step is under way. A cell is 32 units wide and rows run towards
  // negative y: column 10, row 10 gives (320, -320, 0).
  void Place(Entity* e, int column, int row) {
    e->tracks_cells = 1;
    e->cell = e->target_cell = e->prev_cell = CellPos{column, row};
    e->pos = e->target_pos = Vec3{column * 32.0f, row * -32.0f, 0.0f};
    app.level_map.SetFree(column, row, 0);
  }
  // Makes an idle monster with no target. Its last action lies 110 s back on the fixture's clock,
  // so no cool-down holds it unless the test sets a later time. A sight range of 8 and an attack
  // range of 2 are the distances the columns in the cases are chosen against.
  Entity* Unit(int32_t ai, int column, int row) {
    Entity* e = new Entity;
    units.push_back(e);
    Place(e, column, row);
    e->ai_kind = e->base_ai_kind = ai;
    e->side = SIDE_MONSTERS;
    e->sight_range = 8.0f;
    e->attack_range = 2.0f;
    e->last_action_time = -100.0f;
    return e;
  }
  // Already tracking the hero, who stands where it was last seen.
  Entity* Tracking(int32_t ai, int column, int row) {
    Entity* e = Unit(ai, column, row);
    e->target = &hero;
    // The hero counts as moved when its cell differs from last_seen_cell. A test that wants a
    // moved hero changes this field and leaves the hero where it is.
    e->last_seen_cell = hero.cell;
    return e;
  }

  // Declared before app, so the fake clock is in place before the application is built and
  // outlives it.
  FakeTime time;
  GameApp app;
  HeroUnit hero;
  std::vector<Entity*> units;
};

// The hero stands on column 10, so column 2 is 8 cells away, exactly the sight range, and column 1
// is 9. Column 8 is 2 away, exactly the attack range, and column 7 is 3.
TEST_F(MonsterAiTest, TrackingByDistanceCountsTheRangeEdgesAsInside) {
  struct Case {
    const char* what;
    bool tracking;
    int column;  // the unit's column; the hero stands on column 10 of the same row
    bool path_left;
    int result;
    // Checked apart from the result, because a lost target also reports TRACK_IN_RANGE. A caller
    // has to look at the target before it attacks on that value.
    bool keeps_target;
  };
  const Case cases[] = {
      {"exactly sight range away: acquired", false, 2, false, TRACK_ACQUIRED, true},
      {"one cell further: nothing", false, 1, false, TRACK_NONE, false},
      {"exactly attack range away", true, 8, false, TRACK_IN_RANGE, true},
      {"one cell beyond attack range", true, 7, false, TRACK_IN_SIGHT, true},
      {"out of sight with a path left", true, 1, true, TRACK_OUT_OF_SIGHT, true},
      {"out of sight, no path: lost and cleared", true, 1, false, TRACK_IN_RANGE, false},
  };
  for (const Case& c : cases) {
    Entity* e = c.tracking ? Tracking(AI_MELEE, c.column, 10) : Unit(AI_MELEE, c.column, 10);
    // One remaining step is enough to keep a target that is out of sight. With an empty path the
    // same distance clears it.
    if (c.path_left) e->path.push_back(PathStep{c.column + 1, 10, DIR_RIGHT});
    EXPECT_EQ(app.TrackTarget(e), c.result) << c.what;
    EXPECT_EQ(e->target == &hero, c.keeps_target) << c.what;
    // The unit lives on until TearDown, so its cell is released by hand for the next case that
    // uses this column.
    app.level_map.SetFree(c.column, 10, 1);
  }
}

TEST_F(MonsterAiTest, NoHeroAndNoDecoyIsNothingInSight) {
  app.hero = nullptr;
  Entity* e = Unit(AI_MELEE, 9, 10);
  EXPECT_EQ(app.TrackTarget(e), TRACK_NONE);
  // Having nothing to track is still a completed decision: the call returns true and the unit
  // stays idle.
  EXPECT_TRUE(app.UpdateMonsterAI(e));
  EXPECT_EQ(e->state, STATE_IDLE);
}

// Hero and decoy are both within the sight range of 8 of either unit: the fresh one is 4 and 2
// cells from them, the old one 2 and 4. Sight alone therefore does not settle the choice for
// either.
TEST_F(MonsterAiTest, TheDecoyDrawsNewTrackersOnlyThoseOnTheHeroStayOnIt) {
  Entity decoy;
  Place(&decoy, 12, 10);
  app.decoy = &decoy;
  Entity* fresh = Unit(AI_MELEE, 14, 10);
  Entity* old = Tracking(AI_MELEE, 8, 10);
  app.UpdateMonsterAI(fresh);
  app.UpdateMonsterAI(old);
  EXPECT_EQ(fresh->target, &decoy);
  EXPECT_EQ(old->target, &hero);
}

// One decision of each behaviour kind from a set-up situation.
TEST_F(MonsterAiTest, EachKindDecidesByItsTable) {
  struct Case {
    const char* what;
    int32_t ai;
    int column;        // on the hero's row
    bool tracking;     // already tracking the hero
    // Simulated through last_seen_cell. The hero itself stays on (10, 10), so the distance to the
    // unit is the same as in the unmoved case.
    bool hero_moved;   // the hero left the cell it was last seen on
    float since_last;  // seconds since the unit's last attack
    int32_t state;     // after the decision
    bool has_target;
    bool has_path;
  };
  // Column 9 is one cell from the hero and in attack range, column 4 is 6 away and only in sight,
  // and column 1 is 9 away and out of sight. The wanderers on column 3 are 7 away, so they could
  // see the hero and still take no target.
  const Case cases[] = {
      {"melee sees the hero: plans the chase", AI_MELEE, 4, false, false, 9, STATE_IDLE, true,
       true},
      {"melee in range strikes", AI_MELEE, 9, true, false, 9, STATE_STRIKING, true, false},
      {"melee cool-down of exactly 2 s waits", AI_MELEE, 9, true, false, 2.0f, STATE_IDLE, true,
       false},
      {"melee strikes on a moved hero too", AI_MELEE, 9, true, true, 9, STATE_STRIKING, true,
       false},
      {"kamikaze in range detonates", AI_KAMIKAZE, 9, true, false, 9, STATE_DETONATING, true,
       false},
      {"ranged in range shoots", AI_RANGED, 9, true, false, 2.5f, STATE_SHOOTING, true, false},
      {"ranged cool-down waits", AI_RANGED, 9, true, false, 1.0f, STATE_IDLE, true, false},
      {"ranged gives up a moved hero", AI_RANGED, 9, true, true, 9, STATE_IDLE, false, false},
      {"bomber in range lays a bomb", AI_BOMBER, 9, true, false, 9, STATE_BOMBING, true, false},
      {"bomber gives up a moved hero", AI_BOMBER, 9, true, true, 9, STATE_IDLE, false, false},
      {"summoner in range summons at once", AI_SUMMONER, 9, true, false, 0, STATE_SUMMONING, true,
       false},
      {"turret in range shoots", AI_TURRET, 9, true, false, 9, STATE_SHOOTING, true, false},
      {"turret cool-down waits", AI_TURRET, 9, true, false, 2.0f, STATE_IDLE, true, false},
      {"turret gives up a moved hero", AI_TURRET, 9, true, true, 9, STATE_IDLE, false, false},
      {"turret sees the hero far off: shoots, never walks", AI_TURRET, 4, false, false, 9,
       STATE_SHOOTING, true, false},
      {"wanderer plans a walk", AI_WANDERER, 3, false, false, 9, STATE_IDLE, false, true},
      {"fleeing unit plans a walk", AI_FLEEING_WANDERER, 3, false, false, 9, STATE_IDLE, false,
       true},
      {"melee loses a hero out of sight", AI_MELEE, 1, true, false, 9, STATE_IDLE, false, false},
  };
  // Read once for the whole table. The clock does not move during the loop, which is what makes
  // the exact float comparison with last_action_time below valid.
  const float now = ClockNow();
  for (const Case& c : cases) {
    Entity* e = c.tracking ? Tracking(c.ai, c.column, 10) : Unit(c.ai, c.column, 10);
    e->last_action_time = now - c.since_last;
    // With both ranges at 8, a hero 6 cells away is in range as soon as it is seen, so the turret
    // shoots in the same decision that acquires the target.
    if (c.ai == AI_TURRET) e->sight_range = e->attack_range = 8.0f;
    if (c.hero_moved) e->last_seen_cell = CellPos{10, 9};
    app.UpdateMonsterAI(e);
    EXPECT_EQ(e->state, c.state) << c.what;
    EXPECT_EQ(e->target != nullptr, c.has_target) << c.what;
    EXPECT_EQ(!e->path.empty(), c.has_path) << c.what;
    const bool attacked = c.state != STATE_IDLE && c.state != STATE_WALKING;
    // The decision stamps the attack time for strikes, shots and summons, but not for a bomber or
    // a kamikaze, whose last_action_time must still be the old one.
    EXPECT_EQ(e->last_action_time == now, attacked && c.ai != AI_BOMBER && c.ai != AI_KAMIKAZE)
        << c.what;
    if (c.state == STATE_SHOOTING || c.state == STATE_SUMMONING) {
      // The units stand left of column 10 on the hero's row, so both the aim and the facing have
      // to point right.
      EXPECT_EQ(e->aim_direction, DIR_RIGHT) << c.what;
      EXPECT_EQ(e->direction, DIR_RIGHT) << c.what;
    }
    app.level_map.SetFree(c.column, 10, 1);
  }
}

// Planning and stepping take separate decisions: the first call fills the path and leaves the unit
// standing, the second takes one step off its front.
TEST_F(MonsterAiTest, AChaseStepsAlongItsPlanAndWalksIntoTheCell) {
  Entity* e = Unit(AI_MELEE, 4, 10);
  app.UpdateMonsterAI(e);
  ASSERT_FALSE(e->path.empty());
  // Copied, because the second decision removes this step from the path.
  const PathStep first = e->path.front();
  const size_t planned = e->path.size();
  app.UpdateMonsterAI(e);
  EXPECT_EQ(e->state, STATE_WALKING);
  EXPECT_EQ(e->target_cell.column, first.column);
  EXPECT_EQ(e->direction, first.direction);
  EXPECT_EQ(e->path.size(), planned - 1);
  // The cell is claimed when the step begins, before the unit has arrived, so no other unit can
  // choose it meanwhile.
  EXPECT_FALSE(app.level_map.IsFree(first.column, first.row));
}

TEST_F(MonsterAiTest, AnEmptyPathIsAFailedStepThatPlansAgain) {
  // In sight, not moved, its path walked to the end: it plans anew.
  Entity* e = Tracking(AI_RANGED, 5, 10);
  ASSERT_TRUE(e->path.empty());
  app.UpdateMonsterAI(e);
  // The failed step uses up this decision. The new path is ready, but walking starts with a later
  // one.
  EXPECT_EQ(e->state, STATE_IDLE);
  EXPECT_FALSE(e->path.empty());
  EXPECT_EQ(e->target, &hero);
}

TEST_F(MonsterAiTest, ABlockedStepOfAWandererClearsItsPath) {
  Entity* e = Unit(AI_WANDERER, 3, 3);
  e->path = {PathStep{4, 3, DIR_RIGHT}, PathStep{5, 3, DIR_RIGHT}};
  // Blocks the first of the two steps. The whole path must go, including the still free second
  // step, and no new one is planned in the same decision.
  app.level_map.SetFree(4, 3, 0);
  app.UpdateMonsterAI(e);
  EXPECT_TRUE(e->path.empty());
  EXPECT_EQ(e->state, STATE_IDLE);
}

TEST_F(MonsterAiTest, ABomberWandersForASecondAfterItsBomb) {
  Entity* e = Tracking(AI_BOMBER, 8, 10);  // a free cell in every direction
  e->bomb_done = 1;
  // Exactly one second after the bomb still counts as wandering. The later advance of 0.25 s makes
  // it 1.25 s, which ends the wandering and clears bomb_done.
  e->last_action_time = ClockNow() - 1.0f;
  app.UpdateMonsterAI(e);
  EXPECT_EQ(e->target, nullptr);
  EXPECT_EQ(e->state, STATE_IDLE);
  EXPECT_FALSE(e->path.empty());
  EXPECT_EQ(e->bomb_done, 1);

  // Drops the wander plan so the unit has no step to take and stays on column 8, two cells from
  // the hero and so at its attack range.
  e->path.clear();
  time.Advance(0.25);
  app.UpdateMonsterAI(e);  // acquires the hero again
  EXPECT_EQ(e->bomb_done, 0);
  app.UpdateMonsterAI(e);
  EXPECT_EQ(e->state, STATE_BOMBING);
}

TEST_F(MonsterAiTest, AGildedTurretPlansNoPathAndClaimsNoCell) {
  Entity* e = Unit(AI_FLEEING_WANDERER, 3, 3);
  e->kind = 130;
  // Set after Unit() has placed it, so its own cell stays claimed and the loop below has to skip
  // it.
  e->tracks_cells = 0;
  app.UpdateMonsterAI(e);
  // For a unit that can walk, the first call would plan and the second would take a step and claim
  // a cell. Both are needed to rule out each effect.
  app.UpdateMonsterAI(e);
  EXPECT_TRUE(e->path.empty());
  EXPECT_EQ(e->state, STATE_IDLE);
  for (int c = 2; c <= 4; ++c) {
    for (int r = 2; r <= 4; ++r) {
      if (c == 3 && r == 3) continue;
      EXPECT_TRUE(app.level_map.IsFree(c, r));
    }
  }
}

TEST_F(MonsterAiTest, TheTickAsksOnlyIdleUnitsWithABehaviour) {
  Entity* e = Tracking(AI_MELEE, 9, 10);
  app.game_state = GAMESTATE_PLAYING;
  app.level_started = 1;
  app.entity_list = {e};
  // One whole tick must carry the idle unit to its strike: it is one cell from the hero and its
  // cool-down is long past.
  app.UpdateWorld();
  EXPECT_EQ(e->state, STATE_STRIKING);
  // The unit belongs to the fixture, so app must not keep a pointer to it once TearDown deletes
  // it.
  app.entity_list.clear();
}

// Each monster kind from its factory, two cells from the hero, in the ticks
// of six seconds of game time: what it does to him.
TEST_F(MonsterAiTest, EachMonsterKindFightsByItsBehaviour) {
  enum Deed { HURTS, SHOOTS, BOMBS, THROWS, WANDERS };
  struct Case {
    int32_t kind;
    Deed deed;
  };
  const Case cases[] = {{12, HURTS},   {14, HURTS}, {13, SHOOTS}, {94, SHOOTS},
                        {130, SHOOTS}, {68, BOMBS}, {71, THROWS}, {93, WANDERS}};
  app.game_state = GAMESTATE_PLAYING;
  app.level_started = 1;
  // Matches the 16 ms the clock advances each frame, so movement by elapsed time and timers read
  // from the clock agree.
  app.elapsed_time = 0.016f;
  hero.side = SIDE_HERO;
  hero.damage_class = DAMAGE_ANY;
  hero.hittable = 1;
  for (const Case& c : cases) {
    // Restored for each kind, so damage left from an earlier case cannot pass for a hit by this
    // one.
    hero.hp = hero.max_hp = 1000.0f;
    hero.dying = 0;
    Entity* m = nullptr;
    const float col = 8, row = 10;
    switch (c.kind) {
      case 12: m = app.CreateGolem(col, row, c.kind, 0); break;
      case 13: m = app.CreatePriest(col, row, c.kind, 0); break;
      case 14: m = app.CreateScarab(col, row, c.kind, 0); break;
      case 68: m = app.CreateBomber(col, row, c.kind, 0); break;
      case 71: m = app.CreateSummoner(col, row, c.kind, 0); break;
      case 93: m = app.CreateSmallMonster(col, row, c.kind, 0); break;
      case 94: m = app.CreateAntiDravonik(col, row, c.kind, 0); break;
      default: m = app.CreateGunTurret(col, row, c.kind); break;
    }
    ASSERT_NE(m, nullptr) << c.kind;
    const CellPos start = m->cell;
    bool shot = false, bombed = false, thrown = false, moved = false;
    // 360 frames of 16 ms are 5.76 s of game time.
    for (int frame = 0; frame < 6 * 60; ++frame) {
      time.AdvanceMs(16);
      app.UpdateWorld();
      for (Entity* e : app.entity_list) {
        if (!e || e->state == STATE_REMOVED) continue;
        // The flags only ever turn on, since a missile or bomb may be gone again by the last
        // frame. Kind 72, the summoner's throw, is also launched by the monster and must not count
        // as a shot.
        shot = shot || (e->launcher == m && e->kind != 72);
        thrown = thrown || e->kind == 72;
        // Monsters that lay no bombs may have a bomb_kind of 0. The check above zero keeps that
        // from matching an entity of kind 0.
        bombed = bombed || (e != m && m->bomb_kind > 0 && e->kind == m->bomb_kind);
      }
      moved = moved || m->cell.column != start.column || m->cell.row != start.row;
    }
    // Only strikes land here: this hand-made hero is in neither the entity list,
    // which blasts hit, nor the draw list, which missiles hit (monster_levels_test
    // sees both hurt a loaded hero). Shots and bombs only have to leave.
    if (c.deed == HURTS) {
      EXPECT_LT(hero.hp, 1000.0f) << c.kind;
    }
    // A summoner shoots between its throws.
    if (c.deed != THROWS) {
      EXPECT_EQ(shot, c.deed == SHOOTS) << c.kind;
    }
    EXPECT_EQ(bombed, c.deed == BOMBS) << c.kind;
    EXPECT_EQ(thrown, c.deed == THROWS) << c.kind;
    if (c.deed == WANDERS) {
      EXPECT_TRUE(moved) << c.kind;
    }
    DeleteEntities(app);
    app.removed_count = 0;
    // Releases every cell the monsters claimed, except the hero's own on (10, 10), since the hero
    // stays for the next case.
    for (int cc = 0; cc < 20; ++cc)
      for (int r = 0; r < 20; ++r) app.level_map.SetFree(cc, r, cc != 10 || r != 10);
  }
}

}  // namespace
