// Bombs, blasts and damage on a bare application (no window, no device): the
// fuse of every bomb kind, the wave of a bomb's explosion, the blast
// rectangles and side rules, damage classes, ended and Removed targets,
// status effects, debris bursts, and bombs and missiles driven by the tick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_time.h"
#include "world/entity/bomb.h"
#include "world/entity/explosion.h"
#include "world/entity/hero_unit.h"
#include "world/entity/particle.h"
#include "support/world_fixture.h"

namespace {

// The effect comes before the damage: a unit turned to gold or hazard takes none.
bool TakesDamageAfter(int effect) { return effect != EFFECT_MIDAS && effect != EFFECT_HAZARD; }

class WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    app = new GameApp;
    app->game_state = GAMESTATE_PLAYING;
    app->level_started = 1;
    OpenTestMap(app->level_map, 30, 30);
  }
  void TearDown() override {
    DeleteEntities(*app);
    app->hero = nullptr;
    delete app;
  }

  // A damageable unit standing on (column, row): 32 x 32 with its centre at
  // (16, -16), or 64 high like the hero.
  Entity* AddUnit(int column, int row, int side = SIDE_MONSTERS, bool tall = false) {
    Entity* e = new Entity;
    e->pos = e->target_pos = Vec3{column * 32.0f, row * -32.0f, 0};
    e->cell = e->target_cell = CellPos{column, row};
    e->sprite_size = tall ? Vec2{64, 64} : Vec2{32, 32};
    e->centre_offset = tall ? Vec2{16, 0} : Vec2{16, -16};
    e->damage_class = DAMAGE_ANY;
    e->side = side;
    e->hp = e->max_hp = 100;
    e->poisonable = e->freezable = 1;
    app->entity_list.push_back(e);
    return e;
  }
  Entity* Bomb(int column, int row, int kind, int side) {
    Entity* b = app->CreateBomb(column * 32.0f, row * -32.0f, kind);
    b->side = side;
    return b;
  }
  int Count(int kind) const {
    int n = 0;
    for (Entity* e : app->entity_list) n += e->kind == kind;
    return n;
  }
  // A fresh world: the batch removal of a longer run would delete what a case looks at.
  void Restart() {
    TearDown();
    SetUp();
  }
  // One frame of the running game.
  void Frame(double seconds) {
    time.Advance(seconds);
    app->elapsed_time = float(seconds);
    app->UpdateWorld();
  }

  FakeTime time;
  GameApp* app = nullptr;
};

TEST_F(WeaponsTest, EveryBombKindFusesFourFramesAtItsPeriod) {
  struct Case {
    int kind;
    float period;
  };
  const Case cases[] = {{11, 0.25f},  {49, 0.25f},  {51, 0.25f},  {53, 0.25f},  {55, 0.25f},
                        {65, 0.15f},  {66, 0.15f},  {67, 0.15f},  {143, 0.35f}, {144, 0.35f},
                        {145, 0.35f}, {146, 0.35f}, {147, 0.35f}, {152, 0.15f}};
  for (const Case& c : cases) {
    Entity* b = app->CreateBomb(64, -64, c.kind);
    ASSERT_NE(b, nullptr) << c.kind;
    EXPECT_EQ(b->frame_period, c.period) << c.kind;
    const float start = ClockNow();
    // Short frames: the fourth advance, a little over four periods, ends it.
    uint32_t last = 0;
    int advances = 0;
    while (b->state != STATE_FINISHED && ClockNow() - start < 3.0f) {
      time.Advance(0.01);
      b->Animate();
      if (b->frame != last || b->state == STATE_FINISHED) ++advances;
      EXPECT_LE(b->frame, last + 1) << c.kind;
      last = b->frame;
    }
    EXPECT_EQ(b->state, STATE_FINISHED) << c.kind;
    EXPECT_EQ(advances, 4) << c.kind;
    EXPECT_EQ(b->frame, 0u) << c.kind;
    const float fuse = ClockNow() - start;
    EXPECT_GT(fuse, 4 * c.period) << c.kind;
    EXPECT_LT(fuse, 4 * (c.period + 0.011f)) << c.kind;
    EXPECT_FALSE(b->Animate());
  }
}

