// The application frame: the frame step, pausing, error messages and the
// choice and creation of the 3D device, against a scripted 3D object.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_frame.h"
#include "app/game_clock.h"
#include "support/app_scope.h"
#include "support/fake_d3d.h"
#include "support/fake_time.h"
#include "support/message_boxes.h"
#include "support/test_window.h"

namespace {

// Reads in binary mode, so the carriage returns that text mode stored stay visible to the tests. A
// file that can't be read gives "<missing>", which differs from the empty string of an empty file.
std::string ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  if (!crt_read_all(path, "rb", bytes)) return "<missing>";
  return std::string(bytes.begin(), bytes.end());
}

// Counts what the frame calls; WM_CLOSE runs a shutdown like the game's.
class TestApp : public AppFrame {
 public:
  int updates = 0, draws = 0, closes = 0, setups = 0, releases = 0, restored = 0;
  // What DrawFrame hands back to StepFrame; a test sets it to E_FAIL to make the frame fail after
  // its update.
  HRESULT draw_result = 0;
  bool close_in_update = false;
  std::vector<float> seen_app_time;

  HRESULT UpdateFrame() override {
    ++updates;
    // Keeps the value as it stood during the update, so a test can check what the frame saw and
    // not just what app_time holds afterwards.
    seen_app_time.push_back(app_time);
    // SendMessageA returns after the window procedure has handled the message, so the shutdown is
    // complete and the device gone while StepFrame is still inside its update.
    if (close_in_update) SendMessageA(window, WM_CLOSE, 0, 0);
    return 0;
  }
  HRESULT DrawFrame() override {
    ++draws;
    return draw_result;
  }
  HRESULT SetupDeviceObjects() override {
    ++setups;
    return 0;
  }
  HRESULT ReleaseVolatileObjects() override {
    ++releases;
    return 0;
  }
  void VideoSettingsRestored() override { ++restored; }
  // closes counts every WM_CLOSE, while the flag lets Shutdown3D run once. The flag is set before
  // the call, so a close that arrives during the shutdown can't start a second one. Returning 0
  // keeps WM_CLOSE from DefWindowProcA, which would destroy the window; TearDown does that.
  LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_CLOSE) {
      ++closes;
      if (!shut_down) {
        shut_down = true;
        Shutdown3D();
      }
      return 0;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
  }
};

class AppFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and pause_count live outside app and outlast a test, so both are put back here. A
    // pause left over from an earlier test would shift the nesting count.
    GameClock(GAMECLOCK_START);
    pause_count = 0;
    fake = new FakeD3D;
    fake->adapters.push_back(StandardAdapter());
    app.d3d = fake;
  }
  // Runs while the fixture's members still exist. The device goes before the fake object that made
  // it, app lets go of d3d before the fake is deleted, and the window is destroyed while use_app
  // is in force, because its procedure still reaches the application.
  void TearDown() override {
    if (app.device) app.device->Release();
    app.device = nullptr;
    app.d3d = nullptr;
    delete fake;
    if (app.window) DestroyWindow(app.window);
    app.window = nullptr;
  }
  // A device made by the fake object, as CreateDevice3D would.
  FakeDevice* GiveDevice(bool windowed) {
    // The window flag must be set first, because EnumerateAdapters reads it and may clear it.
    // EXPECT is used since ASSERT can't stand in a function that returns a value. The device
    // belongs to app, and the returned pointer is just a view of it for scripting and counting.
    app.windowed = windowed;
    EXPECT_EQ(app.EnumerateAdapters(), 0);
    EXPECT_EQ(app.CreateDevice3D(), 0);
    app.ready = 1;
    return fake->last_device;
  }
  // A real window whose procedure reaches the application, as the game's does.
  HWND MakeWindow() { return MakeTestWindow("Dravonik2", WindowProc); }
  // Moves the fake time, so tests choose exact frame times and don't sleep.
  void Wait(double s) { time.Advance(s); }

  FakeTime time;
  BoxRecorder seen;
  TestApp app;
  // Declared after app, so it is constructed later and destroyed earlier, and the registered
  // pointer doesn't outlive the object it points to.
  ScopedApp use_app{&app};
  FakeD3D* fake = nullptr;
};

// --- StepFrame ---------------------------------------------------------------

struct StepCase {
  const char* name;
  // The answer of the device's cooperative level test, which decides whether the frame runs, is
  // skipped, resets the device or fails.
  HRESULT cooperative;
  bool windowed;
  // Matters just in the rows whose cooperative answer is D3DERR_DEVICENOTRESET; the others expect
  // no reset.
  HRESULT reset_result;
  HRESULT expect_result;
  int updates, draws, presents, resets;
};

