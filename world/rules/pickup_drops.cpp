// pickup_drops.cpp -- pickups revealed by a breaking holder, and what dying
// or breaking things leave behind.
#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/rules/pickup_kinds.h"
#include "world/rules/world_random.h"

bool GameApp::RevealHiddenBonus(float column, float row) {
  const CellPos at = {int32_t(column), int32_t(row)};
  for (auto it = hidden_bonuses.begin(); it != hidden_bonuses.end(); ++it) {
    Entity* b = *it;
    if (b->state == STATE_FINISHED || b->cell.column != at.column || b->cell.row != at.row)
      continue;
    b->hidden = 0;
    b->draw_layer = 1;
    hidden_bonuses.erase(it);  // it stays in entity_list
    return true;
  }
  return false;
}

void GameApp::DropRandomPickup(int column, int row) {
  const int32_t kind = WorldRand() % 2 == 0 ? PICKUP_HEALTH_30 : PICKUP_RANDOM;
  CreateBonus(float(column), float(row), false, kind);
}

bool GameApp::SpawnRandomMonster(int column, int row) {
  // One draw in ten is a crazy skull; the rest split evenly over the scarabs.
  const int k = WorldRand() % 10;
  const float c = float(column), r = float(row);
  if (k == 0)
    CreateSmallMonster(c, r, 93, 0);
  else if (k <= 3)
    CreateScarab(c, r, 14, 0);
  else if (k <= 6)
    CreateScarab(c, r, 85, 0);
  else
    CreateScarab(c, r, 86, 0);
  return true;
}
