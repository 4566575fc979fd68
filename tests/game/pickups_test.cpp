// Pickups taken by the hero in a small fixture level: what each kind gives,
// its message, run time, end and sample; the random bonus; the keys, the
// gate's count and a key revealed when its holder breaks; the decoy, the
// megabomb and the cells pickups never write; the first generated level's
// hidden key and gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "platform/dsound/dsound_testing.h"
#include "support/fake_time.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"
#include "support/sound_fixtures.h"
#include "world/entity/hero_unit.h"
#include "world/factories/bonus_factory.h"
#include "world/rules/world_random.h"
#include "world/rules/world_random_testing.h"

namespace {

// A bare game (no window, no device) on a small fixture level, with the fake
// clock and the pickups' samples loaded on the hand-pumped mixer, so a test
// sees which sample a rule played.
class PickupWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a 16 x 12 fixture level holding the objects and starts it.
  void Load(const std::vector<LevelObjectRecord>& objects);
  // One world tick after `seconds` of game time.
  void Tick(double seconds = 0.016);
  // Stops every sample, so that the next play shows.
  void HaltSamples();
  // The samples that are playing, in the order of kPickupSamples.
  std::vector<int32_t> PlayingSamples();

  FakeTime time;
  BoxRecorder boxes;  // no device: texture loads show their box
  GameApp* app = nullptr;
};

const int32_t kPickupSamples[] = {20001, 20002, 20003, 20004, 20005,
                                  20006, 20007, 20008, 20009, 30003};
const int kPickupSampleCount = int(sizeof(kPickupSamples) / sizeof(kPickupSamples[0]));

void PickupWorld::SetUp() {
  DirectSoundSetManualMixing(true);
  GameClock(GAMECLOCK_START);
  app = new GameApp;
  app->sound_volume = 100;
  app->control_mode = CONTROL_KEYBOARD;
  ASSERT_TRUE(soundtest::WriteTone("tone.ogg"));
  ASSERT_TRUE(app->sound_manager.InitSoundManager(nullptr));
  for (int i = 0; i < kPickupSampleCount; ++i)
    ASSERT_TRUE(app->sound_manager.LoadSample(kPickupSamples[i], "tone.ogg", 1));
}

void PickupWorld::TearDown() {
  delete app;
  DirectSoundSetManualMixing(false);
}

void PickupWorld::Load(const std::vector<LevelObjectRecord>& objects) {
  const char* path = "data/levels/pickups.dvk";
  WriteFixture(path, FixtureLevel(16, 12, objects));
  ASSERT_TRUE(app->LoadLevelFile(path));
  app->game_state = GAMESTATE_PLAYING;
  app->level_started = 1;
}

void PickupWorld::Tick(double seconds) {
  time.Advance(seconds);
  app->elapsed_time = float(seconds);
  app->UpdateWorld();
}

void PickupWorld::HaltSamples() {
  for (int i = 0; i < kPickupSampleCount; ++i) {
    SampleEntry* s = app->sound_manager.FindSample(kPickupSamples[i]);
    s->main_buffer->Stop();
    for (IDirectSoundBuffer* d : s->duplicates) d->Stop();
  }
}

std::vector<int32_t> PickupWorld::PlayingSamples() {
  auto playing = [](IDirectSoundBuffer* b) {
    DWORD status = 0;
    b->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
  };
  std::vector<int32_t> ids;
  for (int i = 0; i < kPickupSampleCount; ++i) {
    SampleEntry* s = app->sound_manager.FindSample(kPickupSamples[i]);
    bool on = playing(s->main_buffer);
    for (IDirectSoundBuffer* d : s->duplicates) on = on || playing(d);
    if (on) ids.push_back(kPickupSamples[i]);
  }
  return ids;
}

// An entity that stays Expiring: its Die does nothing.
class Probe : public Entity {
 public:
  bool Die() override { return true; }
};

const int kHeroColumn = 2, kHeroRow = 2;

LevelObjectRecord Hero() { return FixtureObject(7, kHeroColumn, kHeroRow); }
// Right of the hero: within reach of the hero's centre, taken at the first tick.
LevelObjectRecord NextToHero(int32_t kind) {
  return FixtureObject(kind, kHeroColumn + 1, kHeroRow);
}

