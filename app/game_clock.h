// game_clock.h -- the game's one clock.
//
// GameClock(command) returns seconds. It can be stopped and started again;
// AppTime leaves out the stopped spans, so everything timed by it freezes
// while the game is paused or the in-game menu is open. While stopped every
// command but Start and Now sees the instant of the Stop.
#pragma once

enum GameClockCommand {
  GAMECLOCK_RESET = 0,
  GAMECLOCK_START = 1,
  GAMECLOCK_STOP = 2,
  GAMECLOCK_ADVANCE = 3,  // moves the stop instant by 0.1 s
  GAMECLOCK_NOW = 4,      // the time source, also while stopped
  GAMECLOCK_APPTIME = 5,  // since the first Start, less the stopped spans
  GAMECLOCK_ELAPSED = 6,  // since the previous Elapsed, Start, Stop or Reset
};

double GameClock(int command);
