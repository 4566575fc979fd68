// The game shell in-process on the offscreen driver: start-up, the intro,
// the state machine, keys and the closing sequence with its logs and files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "platform/crt/crt_file.h"
#include "platform/d3d8/d3d8_testing.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/message_boxes.h"

namespace {

std::string ReadText(const char* path) {
  std::vector<uint8_t> b;
  if (!crt_read_all(path, "rb", b)) return "<missing>";
  return std::string(b.begin(), b.end());
}

std::vector<std::string> Lines(const std::string& stored) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') {
      out.push_back(cur);
      cur.clear();
      ++i;
    } else {
      cur += stored[i];
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pause_count = 0;
    // The generated data set, when the build made one.
    const char* run = getenv("VEK_RUN_DIR");
    if (run) {
      std::string data = std::string(run) + "/data";
      unlink("data");
      if (access(data.c_str(), F_OK) == 0) symlink(data.c_str(), "data");
    }
    remove("vek.ini");
    remove("b_log.txt");
  }
  void TearDown() override {
    delete app;
    app = nullptr;
  }

  void WriteIni(const char* text) {
    FILE* fp = fopen("vek.ini", "wb");
    fputs(text, fp);
    fclose(fp);
  }

  void Start() {
    app = new GameApp;
    ASSERT_EQ(app->CreateApp(GetModuleHandleA(nullptr)), 0);
  }

  // One turn of the message loop: every waiting message, then a frame when
  // the game is active and ready, after `ms` of game time. False once quit.
  bool Turn(int ms = 16) { return TurnGame(app, time, ms); }

  // Runs turns until the state is reached or the time is up.
  bool RunUntilState(int state, int max_ms) {
    for (int t = 0; t < max_ms; t += 16) {
      if (app->game_state == state) return true;
      if (!Turn()) return false;
    }
    return app->game_state == state;
  }

  void Close() {
    SendMessageA(app->window, WM_CLOSE, 0, 0);
    while (Turn()) {
    }
  }

  FakeTime time;      // the game's clock and the intro's holds run on it
  BoxRecorder boxes;  // missing data files show boxes: none blocks
  GameApp* app = nullptr;
};

TEST_F(GameAppTest, StartIntroMainMenuAndClose) {
  WriteIni(
      "[SCREEN]\nSCREEN_W=1024\nSCREEN_H=768\nWINDOWED=1\nDEPTH=16\n\n[SOUND]\n"
      "SOUND_VOLUME=33\nMUSIC_VOLUME=44\n");
  Start();
  // A window asks for 640x480, whatever the file said.
  EXPECT_EQ(app->settings.width, 640);
  EXPECT_EQ(app->settings.height, 480);
  EXPECT_EQ(app->windowed, 1);
  EXPECT_EQ(app->game_state, GAMESTATE_INTRO);
  EXPECT_EQ(app->sound_volume, 33);

  ASSERT_TRUE(Turn());
  SynthKeyDown(VK_SPACE);
  ASSERT_TRUE(RunUntilState(GAMESTATE_MAINMENU, 1000));
  SynthKeyUp(VK_SPACE);
  Turn();
  Close();

  std::vector<std::string> log = Lines(ReadText("b_log.txt"));
  ASSERT_GE(log.size(), 10u);
  EXPECT_EQ(log[0], "");
  EXPECT_NE(log[1].find(' '), std::string::npos);  // vendor and family.model.stepping
  EXPECT_EQ(log[2].rfind("OS Windows NT or 2000 version ", 0), 0u);
  EXPECT_EQ(log[3].rfind("Memory Load ", 0), 0u);
  EXPECT_EQ(log[3].substr(log[3].size() - 2), "% ");
  EXPECT_EQ(log[4].rfind("physical memory ", 0), 0u);
  EXPECT_EQ(log[5].rfind("paging file ", 0), 0u);
  EXPECT_EQ(log[6], "");
  const std::vector<std::string> after_header = {
      "input  INIT - OKAY",
      "",
      "CREATING NEW DEVICE..================================",
  };
  for (size_t i = 0; i < after_header.size(); ++i) EXPECT_EQ(log[7 + i], after_header[i]);
  EXPECT_EQ(log[10].substr(log[10].size() - 16), " CREATED - OKAY!");
  EXPECT_EQ(log[11], " Current Settings:");
  EXPECT_EQ(log[12], "640x 480x 32 (WINDOWED)");
  EXPECT_EQ(log[13].rfind("AvailableTextureMem  ", 0), 0u);
  const std::vector<std::string> rest = {
      "INIT DEVICE OBJECTS=========================",
      "g_pGameFont INIT - OKAY",
      "Main menu device objects created",
      "vertex buffers  INIT - OKAY",
      "textures  INIT - OKAY",
      "game_cursor  INIT - OKAY",
      "light_module  INIT - OKAY",
      "Created backs and lightmaps....",
      "Created gp menu....",
      "DeleteDeviceObjects=========",
      "g_pGameFont device objects deleted",
      "textures RELEASED",
      "vertex buffers RELEASED",
      "game_cursor DESTROYED",
      "game DeviceObjects DESTROYED",
      "gp_opt_menu DeviceObjects DESTROYED",
      "Main menu DeviceObjects DESTROYED",
      "FINAL CLEANUP================================",
      "game objects DESTROYED",
      "Main menu DESTROYED",
      "gp_opt_menu  DESTROYED",
      "Input objects  DESTROYED",
      "Sound objects  DESTROYED",
  };
  ASSERT_EQ(log.size(), 14 + rest.size());
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(log[14 + i], rest[i]) << i;

  EXPECT_EQ(ReadText("vek.ini"),
            "[SCREEN]\r\nSCREEN_W=640\r\nSCREEN_H=480\r\nWINDOWED=1\r\nDEPTH=32\r\n\r\n"
            "[SOUND]\r\nSOUND_VOLUME=33\r\nMUSIC_VOLUME=44\r\n");
}

