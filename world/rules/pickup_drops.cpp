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

bool GameApp::SpawnRandomMonster(int, int) {
  // k := rand() % 10 at the cell: 0 a crazy skull, CreateSmallMonster(93, no
  // respawn); 1-3 CreateScarab(14, no respawn); 4-6 kind 85; 7-9 kind 86. The
  // draw is made already, so the random sequence stays as it will be once the
  // monster factories stand.
  WorldRand();
  return true;
}
