// The performance counter, the millisecond timer and Sleep, real and replaced.
#include <gtest/gtest.h>

#include "platform/win32/win32.h"
#include "platform/win32/win32_testing.h"

namespace {

// Stands in for the system clock. It reaches the three functions below through their `user`
// pointer, so each test has its own and can change it between calls.
struct FakeClock {
  int64_t ticks = 0;
  DWORD ms = 0;
  DWORD slept = 0;
};

int64_t FakeCounter(void* user) { return static_cast<FakeClock*>(user)->ticks; }
DWORD FakeMilliseconds(void* user) { return static_cast<FakeClock*>(user)->ms; }
// Moves the timer on at once, as if the time had passed, and adds up what was asked for. The
// counter's ticks stay where they are.
void FakeSleep(void* user, DWORD ms) {
  auto* clock = static_cast<FakeClock*>(user);
  clock->slept += ms;
  clock->ms += ms;
}

class TimeSourceTest : public testing::Test {
 protected:
  // Null brings back the real clock, also when an ASSERT ended the test early. Without it later
  // calls would use a FakeClock that is gone.
  void TearDown() override { SetTimeSource(nullptr); }
};

TEST_F(TimeSourceTest, RealClockAdvancesAcrossSleep) {
  LARGE_INTEGER frequency, before, after;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_GT(frequency.QuadPart, 0);
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  DWORD ms_before = timeGetTime();
  Sleep(20);
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  DWORD ms_after = timeGetTime();
  // 20 ms turned into counter ticks: at a frequency of 1000000 that is 20000. Only lower bounds
  // are checked, since Sleep may take longer.
  EXPECT_GE(after.QuadPart - before.QuadPart, frequency.QuadPart * 20 / 1000);
  // The unsigned difference stays right if the timer wraps between the two readings.
  EXPECT_GE(static_cast<DWORD>(ms_after - ms_before), 20u);
}

TEST_F(TimeSourceTest, ReplacementDrivesEveryCallAndSleepDoesNotWait) {
  FakeClock clock;
  clock.ticks = 5000;
  // 16 ms short of the wrap, so the Sleep below carries the timer across it to 1000000 - 16 =
  // 999984; the 32-bit difference from the start is still 1000000.
  clock.ms = 0xFFFFFFF0u;  // about to wrap
  TimeSource source{FakeCounter, 1000, FakeMilliseconds, FakeSleep, &clock};
  SetTimeSource(&source);

  LARGE_INTEGER frequency, count;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 1000);
  ASSERT_TRUE(QueryPerformanceCounter(&count));
  EXPECT_EQ(count.QuadPart, 5000);
  // The counter is read from the clock on each query, so a change counts without setting the
  // source again.
  clock.ticks += 250;
  QueryPerformanceCounter(&count);
  EXPECT_EQ(count.QuadPart, 5250);

  DWORD start = timeGetTime();
  Sleep(1000000);  // would be a quarter of an hour on the real clock
  EXPECT_EQ(clock.slept, 1000000u);
  EXPECT_EQ(static_cast<DWORD>(timeGetTime() - start), 1000000u) << "differences survive the wrap";
}

TEST_F(TimeSourceTest, FrequencyZeroMeansNoCounterButTheTimerStays) {
  FakeClock clock;
  clock.ms = 1234;
  // A counter function is given, but the frequency of 0 decides: both counter calls fail and the
  // frequency is written as 0. The millisecond function still works, and no Sleep is made here, so
  // its slot can be null.
  TimeSource source{FakeCounter, 0, FakeMilliseconds, nullptr, &clock};
  SetTimeSource(&source);
  LARGE_INTEGER frequency, count;
  EXPECT_FALSE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 0);
  EXPECT_FALSE(QueryPerformanceCounter(&count));
  EXPECT_EQ(timeGetTime(), 1234u);

  SetTimeSource(nullptr);
  EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_NE(timeGetTime(), 1234u);
}

}  // namespace
