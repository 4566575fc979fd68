// menu.h -- the menu controller: the main menu (type 4) and the in-game menu
// (type 6). Each menu owns its high-score table; only the main menu's is
// loaded, shown and saved.
#pragma once

#include "frontend/hiscore_table.h"

enum MenuType {
  MENUTYPE_MAIN = 4,
  MENUTYPE_GAME = 6,
};

// The page a menu shows. Help and credits are on both menus, the in-game
// options on the in-game menu, every other page on the main menu.
enum MenuPage {
  MENUPAGE_MAIN = 1,
  MENUPAGE_HELP = 2,         // help and credits
  MENUPAGE_OPTIONS = 3,      // volumes and video settings
  MENUPAGE_LEVELSELECT = 4,  // the level grid
  MENUPAGE_EXITCONFIRM = 5,
  MENUPAGE_HISCORES = 6,  // high scores and the name entry
  MENUPAGE_GAMEOPTIONS = 7,
  MENUPAGE_CONTROLMODE = 8,  // mouse or keyboard
};

class Menu {
 public:
  Menu() : menu_type(0), levels_done(0), page(MENUPAGE_MAIN) {}
  virtual ~Menu() {}

  void SetPage(MenuPage p) { page = p; }

  int menu_type;
  int levels_done;
  int page;  // MenuPage
  HiScoreTable hiscore_table;
};
