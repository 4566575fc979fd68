// The first generated level played to its end by scripted input alone: held
// arrow keys and Space on the fake clock. A small planner reads the live map
// (free cells, wall blocks, the revealed key, the gate) and walks four-way
// paths cell by cell; it bombs the holders until the key shows, takes it,
// opens the gate from the row below and leaves through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "app/game_app.h"
#include "platform/dsound/dsound_testing.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"
#include "support/run_data.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/entity/hero_unit.h"
#include "world/rules/world_random.h"
#include "world/rules/world_random_testing.h"

namespace {

const SoundId kBombLaid = 10001, kAreaBlast = 30001, kSplinters = 30005;
const SoundId kKeyTaken = 20001, kGateOpens = 20100;
const SoundId kHeard[] = {kBombLaid, kAreaBlast, kSplinters, kKeyTaken, kGateOpens};
const int32_t kKindRuins = 32, kKindSplinter = 22, kKindKey = 41;

int64_t FixedTime() { return 1700000000; }

struct Step {
  int dc, dr, vk;
};
const Step kSteps[] = {{1, 0, VK_RIGHT}, {-1, 0, VK_LEFT}, {0, 1, VK_DOWN}, {0, -1, VK_UP}};

bool Ended(const Entity* e) {
  return e->state == STATE_EXPIRING || e->state == STATE_FINISHED || e->state == STATE_REMOVED;
}

class LevelScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MakePrivateRunData()) GTEST_SKIP() << "no generated data set";
    // Samples stay playing until stopped, so the test sees which one a rule played.
    DirectSoundSetManualMixing(true);
    SetWorldTimeSource(FixedTime);
    WorldSrand(uint32_t(FixedTime()));
  }
  void TearDown() override {
    CloseAndDeleteGame(app, time);
    SetWorldTimeSource(nullptr);
    DirectSoundSetManualMixing(false);
  }

  bool Turn() { return TurnGame(app, time, 16); }
  HeroUnit* Hero() { return static_cast<HeroUnit*>(app->hero); }
  const LevelMap& Map() { return app->level_map; }
  bool Standing() {
    const Vec3 p = Hero()->pos, t = Hero()->target_pos;
    return p.x == t.x && p.y == t.y && p.z == t.z &&
           (Hero()->state == STATE_IDLE || Hero()->state == STATE_WALKING);
  }

  void HaltSamples() {
    for (SoundId id : kHeard) {
      SampleEntry* s = app->sound_manager.FindSample(id);
      if (!s) continue;
      s->main_buffer->Stop();
      for (IDirectSoundBuffer* d : s->duplicates) d->Stop();
    }
  }
  bool Playing(SoundId id) {
    SampleEntry* s = app->sound_manager.FindSample(id);
    if (!s) return false;
    auto on = [](IDirectSoundBuffer* b) {
      DWORD status = 0;
      b->GetStatus(&status);
      return (status & DSBSTATUS_PLAYING) != 0;
    };
    bool any = on(s->main_buffer);
    for (IDirectSoundBuffer* d : s->duplicates) any = any || on(d);
    return any;
  }

  int Count(int32_t kind) {
    int n = 0;
    for (const Entity* e : app->entity_list) n += e && e->kind == kind && !Ended(e);
    return n;
  }

  // Four-way distances over free cells from a cell; -1 unreached. The hero's
  // own cell, which he holds, counts as free.
  std::vector<int> Distances(CellPos from) {
    const CellPos h = Hero()->cell;
    const LevelMap& m = Map();
    std::vector<int> d(size_t(m.cell_cols * m.cell_rows), -1);
    std::deque<CellPos> open{from};
    d[size_t(from.row * m.cell_cols + from.column)] = 0;
    while (!open.empty()) {
      const CellPos c = open.front();
      open.pop_front();
      for (const Step& s : kSteps) {
        const CellPos n{c.column + s.dc, c.row + s.dr};
        const bool hero = n.column == h.column && n.row == h.row;
        if (!m.InMap(n.column, n.row) || (!hero && !m.IsFree(n.column, n.row)) ||
            d[size_t(n.row * m.cell_cols + n.column)] >= 0)
          continue;
        d[size_t(n.row * m.cell_cols + n.column)] = d[size_t(c.row * m.cell_cols + c.column)] + 1;
        open.push_back(n);
      }
    }
    return d;
  }
  int Distance(const std::vector<int>& d, CellPos c) {
    const LevelMap& m = Map();
    if (c.column < 0 || c.row < 0 || c.column >= m.cell_cols || c.row >= m.cell_rows) return -1;
    return d[size_t(c.row * m.cell_cols + c.column)];
  }

  // The first step of a shortest four-way walk from the hero to goal.
  const Step* FirstStep(CellPos goal) {
    const std::vector<int> to_goal = Distances(goal);
    const CellPos h = Hero()->cell;
    const int here = Distance(to_goal, h);
    if (here <= 0) return nullptr;
    for (const Step& s : kSteps)
      if (Distance(to_goal, {h.column + s.dc, h.row + s.dr}) == here - 1) return &s;
    return nullptr;
  }

  void Hold(int vk) {
    if (vk == held_) return;
    if (held_) SynthKeyUp(held_);
    if (vk) SynthKeyDown(vk);
    held_ = vk;
  }

  // Walks by the arrow keys, one cell at a time, until the hero stands on goal.
  bool WalkTo(CellPos goal) {
    for (int t = 0; t < 3000; ++t) {
      if (Standing()) {
        const CellPos h = Hero()->cell;
        if (h.column == goal.column && h.row == goal.row) {
          Hold(0);
          Turn();
          return true;
        }
        const Step* s = FirstStep(goal);
        if (!s) {
          ADD_FAILURE() << "no way from " << h.column << ", " << h.row << " to " << goal.column
                        << ", " << goal.row;
          break;
        }
        Hold(s->vk);
      }
      if (!Turn()) break;
      if (app->game_state != GAMESTATE_PLAYING) break;
    }
    Hold(0);
    return false;
  }

  // Turns until done() holds or max_ms of game time have passed.
  template <class Done>
  bool RunUntil(Done done, int max_ms) {
    return TurnGameUntil(app, time, done, max_ms);
  }

  // A free cell out of the blast's rectangle around the bomb at b with room
  // to spare, at least 4 steps away; the nearest one. {-1, -1} when none.
  CellPos Shelter(CellPos b) {
    const std::vector<int> d = Distances(b);
    CellPos best{-1, -1};
    int best_d = 1 << 30;
    for (int r = 0; r < Map().cell_rows; ++r)
      for (int c = 0; c < Map().cell_cols; ++c) {
        const int k = Distance(d, {c, r});
        const bool outside =
            c <= b.column - 4 || c >= b.column + 5 || r <= b.row - 3 || r >= b.row + 4;
        if (k >= 4 && outside && k < best_d) {
          best = {c, r};
          best_d = k;
        }
      }
    return best_d <= 10 ? best : CellPos{-1, -1};
  }

  // A standing holder at the cell, null when none: a broken one may be
  // deleted at any turn, so none is kept across turns.
  Entity* HolderAt(CellPos c) {
    for (Entity* e : app->entity_list)
      if (e && e->breakable && e->state != STATE_REMOVED && e->cell.column == c.column &&
          e->cell.row == c.row)
        return e;
    return nullptr;
  }

  struct Holder {
    CellPos cell;
    int w;
  };
  struct Plan {
    Entity* block = nullptr;
    CellPos bomb_cell{-1, -1}, shelter{-1, -1};
  };
  // The nearest standing holder with a free reachable cell beside it and a
  // shelter from there; tried cells are left out.
  Plan NextBlock() {
    const std::vector<int> d = Distances(Hero()->cell);
    Plan best;
    int best_d = 1 << 30;
    for (Entity* e : app->entity_list) {
      if (!e || !e->breakable || Ended(e)) continue;
      const int c0 = e->cell.column, r = e->cell.row, w = e->footprint.w;
      std::vector<CellPos> beside{{c0 - 1, r}, {c0 + w, r}};
      for (int c = c0; c < c0 + w; ++c) {
        beside.push_back({c, r - 1});
        beside.push_back({c, r + 1});
      }
      for (CellPos b : beside) {
        const int k = Distance(d, b);
        if (k < 0 || k >= best_d) continue;
        if (std::find_if(tried_.begin(), tried_.end(), [&](const CellPos& t) {
              return t.column == b.column && t.row == b.row;
            }) != tried_.end())
          continue;
        const CellPos s = Shelter(b);
        if (s.column < 0) continue;
        best = {e, b, s};
        best_d = k;
      }
    }
    return best;
  }

  Entity* Key() {
    for (Entity* e : app->entity_list)
      if (e && e->kind == kKindKey && e->is_pickup) return e;
    return nullptr;
  }

  // Walks beside the nearest holder, lays a bomb, shelters and waits for the
  // blast; a holder it broke leaves free cells, its ruins, splinters and
  // their sound. The hero's health must stay hp.
  void BombNextHolder(float hp) {
    const Plan p = NextBlock();
    ASSERT_NE(p.block, nullptr) << "no holder left to bomb";
    tried_.push_back(p.bomb_cell);
    const CellPos target = p.block->cell;
    ASSERT_TRUE(WalkTo(p.bomb_cell));
    std::vector<Holder> standing;
    for (Entity* e : app->entity_list)
      if (e && e->breakable && !Ended(e)) standing.push_back({e->cell, e->footprint.w});
    const int ruins = Count(kKindRuins);
    HaltSamples();
    SynthKeyDown(VK_SPACE);
    Turn();
    SynthKeyUp(VK_SPACE);
    EXPECT_TRUE(Playing(kBombLaid));
    ASSERT_EQ(Hero()->bombs_out, 1);
    ASSERT_TRUE(WalkTo(p.shelter));
    ASSERT_TRUE(RunUntil([&] { return Hero()->bombs_out == 0; }, 3000));
    for (int i = 0; i < 3; ++i) Turn();
    EXPECT_TRUE(Playing(kAreaBlast));
    ASSERT_EQ(Hero()->hp, hp) << "the hero stood in his own blast";
    if (HolderAt(target)) return;  // out of reach from that side
    // The blast may break its neighbours too: each leaves a ruin per cell, and
    // its cells are free unless a monster it released stands there.
    auto released_at = [&](int c, int r) {
      for (Entity* e : app->entity_list)
        if (e && e->side == SIDE_MONSTERS && e->tracks_cells && !Ended(e) && e->cell.column == c &&
            e->cell.row == r)
          return true;
      return false;
    };
    int cells = 0;
    for (const Holder& e : standing) {
      if (HolderAt(e.cell)) continue;
      ++broken_;
      for (int c = e.cell.column; c < e.cell.column + e.w; ++c, ++cells)
        EXPECT_TRUE(Map().IsFree(c, e.cell.row) || released_at(c, e.cell.row))
            << c << ", " << e.cell.row;
    }
    EXPECT_EQ(Count(kKindRuins), ruins + cells);
    EXPECT_GT(Count(kKindSplinter), 0);
    EXPECT_TRUE(Playing(kSplinters));
  }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
  int held_ = 0;
  int broken_ = 0;
  std::vector<CellPos> tried_;
};

