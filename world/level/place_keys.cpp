// place_keys.cpp -- the level's keys, placed once its objects stand.
#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/level/key_placer.h"

int GameApp::PlaceKeys() {
  int n = keys_in_level;
  if (n <= 0) return 0;
  if (boss) --n;  // the boss carries the last key and drops it when it dies
  KeyPlacer placer(entity_list, level_map);
  int placed = 0;
  KeySpot spot;
  while (placed < n && placer.Next(spot)) {
    // Hidden in the holder, or lying in the open.
    CreateBonus(spot.column, spot.row, spot.hidden, 41);
    ++placed;
  }
  // Keys that found no place are not asked for: the level stays finishable.
  const int missing = n - placed;
  keys_in_level -= missing;
  if (gate) gate->keys_left -= missing;
  return placed;
}
