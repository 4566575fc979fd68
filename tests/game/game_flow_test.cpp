// The whole road of a game by the keyboard alone, through the real message
// loop with synthetic keys: the intro, the main menu fading in, new game and
// the control mode, loading, the level caption, the level, the in-game menu
// opened, resumed and left with the white fade, the main menu again, and the
// quit question answered yes.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/menu_input.h"
#include "support/message_boxes.h"
#include "support/run_data.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MakePrivateRunData()) GTEST_SKIP() << "no generated data set";
  }
  void TearDown() override {
    if (app) CloseAndDeleteGame(app, time);
  }

  template <class Done>
  bool RunUntil(Done done, int max_ms) {
    return TurnGameUntil(app, time, done, max_ms);
  }
  bool RunUntilState(int state, int max_ms) {
    return RunUntil([&] { return app->game_state == state; }, max_ms);
  }
  void Key(int vk) { PressKey(app, time, vk); }
  int FocusedKind(const Menu& menu) const { return menu.focused ? menu.focused->kind : -1; }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
};

TEST_F(GameFlowTest, FromTheIntroToALevelAndBackByKeys) {
  FILE* fp = fopen("vek.ini", "wb");
  ASSERT_NE(fp, nullptr);
  fputs("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n", fp);
  fclose(fp);
  app = new GameApp;
  ASSERT_EQ(app->CreateApp(GetModuleHandleA(nullptr)), 0);
  ASSERT_EQ(app->game_state, GAMESTATE_INTRO);
  TurnGame(app, time);

  // Any key ends the intro; the main menu fades in from white and takes no
  // key until it has.
  Key(VK_SPACE);
  ASSERT_TRUE(RunUntilState(GAMESTATE_MAINMENU, 500));
  Menu& main = app->main_menu;
  EXPECT_EQ(main.widgets.size(), 29u);
  EXPECT_EQ(main.fade_colour, 0xFFFFFFFFu);
  EXPECT_EQ(main.font, app->g_pGameFont);
  EXPECT_EQ(FocusedKind(main), BUTTON_NEW_GAME);
  ASSERT_FALSE(GameApp::MenuFadeDone(main));
  Key(VK_DOWN);
  EXPECT_EQ(FocusedKind(main), BUTTON_NEW_GAME);
  ASSERT_TRUE(RunUntil([&] { return GameApp::MenuFadeDone(main); }, 3000));

  // New game, then keyboard control: the game loads level 1.
  Key(VK_RETURN);
  EXPECT_EQ(main.current_page, MENUPAGE_CONTROLMODE);
  EXPECT_EQ(FocusedKind(main), BUTTON_KEYBOARD_MODE);
  Key(VK_RETURN);
  ASSERT_EQ(app->game_state, GAMESTATE_LOADING);
  EXPECT_EQ(app->control_mode, CONTROL_KEYBOARD);
  EXPECT_EQ(app->current_level, 0);
  EXPECT_TRUE(main.widgets.empty());  // the main menu is gone with its state
  EXPECT_EQ(app->gp_opt_menu.widgets.size(), 13u);

  // The level caption waits for a key; the level then fades in.
  ASSERT_TRUE(RunUntilState(GAMESTATE_PLAYING, 3000));
  EXPECT_EQ(app->level_started, 0);
  Key(VK_RETURN);
  EXPECT_EQ(app->level_started, 1);
  ASSERT_TRUE(RunUntil([&] { return !app->fade_overlay->fade_active; }, 3000));
  for (int i = 0; i < 30; ++i) TurnGame(app, time);
  ASSERT_EQ(app->game_state, GAMESTATE_PLAYING);

  // Esc opens the in-game menu on its options page; down to "resume".
  Menu& in_game = app->gp_opt_menu;
  Key(VK_ESCAPE);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  EXPECT_EQ(in_game.current_page, MENUPAGE_GAMEOPTIONS);
  EXPECT_EQ(FocusedKind(in_game), BUTTON_LEAVE_GAME);
  EXPECT_EQ(app->frame_moving, 0);
  for (int i = 0; i < 20 && FocusedKind(in_game) != BUTTON_RESUME; ++i) Key(VK_DOWN);
  ASSERT_EQ(FocusedKind(in_game), BUTTON_RESUME);
  Key(VK_RETURN);
  ASSERT_EQ(app->game_state, GAMESTATE_PLAYING);
  EXPECT_EQ(app->frame_moving, 1);

  // Again, and "leave" with the white fade back to the main menu.
  Key(VK_ESCAPE);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  EXPECT_EQ(FocusedKind(in_game), BUTTON_LEAVE_GAME);
  Key(VK_RETURN);
  EXPECT_EQ(app->return_to_menu, 1);
  ASSERT_TRUE(RunUntilState(GAMESTATE_MAINMENU, 3000));
  EXPECT_TRUE(in_game.widgets.empty());
  EXPECT_TRUE(app->entity_list.empty());
  EXPECT_EQ(main.widgets.size(), 29u);
  EXPECT_EQ(main.fade_colour, 0xFFFFFFFFu);  // the colour of the last screen fade
  ASSERT_TRUE(RunUntil([&] { return GameApp::MenuFadeDone(main); }, 3000));

  // Esc asks whether to quit; yes closes the game.
  Key(VK_ESCAPE);
  ASSERT_EQ(main.current_page, MENUPAGE_EXITCONFIRM);
  EXPECT_EQ(FocusedKind(main), BUTTON_NO);
  Key(VK_DOWN);
  ASSERT_EQ(FocusedKind(main), BUTTON_YES);
  SynthKeyDown(VK_RETURN);
  SynthKeyUp(VK_RETURN);
  bool running = true;
  for (int i = 0; i < 50 && running; ++i) running = TurnGame(app, time);
  EXPECT_FALSE(running);
  EXPECT_EQ(app->window, nullptr);
  delete app;
  app = nullptr;
}

}  // namespace
