// The shell's side of the menus in the running game: the menus built and torn
// down with their states, the menu keys and their volumes, keys during fades
// and held keys, mouse clicks and the knob drag, the start command's level
// check and the in-game menu across a device re-creation.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/game_app.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/menu_input.h"
#include "support/message_boxes.h"
#include "support/run_data.h"
#include "support/test_window.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// The knob's x for a volume, as the menu places it.
float KnobX(int volume) { return float(volume) * 224.0f * 0.01f - 112.0f; }

class MenuShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MakePrivateRunData()) GTEST_SKIP() << "no generated data set";
    app = StartGameAtMainMenu(time);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(WaitForMainMenuFade());
  }
  void TearDown() override { CloseAndDeleteGame(app, time); }

  bool Turn(int ms = 16) { return TurnGame(app, time, ms); }
  template <class Done>
  bool RunUntil(Done done, int max_ms) {
    return TurnGameUntil(app, time, done, max_ms);
  }
  bool WaitForMainMenuFade() {
    return RunUntil([&] { return GameApp::MenuFadeDone(app->main_menu); }, 3000);
  }
  void Key(int vk) { PressKey(app, time, vk); }
  // The key message as the window procedure gets it; repeat sets bit 30.
  void KeyMessage(int vk, bool repeat) {
    app->HandleWindowMessage(app->window, WM_KEYDOWN, WPARAM(vk), repeat ? LPARAM(1) << 30 : 1);
  }
  int FocusedKind(const Menu& menu) const { return menu.focused ? menu.focused->kind : -1; }
  // Focus moves by Down until the widget of the kind has it.
  bool FocusByDown(const Menu& menu, int kind) {
    for (int i = 0; i < 20 && FocusedKind(menu) != kind; ++i) Key(VK_DOWN);
    return FocusedKind(menu) == kind;
  }
  bool MoveTo(float x, float y) { return MoveCursorTo(app, time, x, y); }
  bool MoveToWidget(const Menu& menu, int kind) {
    ScreenSprite* w = menu.FindWidget(kind);
    return w && MoveTo(w->pos.x, w->pos.y);
  }
  // The main menu's options page, by a click on its button.
  bool OpenOptionsByMouse() {
    Menu& main = app->main_menu;
    return MoveToWidget(main, BUTTON_OPTIONS) && ClickLeft(app, time) &&
           main.current_page == MENUPAGE_OPTIONS;
  }
  // A game under way at its first level, past the caption; the in-game
  // menu exists.
  void EnterPlaying() {
    ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
    ASSERT_TRUE(app->SetGameState(GAMESTATE_PLAYING));
    app->level_started = 1;
  }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
};

TEST_F(MenuShellTest, EachMenuLivesWithItsStates) {
  Menu& main = app->main_menu;
  Menu& in_game = app->gp_opt_menu;
  EXPECT_EQ(main.widgets.size(), 29u);
  EXPECT_EQ(main.cursor, app->game_cursor);
  EXPECT_EQ(main.adapter, &app->adapters[app->current_adapter]);
  EXPECT_EQ(main.levels.size(), app->level_list.size());
  EXPECT_TRUE(in_game.widgets.empty());

  // A new game builds the in-game menu and takes the main menu down.
  EnterPlaying();
  EXPECT_TRUE(main.widgets.empty());
  EXPECT_EQ(main.device, nullptr);
  ASSERT_EQ(in_game.widgets.size(), 13u);
  EXPECT_EQ(in_game.font, app->g_pGameFont);
  ScreenSprite* first = in_game.widgets[0];

  // Opening it places the knobs by the volumes and shows the options page;
  // F1 shows the help pages.
  app->sound_volume = 70;
  app->music_volume = 75;
  KeyMessage(VK_ESCAPE, false);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  EXPECT_EQ(in_game.current_page, MENUPAGE_GAMEOPTIONS);
  EXPECT_FLOAT_EQ(in_game.FindWidget(BUTTON_SOUND_KNOB)->pos.x, KnobX(70));
  EXPECT_FLOAT_EQ(in_game.FindWidget(BUTTON_MUSIC_KNOB)->pos.x, KnobX(75));
  KeyMessage(VK_ESCAPE, false);
  ASSERT_EQ(app->game_state, GAMESTATE_PLAYING);
  KeyMessage(VK_F1, false);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  EXPECT_EQ(in_game.current_page, MENUPAGE_HELP);
  KeyMessage(VK_ESCAPE, false);

  // The next level keeps it; the way back to the main menu takes it down.
  ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
  EXPECT_EQ(in_game.widgets[0], first);
  ASSERT_TRUE(app->SetGameState(GAMESTATE_PLAYING));
  ASSERT_TRUE(app->SetGameState(GAMESTATE_MAINMENU));
  EXPECT_TRUE(in_game.widgets.empty());
  EXPECT_EQ(main.widgets.size(), 29u);
}

