// video_settings.cpp -- the menus after a display or window mode was refused.
#include "app/game_app.h"

void GameApp::VideoSettingsRestored() {
  main_menu.LoadVideoFields();
  gp_opt_menu.LoadVideoFields();
}
