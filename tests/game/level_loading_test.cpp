// A level that fails to load, in the running game on the offscreen driver:
// the failure is logged once and the file not read again, the loading screen
// stays, and Esc or a click leaves to the main menu as a game end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/crt/crt_file.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"

namespace {

int CountLines(const char* path, const std::string& line) {
  std::vector<uint8_t> b;
  if (!crt_read_all(path, "r", b)) return -1;
  std::string text(b.begin(), b.end());
  int n = 0;
  for (size_t at = text.find(line + "\n"); at != std::string::npos;
       at = text.find(line + "\n", at + 1))
    n += at == 0 || text[at - 1] == '\n';
  return n;
}

class LevelLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    remove("hiscor.dvk");
    remove("data/levels/0.dvk");
    app = StartGameAtMainMenu(time);
    ASSERT_NE(app, nullptr);
  }
  void TearDown() override { CloseAndDeleteGame(app, time); }

  bool Turn(int ms = 16) { return TurnGame(app, time, ms); }

  // A game with a high score whose first level cannot be opened, after an
  // earlier level that stood; the loading screen is shown for a while.
  void FailToLoad() {
    WriteFixture("data/levels/earlier.dvk", FixtureLevel(8, 6, {FixtureObject(41, 1, 1)}));
    ASSERT_TRUE(app->LoadLevelFile("data/levels/earlier.dvk"));
    ASSERT_EQ(app->keys_in_level, 1);
    app->game_score = app->main_menu.scores.records[9].score + 1;
    app->current_level = 0;
    ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
    for (int i = 0; i < 60; ++i) Turn();
    ASSERT_EQ(app->game_state, GAMESTATE_LOADING);
    // Once it failed, the file is not read again, even when it appears.
    WriteFixture("data/levels/0.dvk", FixtureLevel(8, 6));
    for (int i = 0; i < 60; ++i) Turn();
    ASSERT_EQ(app->game_state, GAMESTATE_LOADING);
    EXPECT_EQ(CountLines("b_log.txt", "LEVEL FAILED TO LOAD: data/levels/0.dvk"), 1);
  }

  void ExpectGameEnded() {
    EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
    EXPECT_EQ(app->keys_in_level, 0);  // the earlier level was cleared
    EXPECT_TRUE(app->level_map.cells.empty());
    EXPECT_EQ(app->main_menu.scores.editing, 1);  // the score is entered
    EXPECT_EQ(app->main_menu.current_page, 6);
    EXPECT_EQ(app->game_score, 0);
  }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
};

TEST_F(LevelLoadingTest, EscLeavesAFailedLevelAsAGameEnd) {
  FailToLoad();
  SynthKeyDown('A');  // any other key waits
  Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_LOADING);
  SynthKeyDown(VK_ESCAPE);
  Turn();
  ExpectGameEnded();
}

TEST_F(LevelLoadingTest, ClickLeavesAFailedLevelAsAGameEnd) {
  FailToLoad();
  SynthMouseButton(SYNTH_BUTTON_LEFT, true);
  for (int i = 0; i < 5000 && app->game_state == GAMESTATE_LOADING; ++i) Turn(1);
  SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  ExpectGameEnded();
}

TEST_F(LevelLoadingTest, ALevelThatLoadsIsPlayed) {
  WriteFixture("data/levels/0.dvk", FixtureLevel(8, 6));
  app->current_level = 0;
  ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
  for (int i = 0; i < 20; ++i) Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_LOADING);  // at least half a second of "LOADING..."
  for (int i = 0; i < 30 && app->game_state == GAMESTATE_LOADING; ++i) Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_PLAYING);
  EXPECT_EQ(app->level_map.cell_cols, 8);
}

}  // namespace
