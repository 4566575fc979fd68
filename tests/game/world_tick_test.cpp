// The world tick on a bare application (no window, no device): the batch
// removal and the references it clears, depth and draw lists, the screen
// edges, the gate, the cells units hold and release, dying, missile hits.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_time.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/cell_rules.h"
#include "world/rules/draw_layers.h"
#include "support/world_fixture.h"

namespace {

// An entity that counts its deletion and stays Expiring (its Die does
// nothing), so a test sees the state the tick gave it.
class Probe : public Entity {
 public:
  explicit Probe(int* deleted = nullptr) : deleted_(deleted) {}
  ~Probe() override {
    if (deleted_) ++*deleted_;
  }
  bool Die() override { return true; }

 private:
  int* deleted_;
};

class WorldTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    app = new GameApp;
    app->game_state = GAMESTATE_PLAYING;
    app->level_started = 1;
    OpenTestMap(app->level_map, 20, 20);
  }
  void TearDown() override {
    DeleteEntities(*app);
    app->hero = nullptr;
    delete app;
  }

  Probe* Add(int* deleted = nullptr) {
    Probe* e = new Probe(deleted);
    app->entity_list.push_back(e);
    return e;
  }
  // A unit standing on (column, row), holding that cell.
  Probe* AddUnit(int column, int row) {
    Probe* e = Add();
    e->tracks_cells = 1;
    e->cell = e->target_cell = e->prev_cell = CellPos{column, row};
    e->pos = e->target_pos = Vec3{column * 32.0f, row * -32.0f, 0.0f};
    app->level_map.SetFree(column, row, 0);
    return e;
  }
  bool Free(int column, int row) { return app->level_map.IsFree(column, row); }

  FakeTime time;
  GameApp* app = nullptr;
};

TEST_F(WorldTickTest, TenRemovedWaitTheEleventhDeletesAllAndClearsEveryReference) {
  int deleted = 0;
  Probe* first = Add();
  std::vector<Probe*> dead;
  for (int i = 0; i < 10; ++i) {
    dead.push_back(Add(&deleted));
    dead.back()->state = STATE_FINISHED;
  }
  Probe* middle = Add();
  Probe* last_dead = Add(&deleted);
  Probe* last = Add();
  app->decoy = dead[0];
  app->boss = dead[1];
  app->gate = dead[2];
  app->hidden_bonuses = {dead[3], middle, dead[4]};

  app->UpdateWorld();
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(app->removed_count, 10);
  EXPECT_EQ(app->entity_list.size(), 14u);
  for (Probe* d : dead) EXPECT_EQ(d->state, STATE_REMOVED);

  // The eleventh finishes after `first` was ticked, which still names it.
  last_dead->state = STATE_FINISHED;
  first->target = first->launcher = first->summoner = first->owner = last_dead;
  first->leader = first->glow = first->shadow = first->active_bonus = last_dead;
  last->target = dead[5];
  app->UpdateWorld();
  EXPECT_EQ(deleted, 11);
  EXPECT_EQ(app->removed_count, 0);
  EXPECT_EQ(app->entity_list, (std::vector<Entity*>{first, middle, last}));
  for (Entity* p : {first->target, first->launcher, first->summoner, first->owner, first->leader,
                    first->glow, first->shadow, first->active_bonus, last->target})
    EXPECT_EQ(p, nullptr);
  EXPECT_EQ(app->decoy, nullptr);
  EXPECT_EQ(app->boss, nullptr);
  EXPECT_EQ(app->gate, nullptr);
  EXPECT_EQ(app->hidden_bonuses, (std::vector<Entity*>{middle}));
}

