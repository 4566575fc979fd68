// game_clock.cpp -- the game clock over the high-resolution counter, with the
// millisecond timer as fallback.
#include "app/game_clock.h"

#include "platform/win32.h"

namespace {

struct ClockState {
  bool initialised = false;
  bool use_counter = false;
  int64_t ticks_per_second = 0;
  int stopped = 1;
  // With the counter these are tick counts; with the millisecond timer, seconds.
  int64_t stop_ticks = 0, last_elapsed_ticks = 0, base_ticks = 0;
  double stop_secs = 0.0, last_elapsed_secs = 0.0, base_secs = 0.0;
};

ClockState g_clock;

double CounterCommand(ClockState& c, int command) {
  int64_t now;
  if (c.stop_ticks != 0 && command != GAMECLOCK_START && command != GAMECLOCK_NOW) {
    now = c.stop_ticks;
  } else {
    LARGE_INTEGER li;
    QueryPerformanceCounter(&li);
    now = li.QuadPart;
  }
  const double rate = static_cast<double>(c.ticks_per_second);
  switch (command) {
    case GAMECLOCK_RESET:
      c.base_ticks = now;
      c.last_elapsed_ticks = now;
      c.stop_ticks = 0;
      c.stopped = 0;
      return 0.0;
    case GAMECLOCK_START:
      if (c.stopped) c.base_ticks += now - c.stop_ticks;
      c.stop_ticks = 0;
      c.last_elapsed_ticks = now;
      c.stopped = 0;
      return 0.0;
    case GAMECLOCK_STOP:
      c.stop_ticks = now;
      c.last_elapsed_ticks = now;
      c.stopped = 1;
      return 0.0;
    case GAMECLOCK_ADVANCE:
      c.stop_ticks += c.ticks_per_second / 10;
      return 0.0;
    case GAMECLOCK_NOW:
      return static_cast<double>(now) / rate;
    case GAMECLOCK_APPTIME:
      return static_cast<double>(now - c.base_ticks) / rate;
    case GAMECLOCK_ELAPSED: {
      double r = static_cast<double>(now - c.last_elapsed_ticks) / rate;
      c.last_elapsed_ticks = now;
      return r;
    }
  }
  return -1.0;
}

double MillisecondCommand(ClockState& c, int command) {
  double now;
  if (c.stop_secs != 0.0 && command != GAMECLOCK_START && command != GAMECLOCK_NOW) {
    now = c.stop_secs;
  } else {
    now = timeGetTime() * 0.001;
  }
  switch (command) {
    case GAMECLOCK_RESET:
      c.base_secs = now;
      c.last_elapsed_secs = now;
      c.stop_secs = 0.0;
      c.stopped = 0;
      return 0.0;
    case GAMECLOCK_START:
      if (c.stopped) c.base_secs += now - c.stop_secs;
      c.stop_secs = 0.0;
      c.last_elapsed_secs = now;
      c.stopped = 0;
      return 0.0;
    case GAMECLOCK_STOP:
      c.stop_secs = now;
      c.last_elapsed_secs = now;
      c.stopped = 1;
      return 0.0;
    case GAMECLOCK_ADVANCE:
      c.stop_secs += 0.1;
      return 0.0;
    case GAMECLOCK_NOW:
      return now;
    case GAMECLOCK_APPTIME:
      return now - c.base_secs;
    case GAMECLOCK_ELAPSED: {
      double r = now - c.last_elapsed_secs;
      c.last_elapsed_secs = now;
      return r;
    }
  }
  return -1.0;
}

}  // namespace

double GameClock(int command) {
  ClockState& c = g_clock;
  if (!c.initialised) {
    LARGE_INTEGER freq;
    c.use_counter = QueryPerformanceFrequency(&freq) && freq.QuadPart > 0;
    c.ticks_per_second = c.use_counter ? freq.QuadPart : 0;
    c.initialised = true;
  }
  if (command < GAMECLOCK_RESET || command > GAMECLOCK_ELAPSED) return -1.0;
  return c.use_counter ? CounterCommand(c, command) : MillisecondCommand(c, command);
}

void GameClockRestartForTest() { g_clock = ClockState(); }