TEST_F(GameAppTest, IntroTimelineWithoutInput) {
  WriteIni("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n");
  Start();
  struct Probe {
    int64_t at_ms;
    uint8_t alpha;
  };
  // Fade in over 2 s, hold 1 s, fade out over 2 s, hold 1 s.
  int64_t start = time.NowMs();
  Turn(0);  // the first update takes the phase start
  std::vector<std::pair<int64_t, uint8_t>> seen;
  while (app->game_state == GAMESTATE_INTRO && time.NowMs() - start < 10000) {
    seen.push_back({time.NowMs() - start, static_cast<uint8_t>(app->intro.colour >> 24)});
    Turn(100);
  }
  int64_t took = time.NowMs() - start;
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
  EXPECT_GE(took, 6000);
  // The device objects' two progress frames are each shown for a refresh.
  EXPECT_LE(took, 6300 + 2 * 17);
  // Rising during the first two seconds, then falling after the hold.
  uint8_t at_1s = 0, at_4s = 0;
  for (auto& s : seen) {
    if (s.first >= 1000 && s.first < 1100) at_1s = s.second;
    if (s.first >= 4000 && s.first < 4100) at_4s = s.second;
  }
  EXPECT_NEAR(at_1s, 127, 15);
  EXPECT_NEAR(at_4s, 140, 25);  // about 0.9 s into the fade-out, after the hold
  Close();
}

TEST_F(GameAppTest, KeyDuringFadeInEndsTheIntroWithoutHolds) {
  WriteIni("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n");
  Start();
  Turn(0);
  Turn(500);
  int64_t before = time.NowMs();
  SynthKeyDown('A');
  Turn(16);
  Turn(16);
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
  EXPECT_LT(time.NowMs() - before, 1000);  // no one-second hold slept
  Close();
}

TEST_F(GameAppTest, ClickEndsTheIntroAndTheCursorStaysOnScreen) {
  WriteIni("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n");
  Start();
  Turn(0);
  // A button held down over a frame or two, as a hand clicks.
  SynthMouseButton(SYNTH_BUTTON_LEFT, true);
  for (int i = 0; i < 5000 && app->game_state == GAMESTATE_INTRO; ++i) Turn(1);
  ASSERT_EQ(app->game_state, GAMESTATE_MAINMENU);
  SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  // Far beyond the right edge: the cursor's right edge stops on the
  // screen's, and the cursor comes back at once.
  const Vec3& cursor = app->game_cursor->pos;
  for (int i = 0; i < 10; ++i) SynthMouseMotion(200, 0);
  for (int i = 0; i < 5000 && cursor.x < 304.0f; ++i) Turn();
  EXPECT_FLOAT_EQ(cursor.x, 304.0f);
  EXPECT_EQ(app->game_cursor->class_flag, 1);
  Turn();
  EXPECT_EQ(app->game_cursor->class_flag, 0);  // held at the edge: not moved
  SynthMouseMotion(-20, 30);
  for (int i = 0; i < 5000 && cursor.x == 304.0f; ++i) Turn();
  EXPECT_FLOAT_EQ(cursor.x, 284.0f);
  EXPECT_FLOAT_EQ(cursor.y, -30.0f);
  EXPECT_EQ(app->game_cursor->class_flag, 1);
  EXPECT_EQ(app->game_cursor->state, CURSOR_POINT);  // the menus' look
  Close();
}