TEST_F(LevelScriptTest, TheFirstLevelIsPlayedToItsEndByKeysAlone) {
  app = StartGameAtMainMenu(time);
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(StoredBytes("data/default/sl.dvk").empty());
  // What the main menu's start command does (the menus come later).
  app->control_mode = CONTROL_KEYBOARD;
  app->current_level = 0;
  ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
  ASSERT_TRUE(RunUntil([&] { return app->game_state == GAMESTATE_PLAYING; }, 2000));
  ASSERT_NE(Hero(), nullptr);
  ASSERT_NE(app->gate, nullptr);
  for (SoundId id : kHeard) ASSERT_NE(app->sound_manager.FindSample(id), nullptr) << id;
  // A key leaves the caption; the fade in runs to its end.
  SynthKeyDown('A');
  Turn();
  SynthKeyUp('A');
  ASSERT_EQ(app->level_started, 1);
  ScreenLayer* overlay = static_cast<ScreenLayer*>(app->fade_overlay);
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(RunUntil([&] { return overlay->fade_done != 0; }, 2000));

  Entity* gate = app->gate;
  const int gc = gate->cell.column, gr = gate->cell.row;
  EXPECT_EQ(gate->keys_left, 1);
  EXPECT_EQ(gate->frame, 0u);
  EXPECT_EQ(gate->passes_cells, 0);
  Entity* key = Key();
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->hidden);
  const float hp = Hero()->hp;

  // Bomb the holders until the key shows.
  for (int round = 0; round < 20 && Key()->hidden; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_NO_FATAL_FAILURE(BombNextHolder(hp));
  }
  key = Key();
  ASSERT_FALSE(key->hidden) << "the key never showed";
  EXPECT_GT(broken_, 0);
  EXPECT_EQ(app->keys_taken, 0);
  EXPECT_EQ(gate->keys_left, 1);

  // Take it: the lock shows no key left, the gate stays shut.
  HaltSamples();
  ASSERT_TRUE(WalkTo(key->cell));
  ASSERT_TRUE(RunUntil([&] { return app->keys_taken == 1; }, 500));
  EXPECT_TRUE(Playing(kKeyTaken));
  EXPECT_EQ(gate->keys_left, 0);
  EXPECT_EQ(gate->passes_cells, 0);
  EXPECT_FALSE(Map().IsFree(gc + 1, gr));

  // The row below the gate opens it; holders in the way are bombed first.
  const CellPos below{gc + 1, gr + 1};
  for (int round = 0; round < 20 && Distance(Distances(Hero()->cell), below) < 0; ++round) {
    SCOPED_TRACE(testing::Message() << "way round " << round);
    ASSERT_NO_FATAL_FAILURE(BombNextHolder(hp));
  }
  HaltSamples();
  ASSERT_TRUE(WalkTo(below));
  ASSERT_TRUE(RunUntil([&] { return gate->passes_cells != 0; }, 500));
  EXPECT_TRUE(Playing(kGateOpens));
  EXPECT_EQ(gate->frame, 1u);
  EXPECT_TRUE(Map().IsFree(gc + 1, gr));
  EXPECT_TRUE(Map().IsFree(gc + 2, gr));
  EXPECT_EQ(app->level_finished, 0);

  // Through its middle: the level ends, the count is stored, the next loads.
  SynthKeyDown(VK_UP);
  const bool ended = RunUntil([&] { return app->level_finished != 0; }, 2000);
  SynthKeyUp(VK_UP);
  ASSERT_TRUE(ended);
  EXPECT_EQ(Hero()->cell.row, gr);
  // The level's monsters fight back now: he may be hurt, but he lives.
  EXPECT_LE(Hero()->hp, hp);
  EXPECT_GT(Hero()->hp, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return app->game_state == GAMESTATE_LOADING; }, 3000));
  EXPECT_EQ(app->current_level, 1);
  EXPECT_EQ(StoredBytes("data/default/sl.dvk"), (std::vector<uint8_t>{1, 0, 0, 0}));
}

}  // namespace
