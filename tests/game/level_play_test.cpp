// The first level played in-process on the offscreen driver with the fake
// clock and synthetic input: loading, the caption, the start key with its
// fade and music, the floor and the hero on screen, walking by the arrow
// keys with the camera behind, the in-game menu freezing the world, and
// what follows the end of a level, with the progress file.
//
// The game runs in a folder of its own whose data/ links to the generated
// data set, except for data/default/sl.dvk, which the game writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "platform/crt/crt_file.h"
#include "platform/d3d8/d3d8_testing.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/message_boxes.h"
#include "support/run_data.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/entity/hero_unit.h"

namespace {

const char kProgressFile[] = "data/default/sl.dvk";

class LevelPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MakePrivateRunData()) GTEST_SKIP() << "no generated data set";
  }
  void TearDown() override { CloseAndDeleteGame(app, time); }

  // Builds the game and leaves the intro for the main menu.
  void Start() {
    app = StartGameAtMainMenu(time);
    ASSERT_NE(app, nullptr);
  }

  // What the main menu's start command does (the menus come later).
  void StartGame(int level) {
    app->control_mode = CONTROL_KEYBOARD;
    app->current_level = level;
    ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
  }

  bool Turn(int ms = 16) { return TurnGame(app, time, ms); }

  // Turns until done() holds or max_ms of game time have passed.
  template <class Done>
  bool RunUntil(Done done, int max_ms) {
    return TurnGameUntil(app, time, done, max_ms);
  }
  bool RunUntilState(int state, int max_ms) {
    return RunUntil([&] { return app->game_state == state; }, max_ms);
  }

  // Draws the current state's frame again and reads back every step-th
  // pixel of the rectangle, row by row.
  std::vector<D3DCOLOR> Frame(int x0, int y0, int x1, int y1, int step = 1) {
    app->DrawFrame();
    std::vector<D3DCOLOR> px;
    for (int y = y0; y < y1; y += step)
      for (int x = x0; x < x1; x += step)
        px.push_back(ReadBackBuffer(app->device, UINT(x), UINT(y)) & 0xFFFFFFu);
    return px;
  }

  // A key leaves the caption; the fade in runs to its end.
  void StartLevelByKey() {
    SynthKeyDown('A');
    Turn();
    SynthKeyUp('A');
    ASSERT_EQ(app->level_started, 1);
    ASSERT_TRUE(RunUntil([&] { return Overlay()->fade_done != 0; }, 1500));
  }

  ScreenLayer* Overlay() { return static_cast<ScreenLayer*>(app->fade_overlay); }
  HeroUnit* Hero() { return static_cast<HeroUnit*>(app->hero); }

  // Waits, in real time, until the music thread plays a module at its
  // volume with nothing pending (the module player lies beside the test).
  bool MusicSettled() {
    for (int i = 0; i < 1000; ++i) {
      MusicState m = app->sound_manager.GetMusicState();
      if (m.playing && !m.fading_in && !m.switch_pending) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // The progress file's count, -1 when there is none.
  int32_t StoredProgress() {
    std::vector<uint8_t> b;
    if (!crt_read_all(kProgressFile, "r", b) || b.size() < 4) return -1;
    int32_t v;
    memcpy(&v, b.data(), 4);
    return v;
  }

  // Plays into the next state after the level's end: the fade, then the
  // state change.
  void FinishAndWait(int state) {
    app->FinishLevel();
    ASSERT_TRUE(RunUntilState(state, 3000)) << "state " << app->game_state;
  }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
};

TEST_F(LevelPlayTest, FirstLevelLoadsStartsWalksPausesAndResumes) {
  Start();
  StartGame(0);
  ASSERT_TRUE(RunUntilState(GAMESTATE_PLAYING, 2000));

  // The file's map and land set, with the set's floor textures.
  const LevelMap& map = app->level_map;
  EXPECT_GT(map.cell_cols, 0);
  EXPECT_STREQ(map.land_set, "sands");
  for (int32_t id : {1000, 1001, 1002}) {
    TextureEntry* t = app->texture_registry.FindTexture(id);
    ASSERT_NE(t, nullptr) << id;
    EXPECT_NE(t->texture, nullptr) << id;
  }
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(app->level_started, 0);

  // The caption in the level colour across the middle, nothing above or
  // below it: the world waits.
  const CellPos start = Hero()->cell;
  const D3DCOLOR colour = map.level_colour & 0xFFFFFFu;
  const int w = int(app->screen_width), h = int(app->screen_height);
  int coloured = 0;
  for (D3DCOLOR p : Frame(0, h / 2 - 45, w, h / 2 + 80)) coloured += p == colour;
  EXPECT_GT(coloured, 100);
  for (D3DCOLOR p : Frame(0, 0, w, h / 2 - 60, 4)) ASSERT_EQ(p, 0u);
  for (D3DCOLOR p : Frame(0, h / 2 + 90, w, h, 4)) ASSERT_EQ(p, 0u);
  for (int i = 0; i < 10; ++i) Turn();
  EXPECT_EQ(Hero()->cell.column, start.column);

  // A key starts the level: the fade in from black and the level's music,
  // for which the menu's music, once it plays at its volume, fades out.
  ASSERT_TRUE(app->sound_manager.ready());
  ASSERT_TRUE(MusicSettled());
  SynthKeyDown('A');
  Turn();
  SynthKeyUp('A');
  EXPECT_EQ(app->level_started, 1);
  EXPECT_EQ(app->game_state, GAMESTATE_PLAYING);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->fade_active, 1);
  EXPECT_EQ(Overlay()->fade_in, 0);
  EXPECT_EQ(app->sound_manager.GetMusicState().pending_path,
            std::string("data/default/music/") + map.music_name);
  Turn(234);
  EXPECT_NEAR(Overlay()->fade_alpha, 0.75f, 0.05f);
  ASSERT_TRUE(RunUntil([&] { return Overlay()->fade_done != 0; }, 1500));

  // The floor and the hero: the floor covers the screen, and the hero's
  // sprite stands at its centre; without it the floor shows through there.
  int lit = 0, sampled = 0;
  for (D3DCOLOR p : Frame(0, 0, w, h, 8)) {
    lit += p != 0;
    ++sampled;
  }
  EXPECT_GT(lit, sampled / 2);
  const std::vector<D3DCOLOR> with_hero = Frame(w / 2 - 48, h / 2 - 48, w / 2 + 48, h / 2 + 48);
  const std::vector<D3DCOLOR> corner = Frame(0, 0, 48, 48);
  for (std::vector<Entity*>* list : {&app->solid_layer, &app->blend_layer, &app->draw_list})
    list->erase(std::remove(list->begin(), list->end(), app->hero), list->end());
  const std::vector<D3DCOLOR> without = Frame(w / 2 - 48, h / 2 - 48, w / 2 + 48, h / 2 + 48);
  int changed = 0;
  for (size_t i = 0; i < with_hero.size(); ++i) changed += with_hero[i] != without[i];
  EXPECT_GT(changed, 100);
  EXPECT_EQ(Frame(0, 0, 48, 48), corner);

  // A held arrow key walks the hero toward the cell two cells away: pick a
  // direction with two free cells, then see it step through both.
  struct Way {
    int vk, dc, dr;
  } ways[] = {{VK_RIGHT, 1, 0}, {VK_DOWN, 0, 1}, {VK_LEFT, -1, 0}, {VK_UP, 0, -1}};
  const CellPos c0 = Hero()->cell;
  const Way* way = nullptr;
  for (const Way& wy : ways) {
    if (map.IsFree(c0.column + wy.dc, c0.row + wy.dr) &&
        map.IsFree(c0.column + 2 * wy.dc, c0.row + 2 * wy.dr)) {
      way = &wy;
      break;
    }
  }
  ASSERT_NE(way, nullptr) << "no free way out of the hero's cell";
  SynthKeyDown(way->vk);
  std::vector<CellPos> cells;
  for (int i = 0; i < 400 && cells.size() < 3; ++i) {
    Turn();
    CellPos c = Hero()->cell;
    if (cells.empty() || c.column != cells.back().column || c.row != cells.back().row)
      cells.push_back(c);
    // The camera follows the hero.
    ASSERT_EQ(map.camera_centre.x, floorf(Hero()->pos.x));
    ASSERT_EQ(map.camera_centre.y, floorf(Hero()->pos.y));
  }
  SynthKeyUp(way->vk);
  ASSERT_GE(cells.size(), 3u);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(cells[size_t(k)].column, c0.column + k * way->dc);
    EXPECT_EQ(cells[size_t(k)].row, c0.row + k * way->dr);
  }
  // It stops on a cell once the key is up.
  ASSERT_TRUE(RunUntil([&] { return Hero()->state == STATE_IDLE; }, 2000));

  // Esc: the menu over a frozen world and a stopped clock; Esc again resumes.
  SynthKeyDown(VK_ESCAPE);
  Turn();
  SynthKeyUp(VK_ESCAPE);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  EXPECT_EQ(app->frame_moving, 0);
  const double frozen_at = GameClock(GAMECLOCK_APPTIME);
  const uint32_t frame = Hero()->frame;
  SynthKeyDown(way->vk);
  for (int i = 0; i < 60; ++i) Turn();
  SynthKeyUp(way->vk);
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), frozen_at);
  EXPECT_EQ(Hero()->frame, frame);
  EXPECT_EQ(Hero()->cell.column, cells.back().column);
  EXPECT_EQ(Hero()->cell.row, cells.back().row);
  SynthKeyDown(VK_ESCAPE);
  Turn();
  SynthKeyUp(VK_ESCAPE);
  EXPECT_EQ(app->game_state, GAMESTATE_PLAYING);
  EXPECT_EQ(app->frame_moving, 1);
  for (int i = 0; i < 30; ++i) Turn();
  EXPECT_GT(GameClock(GAMECLOCK_APPTIME), frozen_at);
}

