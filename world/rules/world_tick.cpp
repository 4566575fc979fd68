// world_tick.cpp -- the update of Playing: the level's end, the input hooks,
// every entity's tick, the batch removal, the camera and the draw lists.
#include <algorithm>
#include <cmath>

#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/draw_layers.h"

int GameApp::UpdateWorld() {
  if ((game_over || game_won) && ScreenFadeDone()) {
    SetGameState(GAMESTATE_ENDSCREEN);
    return 0;
  }
  // Nothing else runs while the fade back to the menu plays.
  if (ReturnToMenuAfterFade()) return 0;
  HandleMouseInput();
  // The caption waits for the player; during the closing fade the world
  // stands still.
  if (!level_started || game_over || game_won) return 0;
  if (level_finished) {
    if (ScreenFadeDone()) SetGameState(GAMESTATE_LOADING);
    return 0;
  }
  UpdateCursorCell();
  if (hero && !hero->dying && UpdateHeroGateAndCursor()) return 1;
  if (game_cursor) game_cursor->Animate();
  TickEntities();
  RemoveBatch();
  draw_list.clear();
  solid_layer.clear();
  blend_layer.clear();
  // Without a hero the camera stays where it was.
  if (hero) level_map.camera_centre = Vec2{floorf(hero->pos.x), floorf(hero->pos.y)};
  BuildDrawLayers();
  if (respawn_enabled) RespawnMonsters();
  return 0;
}

void GameApp::RemoveBatch() {
  if (removed_count <= 10) return;
  std::vector<Entity*> gone;
  for (Entity* e : entity_list)
    if (e && e->state == STATE_REMOVED) gone.push_back(e);
  std::sort(gone.begin(), gone.end());
  auto is_gone = [&gone](const Entity* p) {
    return p && std::binary_search(gone.begin(), gone.end(), p);
  };
  auto clear = [&is_gone](Entity*& p) {
    if (is_gone(p)) p = nullptr;
  };
  // Survivors name nothing that is about to be deleted.
  for (Entity* e : entity_list) {
    if (!e || e->state == STATE_REMOVED) continue;
    clear(e->target);
    clear(e->launcher);
    clear(e->summoner);
    clear(e->owner);
    clear(e->leader);
    clear(e->glow);
    clear(e->shadow);
    clear(e->active_bonus);
  }
  if (is_gone(hero)) hero = nullptr;
  clear(decoy);
  clear(boss);
  clear(gate);
  hidden_bonuses.erase(std::remove_if(hidden_bonuses.begin(), hidden_bonuses.end(), is_gone),
                       hidden_bonuses.end());
  // One pass that keeps the order of the others.
  entity_list.erase(std::remove_if(entity_list.begin(), entity_list.end(), is_gone),
                    entity_list.end());
  for (Entity* e : gone) delete e;
  removed_count = 0;
}

void GameApp::BuildDrawLayers() {
  const Vec2 camera = level_map.camera_centre;
  for (Entity* e : entity_list) {
    if (!e || e->state == STATE_REMOVED) continue;
    // SetDirection keeps direction in 0..7; the mask only keeps a stray
    // value inside the table.
    if (e->glow) {
      const Vec2 off = e->glow_offsets[e->direction & 7];
      e->glow->pos.x = e->pos.x + off.x;
      e->glow->pos.y = e->pos.y + off.y;
      e->glow->view_shift = e->view_shift;
    }
    if (e->active_bonus && e->active_bonus->shows_above_holder) {
      Entity* b = e->active_bonus;
      b->pos = e->pos;
      b->pos.y += 2.0f * b->sprite_size.y;
      b->view_shift = e->view_shift;
    }
    if (e->follows_leader && e->leader) {
      const Entity* l = e->leader;
      if (l->hidden) {
        e->hidden = 1;
        continue;
      }
      e->hidden = 0;
      const Vec2 off = l->glow_offsets[l->direction & 7];
      e->pos.x = l->pos.x + off.x;
      e->pos.y = l->pos.y + off.y;
      e->view_shift = l->view_shift;
    }
    e->view_shift = camera;
    if (!IsOnScreen(*e, screen_width, screen_height)) continue;
    ApplyDrawDepth(*e);
    if (e->solid && !e->additive)
      solid_layer.push_back(e);
    else
      blend_layer.push_back(e);
  }
  std::sort(blend_layer.begin(), blend_layer.end(), ByDepthDesc);
  std::sort(solid_layer.begin(), solid_layer.end(), ByEntityTextureDesc);
  draw_list = blend_layer;
  draw_list.insert(draw_list.end(), solid_layer.begin(), solid_layer.end());
}