// A lost device is no error: the frame returns 0 and does nothing. A device ready for reset gets
// one reset, and that frame neither updates nor draws even if the reset succeeds. A reset that
// answers D3DERR_DEVICELOST also gives 0, so the game waits on, while E_FAIL is passed to the
// caller.
TEST_F(AppFrameTest, StepFrameTable) {
  const StepCase cases[] = {
      {"ok", S_OK, false, S_OK, 0, 1, 1, 1, 0},
      {"lost", D3DERR_DEVICELOST, false, S_OK, 0, 0, 0, 0, 0},
      {"not reset, fullscreen", D3DERR_DEVICENOTRESET, false, S_OK, 0, 0, 0, 0, 1},
      {"not reset, windowed", D3DERR_DEVICENOTRESET, true, S_OK, 0, 0, 0, 0, 1},
      {"reset fails", D3DERR_DEVICENOTRESET, false, E_FAIL, E_FAIL, 0, 0, 0, 1},
      {"reset finds it lost again", D3DERR_DEVICENOTRESET, false, D3DERR_DEVICELOST, 0, 0, 0, 0, 1},
      {"other failure", E_OUTOFMEMORY, false, S_OK, E_OUTOFMEMORY, 0, 0, 0, 0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    app.updates = app.draws = 0;
    // Every row gets a new device, so presents and resets start at zero, as the two counters of
    // app do above.
    if (app.device) app.device->Release();
    app.device = nullptr;
    FakeDevice* dev = GiveDevice(c.windowed);
    // Must follow GiveDevice: the enumeration has recorded X8R8G8B8, and the windowed reset has to
    // notice the new format by asking again.
    fake->adapters[0].desktop.Format = D3DFMT_R5G6B5;  // the desktop changed meanwhile
    dev->cooperative_script = {c.cooperative};
    dev->reset_result = c.reset_result;
    // Without elapsed time even the "ok" row would skip its frame and count no update.
    Wait(0.02);
    EXPECT_EQ(app.StepFrame(), c.expect_result);
    EXPECT_EQ(app.updates, c.updates);
    EXPECT_EQ(app.draws, c.draws);
    EXPECT_EQ(dev->presents, c.presents);
    EXPECT_EQ(dev->resets, c.resets);
    if (c.resets && c.windowed) {
      // A windowed reset takes the desktop's current format.
      EXPECT_EQ(app.present_params.BackBufferFormat, D3DFMT_R5G6B5);
      EXPECT_EQ(app.adapters[0].desktop_mode.Format, D3DFMT_R5G6B5);
    }
    // The next row enumerates again and must find the first desktop format.
    fake->adapters[0].desktop.Format = D3DFMT_X8R8G8B8;
  }
}

TEST_F(AppFrameTest, ZeroElapsedFrameDoesNothing) {
  FakeDevice* dev = GiveDevice(false);
  Wait(0.01);
  ASSERT_EQ(app.StepFrame(), 0);
  ASSERT_EQ(dev->presents, 1);
  // No time passes: the running clock reports exactly zero.
  EXPECT_EQ(app.StepFrame(), 0);
  // The counts stay at those of the first frame, which shows that the second call ended before the
  // update and didn't present an old picture again.
  EXPECT_EQ(app.updates, 1);
  EXPECT_EQ(app.draws, 1);
  EXPECT_EQ(dev->presents, 1);
}

TEST_F(AppFrameTest, StoppedClockKeepsStaleTimesAndResetGivesOneFreshFrame) {
  FakeDevice* dev = GiveDevice(false);
  Wait(1.0);
  app.StepFrame();
  float moving_time = app.app_time;
  EXPECT_FLOAT_EQ(moving_time, 1.0f);

  // The cleared flag and the stopped clock go together. With the flag set, a frame with zero
  // elapsed time is skipped; with it cleared, the frame still updates and draws.
  app.frame_moving = 0;
  GameClock(GAMECLOCK_STOP);
  Wait(1.0);
  app.StepFrame();  // frames go on with the last moving values
  EXPECT_EQ(app.updates, 2);
  EXPECT_FLOAT_EQ(app.app_time, moving_time);

  // A reset while stopped: exactly one frame takes fresh values.
  dev->cooperative_script = {D3DERR_DEVICENOTRESET};
  Wait(1.0);
  // The resetting call draws nothing itself. It leaves single_step at 1, and the next StepFrame
  // uses that up.
  EXPECT_EQ(app.StepFrame(), 0);
  EXPECT_EQ(app.single_step, 1);
  app.StepFrame();
  EXPECT_EQ(app.single_step, 0);
  // Four seconds don't appear here: one second ran before the stop and the two waits after it
  // don't count, so the fresh value is 1.0.
  EXPECT_FLOAT_EQ(app.seen_app_time.back(), 1.0f);  // AppTime stands at the stop
  // Elapsed time is zero and yet this frame ran, so the single step takes new clock values without
  // being skipped as an empty frame.
  EXPECT_FLOAT_EQ(app.elapsed_time, 0.0f);
  // The three updates are the moving frame, the stale frame and the single step; the call that
  // reset the device adds no update and no present.
  EXPECT_EQ(app.updates, 3);
  EXPECT_EQ(dev->presents, 3);
}

TEST_F(AppFrameTest, FailingDrawEndsTheFrameWithoutPresent) {
  FakeDevice* dev = GiveDevice(false);
  app.draw_result = E_FAIL;
  Wait(0.01);
  // The error of DrawFrame comes back unchanged, and the unfinished picture isn't presented.
  EXPECT_EQ(app.StepFrame(), E_FAIL);
  EXPECT_EQ(dev->presents, 0);
}

// The update closes the window, the handler runs Shutdown3D, and control returns to a StepFrame
// whose device is gone. It has to look at the device again before drawing, and it reports 0
// because a close is no failure.
TEST_F(AppFrameTest, CloseInsideUpdateDrawsNothingAndClosesOnce) {
  app.window = MakeWindow();
  ASSERT_NE(app.window, nullptr);
  GiveDevice(false);
  app.close_in_update = true;
  Wait(0.01);
  EXPECT_EQ(app.StepFrame(), 0);
  EXPECT_EQ(app.closes, 1);
  EXPECT_EQ(app.draws, 0);
  EXPECT_EQ(app.device, nullptr);
  // A later frame has no device to run on.
  EXPECT_EQ(app.StepFrame(), 0);
  // Still 1: without a device the later call ends before UpdateFrame.
  EXPECT_EQ(app.updates, 1);
}

// Two pauses need two releases. The count goes 1, 2, 1, and ready stays 0 until it gets back to 0.
TEST_F(AppFrameTest, SetPausedNests) {
  app.ready = 1;
  app.SetPaused(1);
  app.SetPaused(1);
  app.SetPaused(0);
  EXPECT_EQ(app.ready, 0);
  Wait(2.0);
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 0.0);  // stopped at the first pause
  app.SetPaused(0);
  EXPECT_EQ(app.ready, 1);
  Wait(0.5);
  // The two seconds spent paused are left out: the clock goes on from 0.0 and shows just the half
  // second after the last release.
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 0.5);
}

