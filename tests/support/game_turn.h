// game_turn.h -- the message loop of the running game, one turn at a time.
#pragma once

class FakeTime;
class GameApp;

// Every waiting message, then a frame when the game is active and ready,
// after `ms` of game time. False once the game has quit.
bool TurnGame(GameApp* app, FakeTime& time, int ms = 16);
