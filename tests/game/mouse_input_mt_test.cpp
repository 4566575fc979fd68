// MouseInput with its reader thread over the system mouse, fed by synthetic
// events that this (the main) thread pumps on the offscreen driver. The test
// plays the shell: it reads and writes the fields under the guard, and its
// window acquires the device on activation as the game's does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "input/mouse_input.h"
#include "platform/dinput8/dinput8.h"
#include "platform/dinput8/dinput8_testing.h"
#include "platform/sync/sync.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_testing.h"
#include "support/test_window.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
constexpr DWORD kPatienceMs = 20000;

LRESULT GameLikeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_ACTIVATE && wparam != 0 && g_pMouseInput && g_pMouseInput->device)
    g_pMouseInput->device->Acquire();
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND MakeWindow() { return MakeTestWindow("VekMouseInputTest", GameLikeProc); }

struct Fields {
  int32_t x, y;
  uint8_t left_down, right_down, left_released, right_released;
  bool operator==(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* os) {
  *os << "{x " << f.x << ", y " << f.y << ", down " << int(f.left_down) << int(f.right_down)
      << ", released " << int(f.left_released) << int(f.right_released) << "}";
}

Fields Snapshot(MouseInput& mouse) {
  mouse.Lock();
  Fields f{mouse.mouse_x,    mouse.mouse_y,       mouse.left_down,
           mouse.right_down, mouse.left_released, mouse.right_released};
  mouse.Unlock();
  return f;
}

// Waits for the reader to bring the fields to a state; false if it never does.
bool WaitFor(MouseInput& mouse, const std::function<bool(const Fields&)>& reached) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!reached(Snapshot(mouse))) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits until the reader has taken the device's pending notification: a
// notification this thread takes first is given back.
bool ReaderTookNotification(MouseInput& mouse) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (WaitForSingleObject(mouse.event, 0) == WAIT_OBJECT_0) {
    SetEvent(mouse.event);
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs a call that must end on a helper thread. One that hangs ends the
// program: its thread still uses the test's objects.
void EndsInTime(const char* what, const std::function<void()>& call) {
  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread helper([&] {
    call();
    SetEvent(done);
  });
  if (WaitForSingleObject(done, kPatienceMs) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "%s did not end\n", what);
    std::abort();
  }
  helper.join();
  CloseHandle(done);
}

class MouseReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    window = MakeWindow();
    ASSERT_NE(window, nullptr);
    PumpMessages();
    ASSERT_EQ(mouse.CreateMouse(GetModuleHandleA(nullptr), window), S_OK);
    ASSERT_NE(mouse.thread_handle, nullptr);
    mouse.SetReaderEnabled(1);
  }

  void TearDown() override {
    EndsInTime("StopReader", [this] { mouse.StopReader(); });
    mouse.ReleaseMouse();
    if (window) DestroyWindow(window);
    PumpMessages();
  }

  void SetLeftReleased(uint8_t value) {
    mouse.Lock();
    mouse.left_released = value;
    mouse.Unlock();
  }

  HWND window = nullptr;
  MouseInput mouse;
};

TEST_F(MouseReaderTest, ThreeBatchesBetweenTwoFramesAddUp) {
  const int moves[] = {5, -2, 10};
  int32_t sum = 0;
  for (int dx : moves) {
    sum += dx;
    SynthMouseMotion(dx, 0);
    PumpMessages();
    ASSERT_TRUE(WaitFor(mouse, [&](const Fields& f) { return f.x == sum; })) << "after " << dx;
  }
  EXPECT_EQ(Snapshot(mouse).x, 13);
  EXPECT_EQ(Snapshot(mouse).y, 0);
}

TEST_F(MouseReaderTest, APressAndReleaseInOneBatchLastUntilTheNextBatch) {
  SynthMouseButton(SYNTH_BUTTON_LEFT, true);
  SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  SynthMouseButton(SYNTH_BUTTON_RIGHT, true);
  PumpMessages();
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.left_released == 1; }));
  EXPECT_EQ(Snapshot(mouse), (Fields{0, 0, 0, 1, 1, 0}));

  SynthMouseMotion(1, 0);  // movement alone, read before the shell looks
  PumpMessages();
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.x == 1; }));
  EXPECT_EQ(Snapshot(mouse), (Fields{1, 0, 0, 1, 0, 0}))
      << "the release is gone, the held button stays";
}

TEST_F(MouseReaderTest, AnOverflowingBatchIsDroppedWhole) {
  mouse.SetReaderEnabled(0);
  // 18 records for a buffer of 16; read, the 16 kept would move the cursor
  // and leave both buttons down with a left release.
  SynthMouseMotion(7, 3);
  for (int i = 0; i < 6; ++i) {
    SynthMouseButton(SYNTH_BUTTON_LEFT, true);
    SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  }
  SynthMouseButton(SYNTH_BUTTON_LEFT, true);
  SynthMouseButton(SYNTH_BUTTON_RIGHT, true);
  SynthMouseButton(SYNTH_BUTTON_RIGHT, false);  // no room
  SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  PumpMessages();
  ASSERT_TRUE(ReaderTookNotification(mouse));
  SetLeftReleased(1);  // as left by an earlier batch

  mouse.SetReaderEnabled(1);
  SetEvent(mouse.event);
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.left_released == 0; }));
  EXPECT_EQ(Snapshot(mouse), (Fields{0, 0, 0, 0, 0, 0}));

  SynthMouseMotion(2, 0);
  PumpMessages();
  EXPECT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.x == 2; })) << "the next batch counts";
}

