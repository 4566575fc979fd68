// Monsters in loaded levels, on a bare application with the fake clock: the
// shots and bombs of each shooting kind hurt the hero the loader made, and
// the generated boss level is played to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/level_fixture.h"
#include "support/level_run.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/world_random.h"

namespace fs = std::filesystem;

namespace {

const char kFixture[] = "data/levels/fixture.dvk";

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
      {71, false, EFFECT_NONE},  {68, true, EFFECT_NONE},    {70, true, EFFECT_POISON},
      {69, true, EFFECT_FREEZE}, {151, true, EFFECT_NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    WorldSrand(11);
    WriteFixture(kFixture,
                 FixtureLevel(16, 12, {FixtureObject(7, 3, 6), FixtureObject(c.kind, 7, 6)}));
    LevelRun run;
    ASSERT_TRUE(run.Load(kFixture));
    Entity* hero = run.app.hero;
    ASSERT_EQ(run.Live(c.kind).size(), 1u);
    const int32_t bomb_kind = run.Live(c.kind)[0]->bomb_kind;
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

}  // namespace