// --- ShowError ---------------------------------------------------------------

struct ErrorCase {
  // The table gives codes as plain numbers, so a changed value of an error constant shows up here.
  HRESULT code;
  int kind;
  // Null stands for the generic text, which ShowError uses for a code without a message of its
  // own, here E_FAIL.
  const char* text;
  UINT icon;
};

TEST_F(AppFrameTest, ShowErrorTable) {
  const std::string fatal = "\n\nThis game will now exit.";
  const std::string full = "\n\nSwitching to the fullscreenmode,\n";
  const std::string generic =
      "Generic application error. Enable\ndebug output for detailed information.";
  const ErrorCase cases[] = {
      {(HRESULT)0x82000003u, 1, "Could not find any compatible Direct3D\ndevices.", MB_ICONERROR},
      {(HRESULT)0x8200000Cu, 1, "Could not reset the Direct3D device.", MB_ICONERROR},
      {(HRESULT)0x82000007u, 3,
       "Your Direct3D hardware accelerator cannot\nrender into a window.\n", MB_ICONWARNING},
      {(HRESULT)0x8007000Eu, 1, "Not enough memory.", MB_ICONERROR},
      {(HRESULT)0x8876017Cu, 0, "Not enough video memory.", MB_ICONWARNING},
      {(HRESULT)0x8200000Du, 1, "Could not create input objects.", MB_ICONERROR},
      {E_FAIL, 3, nullptr, MB_ICONWARNING},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.code);
    // Empties the recorder so that the count of one box below speaks for this row alone.
    seen.boxes.clear();
    app.log_file = crt_fopen("error_log.txt", "w");
    ASSERT_NE(app.log_file, nullptr);
    std::string expect = c.text ? c.text : generic;
    // Kind 1 adds the exit notice, kind 3 the fullscreen notice and kind 0 nothing. The text for
    // 0x82000007 already ends in a line feed, so with the suffix three line feeds stand in a row.
    if (c.kind == 1) expect += fatal;
    if (c.kind == 3) expect += full;

    // The code is returned unchanged, so a caller can report an error and pass it on in one
    // statement.
    EXPECT_EQ(app.ShowError(c.code, c.kind), c.code);
    ASSERT_EQ(seen.boxes.size(), 1u);
    EXPECT_EQ(seen.boxes[0].text, expect);
    EXPECT_EQ(seen.boxes[0].caption, "VEK BRUND AND THE RADEDAZIV OF UL VAROSA v1.01");
    EXPECT_EQ(seen.boxes[0].type, c.icon);
    // Closing writes out what is still buffered, so it must come before the file is read. The
    // pointer is cleared so that nothing writes to a closed file.
    crt_fclose(app.log_file);
    app.log_file = nullptr;
    // The log line is the box text and a line feed, stored in text mode.
    std::string line = expect + "\n";
    std::string stored;
    // Text mode stores each line feed as a carriage return and a line feed, also those inside the
    // message: "a\nb\n" is stored as "a\r\nb\r\n".
    for (char ch : line) {
      if (ch == '\n') stored += '\r';
      stored += ch;
    }
    EXPECT_EQ(ReadFile("error_log.txt"), stored);
  }
  EXPECT_EQ(app.closes, 0);  // no window: nothing to close
}