TEST_F(WorldTickTest, DepthByDrawLayerAndTheOrderOfBothLayers) {
  struct Case {
    int32_t layer;
    float y, centre_y;
    float depth;
  };
  const Case cases[] = {
      {1, -64.0f, -16.0f, -4.0f},  // lower on the map, nearer
      {1, 32.0f, 0.0f, 1.6f},     {0, -64.0f, 0.0f, 90.0f},
      {3, -64.0f, 0.0f, 105.0f},  {2, -64.0f, 0.0f, -90.0f},
      {4, -64.0f, 0.0f, -100.0f}, {7, -64.0f, 0.0f, 12.5f},  // an unknown code keeps its depth
  };
  for (const Case& c : cases) {
    Probe* e = Add();
    e->draw_layer = c.layer;
    e->pos.y = c.y;
    e->centre_offset.y = c.centre_y;
    e->depth = 12.5f;
  }
  Probe* solid_a = Add();
  solid_a->solid = 1;
  solid_a->texture_id = 2022;
  Probe* solid_b = Add();
  solid_b->solid = 1;
  solid_b->texture_id = 20030;
  Probe* glowing = Add();  // solid but additive: blended
  glowing->solid = 1;
  glowing->additive = 1;
  Probe* gone = Add();
  gone->state = STATE_REMOVED;

  app->UpdateWorld();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_FLOAT_EQ(app->entity_list[i]->depth, cases[i].depth) << "case " << i;
  EXPECT_EQ(app->solid_layer, (std::vector<Entity*>{solid_b, solid_a}));
  ASSERT_EQ(app->blend_layer.size(), std::size(cases) + 1);
  for (size_t i = 1; i < app->blend_layer.size(); ++i)
    EXPECT_GE(app->blend_layer[i - 1]->depth, app->blend_layer[i]->depth);
  std::vector<Entity*> both = app->blend_layer;
  both.insert(both.end(), app->solid_layer.begin(), app->solid_layer.end());
  EXPECT_EQ(app->draw_list, both);
}

TEST_F(WorldTickTest, VisibleUpToTheScreenEdges) {
  struct Case {
    float x, y, centre_x;
    bool visible;
  };
  for (Vec2 screen : {Vec2{640.0f, 480.0f}, Vec2{1024.0f, 768.0f}}) {
    const float w = screen.x / 2, h = screen.y / 2;  // a 32 x 32 sprite, half size 16
    const Case cases[] = {
        {-w - 16.0f, 0.0f, 0.0f, true},  {-w - 16.5f, 0.0f, 0.0f, false},
        {w + 16.0f, 0.0f, 0.0f, true},   {w + 16.5f, 0.0f, 0.0f, false},
        {0.0f, h + 16.0f, 0.0f, true},   {0.0f, h + 16.5f, 0.0f, false},
        {0.0f, -h - 16.0f, 0.0f, true},  {0.0f, -h - 16.5f, 0.0f, false},
        {w + 26.0f, 0.0f, -10.0f, true},  // the centre offset counts
    };
    for (const Case& c : cases) {
      Probe e;
      e.sprite_size = Vec2{32.0f, 32.0f};
      e.centre_offset.x = c.centre_x;
      // The camera moves the screen over the map: 100 units right.
      e.pos = Vec3{c.x + 100.0f, c.y, 0.0f};
      e.view_shift = Vec2{100.0f, 0.0f};
      EXPECT_EQ(IsOnScreen(e, screen.x, screen.y), c.visible) << c.x << ", " << c.y;
    }
  }
  // The tick decides with the camera and the screen size it has.
  app->screen_width = 640.0f;
  app->screen_height = 480.0f;
  app->level_map.camera_centre = Vec2{100.0f, 0.0f};
  Entity* in = Add();
  in->sprite_size = Vec2{32.0f, 32.0f};
  in->pos.x = 100.0f + 336.0f;
  Entity* out = Add();
  out->sprite_size = Vec2{32.0f, 32.0f};
  out->pos.x = 100.0f + 337.0f;
  app->UpdateWorld();
  EXPECT_EQ(app->draw_list, (std::vector<Entity*>{in}));
  EXPECT_EQ(app->level_map.camera_centre.x, 100.0f) << "no hero: the camera stays";
}

TEST_F(WorldTickTest, WithoutAFadeOverlayTheEndsOfTheLevelDoNotWait) {
  struct Case {
    uint8_t GameApp::*flag;
    int state;
  };
  const Case cases[] = {
      {&GameApp::level_finished, GAMESTATE_LOADING},
      {&GameApp::game_over, GAMESTATE_ENDSCREEN},
      {&GameApp::game_won, GAMESTATE_ENDSCREEN},
      {&GameApp::return_to_menu, GAMESTATE_MAINMENU},
  };
  ASSERT_EQ(app->fade_overlay, nullptr);
  for (const Case& c : cases) {
    app->game_state = GAMESTATE_PLAYING;
    app->level_finished = app->game_over = app->game_won = app->return_to_menu = 0;
    app->*c.flag = 1;
    app->UpdateWorld();
    EXPECT_EQ(app->game_state, c.state);
  }
}

