// mouse_dispatch.cpp -- the mouse half of the input: once a frame the summed
// movement moves the cursor, and the buttons act for the current state.
#include "app/game_app.h"
#include "world/entity/hero_unit.h"

namespace {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int GameApp::HoverGameMenuButton() {
  if (!hud_gp_ico || !game_cursor) return 0;
  hud_gp_ico->tint = 0xFFFFFFFFu;
  const float x = game_cursor->pos.x, y = game_cursor->pos.y;
  const float bx = hud_gp_ico->pos.x, by = hud_gp_ico->pos.y;
  const float hw = hud_gp_ico->sprite_size.x / 2, hh = hud_gp_ico->sprite_size.y / 2;
  // The edges count as on the button.
  if (x < bx - hw || x > bx + hw || y < by - hh || y > by + hh) return 0;
  hud_gp_ico->tint = 0xFF00FF00u;
  return kHudButtonHovered;
}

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
  if (game_cursor) game_cursor->class_flag = 0;  // moved this frame
  uint8_t left_released = mouse_input.left_released;
  mouse_input.left_released = 0;
  mouse_input.right_released = 0;
  // The whole cursor sprite stays on the screen.
  const float hw = game_cursor ? game_cursor->sprite_size.x / 2 : 0.0f;
  const float hh = game_cursor ? game_cursor->sprite_size.y / 2 : 0.0f;
  float fx =
      Clamp(static_cast<float>(mouse_input.mouse_x), hw - screen_width / 2, screen_width / 2 - hw);
  float fy = Clamp(static_cast<float>(mouse_input.mouse_y), hh - screen_height / 2,
                   screen_height / 2 - hh);
  mouse_input.mouse_x = static_cast<int32_t>(fx);
  mouse_input.mouse_y = static_cast<int32_t>(fy);
  const bool left_down = mouse_input.left_down, right_down = mouse_input.right_down;
  const bool any_down = left_down || right_down;
  mouse_input.Unlock();

  if (game_cursor) {
    Vec3& last = game_cursor->flight_origin;  // where it stood the frame before
    if (fx != last.x || -fy != last.y) game_cursor->class_flag = 1;
    last.x = fx;
    last.y = -fy;
    game_cursor->pos.x = fx;
    game_cursor->pos.y = -fy;
  }

  switch (game_state) {
    case GAMESTATE_INTRO:
      if (any_down) intro_done = 1;
      break;
    case GAMESTATE_ENDSCREEN:
      if (!return_to_menu && any_down) LeaveEndScreen();
      break;
    case GAMESTATE_LOADING:
      if (level_load_failed && any_down) SetGameState(GAMESTATE_MAINMENU);
      break;
    case GAMESTATE_PLAYING:
      if (!level_started && any_down) StartLevel();
      if (fade_overlay && fade_overlay->fade_active) break;
      if (control_mode == CONTROL_KEYBOARD) {
        SteerHeroByKeys();
        if (key_state[VK_SPACE]) FireHeroBomb(hero);
        break;
      }
      hud_button_hover = HoverGameMenuButton();
      if (hud_button_hover) {
        // The hero's input stays as it was while the cursor is on the button.
        if (game_cursor) game_cursor->SetState(CURSOR_POINT);
        if (left_released && !MenuBarred()) SetGameState(GAMESTATE_GAMEMENU);
        break;
      }
      SetHeroWalking(left_down ? 1 : 0);
      if (hero) hero->fire_requested = right_down ? 1 : 0;
      break;
    case GAMESTATE_MAINMENU: HandleMenuMouse(main_menu, left_down, left_released); break;
    case GAMESTATE_GAMEMENU: HandleMenuMouse(gp_opt_menu, left_down, left_released); break;
    default: break;
  }
  left_was_down = left_down;
  return true;
}
