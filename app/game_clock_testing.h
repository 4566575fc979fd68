// game_clock_testing.h -- test hook of the game clock, in the testing library
// only the tests link.
#pragma once

// Forgets all state so the next call starts as at program start (the time
// source is chosen again, from whatever SetTimeSource installed).
void GameClockRestartForTest();