TEST_F(WorldTickTest, TheGateOpensWithoutKeysLeftAndLeadsOutOnlyThroughItsMiddle) {
  // A 4 x 2 gate at (5, 5) blocks columns 5 to 8 of rows 4 and 5.
  Probe* gate = Add();
  gate->kind = 42;
  gate->footprint = IntSize{4, 2};
  gate->cell = gate->target_cell = CellPos{5, 5};
  for (int r = 4; r <= 5; ++r)
    for (int c = 5; c <= 8; ++c) app->level_map.SetFree(c, r, 0);
  app->gate = gate;
  HeroUnit* hero = new HeroUnit;
  hero->kind = 7;
  app->entity_list.push_back(hero);
  app->hero = hero;
  auto place = [&](int c, int r) {
    hero->cell = hero->target_cell = CellPos{c, r};
    hero->pos = hero->target_pos = Vec3{c * 32.0f, r * -32.0f, 0.0f};
  };
  // The tick ends at the gate: an entity after the hero is not ticked.
  Probe* after = Add();
  auto tick_passes = [&] {
    after->state = STATE_DETONATING;
    const int result = app->UpdateWorld();
    EXPECT_EQ(result == 1, after->state == STATE_DETONATING);
    return result == 1;
  };

  // Shut while a key is missing, even with the hero below it.
  gate->keys_left = 1;
  place(6, 6);
  EXPECT_FALSE(tick_passes());
  EXPECT_EQ(gate->passes_cells, 0);
  EXPECT_FALSE(Free(6, 5));

  struct Case {
    int c, r;
    bool opens;
  };
  const Case openers[] = {{4, 6, false},  {5, 6, true},  {9, 6, true},
                          {10, 6, false}, {6, 7, false}, {6, 5, false}};
  for (const Case& k : openers) {
    gate->keys_left = 0;
    gate->passes_cells = 0;
    gate->frame = 0;
    app->level_map.SetFree(6, 5, 0);
    app->level_map.SetFree(7, 5, 0);
    place(k.c, k.r);
    EXPECT_FALSE(tick_passes()) << k.c << ", " << k.r;
    EXPECT_EQ(gate->passes_cells, k.opens ? 1 : 0) << k.c << ", " << k.r;
    EXPECT_EQ(gate->frame, k.opens ? 1u : 0u);
    EXPECT_EQ(Free(6, 5), k.opens);
    EXPECT_EQ(Free(7, 5), k.opens);
    EXPECT_FALSE(Free(5, 5));
    EXPECT_FALSE(Free(8, 5));
  }

  // Open: only the two middle cells of its first row lead out.
  gate->passes_cells = 1;
  const Case passers[] = {{5, 5, false}, {6, 5, true},  {7, 5, true},
                          {8, 5, false}, {6, 4, false}, {6, 6, false}};
  for (const Case& k : passers) {
    place(k.c, k.r);
    EXPECT_EQ(tick_passes(), k.opens) << k.c << ", " << k.r;
    app->level_finished = 0;
  }
}