TEST_F(WeaponsTest, ALongFrameAdvancesTheFuseByOneFrameOnly) {
  Entity* b = app->CreateBomb(64, -64, 11);
  for (uint32_t call = 1; call <= 3; ++call) {
    time.Advance(2.0);
    b->Animate();
    EXPECT_EQ(b->frame, call);
    EXPECT_EQ(b->state, STATE_IDLE);
  }
  time.Advance(2.0);
  b->Animate();
  EXPECT_EQ(b->state, STATE_FINISHED);
  EXPECT_EQ(b->frame, 0u);
}

TEST_F(WeaponsTest, ABombBlastsWaveGrowsToMidLifeThenShrinks) {
  Explosion* e = static_cast<Explosion*>(app->CreateExplosion(3, 4, 18));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pos.x, 96.0f);
  EXPECT_EQ(e->pos.y, -128.0f);
  EXPECT_EQ(e->wave_frames, 20);
  EXPECT_EQ(e->blast_size.w, 160);
  EXPECT_EQ(e->blast_size.h, 96);
  // A little more than one wave period a frame, so every frame shows once.
  e->frame_elapsed = 0.031f;
  for (int f = 0; f <= 20; ++f) {
    e->Animate();
    ASSERT_EQ(e->wave_frame, f);
    const float expected = 0.15f * float(f < 10 ? f : 20 - f);
    EXPECT_NEAR(e->WaveScale(e->wave_scale_step), expected, 1e-5f) << "frame " << f;
    // Both layers end together here: the flames pass 19 while the wave reaches 20.
    EXPECT_EQ(e->state == STATE_FINISHED, f == 20) << "frame " << f;
  }
  EXPECT_EQ(app->CreateExplosion(3, 4, 0), nullptr);
}

// Source at cell (10, 10); the rectangle of kind 18 spans x 256..416 and y
// -384..-288, that of kind 17 x 288..384 and y -384..-288, edges included.
TEST_F(WeaponsTest, BlastRectanglesOnShortAndTallUnits) {
  struct Case {
    int kind;
    bool tall;
    int column, row;
    bool hit;
  };
  const Case cases[] = {
      // Kind 18 on 32 x 32 units: the cell, two columns either side, one row above and below.
      {18, false, 10, 10, true},
      {18, false, 8, 9, true},
      {18, false, 12, 11, true},
      {18, false, 7, 10, false},
      {18, false, 13, 10, false},
      {18, false, 10, 8, false},
      {18, false, 10, 12, false},
      // 64 high, standing a cell lower: their hit point lies on the edges at rows 8 and 11.
      {18, true, 10, 8, true},
      {18, true, 10, 11, true},
      {18, true, 10, 7, false},
      {18, true, 10, 12, false},
      {18, true, 12, 10, true},
      {18, true, 13, 10, false},
      // Kind 17: the cell and the eight around it.
      {17, false, 9, 9, true},
      {17, false, 11, 11, true},
      {17, false, 8, 10, false},
      {17, false, 12, 10, false},
      {17, false, 10, 12, false},
  };
  Entity* source = Bomb(10, 10, 11, SIDE_HERO);
  for (const Case& c : cases) {
    Entity* t = AddUnit(c.column, c.row, SIDE_MONSTERS, c.tall);
    EXPECT_TRUE(app->ExplodeArea(320, -320, source, c.kind));
    EXPECT_EQ(t->hp < 100, c.hit) << "kind " << c.kind << (c.tall ? " tall" : " short") << " at "
                                  << c.column << ", " << c.row;
    t->state = STATE_REMOVED;  // out of the next cases
  }
}

