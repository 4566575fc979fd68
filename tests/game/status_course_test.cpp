// The status effects' whole course on units of a small loaded level, frame by
// frame on the fake clock: the tint each puts on, the ticks of poison, the
// speed freeze takes, the end after 15 s with the old tint and speed back,
// and the shrinking under hazard or the growth under midas until the unit
// dies and leaves an amoeba or a treasure where it fell, also at long frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/level_fixture.h"
#include "support/level_run.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"

namespace {

const char kFixture[] = "data/levels/fixture.dvk";
const int32_t kKindGolem = 12, kKindAmoeba = 60, kKindTreasure = 33;

// The hero in one corner of an open 16 x 12 level, a golem out of his sight
// in the other.
class StatusCourseTest : public ::testing::Test {
 protected:
  // The level loaded anew, for each case.
  void Reload() {
    WriteFixture(kFixture,
                 FixtureLevel(16, 12, {FixtureObject(7, 1, 1), FixtureObject(kKindGolem, 14, 10)}));
    ASSERT_TRUE(run.Load(kFixture));
    ASSERT_EQ(run.Live(kKindGolem).size(), 1u);
    golem = run.Live(kKindGolem)[0];
  }

  LevelRun run;
  Entity* golem = nullptr;
};

// Poison and freeze on the golem and on the hero: the tint at once, poison's
// hit points every half second (2 % of the golem's, 4 % of the hero's, who
// keeps 1), freeze's speed, and after the unit's duration (15 s, the hero's
// 4 s) the old tint and speed again.
TEST_F(StatusCourseTest, PoisonAndFreezeTickAndWearOff) {
  struct Case {
    bool hero;
    int32_t effect;
    float hp;  // 0: as made
    D3DCOLOR tint;
    float tick_loss;   // hit points a tick takes
    float speed_kept;  // share of the base speed left
    int duration_ms;
    int ticks;  // ticks that take hit points
  };
  const Case cases[] = {{false, EFFECT_POISON, 0, 0xFF00FF00u, 1.0f, 1.0f, 15000, 29},
                        {true, EFFECT_POISON, 0, 0xFF00FF00u, 4.0f, 1.0f, 4000, 8},
                        {true, EFFECT_POISON, 10, 0xFF00FF00u, 4.0f, 1.0f, 4000, 3},
                        {false, EFFECT_FREEZE, 0, 0xFF327FFFu, 0.0f, 0.3f, 15000, 0},
                        {true, EFFECT_FREEZE, 0, 0xFF327FFFu, 0.0f, 0.7f, 4000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.hero ? "hero " : "golem ") << c.effect << " " << c.hp);
    ASSERT_NO_FATAL_FAILURE(Reload());
    Entity* u = c.hero ? run.app.hero : golem;
    if (c.hp > 0) u->hp = c.hp;
    const D3DCOLOR tint = u->tint;
    const float hp = u->hp, speed = u->base_speed;
    ASSERT_TRUE(run.app.ApplyStatusEffect(u, c.effect));
    EXPECT_EQ(u->tint, c.tint);
    EXPECT_FLOAT_EQ(u->base_speed, speed * c.speed_kept);
    const int64_t start = run.time.NowMs();
    int64_t last_tick = -1;
    float last_hp = hp;
    int ticks = 0;
    while (u->status_effect == c.effect && run.time.NowMs() - start < 20000) {
      run.Frame();
      if (u->hp == last_hp) continue;
      ++ticks;
      // The first tick comes at the first frame; the others strictly more
      // than half a second after the one before.
      if (last_tick >= 0) {
        EXPECT_GT(run.time.NowMs() - last_tick, 500);
      }
      EXPECT_FLOAT_EQ(last_hp - u->hp, std::min(c.tick_loss, last_hp - 1.0f));
      last_tick = run.time.NowMs();
      last_hp = u->hp;
      EXPECT_EQ(u->tint, c.tint);
    }
    const int64_t lasted = run.time.NowMs() - start;
    EXPECT_GT(lasted, c.duration_ms);
    EXPECT_LE(lasted, c.duration_ms + 16);
    EXPECT_EQ(u->status_effect, EFFECT_NONE);
    EXPECT_EQ(u->tint, tint);
    EXPECT_FLOAT_EQ(u->base_speed, speed);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_GE(u->hp, 1.0f);
    EXPECT_EQ(u->dying, 0);
  }
}

// Hazard shrinks the golem and midas makes it grow, a hundredth a tick, while
// it flees and takes no damage; at the end of its size it dies, and an amoeba
// or a treasure lies where it fell. Long frames end it the same way.
TEST_F(StatusCourseTest, HazardAndMidasRunToTheirEnd) {
  struct Case {
    int32_t effect;
    int frame_ms;
    D3DCOLOR tint;
    float step;  // size change a tick
    int32_t leaves;
  };
  const Case cases[] = {{EFFECT_HAZARD, 16, 0xFFFF7FFFu, -0.01f, kKindAmoeba},
                        {EFFECT_MIDAS, 16, 0xFFFFFF00u, 0.01f, kKindTreasure},
                        {EFFECT_HAZARD, 50, 0xFFFF7FFFu, -0.01f, kKindAmoeba},
                        {EFFECT_MIDAS, 50, 0xFFFFFF00u, 0.01f, kKindTreasure}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " at " << c.frame_ms << " ms");
    ASSERT_NO_FATAL_FAILURE(Reload());
    golem->midas_able = golem->hazard_able = 1;
    ASSERT_TRUE(run.app.ApplyStatusEffect(golem, c.effect));
    EXPECT_EQ(golem->tint, c.tint);
    EXPECT_EQ(golem->ai_kind, AI_FLEEING_WANDERER);
    EXPECT_FALSE(run.app.DamageUnit(golem, 100.0f));
    EXPECT_EQ(golem->shadow, nullptr);
    float size = golem->scale.x;
    CellPos fell = golem->cell;
    int steps = 0;
    // Until it is Removed; it is not deleted before ten more are.
    for (int t = 0; t < 20000 && golem->state != STATE_REMOVED; t += c.frame_ms) {
      fell = golem->cell;
      run.Frame(c.frame_ms);
      if (golem->scale.x != size) {
        EXPECT_NEAR(golem->scale.x - size, c.step, 1e-4f);
        size = golem->scale.x;
        ++steps;
      }
      if (golem->state != STATE_REMOVED) {
        EXPECT_EQ(golem->tint, c.tint);
      }
    }
    ASSERT_EQ(golem->state, STATE_REMOVED);
    EXPECT_NEAR(steps, c.effect == EFFECT_HAZARD ? 70 : 50, 1);
    int left = 0;
    for (const Entity* e : run.Live(c.leaves))
      left += e->cell.column == fell.column && e->cell.row == fell.row;
    EXPECT_EQ(left, 1);
    EXPECT_EQ(run.Live(c.leaves).size(), 1u);
  }
}

}  // namespace
