// menu_keys.cpp -- the keys of the two menu states as menu actions.
#include "app/game_app.h"

namespace {

// Enter and Space push the focused widget, and the shell carries out its
// command. A held key pushes once: its repeats would run through the pages,
// and a held Space (the bomb key) would push what it was not meant for.
void PushFocused(GameApp& app, Menu& menu, bool repeat) {
  if (repeat) return;
  const int command = menu.HandleAction(MENUACTION_ACTIVATE);
  app.PlayMenuSample(GameApp::kMenuPushSample);
  app.RunMenuCommand(menu, command);
}

// Up and down (unless vertical is false) and left and right; true when the
// key was one of them.
bool MoveByArrow(GameApp& app, Menu& menu, int k, bool vertical) {
  switch (k) {
    case VK_UP:
    case VK_DOWN:
      if (!vertical) return true;
      menu.HandleAction(k == VK_UP ? MENUACTION_UP : MENUACTION_DOWN);
      app.PlayMenuSample(GameApp::kMenuSelectSample);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      menu.HandleAction(k == VK_LEFT ? MENUACTION_LEFT : MENUACTION_RIGHT);
      if (menu.current_page == MENUPAGE_HELP) app.PlayMenuSample(GameApp::kMenuSelectSample);
      app.ApplyKnobVolume(menu);
      return true;
    default: return false;
  }
}

}  // namespace

bool GameApp::OnMainMenuKey(int k, bool repeat) {
  Menu& menu = main_menu;
  if (!MenuFadeDone(menu)) return false;
  HiScoreTable& table = menu.scores;
  if (menu.current_page == MENUPAGE_HISCORES && table.editing) {
    // A held letter types on.
    if (k == VK_RETURN) {
      table.EndNameEntry();
      table.SaveScores();
    } else {
      table.EditName(k);
    }
    return true;
  }
  if (k == VK_RETURN || k == VK_SPACE) {
    PushFocused(*this, menu, repeat);
  } else if (k == VK_ESCAPE) {
    PlayMenuSample(kMenuPushSample);
    menu.HandleAction(MENUACTION_ESCAPE);
  } else {
    // The help pages and the level grid move by left and right only.
    const bool vertical =
        menu.current_page != MENUPAGE_HELP && menu.current_page != MENUPAGE_LEVELSELECT;
    MoveByArrow(*this, menu, k, vertical);
  }
  return true;
}

bool GameApp::OnGameMenuKey(int k, bool repeat) {
  // The white fade toward the main menu runs: the menu takes no more keys.
  if (return_to_menu) return false;
  if (k == VK_RETURN || k == VK_SPACE) {
    PushFocused(*this, gp_opt_menu, repeat);
  } else if (k == VK_ESCAPE) {
    PlayMenuSample(kMenuPushSample);
    SetGameState(GAMESTATE_PLAYING);
  } else {
    MoveByArrow(*this, gp_opt_menu, k, true);
  }
  return true;
}
