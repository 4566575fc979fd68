// Video settings applied in the running game on the offscreen driver, as the
// options menu's accept leaves them: a mode the device takes is kept and
// recorded in "vek.ini"; a refused one brings the last good mode back, and
// only a refusal of that one too ends the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_app.h"
#include "platform/crt/crt_file.h"
#include "platform/d3d8/d3d8_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/message_boxes.h"

namespace {

std::string ReadText(const char* path) {
  std::vector<uint8_t> b;
  if (!crt_read_all(path, "rb", b)) return "<missing>";
  return std::string(b.begin(), b.end());
}

class VideoSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generated data set, when the build made one.
    if (const char* run = getenv("VEK_RUN_DIR")) {
      std::string data = std::string(run) + "/data";
      unlink("data");
      if (access(data.c_str(), F_OK) == 0) symlink(data.c_str(), "data");
    }
    app = StartGameAtMainMenu(time);
    ASSERT_NE(app, nullptr);
    boxes_at_start = boxes.boxes.size();
  }
  void TearDown() override {
    InjectCreateDeviceFailures(D3D_OK, 0);
    CloseAndDeleteGame(app, time);
  }

  DeviceInfo& Device() {
    AdapterInfo& adapter = app->adapters[app->current_adapter];
    return adapter.devices[adapter.current_device];
  }
  // What accept writes into the device record: 1024x768 in 32 bits, fullscreen.
  void ChooseFullscreen1024() {
    DeviceInfo& dev = Device();
    for (uint32_t m = 0; m < dev.mode_count; ++m) {
      if (dev.modes[m].width == 1024 && dev.modes[m].format == D3DFMT_X8R8G8B8)
        dev.current_mode = m;
    }
    ASSERT_EQ(dev.modes[dev.current_mode].width, 1024u);
    dev.windowed = 0;
  }
  std::string IniAfterExit() {
    CloseAndDeleteGame(app, time);
    app = nullptr;
    return ReadText("vek.ini");
  }

  FakeTime time;
  BoxRecorder boxes;
  size_t boxes_at_start = 0;
  GameApp* app = nullptr;
};

const char kWindowIni[] = "SCREEN_W=640\r\nSCREEN_H=480\r\nWINDOWED=1\r\nDEPTH=32\r\n";
const char kFullscreenIni[] = "SCREEN_W=1024\r\nSCREEN_H=768\r\nWINDOWED=0\r\nDEPTH=32\r\n";

TEST_F(VideoSettingsTest, AnAcceptedModeIsKeptAndRecorded) {
  ChooseFullscreen1024();
  ASSERT_EQ(app->RecreateDevice3D(), 0);
  ASSERT_NE(app->device, nullptr);
  EXPECT_EQ(app->windowed, 0);
  EXPECT_EQ(app->back_buffer_desc.Width, 1024u);
  EXPECT_NE(IniAfterExit().find(kFullscreenIni), std::string::npos);
}

TEST_F(VideoSettingsTest, ARefusedModeBringsTheWindowBackAndTheGameGoesOn) {
  const uint32_t good_mode = Device().current_mode;
  ChooseFullscreen1024();
  // Both menus still show the choice, as they do after accept.
  for (Menu* menu : {&app->main_menu, &app->gp_opt_menu}) {
    menu->adapter = &app->adapters[app->current_adapter];
    menu->mode_index = int(Device().current_mode);
    menu->windowed = 0;
  }
  InjectCreateDeviceFailures(D3DERR_OUTOFVIDEOMEMORY, 1);
  ASSERT_EQ(app->RecreateDevice3D(), 0);
  ASSERT_NE(app->device, nullptr);
  EXPECT_EQ(app->windowed, 1);
  EXPECT_EQ(Device().windowed, 1);
  EXPECT_EQ(Device().current_mode, good_mode);
  EXPECT_EQ(app->back_buffer_desc.Width, 640u);
  for (Menu* menu : {&app->main_menu, &app->gp_opt_menu}) {
    EXPECT_EQ(menu->mode_index, int(good_mode));
    EXPECT_EQ(menu->windowed, 1);
  }
  EXPECT_EQ(boxes.boxes.size(), boxes_at_start);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(TurnGame(app, time));
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
  EXPECT_NE(ReadText("b_log.txt").find("1024x 768x 32 FULLSCREEN REFUSED (0x8876017C)"),
            std::string::npos);
  EXPECT_NE(IniAfterExit().find(kWindowIni), std::string::npos);
}

TEST_F(VideoSettingsTest, OnlyASecondRefusalEndsTheGame) {
  ChooseFullscreen1024();
  InjectCreateDeviceFailures(D3DERR_OUTOFVIDEOMEMORY, 2);
  EXPECT_EQ(app->RecreateDevice3D(), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(app->device, nullptr);
  ASSERT_EQ(boxes.boxes.size(), boxes_at_start + 1);
  EXPECT_EQ(boxes.boxes.back().text.rfind("Not enough video memory.", 0), 0u);
  // The settings file keeps the mode of the last device that was made.
  EXPECT_NE(IniAfterExit().find(kWindowIni), std::string::npos);
}

}  // namespace
