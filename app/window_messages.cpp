// window_messages.cpp -- the game's window procedure: activity flags, the
// system cursor, keys and the closing sequence.
#include <algorithm>
#include <string>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "world/entity/hero_unit.h"

// Turns window messages into changes of the game's state, passing what it doesn't answer itself to
// the default procedure. Key presses are noted in key_state and then go to OnGameKey, which acts
// according to game_state; arrow keys end up in direction_keys, held in order of pressing. Closing
// runs through CloseGame, which shuts down 3D, saves the settings and destroys the window.
LRESULT GameApp::HandleWindowMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE: {
      uint8_t visible = (wparam == SIZE_MINIMIZED || wparam == SIZE_MAXHIDE) ? 0 : 1;
      mouse_input.SetReaderEnabled(visible);
      active = visible;
      break;
    }
    case WM_ACTIVATE:
      // A zero wparam means the window is losing activation, when the mouse must not be acquired.
      if (wparam != 0 && mouse_input.device) mouse_input.device->Acquire();
      break;
    case WM_CLOSE: CloseGame(); return 0;
    // Hides the system cursor; returning 1 keeps the default procedure from setting one again.
    case WM_SETCURSOR: SetCursor(nullptr); return 1;
    case WM_GETMINMAXINFO:
      if (lparam) reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = POINT{100, 100};
      break;
    case WM_NCHITTEST:
      // 1 is HTCLIENT: in full screen every point counts as client area, so no border or caption
      // can be grabbed.
      if (!windowed) return 1;
      break;
    case WM_KEYDOWN:
      // Only the key's low byte indexes the table.
      key_state[wparam & 0xFF] = 1;
      // Bit 30 is set when the key was already down, which marks an automatic repeat.
      OnGameKey(static_cast<int>(wparam), (lparam >> 30) & 1);
      break;
    case WM_KEYUP:
      key_state[wparam & 0xFF] = 0;
      if (game_state == GAMESTATE_PLAYING && control_mode == CONTROL_KEYBOARD) {
        switch (wparam & 0xFF) {
          case VK_LEFT: ReleaseDirectionKey(5); break;
          case VK_UP: ReleaseDirectionKey(7); break;
          case VK_RIGHT: ReleaseDirectionKey(1); break;
          case VK_DOWN: ReleaseDirectionKey(3); break;
        }
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wparam) == 40006) {
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // Swallows the system commands that would move, resize or interrupt a full-screen window.
      if (!windowed && (wparam == SC_SIZE || wparam == SC_MOVE || wparam == SC_MAXIMIZE ||
                        wparam == SC_KEYMENU || wparam == SC_MONITORPOWER))
        return 1;
      break;
    case WM_ENTERMENULOOP: SetPaused(1); break;
    case WM_EXITMENULOOP: SetPaused(0); break;
    case WM_POWERBROADCAST:
      if (wparam == PBT_APMQUERYSUSPEND || wparam == PBT_APMRESUMESUSPEND) return 1;
      break;
    case WM_ENTERSIZEMOVE:
      // Dragging the window runs a modal loop inside the default procedure, so the clock is
      // stopped until the drag ends.
      if (frame_moving) GameClock(GAMECLOCK_STOP);
      break;
    case WM_EXITSIZEMOVE:
      if (frame_moving) GameClock(GAMECLOCK_START);
      if (active && windowed) {
        // Copied before client_rect is refreshed, so that a mere move can be told from a change of
        // size. Only the latter needs new back buffer dimensions and a device reset.
        RECT old_client = client_rect;
        GetWindowRect(window, &window_rect);
        GetClientRect(window, &client_rect);
        if (old_client.right - old_client.left != client_rect.right - client_rect.left ||
            old_client.bottom - old_client.top != client_rect.bottom - client_rect.top) {
          // Stays 0 throughout the reset and is set again only if it succeeds.
          ready = 0;
          present_params.BackBufferWidth = static_cast<UINT>(client_rect.right - client_rect.left);
          present_params.BackBufferHeight = static_cast<UINT>(client_rect.bottom - client_rect.top);
          if (FAILED(ResetDevice3D())) {
            ShowError(VEKERR_RESETFAILED, ERRORKIND_FATAL);
            return 0;
          }
          ready = 1;
        }
      }
      break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

void GameApp::CloseGame() {
  mouse_input.SetReaderEnabled(0);
  active = 0;
  // The closing sequence runs once, whoever asks for it (a fatal error
  // inside a frame, the quit command, the window's close box).
  if (shut_down) return;
  // Set before the shutdown steps, so a nested call returns at the check above.
  shut_down = true;
  Shutdown3D();
  // The current volumes are copied in first, because SaveIni belongs to settings and the game
  // keeps its own values.
  settings.sound_volume = sound_volume;
  settings.music_volume = music_volume;
  settings.SaveIni();
  HWND w = window;
  // Cleared before DestroyWindow, which sends further messages to this procedure while it runs.
  window = nullptr;
  if (w) DestroyWindow(w);
  PostQuitMessage(0);
}

void GameApp::StartLevel() {
  level_started = 1;
  StartFade(0, 0x00000000u, 1.0f);
  std::string music = std::string("data/default/music/") + level_map.music_name;
  sound_manager.PlayMusic(music.c_str());
}

// Moves the code to the end, so the latest press is last and no code appears twice: with 5, 7
// held, pressing 5 gives 7, 5.
void GameApp::PressDirectionKey(int code) {
  auto it = std::find(direction_keys.begin(), direction_keys.end(), code);
  if (it != direction_keys.end()) direction_keys.erase(it);
  direction_keys.push_back(code);
}

void GameApp::ReleaseDirectionKey(int code) {
  auto it = std::find(direction_keys.begin(), direction_keys.end(), code);
  if (it != direction_keys.end()) direction_keys.erase(it);
  // The walk request ends only when the last held direction is released; letting go of one of two
  // keys leaves it alone.
  if (direction_keys.empty() && hero) hero->walk_requested = 0;
}

// Handles one key press by game state. False comes directly from the end screen when
// return_to_menu is set; the two menu states pass on their handlers' results.
bool GameApp::OnGameKey(int key, bool repeat) {
  const int k = key & 0xFF;
  switch (game_state) {
    case GAMESTATE_PLAYING: {
      if (game_over) return true;
      // The first fresh key only leaves the level caption; the repeats of
      // the key that started the game do not.
      if (!level_started) {
        if (!repeat) StartLevel();
        return true;
      }
      // Blocks only the two keys that open the menu; arrows still register meanwhile.
      const bool fading = MenuBarred();
      switch (k) {
        case VK_ESCAPE:
          if (!fading) SetGameState(GAMESTATE_GAMEMENU);
          break;
        case VK_F1:
          if (fading) break;
          SetGameState(GAMESTATE_GAMEMENU);
          gp_opt_menu.SetPage(MENUPAGE_HELP);
          break;
        case VK_LEFT: PressDirectionKey(5); break;
        case VK_UP: PressDirectionKey(7); break;
        case VK_RIGHT: PressDirectionKey(1); break;
        case VK_DOWN: PressDirectionKey(3); break;
        case '1':
          device->SetRenderState(D3DRS_AMBIENT, 0xFF0000FFu);
          device->SetRenderState(D3DRS_LIGHTING, TRUE);
          break;
        case '2':
          device->SetRenderState(D3DRS_AMBIENT, 0xFF00FF00u);
          device->SetRenderState(D3DRS_LIGHTING, TRUE);
          break;
      }
      return true;
    }
    case GAMESTATE_GAMEMENU: return OnGameMenuKey(k, repeat);
    case GAMESTATE_MAINMENU: return OnMainMenuKey(k, repeat);
    case GAMESTATE_INTRO: intro_done = 1; return true;
    case GAMESTATE_LOADING:
      if (level_load_failed && k == VK_ESCAPE) SetGameState(GAMESTATE_MAINMENU);
      return true;
    case GAMESTATE_ENDSCREEN:
      if (return_to_menu) return false;
      LeaveEndScreen();
      return true;
    default: return true;
  }
}