TEST_F(WeaponsTest, SidesTakeAttackOrOwnSideDamageAndOnlyTheOtherSideAnEffect) {
  struct Case {
    const char* what;
    int bomb_kind, bomb_side, target_side;
    float hp_left;
    int effect;
  };
  const Case cases[] = {
      {"hero bomb on a monster", 11, SIDE_HERO, SIDE_MONSTERS, 45, EFFECT_NONE},
      {"hero bomb on the hero's side", 11, SIDE_HERO, SIDE_HERO, 80, EFFECT_NONE},
      {"keyboard hero bomb on the hero's side", 143, SIDE_HERO, SIDE_HERO, 90, EFFECT_NONE},
      {"poison bomb on a monster", 51, SIDE_HERO, SIDE_MONSTERS, 75, EFFECT_POISON},
      {"poison bomb on the hero's side", 51, SIDE_HERO, SIDE_HERO, 95, EFFECT_NONE},
      {"bomber's bomb on a monster", 66, SIDE_MONSTERS, SIDE_MONSTERS, 100, EFFECT_NONE},
      {"freeze bomber's bomb on the hero", 67, SIDE_MONSTERS, SIDE_HERO, 85, EFFECT_FREEZE},
  };
  for (const Case& c : cases) {
    Entity* source = Bomb(10, 10, c.bomb_kind, c.bomb_side);
    Entity* t = AddUnit(10, 10, c.target_side);
    app->ExplodeArea(source->pos.x, source->pos.y, source, source->explosion_kind);
    EXPECT_EQ(t->hp, c.hp_left) << c.what;
    EXPECT_EQ(t->status_effect, c.effect) << c.what;
    t->state = source->state = STATE_REMOVED;
  }
}

TEST_F(WeaponsTest, DamageClassTwoIsHurtOnlyByWallBreakingBlasts) {
  Entity* block = AddUnit(10, 10);
  block->damage_class = DAMAGE_WALL_BREAKING_ONLY;
  Entity* grenade = app->CreateMissile(320, -320, 64, 9);
  grenade->side = SIDE_HERO;
  EXPECT_TRUE(app->ExplodeArea(320, -320, grenade, 17));
  EXPECT_EQ(block->hp, 100);
  // A missile hit on it: the explosion and its sound, no damage.
  const int hits_before = Count(19);
  EXPECT_FALSE(app->ExplodeOnUnit(336, -336, block, grenade, 19));
  EXPECT_EQ(Count(19), hits_before + 1);
  EXPECT_EQ(block->hp, 100);
  Entity* bomb = Bomb(10, 10, 11, SIDE_HERO);
  EXPECT_TRUE(app->ExplodeArea(320, -320, bomb, 18));
  EXPECT_EQ(block->hp, 45);
  // Class 0 and 3 never take damage.
  for (int never : {DAMAGE_NONE, DAMAGE_NEVER}) {
    Entity* t = AddUnit(10, 10);
    t->damage_class = never;
    app->ExplodeArea(320, -320, bomb, 18);
    EXPECT_EQ(t->hp, 100) << never;
  }
}

// Expiring and Finished units have consequences pending, Removed ones have
// had them: none is hit again. A dying one is not skipped by the blast, but
// takes no damage.
TEST_F(WeaponsTest, EndedAndRemovedUnitsAreNotHitAgain) {
  Entity* bomb = Bomb(10, 10, 51, SIDE_HERO);
  Entity* ended[3];
  const int states[3] = {STATE_EXPIRING, STATE_FINISHED, STATE_REMOVED};
  for (int i = 0; i < 3; ++i) {
    ended[i] = AddUnit(10, 10);
    ended[i]->state = states[i];
  }
  Entity* dying = AddUnit(10, 10);
  dying->dying = 1;
  app->ExplodeArea(320, -320, bomb, 18);
  for (Entity* e : ended) {
    EXPECT_EQ(e->hp, 100) << e->state;
    EXPECT_EQ(e->status_effect, EFFECT_NONE) << e->state;
    EXPECT_FALSE(app->DamageUnit(e, 10)) << e->state;
    EXPECT_EQ(e->hp, 100) << e->state;
  }
  EXPECT_EQ(dying->hp, 100);
  EXPECT_EQ(dying->status_effect, EFFECT_POISON);
  // A missile hit makes no test of state: DamageUnit refuses the Removed unit.
  Entity* m = app->CreateMissile(320, -320, 64, 9);
  m->side = SIDE_HERO;
  app->ExplodeOnUnit(336, -336, ended[2], m, 19);
  EXPECT_EQ(ended[2]->hp, 100);
}