int64_t FixedTime() { return 1700000000; }

class PickupsTest : public PickupWorld {
 protected:
  void TearDown() override {
    SetWorldTimeSource(nullptr);
    PickupWorld::TearDown();
  }
  // The first pickup of the level of that kind.
  Entity* Pickup(int32_t kind) {
    for (Entity* e : app->entity_list)
      if (e && e->is_pickup && e->kind == kind) return e;
    return nullptr;
  }
  Probe* AddProbe() {
    Probe* p = new Probe;
    app->entity_list.push_back(p);
    return p;
  }
  // The hero steps onto p's place (a test's shortcut for walking there).
  void HeroTo(const Entity* p) {
    app->hero->pos = app->hero->target_pos = p->pos;
    app->hero->cell = app->hero->target_cell = p->cell;
  }
  std::string Message() const { return app->hud_message; }
  HeroUnit* hero() { return app->hero; }
};

TEST_F(PickupsTest, EveryKindGivesWhatItShouldWithItsMessageRunTimeEndAndSample) {
  struct Case {
    int32_t kind;
    float hp_before, hp_after;
    int32_t lives_before, lives_after;
    int32_t missile, bomb;  // 0: unchanged
    const char* message;    // null: an instant pickup, message untouched
    float run_time;
    std::vector<int32_t> samples;
  };
  const Case cases[] = {
      {33, 100, 100, 3, 3, 0, 0, nullptr, 0, {20003}},
      {34, 100, 100, 3, 3, 0, 0, "YOU CAN SEE HIDDEN OBJECTS", 15, {20004}},
      {35, 100, 100, 3, 3, 0, 0, "THE MONSTERS CAN'T MOVE!", 15, {20006}},
      {36, 100, 100, 3, 3, 0, 0, "YOU ARE INVINCIBLE", 15, {20004}},
      {37, 100, 100, 3, 3, 0, 0, "CRUSH'EM ALL!", 15, {20007}},
      {38, 100, 100, 3, 3, 0, 0, "...PHANTOM...", 15, {20005}},
      {39, 100, 100, 3, 3, 0, 0, "PICK UP GOLD!", 15, {20004}},
      {56, 100, 100, 3, 3, 48, 145, "WEAPON FREEZE", 30, {20008}},
      {57, 100, 100, 3, 3, 50, 144, "WEAPON TOXIN", 30, {20008}},
      {58, 100, 100, 3, 3, 52, 147, "WEAPON MIDAS", 30, {20008}},
      {59, 100, 100, 3, 3, 54, 146, "WEAPON BIOHAZARD", 30, {20008}},
      {61, 50, 65, 3, 3, 0, 0, nullptr, 0, {20002}},
      {62, 100, 100, 3, 3, 0, 0, nullptr, 0, {20002}},  // at full health: still taken
      {63, 80, 100, 3, 3, 0, 0, nullptr, 0, {20002}},   // capped at max_hp
      {64, 100, 100, 3, 4, 0, 0, nullptr, 0, {20002}},
      {64, 100, 100, 5, 5, 0, 0, nullptr, 0, {20002}},  // capped at max_lives
      {91, 100, 100, 3, 3, 0, 0, nullptr, 0, {30003}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", lives " << c.lives_before);
    Load({Hero(), NextToHero(c.kind)});
    ASSERT_NE(hero(), nullptr);
    Entity* p = Pickup(c.kind);
    ASSERT_NE(p, nullptr);
    hero()->hp = c.hp_before;
    hero()->lives = c.lives_before;
    std::strcpy(app->hud_message, "before");
    const int32_t value = p->value;
    app->game_score = 0;  // the game's score runs on across levels
    HaltSamples();
    Tick();

    EXPECT_EQ(PlayingSamples(), c.samples);
    EXPECT_FLOAT_EQ(hero()->hp, c.hp_after);
    EXPECT_EQ(hero()->lives, c.lives_after);
    EXPECT_EQ(app->game_score, c.kind == 33 ? value : 0);
    EXPECT_EQ(hero()->missile_kind, c.missile ? c.missile : 9);
    EXPECT_EQ(hero()->bomb_kind, c.bomb ? c.bomb : 143);
    if (!c.message) {
      EXPECT_EQ(p->state, STATE_REMOVED);  // finished and gone through its consequences
      EXPECT_EQ(hero()->active_bonus, nullptr);
      EXPECT_EQ(Message(), "before");
      continue;
    }
    ASSERT_EQ(hero()->active_bonus, p);
    EXPECT_EQ(p->state, STATE_EXPIRING);
    EXPECT_TRUE(p->pickup_running);
    EXPECT_FLOAT_EQ(p->frame_period, c.run_time);
    EXPECT_EQ(p->time_left, int(c.run_time));
    EXPECT_EQ(Message(), c.message);
    EXPECT_FLOAT_EQ(app->hud_message_time, ClockNow());
    EXPECT_EQ(p->shadow, nullptr);  // its glow went when it was taken
    if (c.missile) {
      EXPECT_NE(hero()->glow, nullptr);  // the battle aura
    }

    Tick(c.run_time - 0.1);
    EXPECT_EQ(p->state, STATE_EXPIRING);
    EXPECT_EQ(p->time_left, 0);
    Tick(0.2);
    EXPECT_EQ(p->state, STATE_REMOVED);
    EXPECT_EQ(hero()->active_bonus, nullptr);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(hero()->missile_kind, 9);
    EXPECT_EQ(hero()->bomb_kind, 143);
    EXPECT_EQ(hero()->damage_class, DAMAGE_ANY);
    EXPECT_EQ(hero()->tint, 0xFFFFFFFFu);
    EXPECT_EQ(app->decoy, nullptr);
  }
}

