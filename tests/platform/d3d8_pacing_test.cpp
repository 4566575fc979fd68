// Present keeps a device to one frame a display refresh where the swap does
// not wait for the display (the offscreen driver has no vertical blank), on
// the fake time source: every wait is Sleep on it, none is real.
#include <cmath>
#include <vector>

#include "platform/d3d8/d3d8_testing.h"
#include "support/d3d8_fixture.h"
#include "support/fake_time.h"

namespace {

class D3d8Pacing : public D3d8DeviceTest {
 protected:
  // frequency 0: no performance counter, only the millisecond timer.
  explicit D3d8Pacing(int64_t frequency = 1000) : time(frequency) {}

  // Presents `frames` frames, each `work_ms` of fake time after the last
  // one returned; the fake milliseconds each Present slept.
  std::vector<int64_t> Run(int frames, int64_t work_ms) {
    std::vector<int64_t> slept;
    for (int i = 0; i < frames; ++i) {
      time.AdvanceMs(work_ms);
      int64_t before = time.NowMs();
      EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
      slept.push_back(time.NowMs() - before);
    }
    return slept;
  }
  double PeriodMs() const { return PresentPeriod(device) * 1000.0; }

  FakeTime time;
};

TEST_F(D3d8Pacing, AWindowPresentsAtMostOnceADisplayRefresh) {
  // The offscreen display reports no refresh rate: 60 Hz is taken.
  EXPECT_NEAR(PeriodMs(), 1000.0 / 60.0, 1e-9);
  struct Case {
    const char* what;
    int64_t work_ms;
  };
  const Case cases[] = {
      {"frames that cost nothing", 0},
      {"frames of 10 ms", 10},
      {"frames of 16 ms", 16},
  };
  for (const Case& c : cases) {
    Run(1, 100);  // a pause starts the schedule over
    int64_t start = time.NowMs();
    Run(60, c.work_ms);
    // 60 frames after the first take 60 refreshes: the whole-millisecond
    // sleeps keep to the grid of slots, neither faster nor slower.
    int64_t took = time.NowMs() - start;
    EXPECT_GE(took, int64_t(std::floor(60 * PeriodMs())) - 1) << c.what;
    EXPECT_LE(took, int64_t(std::ceil(60 * PeriodMs()))) << c.what;
  }
}

TEST_F(D3d8Pacing, SlowFramesNeverSleepAndAStallBringsNoBurst) {
  Run(1, 0);
  for (int64_t ms : Run(10, 20)) EXPECT_EQ(ms, 0);
  // After a stall the next frame is shown at once, and the one after it
  // waits a whole refresh again instead of catching up.
  EXPECT_EQ(Run(1, 250)[0], 0);
  EXPECT_EQ(Run(1, 0)[0], int64_t(std::floor(PeriodMs())));
}

TEST_F(D3d8Pacing, FullscreenAtOnceIsNotPacedAndAResetPacesAgain) {
  D3DPRESENT_PARAMETERS p = WindowedParams(window, 640, 480);
  p.Windowed = FALSE;
  p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  ASSERT_EQ(device->Reset(&p), D3D_OK);
  EXPECT_EQ(PresentPeriod(device), 0.0);
  for (int64_t ms : Run(5, 0)) EXPECT_EQ(ms, 0);

  p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  ASSERT_EQ(device->Reset(&p), D3D_OK);
  EXPECT_GT(PresentPeriod(device), 0.0);
  std::vector<int64_t> slept = Run(3, 0);
  EXPECT_EQ(slept[0], 0);
  EXPECT_GT(slept[1], 0);

  SetPresentPacing(device, false);
  EXPECT_EQ(PresentPeriod(device), 0.0);
  for (int64_t ms : Run(5, 0)) EXPECT_EQ(ms, 0);
}

class D3d8PacingOnTheMillisecondTimer : public D3d8Pacing {
 protected:
  D3d8PacingOnTheMillisecondTimer() : D3d8Pacing(0) {}
};

TEST_F(D3d8PacingOnTheMillisecondTimer, TheTimerWrappingStartsTheScheduleAnew) {
  // Up to 30 ms before the 32-bit millisecond timer wraps (49.7 days).
  time.AdvanceMs((int64_t(1) << 32) - time.NowMs() - 30);
  for (int64_t ms : Run(10, 0)) EXPECT_LE(ms, int64_t(std::ceil(PeriodMs()))) << "slept " << ms;
}

}  // namespace