TEST_F(WeaponsTest, DamageFlashesOrStartsTheDying) {
  Entity* u = AddUnit(3, 3);
  u->hp = 5;
  EXPECT_TRUE(app->DamageUnit(u, 4));
  EXPECT_EQ(u->flash_active, 1);
  EXPECT_EQ(u->tint, 0xFFFF0000u);
  EXPECT_TRUE(app->DamageUnit(u, 1));
  EXPECT_EQ(u->dying, 1);
  EXPECT_EQ(u->flash_active, 0);
  EXPECT_EQ(u->tint, u->saved_tint);
  EXPECT_FALSE(app->DamageUnit(u, 1));
  EXPECT_EQ(u->hp, 0);
  EXPECT_FALSE(app->DamageUnit(nullptr, 1));
}

TEST_F(WeaponsTest, StatusEffectsTakeHoldWhereTheUnitAllows) {
  Entity* hero_like = AddUnit(1, 1, SIDE_HERO);
  hero_like->kind = 7;
  hero_like->base_speed = hero_like->saved_speed = 2.0f;
  Entity* monster = AddUnit(2, 2);
  monster->base_speed = monster->saved_speed = 2.0f;
  EXPECT_TRUE(app->ApplyStatusEffect(hero_like, EFFECT_FREEZE));
  EXPECT_FLOAT_EQ(hero_like->base_speed, 1.4f);
  EXPECT_TRUE(app->ApplyStatusEffect(monster, EFFECT_FREEZE));
  EXPECT_FLOAT_EQ(monster->base_speed, 0.6f);
  EXPECT_FALSE(app->ApplyStatusEffect(monster, EFFECT_FREEZE));
  EXPECT_FLOAT_EQ(monster->base_speed, 0.6f);
  // Poison first gives the frozen unit its speed back.
  EXPECT_TRUE(app->ApplyStatusEffect(monster, EFFECT_POISON));
  EXPECT_FLOAT_EQ(monster->base_speed, 2.0f);
  EXPECT_EQ(monster->tint, 0xFF00FF00u);
  // Not susceptible: refused, and the old effect stays as it was.
  EXPECT_FALSE(app->ApplyStatusEffect(monster, EFFECT_HAZARD));
  EXPECT_EQ(monster->status_effect, EFFECT_POISON);
  EXPECT_EQ(monster->tint, 0xFF00FF00u);

  Entity* glow = AddUnit(5, 5);
  Entity* shadow = AddUnit(5, 5);
  Entity* gilded = AddUnit(4, 4);
  gilded->midas_able = 1;
  gilded->glow = glow;
  gilded->shadow = shadow;
  EXPECT_TRUE(app->ApplyStatusEffect(gilded, EFFECT_MIDAS));
  EXPECT_EQ(gilded->damage_class, DAMAGE_NONE);
  EXPECT_EQ(gilded->ai_kind, AI_FLEEING_WANDERER);
  EXPECT_EQ(glow->state, STATE_FINISHED);
  EXPECT_EQ(shadow->state, STATE_FINISHED);
  EXPECT_EQ(gilded->glow, nullptr);
  EXPECT_FALSE(app->ApplyStatusEffect(gilded, EFFECT_POISON));
  EXPECT_EQ(gilded->status_effect, EFFECT_MIDAS);
}