TEST_F(PickupsTest, TheRandomBonusBecomesATimedBonusTakenAtOnceOnItsCell) {
  SetWorldTimeSource(FixedTime);
  WorldSrand(uint32_t(FixedTime()));
  const int32_t kinds[6] = {34, 35, 36, 37, 39, 38};
  const int32_t expected = kinds[WorldRand() % 6];
  Load({Hero(), NextToHero(40)});
  Entity* p = Pickup(40);
  ASSERT_NE(p, nullptr);
  Tick();
  EXPECT_EQ(p->state, STATE_REMOVED);
  Entity* q = hero()->active_bonus;
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->kind, expected);
  EXPECT_EQ(q->cell.column, p->cell.column);
  EXPECT_EQ(q->cell.row, p->cell.row);
  EXPECT_EQ(q->state, STATE_EXPIRING);
  EXPECT_TRUE(q->pickup_running);
  EXPECT_NE(Message(), "");
}

TEST_F(PickupsTest, TakingAWeaponWhileTheFuryRunsEndsTheFuryFirst) {
  Load({Hero(), NextToHero(37)});
  Probe* monster = AddProbe();
  monster->tracks_cells = 1;
  monster->base_ai_kind = monster->ai_kind = AI_MELEE;
  monster->cell = {12, 9};
  Tick();
  EXPECT_EQ(hero()->tint, 0xFFFF0000u);
  EXPECT_EQ(hero()->damage_class, DAMAGE_NONE);
  EXPECT_EQ(monster->ai_kind, AI_FLEEING_WANDERER);

  Entity* weapon = app->CreateBonus(kHeroColumn + 1, kHeroRow, false, 56);
  Tick();
  EXPECT_EQ(hero()->active_bonus, weapon);
  EXPECT_EQ(hero()->tint, 0xFFFFFFFFu);
  EXPECT_EQ(hero()->damage_class, DAMAGE_ANY);
  EXPECT_EQ(monster->ai_kind, AI_MELEE);
  EXPECT_EQ(hero()->missile_kind, 48);
}

TEST_F(PickupsTest, XRaysShowTheHoldersAndTheEndMakesEveryEntityOpaque) {
  Load({Hero(), NextToHero(34), FixtureObject(132, 10, 6)});
  Entity* block = nullptr;
  for (Entity* e : app->entity_list)
    if (e->breakable) block = e;
  ASSERT_NE(block, nullptr);
  Probe* faded = AddProbe();
  faded->alpha = 100;
  Tick();
  EXPECT_EQ(block->alpha, 150);
  EXPECT_EQ(block->solid, 0);
  Tick(15.1);
  EXPECT_EQ(block->alpha, 255);
  EXPECT_EQ(block->solid, 1);
  EXPECT_EQ(faded->alpha, 255);
}

