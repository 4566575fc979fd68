// clear_level.cpp -- the end of a level's life: every entity and every
// reference to one goes, the level's lists and counters start over.
#include "app/game_app.h"

bool GameApp::ClearLevel() {
  hero = nullptr;
  gate = nullptr;
  boss = nullptr;
  level_map.FreeMapGrids();
  direction_keys.clear();
  keys_taken = 0;
  keys_in_level = 0;
  game_over = 0;
  return true;
}
