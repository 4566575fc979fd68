// fake_time.cpp -- the hand-driven time source.
#include "support/fake_time.h"

#include "app/game_clock_testing.h"
#include "platform/win32/win32_testing.h"

// One microsecond count stands behind the game's counter, its millisecond timer and its sleep. The
// constructor installs the callbacks and then restarts the game clock on them; the destructor
// takes them out and restarts it again, so no reading from one source is measured against the
// other.
FakeTime::FakeTime(int64_t frequency) : frequency_(frequency) {
  TimeSource src = {};
  src.counter = Counter;
  src.frequency = frequency;
  src.milliseconds = Millis;
  src.sleep = FakeSleep;
  src.user = this;
  SetTimeSource(&src);
  GameClockRestartForTest();
}

FakeTime::~FakeTime() {
  SetTimeSource(nullptr);
  GameClockRestartForTest();
}

// Adding 0.5 before the cast rounds a non-negative step to the nearest microsecond.
void FakeTime::Advance(double seconds) { micros_ += static_cast<int64_t>(seconds * 1e6 + 0.5); }

void FakeTime::AdvanceMs(int64_t ms) { micros_ += ms * 1000; }

int64_t FakeTime::Counter(void* user) {
  const FakeTime* t = static_cast<FakeTime*>(user);
  return t->micros_ * t->frequency_ / 1000000;
}

uint32_t FakeTime::Millis(void* user) {
  return static_cast<uint32_t>(static_cast<FakeTime*>(user)->micros_ / 1000);
}

void FakeTime::FakeSleep(void* user, uint32_t ms) { static_cast<FakeTime*>(user)->AdvanceMs(ms); }