TEST_F(PickupsTest, MidasMakesEveryTreasureWorth500UntilItEnds) {
  Load({Hero(), NextToHero(39), FixtureObject(33, 10, 8), FixtureObject(33, 13, 5)});
  std::vector<Entity*> gold;
  for (Entity* e : app->entity_list)
    if (e->kind == 33) gold.push_back(e);
  ASSERT_EQ(gold.size(), 2u);
  std::vector<uint32_t> frames;
  std::vector<int32_t> values;
  for (Entity* g : gold) {
    frames.push_back(g->frame);
    values.push_back(g->value);
  }
  Tick();
  for (Entity* g : gold) {
    EXPECT_EQ(g->frame, 31u);
    EXPECT_EQ(g->value, 500);
  }
  Tick(15.1);
  for (size_t i = 0; i < gold.size(); ++i) {
    EXPECT_EQ(gold[i]->frame, frames[i]);
    EXPECT_EQ(gold[i]->value, values[i]);
  }
}

TEST_F(PickupsTest, TreasureWorthByItsFrameAndTheSameSeedForTheSameSecondAndCellSum) {
  const struct {
    uint32_t w;
    int32_t value;
  } worth[] = {{0, 10},  {4, 20},   {28, 80}, {1, 90},   {29, 160},
               {2, 170}, {30, 240}, {3, 250}, {27, 310}, {31, 500}};
  for (const auto& c : worth) EXPECT_EQ(TreasureValue(c.w), c.value) << c.w;

  SetWorldTimeSource(FixedTime);
  Load({Hero()});
  Entity* a = app->CreateBonus(3, 4, false, 33);
  Entity* b = app->CreateBonus(4, 3, false, 33);
  EXPECT_EQ(a->frame, b->frame);
  EXPECT_EQ(a->value, b->value);
  EXPECT_EQ(a->shot_frame, a->frame);
  EXPECT_EQ(a->value, TreasureValue(a->frame));
}

TEST_F(PickupsTest, KeysRevealedFromTheirHoldersCountDownTheGateMissionCompleteOnce) {
  // Two key marks, two wall blocks alone in their cells: a key inside each.
  Load({Hero(), FixtureObject(42, 6, 9), FixtureObject(41, 0, 0), FixtureObject(41, 0, 0),
        FixtureObject(132, 10, 4), FixtureObject(132, 13, 6)});
  ASSERT_NE(app->gate, nullptr);
  EXPECT_EQ(app->keys_in_level, 2);
  EXPECT_EQ(app->gate->keys_left, 2);
  ASSERT_EQ(app->hidden_bonuses.size(), 2u);
  // The gate blocks its row and the one above, four columns from its own.
  for (int c = 6; c < 10; ++c) {
    EXPECT_FALSE(app->level_map.IsFree(c, 9));
    EXPECT_FALSE(app->level_map.IsFree(c, 8));
    EXPECT_TRUE(app->level_map.IsFree(c, 10));
  }

  std::vector<Entity*> keys = app->hidden_bonuses;
  std::vector<Entity*> blocks;
  for (Entity* k : keys) {
    EXPECT_EQ(k->kind, 41);
    EXPECT_TRUE(k->hidden);
    EXPECT_FALSE(app->level_map.IsFree(k->cell.column, k->cell.row));  // the holder's
    for (Entity* e : app->entity_list)
      if (e->breakable && e->cell.column == k->cell.column && e->cell.row == k->cell.row)
        blocks.push_back(e);
  }
  ASSERT_EQ(blocks.size(), 2u);

  struct Step {
    int32_t keys_left;
    std::vector<int32_t> samples;
  };
  const Step steps[] = {{1, {20001}}, {0, {20001, 20009}}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(testing::Message() << "key " << i);
    HeroTo(keys[i]);
    Tick();
    EXPECT_TRUE(keys[i]->hidden);  // not taken while hidden
    EXPECT_EQ(app->keys_taken, int(i));
    blocks[i]->SetState(STATE_EXPIRING);  // a blast broke it
    Tick();
    HaltSamples();
    Tick();
    // Revealed when its holder broke, and taken at once by the hero standing there.
    EXPECT_FALSE(keys[i]->hidden);
    EXPECT_EQ(keys[i]->draw_layer, 1);
    EXPECT_EQ(app->hidden_bonuses.size(), 1 - i);
    EXPECT_EQ(keys[i]->state, STATE_REMOVED);
    EXPECT_EQ(app->keys_taken, int(i) + 1);
    EXPECT_EQ(app->gate->keys_left, steps[i].keys_left);
    EXPECT_EQ(PlayingSamples(), steps[i].samples);
  }

  // A key beyond the count is taken without counting or completing again.
  Entity* extra = app->CreateBonus(float(hero()->cell.column), float(hero()->cell.row), false, 41);
  HaltSamples();
  Tick();
  EXPECT_EQ(extra->state, STATE_REMOVED);
  EXPECT_EQ(app->keys_taken, 2);
  EXPECT_EQ(PlayingSamples(), (std::vector<int32_t>{20001}));
}

