// The HUD in the running game on the offscreen driver, windowed at 640x480,
// on the first generated level: the score in its panel, and the bonus timer
// of a running bonus still on the screen after the in-game menu made the
// device again.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/game_app.h"
#include "platform/d3d8/d3d8_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/message_boxes.h"
#include "support/run_data.h"
#include "world/entity/hero_unit.h"
#include "world/rules/pickup_kinds.h"

namespace {

class HudInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!LinkRunData()) GTEST_SKIP() << "no generated data set";
    app = StartGameAtMainMenu(time);
    ASSERT_NE(app, nullptr);
    app->current_level = 0;
    app->control_mode = CONTROL_KEYBOARD;
    app->SetGameState(GAMESTATE_LOADING);
    ASSERT_TRUE(TurnGameUntil(
        app, time, [&] { return app->game_state == GAMESTATE_PLAYING; }, 2000));
    ASSERT_NE(app->hero, nullptr);
    app->level_started = 1;
  }

  void TearDown() override {
    CloseAndDeleteGame(app, time);
    unlink("data");
  }

  bool Turn(int ms = 16) { return TurnGame(app, time, ms); }

  // Pixels of the box l..r-1 by t..b-1 in exactly the colour (RGB).
  int CountRgb(int l, int t, int r, int b, uint32_t rgb) {
    int n = 0;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        n += (ReadBackBuffer(app->device, UINT(x), UINT(y)) & 0xFFFFFFu) == rgb;
    return n;
  }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
};

const uint32_t kYellow = 0xFFFF00u;

// The score's eight yellow digits stand in the bottom-left panel, from
// pixel (46, H - 48).
TEST_F(HudInGame, ScoreDigitsStandInTheirPanel) {
  app->game_score = 1234;
  ASSERT_TRUE(Turn());
  EXPECT_GT(CountRgb(46, 432, 46 + 8 * 9, 432 + 14, kYellow), 40);
  EXPECT_EQ(CountRgb(150, 420, 300, 460, kYellow), 0) << "nothing right of the digits";
}

// A bonus taken in the level shows its timer; a device made again from the
// in-game menu (new video settings) keeps it there, with its seconds.
TEST_F(HudInGame, BonusTimerStaysThroughADeviceMadeAgainInTheGameMenu) {
  HeroUnit* hero = app->hero;
  Entity* bonus = app->CreateBonus(hero->pos.x / 32, -hero->pos.y / 32, false, PICKUP_IMMORTAL);
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(app->PickUpBonus(bonus));
  ASSERT_EQ(hero->active_bonus, bonus);
  ASSERT_TRUE(Turn());
  ASSERT_GT(bonus->time_left, 0);
  // The seconds, printed about 6 pixels a digit left of the screen's edge.
  const int digits_left = 640 - 16 - 50, top = 240 - 7;
  const int shown = CountRgb(digits_left, top, 640 - 16, top + 14, kYellow);
  EXPECT_GT(shown, 10) << "the timer's seconds";

  app->SetGameState(GAMESTATE_GAMEMENU);
  ASSERT_EQ(app->RecreateDevice3D(), 0);
  // Back in the game, where the in-game menu's panel no longer covers it.
  ASSERT_TRUE(app->SetGameState(GAMESTATE_PLAYING));
  ASSERT_TRUE(Turn());
  ASSERT_EQ(hero->active_bonus, bonus);
  EXPECT_EQ(app->hud_btimer->hidden, 0);
  EXPECT_GT(CountRgb(digits_left, top, 640 - 16, top + 14, kYellow), 10)
      << "the timer after the new device";
}

}  // namespace