// A refused effect changes nothing: a frozen, poison-immune unit keeps its
// slowed speed and its tint, and a poisoned, freeze-immune one stays poisoned.
TEST_F(WeaponsTest, ARefusedEffectLeavesTheOldOneInPlace) {
  struct Case {
    int first, second;
    float speed;
    uint32_t tint;
  };
  const Case cases[] = {{EFFECT_FREEZE, EFFECT_POISON, 0.6f, 0xFF327FFFu},
                        {EFFECT_POISON, EFFECT_FREEZE, 2.0f, 0xFF00FF00u},
                        {EFFECT_FREEZE, EFFECT_MIDAS, 0.6f, 0xFF327FFFu},
                        {EFFECT_POISON, EFFECT_HAZARD, 2.0f, 0xFF00FF00u}};
  for (const Case& c : cases) {
    Entity* u = AddUnit(2, 2);
    u->base_speed = u->saved_speed = 2.0f;
    u->saved_tint = 0xFFFFFFFFu;
    ASSERT_TRUE(app->ApplyStatusEffect(u, c.first)) << c.first;
    const float start = u->effect_start;
    time.Advance(1.0);
    u->poisonable = c.second != EFFECT_POISON;
    u->freezable = c.second != EFFECT_FREEZE;
    EXPECT_FALSE(app->ApplyStatusEffect(u, c.second)) << c.first << " then " << c.second;
    EXPECT_EQ(u->status_effect, c.first) << c.second;
    EXPECT_FLOAT_EQ(u->base_speed, c.speed) << c.second;
    EXPECT_EQ(u->tint, c.tint) << c.second;
    EXPECT_EQ(u->effect_start, start) << c.second;
    EXPECT_EQ(u->damage_class, DAMAGE_ANY) << c.second;
  }
}

TEST_F(WeaponsTest, DebrisBurstsReachHalfToAllOfTheDistance) {
  struct Case {
    int distance;
    float least, most;
  };
  // Below 2 the distance counts as 2: every piece still flies.
  const Case cases[] = {{80, 40, 79}, {1, 1, 1}, {0, 1, 1}};
  for (const Case& c : cases) {
    const size_t before = app->entity_list.size();
    EXPECT_TRUE(app->SpawnDebrisBurst(100.0f, -50.0f, 22, c.distance, 8));
    ASSERT_EQ(app->entity_list.size(), before + 8);
    for (int i = 0; i < 8; ++i) {
      Entity* p = app->entity_list[before + size_t(i)];
      const float dx = p->target_pos.x - 100.0f, dy = p->target_pos.y + 50.0f;
      EXPECT_EQ(p->state, STATE_WALKING);
      EXPECT_EQ(p->direction, i);
      if (i == 1 || i == 5) {
        EXPECT_EQ(dy, 0.0f);
      } else if (i == 3 || i == 7) {
        EXPECT_EQ(dx, 0.0f);
      } else {
        // A diagonal piece flies its whole drawn distance.
        const float d = std::sqrt(dx * dx + dy * dy);
        EXPECT_GE(d, c.least - 0.01f) << c.distance << " piece " << i;
        EXPECT_LE(d, c.most + 0.01f) << c.distance << " piece " << i;
      }
    }
  }
  // The same truncated sum of the coordinates throws the same burst.
  const size_t a = app->entity_list.size();
  app->SpawnDebrisBurst(10.2f, 20.5f, 30, 80, 8);
  app->SpawnDebrisBurst(20.9f, 9.4f, 30, 80, 8);
  for (size_t i = 0; i < 8; ++i) {
    const Entity* p = app->entity_list[a + i];
    const Entity* q = app->entity_list[a + 8 + i];
    EXPECT_FLOAT_EQ(p->target_pos.x - p->flight_origin.x, q->target_pos.x - q->flight_origin.x);
    EXPECT_FLOAT_EQ(p->target_pos.y - p->flight_origin.y, q->target_pos.y - q->flight_origin.y);
    EXPECT_EQ(p->frame, q->frame);
  }
}

TEST_F(WeaponsTest, TheHerosBombBlowsUpInTheTickAndIsGivenBack) {
  app->control_mode = CONTROL_KEYBOARD;
  HeroUnit* hero = app->CreateHero(7, 10, 10);
  Entity* monster = AddUnit(12, 10);
  time.Advance(1.0);
  app->FireHeroBomb(hero);
  ASSERT_EQ(Count(143), 1);
  EXPECT_EQ(hero->bombs_out, 1);
  Entity* bomb = nullptr;
  for (Entity* e : app->entity_list)
    if (e->kind == 143) bomb = e;
  ASSERT_NE(bomb->shadow, nullptr);
  Entity* shadow = bomb->shadow;
  EXPECT_EQ(shadow->kind, 15);
  app->FireHeroBomb(hero);  // within the interval: nothing
  EXPECT_EQ(Count(143), 1);
  for (int n = 0; n < 40 && Count(18) == 0; ++n) Frame(0.05);
  EXPECT_EQ(Count(18), 1);
  EXPECT_EQ(hero->bombs_out, 0);
  EXPECT_EQ(bomb->state, STATE_REMOVED);
  EXPECT_EQ(shadow->state, STATE_REMOVED);
  EXPECT_EQ(hero->hp, 90);  // its own side's damage
  EXPECT_EQ(monster->hp, 90);
}

