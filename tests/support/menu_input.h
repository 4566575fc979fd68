// menu_input.h -- the player's hands on the running game's menus: keys and
// the mouse through the whole road of synthetic input and the message loop.
#pragma once

class FakeTime;
class GameApp;

// A fresh press and release of the key, then one turn.
void PressKey(GameApp* app, FakeTime& time, int vk);
// Moves the mouse until the game cursor stands at (x, y) rounded to whole
// pixels, screen-centre pixels with y up; false when it never got there.
bool MoveCursorTo(GameApp* app, FakeTime& time, float x, float y);
// Presses or releases the left button and turns until the game has seen it
// (a release is handled in the frame that sees it); false when it never did.
bool SetLeftButton(GameApp* app, FakeTime& time, bool down);
// A press and a release where the cursor stands.
bool ClickLeft(GameApp* app, FakeTime& time);