TEST_F(AppFrameTest, FatalErrorClosesTheWindowWarningDoesNot) {
  app.window = MakeWindow();
  ASSERT_NE(app.window, nullptr);
  app.ShowError(VEKERR_NOHALTHISMODE, ERRORKIND_FULLSCREEN);
  // Checked between the two calls, so the one close counted below must come from the fatal error.
  EXPECT_EQ(app.closes, 0);
  app.ShowError(VEKERR_RESETFAILED, ERRORKIND_FATAL);
  EXPECT_EQ(app.closes, 1);
}

TEST_F(AppFrameTest, ClosedLogTakesNoLine) {
  app.log_file = nullptr;
  EXPECT_EQ(app.ShowError(VEKERR_NODIRECT3D, ERRORKIND_FATAL), VEKERR_NODIRECT3D);
  EXPECT_EQ(seen.boxes.size(), 1u);  // the box is shown all the same
}

// --- EnumerateAdapters -------------------------------------------------------

TEST_F(AppFrameTest, ModesAreFilteredDeduplicatedAndSorted) {
  // This wish matches the first entry of the sorted list, hence current_mode 0 below.
  app.wanted_width = 640;
  app.wanted_height = 480;
  app.wanted_depth = 16;
  ASSERT_EQ(app.EnumerateAdapters(), 0);
  ASSERT_EQ(app.adapter_count, 1u);
  const DeviceInfo& dev = app.adapters[0].devices[0];
  EXPECT_EQ(app.adapters[0].device_count, 1u);
  EXPECT_EQ(dev.type, D3DDEVTYPE_HAL);
  // ASSERT, because the loop below reads six entries.
  ASSERT_EQ(dev.mode_count, 6u);
  // Sorted by format first and by size within a format: 1024x768 in format 23 stands before
  // 640x480 in format 22. The index of a mode depends on this order, and the later tests rely on
  // it.
  const uint32_t expect[6][3] = {{640, 480, 23}, {800, 600, 23}, {1024, 768, 23},
                                 {640, 480, 22}, {800, 600, 22}, {1024, 768, 22}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dev.modes[i].width, expect[i][0]) << i;
    EXPECT_EQ(dev.modes[i].height, expect[i][1]) << i;
    EXPECT_EQ(static_cast<uint32_t>(dev.modes[i].format), expect[i][2]) << i;
    EXPECT_EQ(dev.modes[i].behaviour, D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_EQ(dev.modes[i].depth_format, D3DFMT_D16);
  }
  EXPECT_EQ(dev.current_mode, 0u);
  EXPECT_EQ(dev.can_window, 1);
}

struct ModeChoiceCase {
  const char* name;
  int width, height, depth;
  bool only_16bit;
  bool settings_missing;
  // An index into the sorted list, where 16-bit modes come first: 800x600x32 is 4. With the 32-bit
  // modes removed, the same wish falls back to 800x600 in 16 bits at index 1, so size counts
  // before depth. A size that no mode has gives 0.
  uint32_t expect_mode;
};

TEST_F(AppFrameTest, CurrentModeChoice) {
  const ModeChoiceCase cases[] = {
      {"800x600x32", 800, 600, 32, false, false, 4},
      {"800x600x32 with only 16-bit modes", 800, 600, 32, true, false, 1},
      {"1024x768x16", 1024, 768, 16, false, false, 2},
      {"a size no mode has", 1280, 1024, 32, false, false, 0},
      {"no settings file on a T&L device", 640, 480, 16, false, true, 1},
  };
  for (const ModeChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAdapter a = StandardAdapter();
    // The desktop format stays acceptable to the hardware, but the filtered mode list below offers
    // no fullscreen mode in it.
    if (c.only_16bit) a.hal_formats = {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8 /* desktop */};
    if (c.only_16bit) {
      std::vector<D3DDISPLAYMODE> m;
      for (const D3DDISPLAYMODE& d : a.modes)
        if (d.Format == D3DFMT_R5G6B5) m.push_back(d);
      a.modes = m;
    }
    fake->adapters = {a};
    app.wanted_width = c.width;
    app.wanted_height = c.height;
    app.wanted_depth = c.depth;
    app.settings_missing = c.settings_missing;
    ASSERT_EQ(app.EnumerateAdapters(), 0);
    EXPECT_EQ(app.adapters[0].devices[0].current_mode, c.expect_mode);
    if (c.settings_missing) {
      // The enumeration replaces the wanted 640x480 by 800x600 and keeps the depth of 16, which
      // leads to index 1.
      EXPECT_EQ(app.wanted_width, 800);
      EXPECT_EQ(app.wanted_height, 600);
    }
  }
}