TEST_F(MenuShellTest, ArrowsOnAKnobSetTheGamesVolumes) {
  Menu& main = app->main_menu;
  ASSERT_TRUE(FocusByDown(main, BUTTON_OPTIONS));
  Key(VK_RETURN);
  ASSERT_EQ(main.current_page, MENUPAGE_OPTIONS);
  ASSERT_EQ(FocusedKind(main), BUTTON_SOUND_KNOB);
  ASSERT_EQ(app->sound_volume, 50);  // from vek.ini: the knob stands at x 0
  Key(VK_RIGHT);
  EXPECT_EQ(app->sound_volume, 52);
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(app->sound_volume, 47);
  Key(VK_DOWN);
  ASSERT_EQ(FocusedKind(main), BUTTON_MUSIC_KNOB);
  Key(VK_RIGHT);
  EXPECT_EQ(app->music_volume, 52);
  EXPECT_EQ(app->sound_volume, 47);
}

TEST_F(MenuShellTest, NoMenuKeysWhileTheLevelEndsOrAFadeRuns) {
  EnterPlaying();
  struct Case {
    const char* name;
    uint8_t GameApp::*flag;
  };
  const Case cases[] = {
      {"level finished", &GameApp::level_finished},
      {"game won", &GameApp::game_won},
      {"return to menu", &GameApp::return_to_menu},
  };
  for (const Case& c : cases) {
    app->*c.flag = 1;
    for (int vk : {VK_ESCAPE, VK_F1}) {
      KeyMessage(vk, false);
      EXPECT_EQ(app->game_state, GAMESTATE_PLAYING) << c.name << " key " << vk;
    }
    app->*c.flag = 0;
  }
  app->fade_overlay->fade_active = 1;
  KeyMessage(VK_ESCAPE, false);
  KeyMessage(VK_F1, false);
  EXPECT_EQ(app->game_state, GAMESTATE_PLAYING) << "screen fade";
  app->fade_overlay->fade_active = 0;

  // In the in-game menu during the white fade toward the main menu, no key
  // acts: Enter on "leave" does not leave again, Esc does not resume.
  KeyMessage(VK_ESCAPE, false);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  ASSERT_EQ(FocusedKind(app->gp_opt_menu), BUTTON_LEAVE_GAME);
  KeyMessage(VK_RETURN, false);
  ASSERT_EQ(app->return_to_menu, 1);
  const float fade_start = app->fade_overlay->last_frame_time;
  time.AdvanceMs(300);
  for (int vk : {VK_RETURN, VK_ESCAPE, VK_DOWN}) KeyMessage(vk, false);
  EXPECT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  EXPECT_EQ(app->fade_overlay->last_frame_time, fade_start);
  EXPECT_EQ(FocusedKind(app->gp_opt_menu), BUTTON_LEAVE_GAME);
  ASSERT_TRUE(RunUntil([&] { return app->game_state == GAMESTATE_MAINMENU; }, 3000));
}