TEST_F(WeaponsTest, AMissileLaunchedInTheTickLandsAndBlastsAtItsCell) {
  HeroUnit* hero = app->CreateHero(7, 5, 10);
  Entity* monster = AddUnit(11, 10);
  monster->hittable = 0;  // reached by the landing blast only
  EXPECT_TRUE(app->LaunchMissile(hero->pos.x + 38, hero->pos.y, hero->pos.z, 11, 10, hero, 9));
  Entity* m = app->entity_list.back();
  EXPECT_EQ(m->side, SIDE_HERO);
  EXPECT_EQ(m->state, STATE_WALKING);
  // The blast goes by the missile's own side, not by whatever its launcher is now.
  hero->side = SIDE_MONSTERS;
  for (int n = 0; n < 40 && Count(17) == 0; ++n) Frame(1.0 / 60);
  ASSERT_EQ(Count(17), 1);
  Entity* blast = nullptr;
  for (Entity* e : app->entity_list)
    if (e->kind == 17) blast = e;
  EXPECT_EQ(blast->pos.x, 352.0f);
  EXPECT_EQ(blast->pos.y, -320.0f);
  EXPECT_EQ(monster->hp, 65);
  EXPECT_GT(Count(28), 0);  // the grenade's trail
}

// Every missile kind flies from a launcher on (5, 10) to cell (10, 10) and
// lands with its blast, attack and effect on the unit standing there; the
// summoning throws land without a blast.
TEST_F(WeaponsTest, EveryMissileKindLandsWithItsBlastAttackAndEffect) {
  struct Case {
    int kind;
    float attack;
    int effect;
    D3DCOLOR colour;
    bool blast;
  };
  const Case cases[] = {
      {9, 35, EFFECT_NONE, 0xFFFFFFFFu, true},
      {10, 25, EFFECT_NONE, 0xFFFFFFFFu, true},
      {48, 35, EFFECT_FREEZE, 0xFF327FFFu, true},
      {50, 35, EFFECT_POISON, 0xFF00FF00u, true},
      {52, 25, EFFECT_MIDAS, 0xFFFFFF00u, true},
      {54, 25, EFFECT_HAZARD, 0xFFFF7FFFu, true},
      {72, 0, EFFECT_NONE, 0, false},
      {83, 0, EFFECT_NONE, 0, false},
      {148, 15, EFFECT_FREEZE, 0xFF327FFFu, true},
      {149, 15, EFFECT_POISON, 0xFF00FF00u, true},
      {150, 15, EFFECT_NONE, 0xFFFFFFFFu, true},
  };
  for (const Case& c : cases) {
    Restart();
    Entity* launcher = AddUnit(5, 10, SIDE_MONSTERS);
    Entity* target = AddUnit(10, 10, SIDE_HERO);
    target->hittable = 0;  // reached by the landing blast only
    target->midas_able = target->hazard_able = 1;
    const size_t first = app->entity_list.size();
    ASSERT_TRUE(app->LaunchMissile(170, -320, 64, 10, 10, launcher, c.kind)) << c.kind;
    Entity* m = app->entity_list[first];
    for (int n = 0; n < 100 && m->state != STATE_REMOVED; ++n) Frame(1.0 / 60);
    ASSERT_EQ(m->state, STATE_REMOVED) << c.kind;
    Entity* blast = nullptr;
    for (size_t i = first; i < app->entity_list.size(); ++i)
      if (app->entity_list[i]->kind == 17) blast = app->entity_list[i];
    ASSERT_EQ(blast != nullptr, c.blast) << c.kind;
    if (blast) {
      EXPECT_EQ(blast->pos.x, 320.0f) << c.kind;
      EXPECT_EQ(blast->pos.y, -320.0f) << c.kind;
      EXPECT_EQ(blast->tint, c.colour) << c.kind;
    }
    EXPECT_EQ(target->hp, TakesDamageAfter(c.effect) ? 100 - c.attack : 100) << c.kind;
    EXPECT_EQ(target->status_effect, c.effect) << c.kind;
  }
}

