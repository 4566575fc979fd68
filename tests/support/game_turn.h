// game_turn.h -- the message loop of the running game, one turn at a time.
#pragma once

class FakeTime;
class GameApp;

// Every waiting message, then a frame when the game is active and ready,
// after `ms` of game time. False once the game has quit.
bool TurnGame(GameApp* app, FakeTime& time, int ms = 16);

// A game started in a 640x480 window (its "vek.ini" and "b_log.txt" written
// anew in the working folder) and led past the intro by a key; null when it
// did not start or did not reach the main menu.
GameApp* StartGameAtMainMenu(FakeTime& time);
// Closes the game's window, runs its loop out and deletes it.
void CloseAndDeleteGame(GameApp* app, FakeTime& time);