TEST_F(MouseReaderTest, ADisabledReaderLeavesTheEventsForItsNextRead) {
  mouse.SetReaderEnabled(0);
  SynthMouseMotion(7, 0);
  PumpMessages();
  SynthMouseMotion(3, -1);
  PumpMessages();
  ASSERT_TRUE(ReaderTookNotification(mouse));
  EXPECT_EQ(Snapshot(mouse).x, 0);

  mouse.SetReaderEnabled(1);
  SetEvent(mouse.event);  // the next notification
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.x == 10; }));
  EXPECT_EQ(Snapshot(mouse).y, -1);
}

TEST_F(MouseReaderTest, ButtonsThreeAndFourAndTheWheelChangeNothingTheGameReads) {
  SynthMouseButton(SYNTH_BUTTON_LEFT, true);
  PumpMessages();
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.left_down == 1; }));

  SynthMouseButton(SYNTH_BUTTON_MIDDLE, true);
  SynthMouseButton(SYNTH_BUTTON_X1, true);
  SynthMouseWheel(2);
  SynthMouseButton(SYNTH_BUTTON_MIDDLE, false);
  SynthMouseButton(SYNTH_BUTTON_X1, false);
  SynthMouseWheel(-5);
  SynthMouseMotion(1, 0);  // marks the batch as read
  PumpMessages();
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.x == 1; }));
  EXPECT_EQ(Snapshot(mouse), (Fields{1, 0, 1, 0, 0, 0}))
      << "the left button still held, nothing else";
}

TEST_F(MouseReaderTest, ShellWriteBackBetweenBatchesLosesNoMovement) {
  constexpr int kMoves = 200;
  int64_t taken = 0;
  auto frame = [&] {  // the shell's step: read the sum and replace it
    mouse.Lock();
    taken += mouse.mouse_x;
    mouse.mouse_x = 0;
    mouse.Unlock();
  };
  for (int i = 0; i < kMoves; ++i) {
    SynthMouseMotion(1, 0);
    PumpMessages();
    frame();
  }
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (taken < kMoves && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frame();
  }
  EXPECT_EQ(taken, kMoves);
}

TEST_F(MouseReaderTest, FocusLossDropsMovementUntilActivationAcquiresAgain) {
  SynthWindow(SYNTH_FOCUS_LOST);
  PumpMessages();
  SynthMouseMotion(9, 0);
  PumpMessages();
  SynthWindow(SYNTH_FOCUS_GAINED);  // WM_ACTIVATE: the window acquires the device
  PumpMessages();
  SynthMouseMotion(4, 0);
  PumpMessages();
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.x != 0; }));
  EXPECT_EQ(Snapshot(mouse).x, 4);
}

TEST_F(MouseReaderTest, ALostDeviceIsTriedAFewTimesPerBatchThenAgainNextBatch) {
  SetLeftReleased(1);
  EXPECT_EQ(DirectInputLoseDevice(mouse.device, 1000), 0u);  // wakes the reader
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.left_released == 0; }));

  SetLeftReleased(1);
  DWORD due = DirectInputLoseDevice(mouse.device, 0);  // the device can come back now
  EXPECT_LT(due, 1000u) << "the failed read acquires again";
  EXPECT_GE(due, 990u) << "but gives up after a few tries";
  ASSERT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.left_released == 0; }));

  SynthMouseMotion(3, 0);
  PumpMessages();
  EXPECT_TRUE(WaitFor(mouse, [](const Fields& f) { return f.x == 3; }));
}

TEST_F(MouseReaderTest, StoppingWithNoMovementSinceStartEndsTheReader) {
  EndsInTime("StopReader", [this] { mouse.StopReader(); });
  EXPECT_EQ(mouse.thread_handle, nullptr);
  EXPECT_EQ(mouse.stop_event, nullptr);
  mouse.ReleaseMouse();
  EXPECT_EQ(mouse.device, nullptr);
  EXPECT_EQ(mouse.direct_input, nullptr);
  EXPECT_EQ(mouse.event, nullptr);
}

TEST(MouseInputLifecycle, AReaderNeverStartedStopsAndReleasesAsANoOp) {
  MouseInput mouse;
  EXPECT_EQ(g_pMouseInput, &mouse);
  EXPECT_FALSE(mouse.StartReader()) << "no window";
  EndsInTime("StopReader", [&] { mouse.StopReader(); });
  mouse.ReleaseMouse();
  EXPECT_EQ(mouse.thread_handle, nullptr);
}

TEST(MouseInputLifecycle, AFailedCreateReturnsItsResultAndLeavesTheRestToRelease) {
  HWND window = MakeWindow();
  HWND dead = MakeWindow();
  ASSERT_TRUE(window && dead);
  DestroyWindow(dead);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  struct {
    HINSTANCE instance;
    HWND window;
    HRESULT want;
  } cases[] = {
      {nullptr, window, E_FAIL},
      {instance, nullptr, E_FAIL},
      {instance, dead,
       DIERR_INVALIDPARAM},  // the cooperative level fails after two objects were made
  };
  for (const auto& c : cases) {
    MouseInput mouse;
    EXPECT_EQ(mouse.CreateMouse(c.instance, c.window), c.want);
    EXPECT_EQ(mouse.thread_handle, nullptr);
    mouse.ReleaseMouse();
    EXPECT_EQ(mouse.device, nullptr);
    EXPECT_EQ(mouse.direct_input, nullptr);
  }
  DestroyWindow(window);
  PumpMessages();
}

}  // namespace