// The HUD's menu button in mouse mode, clicked in the frame after the closing
// fade of a finished level ended: the next level still loads. (Opening the
// menu there would stop the fade for good and the level end with it.)
TEST_F(MenuShellTest, NoMenuByTheHudButtonWhileTheLevelEnds) {
  EnterPlaying();
  app->control_mode = CONTROL_MOUSE;
  ASSERT_TRUE(Turn());  // the HUD places its button
  ASSERT_NE(app->hud_gp_ico, nullptr);
  ASSERT_TRUE(MoveTo(app->hud_gp_ico->pos.x, app->hud_gp_ico->pos.y));
  ASSERT_EQ(app->game_state, GAMESTATE_PLAYING);

  app->level_finished = 1;
  app->fade_overlay->fade_active = 0;
  app->fade_overlay->fade_done = 1;
  app->mouse_input.Lock();
  app->mouse_input.left_released = 1;
  app->mouse_input.Unlock();
  ASSERT_TRUE(Turn());
  EXPECT_NE(app->game_state, GAMESTATE_GAMEMENU);
  EXPECT_TRUE(RunUntil([&] { return app->game_state == GAMESTATE_LOADING; }, 1000));
}

TEST_F(MenuShellTest, AHeldKeyActivatesOnce) {
  Menu& main = app->main_menu;
  // A held Enter: new game opens the control-mode page and its repeats do
  // not go on to start the game.
  SynthKeyDown(VK_RETURN);
  for (int i = 0; i < 5; ++i) SynthKeyRepeat(VK_RETURN);
  Turn();
  SynthKeyUp(VK_RETURN);
  Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
  EXPECT_EQ(main.current_page, MENUPAGE_CONTROLMODE);
  KeyMessage(VK_SPACE, true);
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);

  // A fresh press starts it; the level caption then waits for a fresh key.
  KeyMessage(VK_RETURN, false);
  ASSERT_EQ(app->game_state, GAMESTATE_LOADING);
  ASSERT_TRUE(RunUntil([&] { return app->game_state == GAMESTATE_PLAYING; }, 3000));
  KeyMessage(VK_RETURN, true);
  EXPECT_EQ(app->level_started, 0);
  KeyMessage(VK_RETURN, false);
  EXPECT_EQ(app->level_started, 1);
  app->fade_overlay->fade_active = 0;

  // A held Space (the bomb key) pushes nothing in the in-game menu.
  KeyMessage(VK_ESCAPE, false);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  KeyMessage(VK_SPACE, true);
  EXPECT_EQ(app->return_to_menu, 0);
  KeyMessage(VK_SPACE, false);
  EXPECT_EQ(app->return_to_menu, 1);
}

TEST_F(MenuShellTest, NameEntryTakesRepeatedLetters) {
  Menu& main = app->main_menu;
  EnterPlaying();
  app->game_score = main.scores.records[0].score + 1;
  ASSERT_TRUE(app->SetGameState(GAMESTATE_MAINMENU));
  ASSERT_TRUE(WaitForMainMenuFade());
  ASSERT_EQ(main.scores.editing, 1);
  KeyMessage('A', false);
  KeyMessage('A', true);
  KeyMessage('A', true);
  KeyMessage(VK_RETURN, false);
  EXPECT_EQ(main.scores.editing, 0);
  EXPECT_EQ(std::string(main.scores.records[0].name), "AAA");
}

TEST_F(MenuShellTest, AReleasePushesOnlyTheWidgetPressedAndReleasedOn) {
  Menu& main = app->main_menu;
  // Exit asks the question.
  ASSERT_TRUE(MoveToWidget(main, BUTTON_EXIT));
  ASSERT_TRUE(ClickLeft(app, time));
  ASSERT_EQ(main.current_page, MENUPAGE_EXITCONFIRM);

  // The cursor passes over "yes", then clicks on empty space: nothing.
  ASSERT_TRUE(MoveToWidget(main, BUTTON_YES));
  EXPECT_EQ(FocusedKind(main), BUTTON_YES);
  ASSERT_TRUE(MoveTo(-250.0f, 200.0f));
  ASSERT_TRUE(ClickLeft(app, time));
  EXPECT_EQ(main.current_page, MENUPAGE_EXITCONFIRM);
  ASSERT_NE(app->window, nullptr);

  // Pressed on "yes", released on "no": nothing either.
  ASSERT_TRUE(MoveToWidget(main, BUTTON_YES));
  ASSERT_TRUE(SetLeftButton(app, time, true));
  ASSERT_TRUE(MoveToWidget(main, BUTTON_NO));
  ASSERT_TRUE(SetLeftButton(app, time, false));
  EXPECT_EQ(main.current_page, MENUPAGE_EXITCONFIRM);
  ASSERT_NE(app->window, nullptr);

  // "No", pressed and released on it, goes back.
  ASSERT_TRUE(ClickLeft(app, time));
  EXPECT_EQ(main.current_page, MENUPAGE_MAIN);
}

