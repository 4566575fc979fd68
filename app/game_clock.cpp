// game_clock.cpp -- the game clock over the high-resolution counter, with the
// millisecond timer as fallback.
#include "app/game_clock.h"

#include "app/game_clock_internal.h"
#include "platform/win32/win32.h"

// Keeps one pausable clock in a single global state and answers in seconds, or -1.0 for a command
// out of range. The first call picks the counter or the millisecond timer, and later calls keep to
// that source and its own set of instants. A pause is taken out by moving the base forward, so no
// list of past pauses is needed.
ClockState g_game_clock;

namespace {

int64_t ReadSource(int64_t) {
  LARGE_INTEGER li;
  QueryPerformanceCounter(&li);
  return li.QuadPart;
}
double ReadSource(double) { return timeGetTime() * 0.001; }

// One command on one source. rate turns a difference of instants into
// seconds; tenth is 0.1 s in the source's own unit.
template <typename Instant>
double Command(ClockState& c, Instants<Instant>& t, int command, double rate, Instant tenth) {
  // While a stop instant is set it stands in for the present, so a second Stop keeps the first
  // instant.
  Instant now = (t.stop != 0 && command != GAMECLOCK_START && command != GAMECLOCK_NOW)
                    ? t.stop
                    : ReadSource(Instant());
  switch (command) {
    case GAMECLOCK_RESET:
      t.base = now;
      t.last_elapsed = now;
      t.stop = 0;
      c.stopped = 0;
      return 0.0;
    case GAMECLOCK_START:
      // With base 100, stop 130 and now 150 the base becomes 120, and AppTime goes on from 30. At
      // the first Start stopped is 1 while stop and base are 0, so the base becomes now and
      // AppTime begins at 0.
      if (c.stopped) t.base += now - t.stop;
      t.stop = 0;
      t.last_elapsed = now;
      c.stopped = 0;
      return 0.0;
    case GAMECLOCK_STOP:
      t.stop = now;
      t.last_elapsed = now;
      c.stopped = 1;
      return 0.0;
    case GAMECLOCK_ADVANCE: t.stop += tenth; return 0.0;
    case GAMECLOCK_NOW: return static_cast<double>(now) / rate;
    case GAMECLOCK_APPTIME: return static_cast<double>(now - t.base) / rate;
    case GAMECLOCK_ELAPSED: {
      double r = static_cast<double>(now - t.last_elapsed) / rate;
      t.last_elapsed = now;
      return r;
    }
  }
  return -1.0;
}

}  // namespace

double GameClock(int command) {
  ClockState& c = g_game_clock;
  if (!c.initialised) {
    LARGE_INTEGER freq;
    c.use_counter = QueryPerformanceFrequency(&freq) && freq.QuadPart > 0;
    c.ticks_per_second = c.use_counter ? freq.QuadPart : 0;
    c.initialised = true;
  }
  if (command < GAMECLOCK_RESET || command > GAMECLOCK_ELAPSED) return -1.0;
  if (c.use_counter) {
    return Command<int64_t>(c, c.ticks, command, static_cast<double>(c.ticks_per_second),
                            c.ticks_per_second / 10);
  }
  return Command<double>(c, c.seconds, command, 1.0, 0.1);
}