TEST_F(PickupsTest, AGateAtTheMapsCornerWritesOnlyItsCellsInsideTheMap) {
  Load({Hero()});
  EXPECT_TRUE(app->CreateDoors(14, 0, 42));  // row 0, two columns to its right
  for (int c = 0; c < 16; ++c)
    for (int r = 0; r < 12; ++r)
      EXPECT_EQ(app->level_map.IsFree(c, r),
                !((c >= 14 && r == 0) || (c == kHeroColumn && r == kHeroRow)))
          << c << ", " << r;
}

TEST_F(PickupsTest, AKeyInALevelWithoutAGateIsTaken) {
  Load({Hero(), FixtureObject(41, 0, 0)});
  ASSERT_EQ(app->gate, nullptr);
  Entity* key = Pickup(41);
  ASSERT_NE(key, nullptr);
  HeroTo(key);
  HaltSamples();
  Tick();
  EXPECT_EQ(key->state, STATE_REMOVED);
  EXPECT_EQ(app->keys_taken, 1);
  EXPECT_EQ(PlayingSamples(), (std::vector<int32_t>{20001, 20009}));
}

TEST_F(PickupsTest, PickupsNeverWriteTheirCell) {
  // Visible on a free cell, hidden under a wall block.
  Load({Hero(), FixtureObject(132, 10, 4), FixtureObject(61, 10, 4), FixtureObject(62, 12, 8)});
  EXPECT_TRUE(app->level_map.IsFree(12, 8));
  EXPECT_FALSE(app->level_map.IsFree(10, 4));
  Entity* hidden = Pickup(61);
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->hidden);
  EXPECT_EQ(app->hidden_bonuses, (std::vector<Entity*>{hidden}));
  EXPECT_FALSE(Pickup(62)->hidden);

  // The hero who comes back from a lost life holds an immortal bonus made
  // on his own cell, which stays his.
  Tick(hero()->appear_time);  // his appear_start stays 0: the clock must be past his appear time
  ASSERT_TRUE(hero()->SetState(STATE_EXPIRING));
  HaltSamples();
  for (int i = 0; i < 40 && !hero()->active_bonus; ++i) Tick(0.11);
  EXPECT_EQ(hero()->lives, 2);
  Entity* b = hero()->active_bonus;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, 36);
  EXPECT_FLOAT_EQ(b->frame_period, 5.0f);
  EXPECT_EQ(hero()->damage_class, DAMAGE_NONE);
  EXPECT_EQ(Message(), "YOU ARE INVINCIBLE");
  EXPECT_EQ(PlayingSamples(), (std::vector<int32_t>{20004}));
  EXPECT_FALSE(app->level_map.IsFree(kHeroColumn, kHeroRow));
  Tick(4.8);
  EXPECT_EQ(hero()->active_bonus, b);
  Tick(0.3);
  EXPECT_EQ(hero()->active_bonus, nullptr);
  EXPECT_EQ(hero()->damage_class, DAMAGE_ANY);
  EXPECT_FALSE(app->level_map.IsFree(kHeroColumn, kHeroRow));
}

