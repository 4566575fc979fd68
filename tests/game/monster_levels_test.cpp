// Levels loaded from their files into a bare application on the fake clock:
// the shots and bombs of each shooting kind hurt the hero the loader made,
// the chasers come up and strike and the wanderers wander, the generated boss
// level is played to its end, every generated level holds all its objects,
// and each kind that comes back dies and returns as it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/level_fixture.h"
#include "support/level_run.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/level/level_file.h"

namespace {

const char kFixture[] = "data/levels/fixture.dvk";
const int32_t kKindBoss = 71, kKindThrow = 72, kKindBomber = 68, kKindScarab = 14, kKindKey = 41;
const int32_t kKindRespawnAura = 47;

// The kind a level code makes: the scarab codes 85 and 86 make kind 14.
int32_t KindOf(int32_t code) { return code == 85 || code == 86 ? kKindScarab : code; }

// Loads an open 16 x 12 level with the hero on (3, 6) and one monster of the
// code on (column, 6): the monster, or null when the level did not make it.
Entity* LoadFacing(LevelRun& run, int32_t code, int column) {
  WriteFixture(
      kFixture,
      FixtureLevel(16, 12, {FixtureObject(7, 3, 6), FixtureObject(code, float(column), 6)}));
  if (!run.Load(kFixture)) return nullptr;
  const std::vector<Entity*> live = run.Live(KindOf(code));
  return live.size() == 1 ? live[0] : nullptr;
}

// The hero on (3, 6) of an open 16 x 12 level and one monster of the kind
// four cells to his right: within a few seconds it hurts him from afar by its
// missile or bomb, and the effect that carries takes hold.
TEST(MonsterShots, EachShooterAndBomberHurtsTheLoadedHero) {
  struct Case {
    int32_t kind;
    bool bombs;
    int32_t effect;
  };
  const Case cases[] = {
      {13, false, EFFECT_NONE},  {78, false, EFFECT_POISON}, {79, false, EFFECT_FREEZE},
      {130, false, EFFECT_NONE}, {131, false, EFFECT_NONE},  {94, false, EFFECT_NONE},
      {71, false, EFFECT_NONE},  {80, false, EFFECT_POISON}, {68, true, EFFECT_NONE},
      {70, true, EFFECT_POISON}, {69, true, EFFECT_FREEZE},  {151, true, EFFECT_NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    LevelRun run(11);
    const Entity* m = LoadFacing(run, c.kind, 7);
    ASSERT_NE(m, nullptr);
    Entity* hero = run.app.hero;
    const int32_t bomb_kind = m->bomb_kind;
    const float full = hero->hp;
    bool source = false;
    const bool hurt = run.RunUntil(
        [&] {
          for (Entity* e : run.app.entity_list) {
            if (!e || e == hero || e->state == STATE_REMOVED) continue;
            const bool missile = e->in_flight && e->side == SIDE_MONSTERS;
            const bool bomb = e->kind == bomb_kind && e->side == SIDE_MONSTERS;
            source = source || (c.bombs ? bomb : missile);
          }
          return hero->hp < full;
        },
        6000);
    EXPECT_TRUE(hurt);
    EXPECT_TRUE(source);
    EXPECT_EQ(hero->status_effect, c.effect);
    // The strike of a monster standing by him is not what hurt him.
    for (Entity* m : run.Live(c.kind)) EXPECT_NE(m->state, STATE_STRIKING);
  }
}

// The hero on (3, 6) of an open 16 x 12 level and one monster of the kind
// seven cells to his right: a melee kind walks up to him and strikes, the
// kamikaze ball runs into him and ends, a wanderer walks about and leaves him
// be.
TEST(MonsterDeeds, EachChaserComesUpAndEachWandererWanders) {
  enum Deed { STRIKES, RUNS_IN, WANDERS };
  struct Case {
    int32_t code;
    Deed deed;
  };
  const Case cases[] = {{12, STRIKES}, {76, STRIKES}, {77, STRIKES}, {87, STRIKES},
                        {88, STRIKES}, {14, STRIKES}, {85, STRIKES}, {86, STRIKES},
                        {92, RUNS_IN}, {93, WANDERS}, {60, WANDERS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LevelRun run(c.code);
    Entity* m = LoadFacing(run, c.code, 10);
    ASSERT_NE(m, nullptr);
    Entity* hero = run.app.hero;
    const float full = hero->hp;
    ASSERT_EQ(m->base_ai_kind == AI_WANDERER || m->base_ai_kind == AI_FLEEING_WANDERER,
              c.deed == WANDERS);
    const CellPos start = m->cell;
    const float attack = m->attack;
    bool struck = false, ended = false, moved = false;
    int closest = 100;  // in cells, diagonal steps counting one
    for (int t = 0; t < 8000 && !ended; t += 16) {
      run.Frame();
      ended = m->state == STATE_EXPIRING || m->state == STATE_FINISHED || m->state == STATE_REMOVED;
      if (ended) break;
      struck = struck || m->state == STATE_STRIKING;
      moved = moved || m->cell.column != start.column || m->cell.row != start.row;
      closest = std::min(closest, std::max(std::abs(m->cell.column - hero->cell.column),
                                           std::abs(m->cell.row - hero->cell.row)));
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(struck, c.deed == STRIKES);
    EXPECT_EQ(ended, c.deed == RUNS_IN);
    if (c.deed == WANDERS) {
      EXPECT_EQ(hero->hp, full);
    } else {
      EXPECT_LE(closest, 1);
    }
    if (c.deed == STRIKES) {
      EXPECT_LT(hero->hp, full);
    } else if (c.deed == RUNS_IN) {
      // The blast of its end takes its attack.
      run.RunUntil([] { return false; }, 1000);
      EXPECT_FLOAT_EQ(hero->hp, full - attack);
    }
  }
}

// How many of the entities name who in the field.
int Count(const std::vector<Entity*>& entities, Entity* Entity::*field, const Entity* who) {
  int n = 0;
  for (const Entity* e : entities) n += e->*field == who;
  return n;
}

// Each summoner four cells from the hero of an open level: within its first
// cycle it throws, and the throw lands as the bomber of its kind, counted as
// its summons; it throws once a cycle of 10 s while fewer than three live.
TEST(MonsterSummons, EachSummonerThrowsItsBombers) {
  struct Case {
    int32_t code, throw_kind, bomber;
  };
  const Case cases[] = {{71, kKindThrow, 68}, {80, 83, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LevelRun run(c.code);
    Entity* s = LoadFacing(run, c.code, 7);
    ASSERT_NE(s, nullptr);
    run.app.hero->damage_class = DAMAGE_NEVER;
    ASSERT_TRUE(run.RunUntil(
        [&] { return Count(run.Live(c.throw_kind), &Entity::launcher, s) > 0; }, 12000));
    ASSERT_TRUE(
        run.RunUntil([&] { return Count(run.Live(c.bomber), &Entity::summoner, s) > 0; }, 5000));
    EXPECT_EQ(s->summons_alive, Count(run.Live(c.bomber), &Entity::summoner, s));

    // A throw a cycle, 10 s apart, until three are alive;
    // one of them killed, the next cycle throws again.
    std::vector<int64_t> throws;
    bool flying = true;
    int most = 0;
    auto watch = [&] {
      const bool now = Count(run.Live(c.throw_kind), &Entity::launcher, s) > 0;
      if (now && !flying) throws.push_back(run.time.NowMs());
      flying = now;
      most = std::max(most, int(s->summons_alive));
      return false;
    };
    run.RunUntil(watch, 50000);
    EXPECT_EQ(s->summons_alive, 3);
    EXPECT_EQ(most, 3);
    ASSERT_EQ(throws.size(), 2u);
    // More than 10 s on the game's float clock, where 625 frames of 16 ms may
    // round to just above it.
    EXPECT_GE(throws[1] - throws[0], 10000);
    EXPECT_LT(throws[1] - throws[0], 11000);
    const std::vector<Entity*> bombers = run.Live(c.bomber);
    ASSERT_FALSE(bombers.empty());
    ASSERT_TRUE(run.app.DamageUnit(bombers[0], bombers[0]->hp));
    EXPECT_TRUE(run.RunUntil([&] { return watch() || throws.size() == 3; }, 11000));
    EXPECT_EQ(s->summons_alive, 2);
  }
}

// Lays the hero's bombs where he stands, as Space does, until done() holds.
template <class Done>
bool BombUntil(LevelRun& run, Done done, int max_ms) {
  return run.RunUntil(
      [&] {
        run.app.FireHeroBomb(run.app.hero);
        return done();
      },
      max_ms);
}

// The last generated level from its file: the hero walks into the arena, the
// boss throws, its throws land as bombers; the hero's bombs kill it, which
// scores 10000, drops its key and ends the respawns; with the other key,
// found under its holder, the gate opens and the level ends.
TEST(BossLevel, IsPlayedToItsEnd) {
  const std::string path = GeneratedLevelPath("24.dvk");
  if (path.empty()) GTEST_SKIP() << "no generated data set";
  LevelRun run(24);
  ASSERT_TRUE(run.Load(path.c_str()));
  GameApp& app = run.app;
  Entity* hero = app.hero;
  ASSERT_NE(app.boss, nullptr);
  ASSERT_NE(app.gate, nullptr);
  EXPECT_EQ(app.boss->kind, kKindBoss);
  EXPECT_EQ(app.gate->keys_left, 2);
  ASSERT_EQ(run.Live(kKindKey).size(), 1u);  // the other one the boss carries
  const CellPos hidden_key = run.Live(kKindKey)[0]->cell;
  EXPECT_TRUE(run.Live(kKindKey)[0]->hidden);
  // The hero stands any hurt: what hurts him is seen above, here the boss counts.
  hero->damage_class = DAMAGE_NEVER;
  hero->freezable = hero->poisonable = 0;

  // Into its range: it throws, and a throw lands as a bomber it summoned.
  const CellPos lair = app.boss->cell;
  run.WalkToward({lair.column, lair.row + 4});
  Entity* boss = app.boss;
  ASSERT_TRUE(run.RunUntil([&] { return Count(run.Live(kKindThrow), &Entity::launcher, boss) > 0; },
                           40000));
  app.SetHeroWalking(0);
  ASSERT_TRUE(run.RunUntil(
      [&] { return Count(run.Live(kKindBomber), &Entity::summoner, boss) > 0; }, 10000));
  const int summoned = Count(run.Live(kKindBomber), &Entity::summoner, boss);
  EXPECT_EQ(boss->summons_alive, summoned);
  EXPECT_LE(summoned, boss->max_summons);

  // Beside it, the hero bombs it until it falls.
  CellPos beside{boss->cell.column, boss->cell.row + 1};
  ASSERT_TRUE(run.WalkTo(beside));
  int32_t score = hero->score_value, gained = -1;
  CellPos fell = boss->cell;
  ASSERT_TRUE(BombUntil(
      run,
      [&] {
        const Entity* b = run.Find(kKindBoss);
        if (b) fell = b->cell;
        const bool gone = b == nullptr;
        if (gone && gained < 0) gained = hero->score_value - score;
        score = hero->score_value;
        return gone;
      },
      60000));
  EXPECT_EQ(gained, 10000);
  EXPECT_EQ(app.game_score, hero->score_value);
  EXPECT_EQ(app.boss, nullptr);
  EXPECT_EQ(app.respawn_enabled, 0);
  // Its key where it stood, the scarabs it leaves around that cell, orange
  // while they appear, and every other monster turned to gold.
  Entity* key = nullptr;
  for (Entity* k : run.Live(kKindKey))
    if (!k->hidden) key = k;
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->cell.column, fell.column);
  EXPECT_EQ(key->cell.row, fell.row);
  int pack = 0;
  for (Entity* e : run.Live(kKindScarab)) {
    if (e->status_effect == EFFECT_MIDAS) continue;
    ++pack;
    EXPECT_EQ(e->state, STATE_APPEARING);
    EXPECT_EQ(e->tint, 0xFFFF8000u);
    EXPECT_EQ(e->damage_class, DAMAGE_NONE);
  }
  EXPECT_GE(pack, 1);
  EXPECT_LE(pack, 5);
  for (Entity* e : run.Live(kKindBomber)) EXPECT_EQ(e->status_effect, EFFECT_MIDAS);

  // Both keys taken, the gate opens from the row below and leads out.
  ASSERT_TRUE(run.WalkTo(key->cell));
  ASSERT_TRUE(run.RunUntil([&] { return app.keys_taken == 1; }, 1000));
  // Its holder breaks under a bomb laid on one side of it or another; the
  // key shows, or is taken at once by the hero beside it.
  auto shows = [&] {
    for (Entity* k : run.Live(kKindKey))
      if (!k->hidden) return true;
    return app.keys_taken == 2;
  };
  const int kc = hidden_key.column, kr = hidden_key.row;
  for (const CellPos n : {CellPos{kc - 1, kr}, CellPos{kc + 2, kr}, CellPos{kc, kr + 1},
                          CellPos{kc + 1, kr + 1}, CellPos{kc, kr - 1}, CellPos{kc + 1, kr - 1}}) {
    if (shows()) break;
    if (app.level_map.IsFree(n.column, n.row) && run.WalkTo(n, 20000)) BombUntil(run, shows, 4000);
  }
  ASSERT_TRUE(shows()) << "the key's holder never broke";
  if (app.keys_taken < 2) {
    ASSERT_TRUE(run.WalkTo(hidden_key));
  }
  ASSERT_TRUE(run.RunUntil([&] { return app.keys_taken == 2; }, 1000));
  EXPECT_EQ(app.gate->keys_left, 0);
  const CellPos gate = app.gate->cell;
  ASSERT_TRUE(run.WalkTo({gate.column + 1, gate.row + 1}));
  EXPECT_TRUE(run.RunUntil([&] { return app.gate->passes_cells != 0; }, 100));
  app.cursor_cell = {gate.column + 1, gate.row};
  app.SetHeroWalking(1);
  EXPECT_TRUE(run.RunUntil([&] { return app.level_finished != 0; }, 3000));
}

// Every generated level and the prize level, loaded from its file: each record
// makes its entity on its cell (scarab codes 85 and 86 make kind 14; a key
// mark makes none and code 81 nothing), a pickup under a holder lies hidden,
// and the keys the marks count are all placed, one on the boss if any.
TEST(GeneratedLevels, EachLoadsWithAllItsObjects) {
  if (GeneratedLevelPath("0.dvk").empty()) GTEST_SKIP() << "no data set";
  for (int level = 0; level <= 25; ++level) {
    const std::string name = level == 25 ? "prize0" : std::to_string(level);
    SCOPED_TRACE(name);
    const std::string path = GeneratedLevelPath(name + ".dvk");
    LevelFile file;
    ASSERT_EQ(ReadLevelFile(path.c_str(), file), LevelReadStatus::Ok);
    LevelRun run;
    ASSERT_TRUE(run.Load(path.c_str()));
    const GameApp& app = run.app;
    int marks = 0;
    for (const LevelObjectRecord& r : file.objects) {
      const CellPos cell{int(r.column), int(r.row)};
      if (r.kind == kKindKey) ++marks;
      if (r.kind == kKindKey || r.kind == 81 || r.kind == 0) continue;
      const int32_t kind = KindOf(r.kind);
      const Entity* made = nullptr;
      bool held = false;
      for (const Entity* e : app.entity_list) {
        const int dc = cell.column - e->cell.column, dr = cell.row - e->cell.row;
        held = held || (e->breakable && dc >= 0 && dc < e->footprint.w && dr == 0);
        if (dc == 0 && dr == 0 && e->kind == kind && !made) made = e;
      }
      ASSERT_NE(made, nullptr) << "code " << r.kind << " at " << cell.column << ", " << cell.row;
      if (made->is_pickup) {
        EXPECT_EQ(made->hidden, held ? 1 : 0) << "code " << r.kind;
      }
    }
    EXPECT_EQ(app.keys_in_level, std::min(marks, 4));
    const size_t placed = run.Live(kKindKey).size();
    EXPECT_EQ(placed + (app.boss ? 1 : 0), size_t(app.keys_in_level));
    if (app.gate) {
      EXPECT_EQ(app.gate->keys_left, app.keys_in_level);
    }
  }
}

// Two monsters of each kind in an open level whose respawn delay is 8 s, the
// hero unhurt in a corner: a blow flashes one red for half a second; killed,
// both burst into their debris and score; after the delay a kind that comes
// back returns through the respawn aura, the second 4 s after the first.
TEST(MonsterLives, EachKindFlashesDiesAndComesBackOrNot) {
  struct Case {
    int32_t code;
    bool back;
  };
  const Case cases[] = {{12, true},  {76, true},   {77, true},   {87, true},  {88, true},
                        {13, true},  {78, true},   {79, true},   {89, true},  {90, true},
                        {14, true},  {85, true},   {86, true},   {92, true},  {68, true},
                        {69, true},  {70, true},   {151, true},  {94, true},  {60, false},
                        {93, false}, {130, false}, {131, false}, {71, false}, {80, false}};
  for (const Case& c : cases) {
    const int32_t code = c.code;
    SCOPED_TRACE(code);
    WriteFixture(kFixture, FixtureLevel(16, 12,
                                        {FixtureObject(7, 1, 1), FixtureObject(code, 10, 9),
                                         FixtureObject(code, 13, 9)}));
    LevelRun run(code);
    ASSERT_TRUE(run.Load(kFixture));
    GameApp& app = run.app;
    app.hero->damage_class = DAMAGE_NEVER;
    const int32_t kind = KindOf(code);
    ASSERT_EQ(run.Live(kind).size(), 2u);
    Entity* a = run.Live(kind)[0];
    Entity* b = run.Live(kind)[1];

    ASSERT_TRUE(app.DamageUnit(a, 1.0f));
    EXPECT_EQ(a->tint, 0xFFFF0000u);
    run.RunUntil([] { return false; }, 480);
    EXPECT_EQ(a->tint, 0xFFFF0000u);
    run.RunUntil([] { return false; }, 48);
    EXPECT_EQ(a->tint, a->saved_tint);

    const int32_t score = app.hero->score_value, worth = a->score_value;
    const int32_t debris = a->debris_kind;
    const size_t pieces = run.Live(debris).size();
    ASSERT_TRUE(app.DamageUnit(a, a->hp));
    ASSERT_TRUE(app.DamageUnit(b, b->hp));
    ASSERT_TRUE(run.RunUntil([&] { return run.Live(kind).empty(); }, 5000));
    // Finished in the tick after Expiring ended: the pieces fly now.
    ASSERT_TRUE(run.RunUntil([&] { return run.Find(kind) == nullptr; }, 5000));
    const int64_t died = run.time.NowMs();
    EXPECT_EQ(app.hero->score_value - score, 2 * worth);
    if (debris > 0) {
      EXPECT_GE(run.Live(debris).size(), pieces + 16);
    }

    if (!c.back) {
      EXPECT_FALSE(run.RunUntil([&] { return !run.Live(kind).empty(); }, 16000));
      continue;
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Live(kind).size() == 1; }, 12000));
    const int64_t first = run.time.NowMs();
    EXPECT_GT(first - died, 8000);
    Entity* back = run.Live(kind)[0];
    EXPECT_EQ(back->state, STATE_APPEARING);
    EXPECT_EQ(back->respawns, 1);
    int auras = 0;
    for (const Entity* e : run.Live(kKindRespawnAura))
      auras += e->cell.column == back->cell.column && e->cell.row == back->cell.row;
    EXPECT_EQ(auras, 1);
    ASSERT_TRUE(run.RunUntil([&] { return run.Live(kind).size() == 2; }, 8000));
    EXPECT_GT(run.time.NowMs() - first, 4000);
  }
}

}  // namespace