TEST_F(WorldTickTest, CellsAreFreedOnlyByWhoHeldThemAndOnlyOnce) {
  // A unit walks from (3, 3) into (4, 3), which it claimed when it set off.
  Probe* u = AddUnit(3, 3);
  u->target_cell = CellPos{4, 3};
  u->target_pos = Vec3{128.0f, -96.0f, 0.0f};
  u->state = STATE_WALKING;
  app->level_map.SetFree(4, 3, 0);
  app->elapsed_time = 1.0f;  // a step far longer than the cell
  app->UpdateWorld();
  EXPECT_EQ(u->cell.column, 4);
  EXPECT_TRUE(Free(3, 3));
  EXPECT_FALSE(Free(4, 3));
  EXPECT_EQ(u->prev_cell.column, 4);

  // Another unit enters (3, 3); the first keeps walking against a refused
  // move and frees nothing it does not hold.
  app->level_map.SetFree(3, 3, 0);
  for (int i = 0; i < 3; ++i) {
    u->state = STATE_WALKING;
    app->UpdateWorld();
  }
  EXPECT_FALSE(Free(3, 3));
  EXPECT_FALSE(Free(4, 3));

  // Finished entities that never held a cell leave the cell under them as it is.
  struct Case {
    const char* what;
    void (*set)(Entity*);
  };
  const Case passers[] = {
      {"pickup", [](Entity* e) { e->is_pickup = 1; }},
      {"effect", [](Entity*) {}},
      {"unit passing cells",
       [](Entity* e) {
         e->tracks_cells = 1;
         e->passes_cells = 1;
       }},
  };
  for (const Case& c : passers) {
    Probe* e = Add();
    c.set(e);
    e->cell = e->target_cell = CellPos{4, 3};
    e->state = STATE_FINISHED;
    app->UpdateWorld();
    EXPECT_FALSE(Free(4, 3)) << c.what;
  }

  // A breakable block frees its footprint; a holder finishing mid-step
  // frees the cell it was entering too.
  Probe* block = Add();
  block->breakable = 1;
  block->footprint = IntSize{2, 1};
  block->cell = block->target_cell = CellPos{8, 8};
  app->level_map.SetFree(8, 8, 0);
  app->level_map.SetFree(9, 8, 0);
  Probe* walker = AddUnit(12, 12);
  walker->target_cell = CellPos{13, 12};
  app->level_map.SetFree(13, 12, 0);
  block->state = walker->state = STATE_FINISHED;
  app->UpdateWorld();
  for (CellPos p : {CellPos{8, 8}, CellPos{9, 8}, CellPos{12, 12}, CellPos{13, 12}})
    EXPECT_TRUE(Free(p.column, p.row)) << p.column << ", " << p.row;
}

// A holder that the consequences create keeps its cell blocked after the
// broken block's cells are freed.
class SpawningGlow : public Entity {
 public:
  SpawningGlow(GameApp* app, CellPos at) : app_(app), at_(at) {}
  bool SetState(int32_t s) override {
    if (s == STATE_REMOVED) {
      Entity* m = new Probe;
      m->tracks_cells = 1;
      m->cell = m->target_cell = at_;
      app_->level_map.SetFree(at_.column, at_.row, 0);
      app_->entity_list.push_back(m);
    }
    state = s;
    return true;
  }

 private:
  GameApp* app_;
  CellPos at_;
};

TEST_F(WorldTickTest, AMonsterCreatedWhereABlockBrokeKeepsItsCell) {
  Probe* block = Add();
  block->breakable = 1;
  block->cell = block->target_cell = CellPos{5, 5};
  app->level_map.SetFree(5, 5, 0);
  SpawningGlow* glow = new SpawningGlow(app, CellPos{5, 5});
  app->entity_list.push_back(glow);
  block->glow = glow;
  block->state = STATE_FINISHED;
  app->UpdateWorld();
  // The block, its glow, the monster and the ruins left on the cell.
  EXPECT_EQ(app->entity_list.size(), 4u);
  EXPECT_EQ(app->entity_list.back()->kind, 32);
  EXPECT_FALSE(Free(5, 5));
}

TEST_F(WorldTickTest, UnderAnEffectDyingWaitsForTheCell) {
  struct Case {
    int32_t effect;
    int32_t lives;
    bool on_cell;
    bool expiring;
  };
  const Case cases[] = {
      {EFFECT_NONE, 1, false, true},  // no effect and one life: at once
      {EFFECT_POISON, 1, false, false}, {EFFECT_POISON, 1, true, true},
      {EFFECT_NONE, 2, false, false},   {EFFECT_NONE, 2, true, true},
  };
  for (const Case& c : cases) {
    Probe* e = AddUnit(2, 2);
    e->target_cell = CellPos{3, 2};
    if (c.on_cell) e->cell = e->target_cell;
    e->target_pos.x += 32.0f;
    e->state = STATE_WALKING;
    e->status_effect = c.effect;
    e->lives = c.lives;
    e->dying = 1;
    app->elapsed_time = 0.0f;
    app->UpdateWorld();
    EXPECT_EQ(e->state == STATE_EXPIRING, c.expiring) << c.effect << " " << c.lives;
    EXPECT_EQ(e->dying, c.expiring ? 0 : 1);
  }
}