TEST_F(PickupsTest, TheDecoyIsClearedWhenItEndsAndNeverExpiredTwice) {
  Load({Hero(), NextToHero(38)});
  Entity* ghost_bonus = Pickup(38);
  Tick();
  Entity* decoy = app->decoy;
  ASSERT_NE(decoy, nullptr);
  EXPECT_EQ(decoy->kind, 8);

  // Its consequences are pending: the bonus's end leaves it Finished.
  decoy->state = STATE_FINISHED;
  EXPECT_TRUE(app->EndTimedBonus(ghost_bonus));
  EXPECT_EQ(decoy->state, STATE_FINISHED);
  EXPECT_EQ(app->decoy, nullptr);

  // A decoy that dies before its bonus ends is forgotten at its Finished step.
  ASSERT_NE(app->CreateBonus(kHeroColumn + 1, kHeroRow, false, 38), nullptr);
  Tick();
  decoy = app->decoy;
  ASSERT_NE(decoy, nullptr);
  decoy->state = STATE_FINISHED;
  Tick();
  EXPECT_EQ(decoy->state, STATE_REMOVED);
  EXPECT_EQ(app->decoy, nullptr);
  Tick(15.1);  // the bonus's end has no decoy left to touch
  EXPECT_EQ(hero()->active_bonus, nullptr);
  EXPECT_EQ(app->decoy, nullptr);
}

TEST_F(PickupsTest, TheMegabombLeavesWhatHasBegunToEndAlone) {
  Load({Hero(), NextToHero(91)});
  Probe* alive = AddProbe();
  Probe* finished = AddProbe();
  Probe* removed = AddProbe();
  for (Probe* p : {alive, finished, removed}) p->megabomb_able = 1;
  finished->state = STATE_FINISHED;
  finished->respawns = 1;
  removed->state = STATE_REMOVED;
  Tick();
  EXPECT_EQ(alive->state, STATE_EXPIRING);
  EXPECT_EQ(finished->state, STATE_REMOVED);  // through its own consequences, once
  EXPECT_EQ(app->respawn_queue.size(), 1u);
  EXPECT_EQ(removed->state, STATE_REMOVED);
}

TEST_F(PickupsTest, TheFirstLevelHidesItsKeyInAHolderAndItsGateWaitsForIt) {
  const char* run = getenv("VEK_RUN_DIR");
  const std::filesystem::path path = std::filesystem::path(run ? run : "") / "data/levels/0.dvk";
  if (!run || !std::filesystem::exists(path)) GTEST_SKIP() << "no generated data set";
  ASSERT_TRUE(app->LoadLevelFile(path.c_str()));
  ASSERT_NE(app->gate, nullptr);
  EXPECT_EQ(app->keys_in_level, 1);
  EXPECT_EQ(app->gate->keys_left, 1);
  const Entity* key = Pickup(41);
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(key->hidden);
  // Every hidden pickup, the key among them, lies under a breakable holder;
  // every other pickup lies in the open on a free cell.
  int visible = 0;
  for (const Entity* p : app->entity_list) {
    if (!p->is_pickup) continue;
    SCOPED_TRACE(testing::Message() << p->kind << " at " << p->cell.column << ", " << p->cell.row);
    const bool listed = std::find(app->hidden_bonuses.begin(), app->hidden_bonuses.end(), p) !=
                        app->hidden_bonuses.end();
    EXPECT_EQ(listed, p->hidden != 0);
    if (!p->hidden) {
      ++visible;
      EXPECT_TRUE(app->level_map.IsFree(p->cell.column, p->cell.row));
      continue;
    }
    int holders = 0;
    for (const Entity* h : app->entity_list)
      if (h->breakable && h->cell.row == p->cell.row && h->cell.column <= p->cell.column &&
          p->cell.column < h->cell.column + h->footprint.w)
        ++holders;
    EXPECT_EQ(holders, 1);
  }
  EXPECT_GT(visible, 0);
}

}  // namespace
