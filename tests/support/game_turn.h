// game_turn.h -- the message loop of the running game, one turn at a time.
#pragma once

class FakeTime;
class GameApp;

// Every waiting message, then a frame when the game is active and ready,
// after `ms` of game time. False once the game has quit.
bool TurnGame(GameApp* app, FakeTime& time, int ms = 16);

// Turns of 16 ms until done() holds or max_ms of game time have passed;
// false when it never held or the game quit.
template <class Done>
bool TurnGameUntil(GameApp* app, FakeTime& time, Done done, int max_ms) {
  for (int t = 0; t < max_ms; t += 16) {
    if (done()) return true;
    if (!TurnGame(app, time)) return false;
  }
  return done();
}

// A game started in a 640x480 window (its "vek.ini" and "b_log.txt" written
// anew in the working folder) and led past the intro by a key; null when it
// did not start or did not reach the main menu.
GameApp* StartGameAtMainMenu(FakeTime& time);
// Closes the game's window, runs its loop out and deletes it.
void CloseAndDeleteGame(GameApp* app, FakeTime& time);
