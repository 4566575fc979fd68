// game_clock_testing.cpp -- linked by the tests only.
#include "app/game_clock_testing.h"

#include "app/game_clock_internal.h"

void GameClockRestartForTest() { g_game_clock = ClockState(); }