TEST_F(MenuShellTest, AKnobFollowsOnlyThePressThatStartedOnIt) {
  Menu& main = app->main_menu;
  ASSERT_TRUE(OpenOptionsByMouse());
  ScreenSprite* sound = main.FindWidget(BUTTON_SOUND_KNOB);
  ScreenSprite* music = main.FindWidget(BUTTON_MUSIC_KNOB);
  const float music_x = music->pos.x;

  // Pressed on the sound knob and dragged right, then down across the music
  // knob: the sound knob keeps the focus and follows the cursor's x.
  ASSERT_TRUE(MoveTo(sound->pos.x, sound->pos.y));
  ASSERT_TRUE(SetLeftButton(app, time, true));
  ASSERT_TRUE(MoveTo(sound->pos.x + 40.0f, sound->pos.y));
  EXPECT_FLOAT_EQ(sound->pos.x, 40.0f);
  EXPECT_EQ(app->sound_volume, 67);  // trunc(152 * 100 / 224)
  ASSERT_TRUE(MoveTo(music->pos.x, music->pos.y));
  EXPECT_EQ(main.focused, sound);
  EXPECT_EQ(music->pos.x, music_x);
  EXPECT_EQ(app->music_volume, 50);
  ASSERT_TRUE(SetLeftButton(app, time, false));

  // Pressed on empty space and moved onto the music knob: it stays.
  ASSERT_TRUE(MoveTo(-250.0f, 200.0f));
  ASSERT_TRUE(SetLeftButton(app, time, true));
  ASSERT_TRUE(MoveTo(music->pos.x + 5.0f, music->pos.y));
  ASSERT_TRUE(MoveTo(music->pos.x + 20.0f, music->pos.y));
  EXPECT_EQ(music->pos.x, music_x);
  EXPECT_EQ(app->music_volume, 50);
  ASSERT_TRUE(SetLeftButton(app, time, false));
}