TEST_F(LevelPlayTest, LevelEndsLeadOnTheProgressFileCountsFirstCompletions) {
  Start();
  StartGame(0);
  ASSERT_TRUE(RunUntilState(GAMESTATE_PLAYING, 2000));
  StartLevelByKey();
  EXPECT_EQ(StoredProgress(), -1);

  // An ordinary level: the next one loads and the count is stored.
  FinishAndWait(GAMESTATE_LOADING);
  EXPECT_EQ(app->current_level, 1);
  EXPECT_EQ(StoredProgress(), 1);
  ASSERT_TRUE(RunUntilState(GAMESTATE_PLAYING, 2000));
  EXPECT_EQ(app->level_finished, 0);
  StartLevelByKey();

  // The last level: the prize level follows, then the victory.
  app->current_level = int32_t(app->level_list.size()) - 1;
  FinishAndWait(GAMESTATE_LOADING);
  EXPECT_EQ(app->prize_level, 1);
  EXPECT_EQ(StoredProgress(), 2);
  ASSERT_TRUE(RunUntilState(GAMESTATE_PLAYING, 2000));
  StartLevelByKey();
  FinishAndWait(GAMESTATE_ENDSCREEN);
  EXPECT_EQ(app->game_won, 1);
  EXPECT_EQ(StoredProgress(), 2);
}

TEST_F(LevelPlayTest, TheHerosLastLifeEndsTheGame) {
  Start();
  StartGame(0);
  ASSERT_TRUE(RunUntilState(GAMESTATE_PLAYING, 2000));
  StartLevelByKey();

  // The world tick takes the hero through its last death to the end screen.
  Hero()->lives = 1;
  Hero()->dying = 1;
  ASSERT_TRUE(RunUntilState(GAMESTATE_ENDSCREEN, 6000));
  EXPECT_EQ(app->game_over, 1);
  EXPECT_EQ(app->game_won, 0);
  EXPECT_EQ(StoredProgress(), -1);
}

}  // namespace
