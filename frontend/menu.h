// menu.h -- the menu controller: the main menu (type 4) and the in-game menu
// (type 6). Each menu owns its high-score table; only the main menu's is
// loaded, shown and saved.
#pragma once

#include "frontend/hiscore_table.h"

enum MenuType {
  MENUTYPE_MAIN = 4,
  MENUTYPE_GAME = 6,
};

class Menu {
 public:
  Menu() : menu_type(0), levels_done(0) {}
  virtual ~Menu() {}

  int menu_type;
  int levels_done;
  HiScoreTable hiscore_table;
};
