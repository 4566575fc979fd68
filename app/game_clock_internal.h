// game_clock_internal.h -- the clock's state, for game_clock.cpp and its
// testing hook.
#pragma once

#include <cstdint>

// The instants of one time source: counter ticks (int64_t) or, with the
// millisecond timer, seconds (double). A stop instant of zero means none.
template <typename Instant>
struct Instants {
  Instant stop = 0, last_elapsed = 0, base = 0;
};

struct ClockState {
  bool initialised = false;
  bool use_counter = false;
  int64_t ticks_per_second = 0;
  int stopped = 1;
  Instants<int64_t> ticks;
  Instants<double> seconds;
};

extern ClockState g_game_clock;
