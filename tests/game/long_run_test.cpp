// Ten minutes of game time at 60 frames a second on the boss's level under
// scripted random input from a seeded generator, on the fake clock: the world
// tick alone, the input through the calls the window procedure and the mouse
// dispatch make (arrow keys held and let go, Space, walks to clicked cells,
// the control mode switched); then the same through the real message loop,
// drawing every frame: twenty seconds of it, or all ten minutes when
// VEK_LONG_RUN is set (the drawing costs real time). The hero may die and
// come back as often as it takes; the level must still be playing at the
// end. Run under the sanitizers, any fault of the world's references shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/game_app.h"
#include "platform/win32/win32_testing.h"
#include "support/game_turn.h"
#include "support/level_run.h"
#include "support/run_data.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/world_random.h"
#include "world/rules/world_random_testing.h"

namespace {

const int kLevel = 24;  // the boss's arena: summons, shots, bombs and the gold rule

// 16, 17, 17 ms: sixty frames a second.
int FrameMs(int frame) { return frame % 3 == 0 ? 16 : 17; }

// Lives enough for any number of deaths: the game must not end.
void KeepAlive(Entity* hero) { hero->lives = hero->max_lives = 100000; }
// Where the HUD is drawn it draws a heart a life: keep a few, topped up
// before every frame, so a death never ends the game.
void TopUpLives(Entity* hero) {
  if (hero && hero->lives < 3) hero->lives = 3;
}

// The test's own generator: the world's random source is not drawn from.
class Script {
 public:
  explicit Script(uint32_t seed) : rng_(seed) {}
  uint32_t Next(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }

 private:
  std::mt19937 rng_;
};

TEST(LongRun, TenMinutesOfTheBossLevelUnderRandomInput) {
  const std::string path = GeneratedLevelPath("24.dvk");
  if (path.empty()) GTEST_SKIP() << "no generated data set";
  LevelRun run(1219);
  ASSERT_TRUE(run.Load(path.c_str()));
  GameApp& app = run.app;
  app.control_mode = CONTROL_KEYBOARD;
  KeepAlive(app.hero);
  Script script(20261219);
  const int codes[] = {1, 3, 5, 7};  // right, down, left, up
  bool space = false;
  int deaths = 0, most = 0;
  bool was_down = false;
  const int frames = 10 * 60 * 60;
  for (int f = 0; f < frames; ++f) {
    if (f % 15 == 0) {
      switch (script.Next(10)) {
        case 0:
        case 1:
        case 2: app.PressDirectionKey(codes[script.Next(4)]); break;
        case 3: app.ReleaseDirectionKey(codes[script.Next(4)]); break;
        case 4: space = !space; break;
        case 5:
          // A click on a cell of the map: in mouse mode the hero walks there.
          app.control_mode = CONTROL_MOUSE;
          run.WalkToward(CellPos{int(script.Next(uint32_t(app.level_map.cell_cols))),
                                 int(script.Next(uint32_t(app.level_map.cell_rows)))});
          break;
        case 6:
          app.SetHeroWalking(0);
          app.control_mode = CONTROL_KEYBOARD;
          break;
        default: break;
      }
    }
    if (space) app.FireHeroBomb(app.hero);
    run.Frame(FrameMs(f));
    ASSERT_EQ(app.game_over, 0) << "frame " << f;
    ASSERT_EQ(app.level_finished, 0) << "frame " << f;
    ASSERT_NE(app.hero, nullptr) << "frame " << f;
    const bool down = app.hero->state == STATE_EXPIRING;
    deaths += down && !was_down;
    was_down = down;
    most = std::max(most, int(app.entity_list.size()));
  }
  for (const Entity* e : app.entity_list) ASSERT_NE(e, nullptr);
  EXPECT_GT(deaths, 0);  // the level fought back
  EXPECT_GT(most, 0);
}

// The same through the message loop, with synthetic keys and mouse.
TEST(LongRun, TheBossLevelThroughTheMessageLoop) {
  if (!MakePrivateRunData()) GTEST_SKIP() << "no generated data set";
  // The game closed and the world's clock given back however the test ends.
  struct Game {
    Game() {
      SetWorldTimeSource([] { return int64_t(1700000000); });
      WorldSrand(1219);
    }
    ~Game() {
      CloseAndDeleteGame(app, time);
      SetWorldTimeSource(nullptr);
    }
    FakeTime time;
    BoxRecorder boxes;
    GameApp* app = nullptr;
  } game;
  FakeTime& time = game.time;
  game.app = StartGameAtMainMenu(time);
  GameApp* app = game.app;
  ASSERT_NE(app, nullptr);
  // What the main menu's start command does.
  app->control_mode = CONTROL_KEYBOARD;
  app->current_level = kLevel;
  ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
  ASSERT_TRUE(TurnGameUntil(
      app, time, [&] { return app->game_state == GAMESTATE_PLAYING; }, 2000));
  ASSERT_NE(app->hero, nullptr);
  TopUpLives(app->hero);
  SynthKeyDown('A');
  TurnGame(app, time);
  SynthKeyUp('A');
  ASSERT_EQ(app->level_started, 1);
  Script script(20261220);
  const int arrows[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
  int held = 0;
  const int seconds = getenv("VEK_LONG_RUN") ? 10 * 60 : 20;
  for (int f = 0; f < seconds * 60; ++f) {
    if (f % 15 == 0) {
      switch (script.Next(8)) {
        case 0:
        case 1:
          if (held) SynthKeyUp(held);
          held = arrows[script.Next(4)];
          SynthKeyDown(held);
          break;
        case 2: SynthKeyDown(VK_SPACE); break;
        case 3: SynthKeyUp(VK_SPACE); break;
        case 4: SynthMouseMotion(int(script.Next(81)) - 40, int(script.Next(81)) - 40); break;
        case 5: SynthMouseButton(SYNTH_BUTTON_LEFT, script.Next(2) != 0); break;
        default: break;
      }
    }
    TopUpLives(app->hero);
    ASSERT_TRUE(TurnGame(app, time, FrameMs(f))) << "the game quit at frame " << f;
    ASSERT_EQ(app->game_state, GAMESTATE_PLAYING) << "frame " << f;
  }
  if (held) SynthKeyUp(held);
  SynthKeyUp(VK_SPACE);
  SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  EXPECT_EQ(app->current_level, kLevel);
}

}  // namespace