struct EnumFailCase {
  const char* name;
  // The formats that each device type accepts; an empty list makes that type unusable.
  std::vector<D3DFORMAT> hal, ref;
  std::vector<D3DFORMAT> depth;
  DWORD hal_caps2;
  bool windowed;
  HRESULT expect;
  HRESULT warning;  // 0: no box
};

// The rows that fail return their code and show no box. The rows with a warning return 0, show one
// box and clear the window flag. In the last row the hardware can draw R5G6B5 fullscreen, but a
// window needs the desktop's X8R8G8B8.
TEST_F(AppFrameTest, EnumerationErrorsAndFallbacks) {
  const D3DFORMAT X8 = D3DFMT_X8R8G8B8, R5 = D3DFMT_R5G6B5;
  const EnumFailCase cases[] = {
      {"no device at all",
       {},
       {},
       {D3DFMT_D16},
       D3DCAPS2_CANRENDERWINDOWED,
       false,
       VEKERR_NOCOMPATIBLEDEVICES,
       0},
      {"no depth format",
       {X8, R5},
       {},
       {},
       D3DCAPS2_CANRENDERWINDOWED,
       false,
       VEKERR_NOCOMPATIBLEDEVICES,
       0},
      {"only the reference device",
       {},
       {X8, R5},
       {D3DFMT_D16},
       D3DCAPS2_CANRENDERWINDOWED,
       false,
       VEKERR_NOHARDWAREDEVICE,
       0},
      {"windowed, hardware cannot window",
       {X8, R5},
       {X8, R5},
       {D3DFMT_D16},
       0,
       true,
       0,
       VEKERR_NOWINDOWEDHAL},
      {"windowed, hardware cannot window the desktop format",
       {R5},
       {X8, R5},
       {D3DFMT_D16},
       D3DCAPS2_CANRENDERWINDOWED,
       true,
       0,
       VEKERR_NODESKTOPHAL},
  };
  for (const EnumFailCase& c : cases) {
    SCOPED_TRACE(c.name);
    seen.boxes.clear();
    FakeAdapter a = StandardAdapter();
    a.hal_formats = c.hal;
    a.ref_formats = c.ref;
    a.depth_formats = c.depth;
    a.hal_caps2 = c.hal_caps2;
    fake->adapters = {a};
    // Set for every row, because a warning in the row before has cleared it.
    app.windowed = c.windowed;
    EXPECT_EQ(app.EnumerateAdapters(), c.expect);
    if (c.warning) {
      ASSERT_EQ(seen.boxes.size(), 1u);
      EXPECT_EQ(seen.boxes[0].type, MB_ICONWARNING);
      // Finding the text at position 0 means that the box starts with it; the added fullscreen
      // notice isn't compared here.
      EXPECT_EQ(seen.boxes[0].text.rfind(ErrorMessage(c.warning), 0), 0u);
      // The game goes on fullscreen on the hardware device.
      EXPECT_EQ(app.windowed, 0);
      const AdapterInfo& ad = app.adapters[app.current_adapter];
      EXPECT_EQ(ad.devices[ad.current_device].type, D3DDEVTYPE_HAL);
    } else {
      EXPECT_TRUE(seen.boxes.empty());
    }
  }
}

// The hardware passes its format checks but ends with no mode (its caps
// refuse every behaviour): only the reference device fits.
class NoHalBehaviourApp : public TestApp {
 public:
  // A failing result refuses the combination of device, behaviour and format. This one refuses the
  // hardware whatever the behaviour and format.
  HRESULT CheckDeviceCaps(const D3DCAPS8* caps, uint32_t, D3DFORMAT) override {
    return caps->DeviceType == D3DDEVTYPE_HAL ? E_FAIL : 0;
  }
};

// The error differs from VEKERR_NOHARDWAREDEVICE in the table above: there the hardware accepts no
// format at all, here it accepts formats but every behaviour is refused.
TEST_F(AppFrameTest, OnlyTheReferenceDeviceFits) {
  NoHalBehaviourApp only_ref;
  only_ref.d3d = fake;
  // The fixture has registered its own app; this puts the local one in its place until the test
  // ends.
  ScopedApp use_only_ref(&only_ref);
  FakeAdapter a = StandardAdapter();
  a.ref_formats = a.hal_formats;
  fake->adapters = {a};
  only_ref.windowed = 0;
  EXPECT_EQ(only_ref.EnumerateAdapters(), VEKERR_HALNOTCOMPATIBLE);

  // Windowed, where the hardware can window the desktop format: the third
  // warning, then fullscreen, where the reference device is chosen again.
  seen.boxes.clear();
  only_ref.windowed = 1;
  EXPECT_EQ(only_ref.EnumerateAdapters(), VEKERR_HALNOTCOMPATIBLE);
  // The fake object belongs to the fixture, which deletes it in TearDown, so the local application
  // gives up its pointer first.
  only_ref.d3d = nullptr;
}

