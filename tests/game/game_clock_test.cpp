// The game clock over a fake time source.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_clock.h"
#include "support/fake_time.h"

namespace {

class GameClockTest : public ::testing::Test {
 protected:
  // A fresh clock on a fake source of that frequency (0: milliseconds only).
  void Use(int64_t frequency) {
    time.reset();
    time = std::make_unique<FakeTime>(frequency);
  }
  void Wait(double s) { time->Advance(s); }
  std::unique_ptr<FakeTime> time;
};

TEST_F(GameClockTest, StopAndStartLeaveOutTheStoppedSpan) {
  for (int64_t freq : {1000, 0}) {  // the counter, then the millisecond fallback
    SCOPED_TRACE(freq);
    Use(freq);
    GameClock(GAMECLOCK_START);
    Wait(12.0);
    EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 12.0);
    GameClock(GAMECLOCK_STOP);
    Wait(5.0);
    // Stopped: AppTime and Elapsed stand still, Now goes on.
    EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 12.0);
    EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_ELAPSED), 0.0);
    EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_ELAPSED), 0.0);
    double now1 = GameClock(GAMECLOCK_NOW);
    Wait(1.0);
    EXPECT_NEAR(GameClock(GAMECLOCK_NOW) - now1, 1.0, 1e-9);
    GameClock(GAMECLOCK_START);
    EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 12.0);
    Wait(0.5);
    // The first Elapsed after a Start measures only from the Start.
    EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_ELAPSED), 0.5);
    EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 12.5);
  }
}

TEST_F(GameClockTest, CommandTable) {
  Use(1000);
  struct Step {
    int command;
    double wait_before;
    double expect;
  };
  const Step steps[] = {
      {GAMECLOCK_START, 0.0, 0.0},
      {GAMECLOCK_ELAPSED, 0.25, 0.25},
      {GAMECLOCK_ELAPSED, 0.0, 0.0},  // same instant: exactly zero
      {GAMECLOCK_STOP, 1.0, 0.0},
      {GAMECLOCK_STOP, 3.0, 0.0},  // a second Stop keeps the first instant
      {GAMECLOCK_APPTIME, 0.0, 1.25},
      {GAMECLOCK_ADVANCE, 0.0, 0.0},  // moves the stop instant by 0.1 s
      {GAMECLOCK_APPTIME, 0.0, 1.35},
      {7, 0.0, -1.0},
      {-1, 0.0, -1.0},
      {GAMECLOCK_APPTIME, 0.0, 1.35},  // bad commands changed nothing
      {GAMECLOCK_START, 0.0, 0.0},
      {GAMECLOCK_RESET, 0.0, 0.0},
      {GAMECLOCK_APPTIME, 2.0, 2.0},  // Reset runs the clock from that instant
  };
  for (const Step& s : steps) {
    Wait(s.wait_before);
    EXPECT_NEAR(GameClock(s.command), s.expect, 1e-9) << "command " << s.command;
  }
}

TEST_F(GameClockTest, AppTimeCountsFromTheFirstStart) {
  Use(1000);
  Wait(7.0);
  GameClock(GAMECLOCK_START);
  Wait(2.0);
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 2.0);
  // Start while running changes no base; it only restarts Elapsed.
  Wait(1.0);
  GameClock(GAMECLOCK_START);
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_APPTIME), 3.0);
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_ELAPSED), 0.0);
}

TEST_F(GameClockTest, MillisecondTimerSameMillisecondIsZero) {
  Use(0);
  GameClock(GAMECLOCK_START);
  time->AdvanceMs(16);
  EXPECT_NEAR(GameClock(GAMECLOCK_ELAPSED), 0.016, 1e-9);
  EXPECT_DOUBLE_EQ(GameClock(GAMECLOCK_ELAPSED), 0.0);
}

}  // namespace