// Every bomb kind fuses and blows up in the tick: its attack and effect on
// the other side, its own-side damage on its side.
TEST_F(WeaponsTest, EveryBombKindBlowsUpWithItsAttackAndOwnSideDamage) {
  struct Case {
    int kind;
    float attack, own_side;
    int effect;
  };
  const Case cases[] = {
      {11, 55, 20, EFFECT_NONE},    {49, 45, 7, EFFECT_FREEZE},   {51, 25, 5, EFFECT_POISON},
      {53, 25, 3, EFFECT_MIDAS},    {55, 25, 5, EFFECT_HAZARD},   {65, 15, 0, EFFECT_POISON},
      {66, 20, 0, EFFECT_NONE},     {67, 15, 0, EFFECT_FREEZE},   {143, 10, 10, EFFECT_NONE},
      {144, 10, 10, EFFECT_POISON}, {145, 10, 10, EFFECT_FREEZE}, {146, 10, 10, EFFECT_HAZARD},
      {147, 10, 10, EFFECT_MIDAS},  {152, 35, 0, EFFECT_NONE},
  };
  for (const Case& c : cases) {
    Restart();
    Entity* layer = AddUnit(3, 3, SIDE_HERO);
    Entity* own = AddUnit(10, 10, SIDE_HERO);
    Entity* other = AddUnit(11, 10, SIDE_MONSTERS);
    own->midas_able = own->hazard_able = other->midas_able = other->hazard_able = 1;
    const size_t first = app->entity_list.size();
    ASSERT_TRUE(app->DropBomb(320, -320, layer, c.kind)) << c.kind;
    Entity* b = app->entity_list[first];
    EXPECT_EQ(b->side, SIDE_HERO);
    for (int n = 0; n < 100 && b->state != STATE_REMOVED; ++n) Frame(0.05);
    ASSERT_EQ(b->state, STATE_REMOVED) << c.kind;
    EXPECT_EQ(other->hp, TakesDamageAfter(c.effect) ? 100 - c.attack : 100) << c.kind;
    EXPECT_EQ(other->status_effect, c.effect) << c.kind;
    EXPECT_EQ(own->hp, 100 - c.own_side) << c.kind;
    EXPECT_EQ(own->status_effect, EFFECT_NONE) << c.kind;
  }
}

// A missile that meets a drawn unit of the other side on its way blows up on it.
TEST_F(WeaponsTest, AFlyingMissileHitsTheFirstDrawnUnitOfTheOtherSide) {
  app->screen_width = 1024;
  app->screen_height = 768;
  HeroUnit* hero = app->CreateHero(7, 5, 10);
  // Standing 64 high, under the arc on their row.
  Entity* friend_unit = AddUnit(7, 10, SIDE_HERO, true);
  Entity* monster = AddUnit(8, 10, SIDE_MONSTERS, true);
  friend_unit->pos.z = monster->pos.z = 200;  // higher than the missile flies
  Frame(1.0 / 60);                            // the units join the draw list
  ASSERT_TRUE(app->LaunchMissile(198, -320, hero->pos.z, 12, 10, hero, 9));
  Entity* m = app->entity_list.back();
  for (int n = 0; n < 100 && m->state != STATE_REMOVED; ++n) Frame(1.0 / 60);
  EXPECT_EQ(Count(19), 1);
  EXPECT_EQ(Count(17), 0);
  EXPECT_EQ(monster->hp, 65);
  EXPECT_EQ(friend_unit->hp, 100);
  EXPECT_EQ(hero->hp, 100);
}

}  // namespace