// The hardware refuses the desktop format only at the behaviour check: it can
// window that format in principle but gets no windowed device, so the
// reference device would take the window.
class NoHalDesktopApp : public TestApp {
 public:
  HRESULT CheckDeviceCaps(const D3DCAPS8* caps, uint32_t, D3DFORMAT f) override {
    // R5G6B5 still passes, so the hardware keeps its 16-bit fullscreen modes.
    return caps->DeviceType == D3DDEVTYPE_HAL && f == D3DFMT_X8R8G8B8 ? E_FAIL : 0;
  }
};

// The window needs X8R8G8B8, which leaves just the reference device for it. The warning appears,
// the flag is cleared, and the second choice finds the hardware's R5G6B5 modes, so the result is
// 0.
TEST_F(AppFrameTest, WindowedReferenceOnlyWarnsThenGoesFullscreenOnHardware) {
  NoHalDesktopApp a;
  a.d3d = fake;
  ScopedApp use_a(&a);
  FakeAdapter ad = StandardAdapter();
  ad.ref_formats = ad.hal_formats;
  fake->adapters = {ad};
  a.windowed = 1;
  EXPECT_EQ(a.EnumerateAdapters(), 0);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].text, std::string(ErrorMessage(VEKERR_NOHALTHISMODE)) +
                                    "\n\nSwitching to the fullscreenmode,\n");
  EXPECT_EQ(a.windowed, 0);
  const AdapterInfo& info = a.adapters[a.current_adapter];
  EXPECT_EQ(info.devices[info.current_device].type, D3DDEVTYPE_HAL);
  a.d3d = nullptr;
}

// The offered lists begin with D32 on purpose: the pick follows its own order, not the adapter's.
// D16 comes before D24X8 and D24X8 before D32, as long as the minimum bits are met. A wanted
// stencil bit rules out D32 and D16, and D15S1 serves when 15 depth bits are enough.
TEST_F(AppFrameTest, PickDepthFormatOrder) {
  struct Case {
    std::vector<D3DFORMAT> offered;
    int depth_bits, stencil_bits;
    bool found;
    D3DFORMAT expect;
  };
  const Case cases[] = {
      {{D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D16}, 16, 0, true, D3DFMT_D16},
      {{D3DFMT_D32, D3DFMT_D24X8}, 16, 0, true, D3DFMT_D24X8},
      {{D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D15S1}, 16, 1, true, D3DFMT_D24S8},
      {{D3DFMT_D32, D3DFMT_D15S1}, 15, 1, true, D3DFMT_D15S1},
      {{D3DFMT_D32}, 24, 0, true, D3DFMT_D32},
      {{D3DFMT_D16}, 24, 0, false, D3DFMT_UNKNOWN},
  };
  for (const Case& c : cases) {
    fake->adapters[0].depth_formats = c.offered;
    app.min_depth_bits = c.depth_bits;
    app.min_stencil_bits = c.stencil_bits;
    // Reset for every row, so that a failed pick must leave D3DFMT_UNKNOWN and can't show the
    // result of the row before.
    D3DFORMAT got = D3DFMT_UNKNOWN;
    EXPECT_EQ(app.PickDepthFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, &got), c.found);
    EXPECT_EQ(got, c.expect);
  }
}

// --- CreateDevice3D and RecreateDevice3D ---------------------------------------

TEST_F(AppFrameTest, DeviceLinesInTheLog) {
  struct Case {
    bool windowed;
    const char* settings_line;
  };
  const Case cases[] = {
      {false, "640x 480x 16 FULLSCREEN"},
      {true, "320x 200x 32 (WINDOWED)"},
  };
  for (const Case& c : cases) {
    app.log_file = crt_fopen("device_log.txt", "w");
    // The windowed line takes its 320x200 from this rectangle and its 32 bits from the desktop
    // format; the fullscreen line takes both from the chosen mode.
    app.client_rect = RECT{0, 0, 320, 200};
    if (app.device) app.device->Release();
    app.device = nullptr;
    GiveDevice(c.windowed);
    crt_fclose(app.log_file);
    app.log_file = nullptr;
    // This is the stored form of the log, so each line feed is written here with its carriage
    // return.
    std::string expect =
        std::string("\r\nCREATING NEW DEVICE..================================\r\n") +
        "HAL (hw vp): Fake Adapter CREATED - OKAY!\r\n Current Settings:\r\n" + c.settings_line +
        "\r\n";
    EXPECT_EQ(ReadFile("device_log.txt"), expect);
    EXPECT_EQ(app.active, 1);
    EXPECT_EQ(app.alpha_texture_format, D3DFMT_A8R8G8B8);
  }
}

