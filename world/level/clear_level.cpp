// clear_level.cpp -- the end of a level's life: every entity goes, and with
// it every pointer of GameApp that could name one; the level's lists and
// counters start over.
#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"

bool GameApp::ClearLevel() {
  path_finder.FreeGrid();
  // A running ghost bonus thereby takes its decoy away.
  if (hero && hero->active_bonus) EndTimedBonus(hero->active_bonus);
  ReleaseFloorMesh();
  for (Entity* e : entity_list) delete e;
  entity_list.clear();
  hero = nullptr;
  gate = nullptr;
  boss = nullptr;
  decoy = nullptr;
  level_map.FreeMapGrids();
  draw_list.clear();
  solid_layer.clear();
  blend_layer.clear();
  hidden_bonuses.clear();
  respawn_queue.clear();
  respawn_done_count = 0;
  last_respawn_time = 0.0f;
  direction_keys.clear();
  keys_taken = 0;
  keys_in_level = 0;
  removed_count = 0;
  game_over = 0;
  respawn_enabled = 1;
  drops_enabled = 1;
  hud_message[0] = '\0';
  hud_message_time = 0.0f;
  hud_message_alpha = 0.0f;
  return true;
}
