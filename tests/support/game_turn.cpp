// game_turn.cpp -- one turn of the game's message loop for the tests.
#include "support/game_turn.h"

#include "app/game_app.h"
#include "support/fake_time.h"

bool TurnGame(GameApp* app, FakeTime& time, int ms) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  time.AdvanceMs(ms);
  if (app->active && app->ready && FAILED(app->StepFrame()) && app->window)
    SendMessageA(app->window, WM_CLOSE, 0, 0);
  return true;
}