TEST_F(GameAppTest, StateTransitions) {
  WriteIni("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n");
  Start();
  SynthKeyDown(VK_RETURN);
  ASSERT_TRUE(RunUntilState(GAMESTATE_MAINMENU, 500));

  EXPECT_FALSE(app->SetGameState(GAMESTATE_MAINMENU));  // same state
  EXPECT_TRUE(app->SetGameState(GAMESTATE_LOADING));
  EXPECT_TRUE(app->SetGameState(GAMESTATE_PLAYING));
  EXPECT_EQ(app->level_started, 0);

  // The in-game menu stops the clock; leaving it starts it again.
  EXPECT_TRUE(app->SetGameState(GAMESTATE_GAMEMENU));
  EXPECT_EQ(app->frame_moving, 0);
  double t0 = GameClock(GAMECLOCK_APPTIME);
  time.AdvanceMs(5000);
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), t0);
  EXPECT_TRUE(app->SetGameState(GAMESTATE_PLAYING));
  EXPECT_EQ(app->frame_moving, 1);

  // A score equal to the tenth does not open the entry; one above does.
  HiScoreTable& table = app->main_menu.scores;
  app->game_score = table.records[9].score;
  EXPECT_TRUE(app->SetGameState(GAMESTATE_MAINMENU));
  EXPECT_EQ(table.editing, 0);
  EXPECT_EQ(app->game_score, 0);
  app->SetGameState(GAMESTATE_LOADING);
  app->SetGameState(GAMESTATE_PLAYING);
  app->SetGameState(GAMESTATE_GAMEMENU);
  app->game_score = table.records[9].score + 1;
  EXPECT_TRUE(app->SetGameState(GAMESTATE_MAINMENU));
  EXPECT_EQ(table.editing, 1);
  EXPECT_EQ(app->main_menu.current_page, MENUPAGE_HISCORES);
  EXPECT_EQ(app->game_score, 0);

  // The name is typed on the high-score page once the menu has faded in;
  // Enter stores it at once.
  for (int i = 0; i < 200 && !GameApp::MenuFadeDone(app->main_menu); ++i) Turn();
  ASSERT_TRUE(GameApp::MenuFadeDone(app->main_menu));
  remove("hiscor.dvk");
  for (int key : {int('V'), int('E'), int('K'), VK_RETURN}) {
    SynthKeyDown(key);
    SynthKeyUp(key);
  }
  Turn();
  EXPECT_EQ(table.editing, 0);
  HiScoreTable saved;
  ASSERT_TRUE(saved.LoadScores());
  bool found = false;
  for (const HiScoreRecord& r : saved.records) found = found || std::string(r.name) == "VEK";
  EXPECT_TRUE(found);
  Close();
}