TEST_F(AppFrameTest, RecreateWithLiveReferencesIsFatalAndReleasesOnce) {
  app.window = MakeWindow();
  FakeDevice* dev = GiveDevice(false);
  // Makes the final Release report references still held, as if the game had kept device objects.
  dev->extra_refs_on_release = 2;
  // The device pointer must be cleared before the error is shown, because the fatal error closes
  // the window and the handler runs Shutdown3D within that call. A pointer still set would be
  // released twice.
  EXPECT_EQ(app.RecreateDevice3D(), VEKERR_NONZEROREFCOUNT);
  // The fatal error ran the shutdown, which found no device to release again.
  EXPECT_EQ(app.closes, 1);
  EXPECT_EQ(app.device, nullptr);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].type, MB_ICONERROR);
}

class FailingObjectsApp : public TestApp {
 public:
  HRESULT InitDeviceObjects() override { return E_OUTOFMEMORY; }
};

// The device itself is created, but its objects fail. CreateDevice3D then has to release it, clear
// the pointer, leave active at 0 and return the object error.
TEST_F(AppFrameTest, FailingDeviceObjectsReleaseTheDevice) {
  FailingObjectsApp failing;
  failing.d3d = fake;
  failing.log_file = crt_fopen("fail_log.txt", "w");
  ScopedApp use_failing(&failing);
  ASSERT_EQ(failing.EnumerateAdapters(), 0);
  EXPECT_EQ(failing.CreateDevice3D(), E_OUTOFMEMORY);
  EXPECT_EQ(failing.device, nullptr);
  EXPECT_EQ(failing.active, 0);
  crt_fclose(failing.log_file);
  failing.log_file = nullptr;
  // The line says FAIL although the device was made, since it is judged after the objects; no
  // settings lines follow.
  EXPECT_EQ(ReadFile("fail_log.txt"), "HAL (hw vp): Fake Adapter CREATED - FAIL!\r\n");
  failing.d3d = nullptr;
}

TEST_F(AppFrameTest, RecreateTakesTheMenuChoiceAndStepsOnceWhileStopped) {
  GiveDevice(false);
  AdapterInfo& ad = app.adapters[app.current_adapter];
  ad.devices[ad.current_device].windowed = 1;  // the options menu chose a window
  app.client_rect = RECT{0, 0, 640, 480};
  app.frame_moving = 0;
  GameClock(GAMECLOCK_STOP);
  // The choice is read from the device entry and copied to app.windowed. As after a reset, a
  // stopped game gets one single step, so the new device shows a current picture.
  ASSERT_EQ(app.RecreateDevice3D(), 0);
  EXPECT_EQ(app.windowed, 1);
  ASSERT_NE(app.device, nullptr);
  EXPECT_EQ(fake->last_device->params.Windowed, 1);
  EXPECT_EQ(app.single_step, 1);
  EXPECT_EQ(app.active, 1);
}

TEST_F(AppFrameTest, RecreateFailureIsFatal) {
  app.window = MakeWindow();
  GiveDevice(false);
  fake->create_result = E_OUTOFMEMORY;  // the last good mode fails as well
  EXPECT_EQ(app.RecreateDevice3D(), E_OUTOFMEMORY);
  EXPECT_EQ(app.device, nullptr);
  EXPECT_EQ(app.closes, 1);
  // The notice belongs to a successful return to the last mode, and here both attempts fail.
  EXPECT_EQ(app.restored, 0);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].text.rfind("Not enough memory.", 0), 0u);
}

