// game_turn.cpp -- one turn of the game's message loop for the tests.
#include "support/game_turn.h"

#include <cstdio>

#include "app/game_app.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"

// Runs the game by hand on the fake clock. Each turn empties the message queue, moves time forward
// and then steps a frame, so the frame sees the new time. Starting and closing a game are loops of
// such turns.
bool TurnGame(GameApp* app, FakeTime& time, int ms) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  time.AdvanceMs(ms);
  // A failed frame only asks the window to close; this turn still returns true, and the loop ends
  // when a turn takes WM_QUIT.
  if (app->active && app->ready && FAILED(app->StepFrame()) && app->window)
    SendMessageA(app->window, WM_CLOSE, 0, 0);
  return true;
}

GameApp* StartGameAtMainMenu(FakeTime& time) {
  remove("b_log.txt");
  FILE* fp = fopen("vek.ini", "wb");
  if (!fp) return nullptr;
  fputs("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n", fp);
  fclose(fp);
  GameApp* app = new GameApp;
  if (app->CreateApp(GetModuleHandleA(nullptr)) != 0) {
    delete app;
    return nullptr;
  }
  // The key stays down for at most 100 turns, 1.6 seconds of game time.
  SynthKeyDown(VK_RETURN);
  for (int i = 0; i < 100 && app->game_state != GAMESTATE_MAINMENU; ++i) TurnGame(app, time);
  SynthKeyUp(VK_RETURN);
  if (app->game_state != GAMESTATE_MAINMENU) {
    CloseAndDeleteGame(app, time);
    return nullptr;
  }
  return app;
}

void CloseAndDeleteGame(GameApp* app, FakeTime& time) {
  if (!app) return;
  if (app->window) SendMessageA(app->window, WM_CLOSE, 0, 0);
  // Running until WM_QUIT is taken keeps it from ending the next game's first turn.
  while (TurnGame(app, time)) {
  }
  delete app;
}