TEST_F(GameAppTest, HeldKeysAndTheClosingSequenceRunningOnce) {
  WriteIni("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n");
  Start();
  SynthKeyDown(VK_RETURN);
  ASSERT_TRUE(RunUntilState(GAMESTATE_MAINMENU, 500));
  SynthKeyUp(VK_RETURN);
  app->SetGameState(GAMESTATE_LOADING);
  app->SetGameState(GAMESTATE_PLAYING);
  app->level_started = 1;

  // A held arrow repeats its key-down but stays once in the list.
  SynthKeyDown(VK_LEFT);
  SynthKeyRepeat(VK_LEFT);
  SynthKeyRepeat(VK_LEFT);
  SynthKeyDown(VK_UP);
  Turn();
  EXPECT_EQ(app->direction_keys, (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(app->key_state[VK_LEFT], 1);
  SynthKeyUp(VK_LEFT);
  Turn();
  EXPECT_EQ(app->direction_keys, (std::vector<int32_t>{7}));
  EXPECT_EQ(app->key_state[VK_LEFT], 0);

  // A held Esc alternates between the game and its menu.
  SynthKeyDown(VK_ESCAPE);
  Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_GAMEMENU);
  SynthKeyRepeat(VK_ESCAPE);
  Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_PLAYING);

  // Two closes reach the procedure: one shutdown, one set of shutdown lines.
  HWND w = app->window;
  app->HandleWindowMessage(w, WM_CLOSE, 0, 0);
  app->HandleWindowMessage(w, WM_CLOSE, 0, 0);
  while (Turn()) {
  }
  std::string log = ReadText("b_log.txt");
  size_t first = log.find("FINAL CLEANUP");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("FINAL CLEANUP", first + 1), std::string::npos);
  // Nothing reaches the log once it is closed.
  app->ShowError(VEKERR_RESETFAILED, ERRORKIND_FULLSCREEN);
  EXPECT_EQ(ReadText("b_log.txt"), log);
}

TEST_F(GameAppTest, KeysByStateAndWindowMessages) {
  WriteIni("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n");
  Start();
  SynthKeyDown(VK_RETURN);
  ASSERT_TRUE(RunUntilState(GAMESTATE_MAINMENU, 500));
  SynthKeyUp(VK_RETURN);
  Turn();
  app->SetGameState(GAMESTATE_LOADING);
  app->SetGameState(GAMESTATE_PLAYING);

  // The first key on the level caption only starts the level.
  ASSERT_EQ(app->level_started, 0);
  app->HandleWindowMessage(app->window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(app->level_started, 1);
  EXPECT_EQ(app->game_state, GAMESTATE_PLAYING);

  // In mouse mode an arrow release changes only the key table.
  app->control_mode = CONTROL_MOUSE;
  app->HandleWindowMessage(app->window, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(app->direction_keys, (std::vector<int32_t>{1}));
  app->HandleWindowMessage(app->window, WM_KEYUP, VK_RIGHT, 0);
  EXPECT_EQ(app->key_state[VK_RIGHT], 0);
  EXPECT_EQ(app->direction_keys, (std::vector<int32_t>{1}));
  // Only the key's low byte indexes the table.
  app->HandleWindowMessage(app->window, WM_KEYDOWN, 0x141, 0);
  EXPECT_EQ(app->key_state[0x41], 1);

  // Full screen: the whole window is client area and the system commands
  // that would move or size it are swallowed.
  app->windowed = 0;
  EXPECT_EQ(app->HandleWindowMessage(app->window, WM_NCHITTEST, 0, 0), 1);
  for (WPARAM sc : {SC_SIZE, SC_MOVE, SC_MAXIMIZE, SC_KEYMENU, SC_MONITORPOWER})
    EXPECT_EQ(app->HandleWindowMessage(app->window, WM_SYSCOMMAND, sc, 0), 1);
  app->windowed = 1;

  // The end screen takes one key; later ones are ignored.
  app->game_state = GAMESTATE_ENDSCREEN;
  EXPECT_TRUE(app->OnGameKey(VK_SPACE));
  EXPECT_EQ(app->return_to_menu, 1);
  EXPECT_FALSE(app->OnGameKey(VK_SPACE));
  app->game_state = GAMESTATE_PLAYING;
  app->return_to_menu = 0;
  Close();
}

TEST_F(GameAppTest, FiltersSurviveADeviceReset) {
  WriteIni("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n");
  Start();
  SynthKeyDown(VK_RETURN);
  ASSERT_TRUE(RunUntilState(GAMESTATE_MAINMENU, 500));
  InjectCooperativeLevel(app->device, D3DERR_DEVICENOTRESET);
  Turn();
  DWORD min_filter = 0, mag_filter = 0;
  app->device->GetTextureStageState(0, D3DTSS_MINFILTER, &min_filter);
  app->device->GetTextureStageState(0, D3DTSS_MAGFILTER, &mag_filter);
  EXPECT_EQ(app->device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(min_filter, static_cast<DWORD>(D3DTEXF_LINEAR));
  EXPECT_EQ(mag_filter, static_cast<DWORD>(D3DTEXF_LINEAR));
  Close();
}

}  // namespace