// A choice of the options menu that the device refuses: the device comes back
// in the mode and window flag it had, the menus are told, the log names the
// refused mode, and no box stops the game.
TEST_F(AppFrameTest, ARefusedChoiceGoesBackToTheLastGoodMode) {
  struct Case {
    const char* what;
    bool was_windowed;
    uint32_t chosen_mode;
    int32_t chosen_windowed;
    const char* refused_line;
  };
  // Modes: 0-2 are 640x480, 800x600 and 1024x768 in R5G6B5, 3-5 the same in X8R8G8B8.
  const Case cases[] = {
      {"another fullscreen mode", false, 5, 0,
       "1024x 768x 32 FULLSCREEN REFUSED (0x8876017C) - BACK TO THE LAST MODE"},
      {"fullscreen to a window", false, 0, 1,
       "320x 200x 32 (WINDOWED) REFUSED (0x8876017C) - BACK TO THE LAST MODE"},
      {"a window to fullscreen", true, 4, 0,
       "800x 600x 32 FULLSCREEN REFUSED (0x8876017C) - BACK TO THE LAST MODE"},
  };
  // Needed for the check of closes below: without a window, a fatal error would have nothing to
  // close and the count would prove nothing.
  app.window = MakeWindow();
  for (const Case& c : cases) {
    if (app.device) app.device->Release();
    app.device = nullptr;
    app.restored = 0;
    app.client_rect = RECT{0, 0, 320, 200};
    GiveDevice(c.was_windowed);
    AdapterInfo& ad = app.adapters[app.current_adapter];
    // A reference into app's own table: the writes below are what RecreateDevice3D reads, and the
    // later checks see what it put back.
    DeviceInfo& dev = ad.devices[ad.current_device];
    const uint32_t good_mode = dev.current_mode;
    // A copy, because last_device points to another device after the recreation.
    const D3DPRESENT_PARAMETERS good = fake->last_device->params;
    dev.current_mode = c.chosen_mode;  // what accept writes
    dev.windowed = c.chosen_windowed;
    // One scripted failure: the first creation, with the chosen mode, is refused, and the second,
    // with the last good mode, goes through. create_result would fail both.
    fake->create_script = {D3DERR_OUTOFVIDEOMEMORY};
    app.log_file = crt_fopen("refused_log.txt", "w");

    ASSERT_EQ(app.RecreateDevice3D(), 0) << c.what;
    crt_fclose(app.log_file);
    app.log_file = nullptr;
    ASSERT_NE(app.device, nullptr) << c.what;
    EXPECT_EQ(dev.current_mode, good_mode) << c.what;
    EXPECT_EQ(dev.windowed, int32_t(c.was_windowed)) << c.what;
    EXPECT_EQ(app.windowed, int32_t(c.was_windowed)) << c.what;
    const D3DPRESENT_PARAMETERS& now = fake->last_device->params;
    EXPECT_EQ(now.Windowed, good.Windowed) << c.what;
    EXPECT_EQ(now.BackBufferWidth, good.BackBufferWidth) << c.what;
    EXPECT_EQ(now.BackBufferFormat, good.BackBufferFormat) << c.what;
    EXPECT_EQ(app.restored, 1) << c.what;
    EXPECT_EQ(app.closes, 0) << c.what;
    EXPECT_TRUE(seen.boxes.empty()) << c.what;
    std::string log = ReadFile("refused_log.txt");
    // The refusal must be the first line of the log, and the successful creation is looked for
    // after it.
    EXPECT_EQ(log.rfind(std::string(c.refused_line) + "\r\n", 0), 0u) << c.what << ": " << log;
    EXPECT_NE(log.find("CREATED - OKAY!"), std::string::npos) << c.what;
  }
}

// The loop: a failing frame closes the window; the quit ends the loop with
// its code.
class QuittingApp : public TestApp {
 public:
  // Posts the quit and leaves the device alone, unlike TestApp, so the test has to release the
  // device itself.
  LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_CLOSE) {
      ++closes;
      PostQuitMessage(7);
      return 0;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
  }
};

// The failed draw makes the loop close the window, the handler posts quit code 7, and the loop
// returns it. One draw shows that no further frame ran after the failure.
TEST_F(AppFrameTest, FailingFrameClosesAndTheLoopReturnsTheQuitCode) {
  QuittingApp loop_app;
  loop_app.d3d = fake;
  ScopedApp use_loop_app(&loop_app);
  loop_app.window = MakeWindow();
  ASSERT_EQ(loop_app.EnumerateAdapters(), 0);
  ASSERT_EQ(loop_app.CreateDevice3D(), 0);
  loop_app.ready = 1;
  loop_app.draw_result = E_FAIL;
  // A frame without elapsed time isn't drawn, so the scripted failure wouldn't happen and nothing
  // would end the loop.
  Wait(0.01);
  EXPECT_EQ(loop_app.RunMessageLoop(), 7);
  EXPECT_EQ(loop_app.closes, 1);
  EXPECT_EQ(loop_app.draws, 1);
  // TearDown looks after the fixture's app, so the window and device of this one are given up
  // here, while it is still the registered application.
  DestroyWindow(loop_app.window);
  loop_app.device->Release();
  loop_app.device = nullptr;
  loop_app.d3d = nullptr;
}

// The creation error reaches the caller unchanged, with no device pointer left behind and active
// still 0.
TEST_F(AppFrameTest, CreateFailureIsPassedOn) {
  fake->create_result = D3DERR_OUTOFVIDEOMEMORY;
  ASSERT_EQ(app.EnumerateAdapters(), 0);
  EXPECT_EQ(app.CreateDevice3D(), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(app.device, nullptr);
  EXPECT_EQ(app.active, 0);
}

}  // namespace
