// menu.h -- the menu controller: the main menu (type 4) and the in-game menu
// (type 6). Each menu owns its high-score table; only the main menu's is
// loaded, shown and saved.
#pragma once

#include "frontend/hiscore_table.h"

enum MenuType {
  MENUTYPE_MAIN = 4,
  MENUTYPE_GAME = 6,
};

enum MenuPage {
  MENUPAGE_MAIN = 1,
  MENUPAGE_HELP = 2,  // help and credits
  MENUPAGE_OPTIONS = 3,
  MENUPAGE_LEVEL_SELECT = 4,
  MENUPAGE_EXIT = 5,
  MENUPAGE_HISCORES = 6,  // high scores and name entry
  MENUPAGE_GAME_OPTIONS = 7,
  MENUPAGE_CONTROL_MODE = 8,
};

class Menu {
 public:
  Menu() : menu_type(0), levels_done(0), page(1) {}
  virtual ~Menu() {}

  void SetPage(int p) { page = p; }

  int menu_type;
  int levels_done;
  int page;  // MenuPage: 6 is the high-score page with its name entry
  HiScoreTable hiscore_table;
};