// While the main menu fades in, a click pushes nothing, nor does a press
// released after the fade; the first click after the fade pushes its widget
// even when its press and release reach one frame together.
TEST_F(MenuShellTest, AClickDuringTheFadeLeavesNoPressBehind) {
  Menu& main = app->main_menu;
  ASSERT_TRUE(MoveToWidget(main, BUTTON_EXIT));
  main.StartMenuFade(0, 0xFFFFFFFFu, 1.0f);
  ASSERT_TRUE(SetLeftButton(app, time, true));
  ASSERT_TRUE(WaitForMainMenuFade());
  ASSERT_TRUE(SetLeftButton(app, time, false));
  EXPECT_EQ(main.current_page, MENUPAGE_MAIN);

  main.StartMenuFade(0, 0xFFFFFFFFu, 1.0f);
  ASSERT_TRUE(ClickLeft(app, time));
  EXPECT_EQ(main.current_page, MENUPAGE_MAIN);
  ASSERT_TRUE(WaitForMainMenuFade());

  SynthMouseButton(SYNTH_BUTTON_LEFT, true);
  SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  bool both_seen = false;
  for (int i = 0; i < 3000 && !both_seen; ++i) {
    PumpMessages();  // the messages only: no frame sees the buttons yet
    app->mouse_input.Lock();
    both_seen = app->mouse_input.left_released && !app->mouse_input.left_down;
    app->mouse_input.Unlock();
    if (!both_seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(both_seen);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(main.current_page, MENUPAGE_EXITCONFIRM);
}

// The keys moved the focus off the knob the cursor rests on: a press there
// still drags that knob, and the other one stays.
TEST_F(MenuShellTest, AKnobPressedOnIsDraggedWhateverHadTheFocus) {
  Menu& main = app->main_menu;
  ASSERT_TRUE(OpenOptionsByMouse());
  ScreenSprite* sound = main.FindWidget(BUTTON_SOUND_KNOB);
  ScreenSprite* music = main.FindWidget(BUTTON_MUSIC_KNOB);
  const float sound_x = sound->pos.x;
  ASSERT_TRUE(MoveTo(music->pos.x, music->pos.y));
  ASSERT_EQ(main.focused, music);
  Key(VK_UP);
  ASSERT_EQ(main.focused, sound);

  ASSERT_TRUE(SetLeftButton(app, time, true));
  ASSERT_TRUE(MoveTo(music->pos.x + 40.0f, music->pos.y));
  EXPECT_EQ(main.focused, music);
  EXPECT_FLOAT_EQ(music->pos.x, 40.0f);
  EXPECT_EQ(app->music_volume, 67);
  EXPECT_EQ(sound->pos.x, sound_x);
  EXPECT_EQ(app->sound_volume, 50);
  ASSERT_TRUE(SetLeftButton(app, time, false));
}

// The in-game menu by mouse: its music knob dragged reaches the mixer at
// once, and a click on "resume" goes back to the game.
TEST_F(MenuShellTest, TheInGameMenuByMouse) {
  EnterPlaying();
  KeyMessage(VK_ESCAPE, false);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  Menu& in_game = app->gp_opt_menu;
  ScreenSprite* music = in_game.FindWidget(BUTTON_MUSIC_KNOB);
  ASSERT_TRUE(MoveTo(music->pos.x, music->pos.y));
  ASSERT_TRUE(SetLeftButton(app, time, true));
  ASSERT_TRUE(MoveTo(music->pos.x + 40.0f, music->pos.y));
  EXPECT_EQ(app->music_volume, 67);
  EXPECT_EQ(app->sound_manager.GetMusicState().target_volume, 67);
  ASSERT_TRUE(SetLeftButton(app, time, false));
  EXPECT_EQ(app->game_state, GAMESTATE_GAMEMENU);

  ASSERT_TRUE(MoveToWidget(in_game, BUTTON_RESUME));
  ASSERT_TRUE(ClickLeft(app, time));
  EXPECT_EQ(app->game_state, GAMESTATE_PLAYING);
  EXPECT_EQ(app->music_volume, 67);
}

TEST_F(MenuShellTest, StartRefusedForALevelOutsideTheList) {
  Menu& main = app->main_menu;
  Key(VK_RETURN);  // new game
  ASSERT_EQ(main.current_page, MENUPAGE_CONTROLMODE);
  const int levels = int(app->level_list.size());
  ASSERT_GT(levels, 0);
  for (int level : {levels, -1}) {
    main.selected_level = level;
    Key(VK_RETURN);
    EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU) << level;
  }
  main.selected_level = levels - 1;
  Key(VK_RETURN);
  EXPECT_EQ(app->game_state, GAMESTATE_LOADING);
  EXPECT_EQ(app->current_level, levels - 1);
}

TEST_F(MenuShellTest, TheInGameMenuOutlivesADeviceRecreation) {
  EnterPlaying();
  KeyMessage(VK_ESCAPE, false);
  ASSERT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  Menu& in_game = app->gp_opt_menu;
  Key(VK_DOWN);
  ScreenSprite* focused = in_game.focused;
  ScreenSprite* first = in_game.widgets[0];
  app->RunMenuCommand(in_game, MENUCOMMAND_APPLY_VIDEO);
  ASSERT_NE(app->device, nullptr);
  EXPECT_EQ(in_game.device, app->device);
  EXPECT_EQ(in_game.font, app->g_pGameFont);
  EXPECT_EQ(in_game.widgets[0], first);
  EXPECT_EQ(in_game.focused, focused);
  EXPECT_NE(focused->texture, nullptr);
  EXPECT_EQ(app->game_state, GAMESTATE_GAMEMENU);
}

}  // namespace
