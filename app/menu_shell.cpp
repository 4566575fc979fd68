// menu_shell.cpp -- the menus' items in the game's states and the commands
// the menus answer with.
#include "app/game_app.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

// Builds and tears down the menus' items, and turns the commands the menus answer with into state
// changes, a device rebuild or the closing of the window. SetUpMenu makes the device objects
// before the items; a main menu also takes over the overlay's tint, so its fade continues in the
// colour the screen last faded with.
void GameApp::SetUpMenu(Menu& menu, int type) {
  menu.menu_type = type;
  menu.InitDeviceObjects(device);
  if (type == MENUTYPE_MAIN && fade_overlay) menu.fade_colour = fade_overlay->tint;
  BuildMenuItems(menu, type);
}

void GameApp::BuildMenuItems(Menu& menu, int type) {
  menu.BuildItems(type);
  menu.cursor = game_cursor;
  if (game_cursor) game_cursor->SetState(CURSOR_POINT);
  menu.light_module = &light_module;
  menu.levels = level_list;
  menu.font = g_pGameFont;
  menu.adapter = &adapters[current_adapter];
}

void GameApp::TearDownMenu(Menu& menu) {
  menu.DeleteDeviceObjects();
  menu.DestroyItems();
  // Both this and menu_press can point at widgets of the items just destroyed, so they are cleared
  // with them.
  menu.last_hovered = nullptr;
  menu_press = MenuPress();
}

void GameApp::PlayMenuSample(int32_t id) { sound_manager.PlaySample(id, sound_volume, 0, false); }

// A menu without a fader counts as done, so its input is not held up.
bool GameApp::MenuFadeDone(const Menu& menu) {
  return !menu.fader || (menu.fader->fade_done && !menu.fader->fade_active);
}

void GameApp::ApplyKnobVolume(Menu& menu) {
  if (!menu.focused) return;
  if (menu.focused->kind == BUTTON_SOUND_KNOB) {
    sound_volume = menu.KnobValue();
  } else if (menu.focused->kind == BUTTON_MUSIC_KNOB) {
    music_volume = menu.KnobValue();
    sound_manager.SetMusicVolume(music_volume);
  }
}

void GameApp::RunMenuCommand(Menu& menu, int command) {
  switch (command) {
    case MENUCOMMAND_START_GAME:
      // Only a level of the list can be loaded.
      if (menu.selected_level < 0 || size_t(menu.selected_level) >= level_list.size()) return;
      control_mode = menu.chosen_control_mode;
      current_level = menu.selected_level;
      // Leaving the main menu runs TearDownMenu on it, so callers must not use its widgets after
      // this command.
      SetGameState(GAMESTATE_LOADING);
      break;
    case MENUCOMMAND_QUIT:
      ready = 0;
      mouse_input.SetReaderEnabled(0);
      SendMessageA(window, WM_CLOSE, 0, 0);
      break;
    case MENUCOMMAND_APPLY_VIDEO: RecreateDevice3D(); break;
    case MENUCOMMAND_RESUME: SetGameState(GAMESTATE_PLAYING); break;
    case MENUCOMMAND_LEAVE_GAME: LeaveLevel(); break;
    default: break;
  }
}

// A refused display or window mode was taken back: the menus show the mode
// that runs again.
void GameApp::VideoSettingsRestored() {
  main_menu.LoadVideoFields();
  gp_opt_menu.LoadVideoFields();
}