TEST_F(WorldTickTest, AFlyingMissileHitsTheOtherSideInsideTheBoxAtItsHeightOrAbove) {
  struct Case {
    const char* what;
    float x, y, z;
    int32_t side;
    bool launcher;
    bool hit;
  };
  // The target: a 32 x 32 box around (100, -100), centre offset (16, -16):
  // x 100..132, y -132..-100, at z 10.
  const Case cases[] = {
      {"inside", 110.0f, -110.0f, 10.0f, SIDE_HERO, false, true},
      {"left edge", 100.0f, -110.0f, 10.0f, SIDE_HERO, false, true},
      {"right edge", 132.0f, -110.0f, 10.0f, SIDE_HERO, false, true},
      {"top edge", 110.0f, -100.0f, 10.0f, SIDE_HERO, false, true},
      {"bottom edge", 110.0f, -132.0f, 10.0f, SIDE_HERO, false, true},
      {"beside", 132.5f, -110.0f, 10.0f, SIDE_HERO, false, false},
      {"below", 110.0f, -132.5f, 10.0f, SIDE_HERO, false, false},
      {"lower z", 110.0f, -110.0f, 5.0f, SIDE_HERO, false, true},
      {"higher z", 110.0f, -110.0f, 11.0f, SIDE_HERO, false, false},
      {"own side", 110.0f, -110.0f, 10.0f, SIDE_MONSTERS, false, false},
      {"its launcher", 110.0f, -110.0f, 10.0f, SIDE_HERO, true, false},
  };
  Probe* target = Add();
  target->pos = Vec3{100.0f, -100.0f, 10.0f};
  target->sprite_size = Vec2{32.0f, 32.0f};
  target->centre_offset = Vec2{16.0f, -16.0f};
  for (const Case& c : cases) {
    Probe* m = Add();
    m->state = STATE_WALKING;
    m->in_flight = 1;
    m->side = c.side;
    m->pos = Vec3{c.x, c.y, c.z};
    m->target_pos = Vec3{1000.0f, 1000.0f, c.z};
    m->explosion_kind = 17;
    if (c.launcher) m->launcher = target;
    app->draw_list = {target};
    app->elapsed_time = 0.0f;
    app->UpdateWorld();
    EXPECT_EQ(m->state == STATE_FINISHED, c.hit) << c.what;
    EXPECT_EQ(m->hidden, c.hit ? 1 : 0) << c.what;
    EXPECT_EQ(m->explosion_kind, c.hit ? 0 : 17) << c.what;
    m->in_flight = 0;
    m->state = STATE_IDLE;
  }
}

// A Finished unit has its consequences under way and a Removed one has had
// them: a missile flies through both. An Expiring one still stops it.
TEST_F(WorldTickTest, AMissileFliesThroughFinishedAndRemovedUnits) {
  struct Case {
    int32_t state;
    bool hit;
  };
  const Case cases[] = {
      {STATE_IDLE, true}, {STATE_EXPIRING, true}, {STATE_FINISHED, false}, {STATE_REMOVED, false}};
  for (const Case& c : cases) {
    Probe* target = Add();
    target->pos = Vec3{100.0f, -100.0f, 10.0f};
    target->sprite_size = Vec2{32.0f, 32.0f};
    target->centre_offset = Vec2{16.0f, -16.0f};
    target->state = c.state;
    Probe* m = Add();
    m->state = STATE_WALKING;
    m->in_flight = 1;
    m->side = SIDE_HERO;
    m->pos = Vec3{110.0f, -110.0f, 10.0f};
    m->explosion_kind = 17;
    app->draw_list = {target};
    app->TestMissileHit(m);
    EXPECT_EQ(m->state == STATE_FINISHED, c.hit) << c.state;
    EXPECT_EQ(m->hidden, c.hit ? 1 : 0) << c.state;
  }
}

}  // namespace
