// mouse_dispatch.cpp -- the mouse half of the input: once a frame the summed
// movement moves the cursor, and the buttons act for the current state.
#include "app/game_app.h"

namespace {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

bool GameApp::HandleMouseInput() {
  // The reader thread adds to these fields: read, clamp and write back under
  // its guard, then work on the copies.
  mouse_input.Lock();
  if (!active || !ready) {
    mouse_input.reader_enabled = 0;
    mouse_input.Unlock();
    return true;
  }
  mouse_input.reader_enabled = 1;
  uint8_t left_released = mouse_input.left_released;
  mouse_input.left_released = 0;
  mouse_input.right_released = 0;
  // The cursor stays on the screen; with its sprite still to come, its
  // hot spot does.
  const float hw = 0.0f, hh = 0.0f;
  float fx =
      Clamp(static_cast<float>(mouse_input.mouse_x), hw - screen_width / 2, screen_width / 2 - hw);
  float fy = Clamp(static_cast<float>(mouse_input.mouse_y), hh - screen_height / 2,
                   screen_height / 2 - hh);
  mouse_input.mouse_x = static_cast<int32_t>(fx);
  mouse_input.mouse_y = static_cast<int32_t>(fy);
  const bool any_down = mouse_input.left_down || mouse_input.right_down;
  mouse_input.Unlock();

  cursor_x = fx;
  cursor_y = -fy;

  switch (game_state) {
    case GAMESTATE_INTRO:
      if (any_down) intro_done = 1;
      break;
    case GAMESTATE_ENDSCREEN:
      if (!return_to_menu && any_down) return_to_menu = 1;
      break;
    case GAMESTATE_LOADING:
      if (level_load_failed && any_down) SetGameState(GAMESTATE_MAINMENU);
      break;
    case GAMESTATE_PLAYING:
      if (!level_started && any_down) level_started = 1;
      break;
    case GAMESTATE_MAINMENU: {
      HiScoreTable& table = main_menu.hiscore_table;
      if (left_released && main_menu.page == MENUPAGE_HISCORES && table.editing) {
        table.EndNameEntry();
        table.SaveScores();
      }
      break;
    }
    default: break;
  }
  return true;
}
