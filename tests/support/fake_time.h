// fake_time.h -- a hand-driven time source for the game clock, the frame and
// the intro's holds. While it lives, the counter, the millisecond timer and
// Sleep all read and move this time; the game clock starts over on it.
#pragma once

#include <cstdint>

class FakeTime {
 public:
  // frequency: counter ticks per second; 0 means no counter, so the clock
  // falls back to the millisecond timer.
  explicit FakeTime(int64_t frequency = 1000);
  ~FakeTime();

  void Advance(double seconds);
  void AdvanceMs(int64_t ms);
  int64_t NowMs() const { return micros_ / 1000; }

 private:
  static int64_t Counter(void* user);
  static uint32_t Millis(void* user);
  static void FakeSleep(void* user, uint32_t ms);

  int64_t frequency_;
  int64_t micros_ = 5000000;  // 5 s; never 0: a stop at instant 0 reads as "no stop"
};
