// death_tick.cpp -- the end of an entity in the world tick: Expiring calls
// Die, and every consequence of Finished is applied in the tick that sees it.
#include <cmath>

#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/cell_rules.h"
#include "world/rules/world_random.h"

namespace {

const int32_t kKindSummonThrow = 72;
const int32_t kKindPoisonSummonThrow = 83;
const int32_t kKindTreasure = 33;
const int32_t kKindKey = 41;
const int32_t kKindScarab = 14;

}  // namespace

void GameApp::ApplyExpiring(Entity* e) {
  e->Die();
  if (e->gold_on_death) ApplyGoldOnDeath(e);
  if (e == hero && e->lives <= 0 && e->frame >= e->last_frame) {
    game_over = 1;
    FinishLevel();
  }
}

void GameApp::ApplyGoldOnDeath(Entity* e) {
  for (Entity* o : entity_list) {
    // A unit already on its way out would leave a second blast and treasure.
    if (!o || o == boss || o->state == STATE_EXPIRING || o->state == STATE_FINISHED ||
        o->state == STATE_REMOVED)
      continue;
    if (o->side == SIDE_MONSTERS && o->base_ai_kind != AI_NONE) {
      o->midas_able = 1;
      ApplyStatusEffect(o, EFFECT_MIDAS);
    }
  }
  if (e == boss) {
    CreateBonus(float(e->cell.column), float(e->cell.row), false, kKindKey);  // the key it carried
    // Where the room is full fewer than five appear.
    for (int i = 0; i < 5; ++i)
      SummonMonster(float(e->cell.column), float(e->cell.row), kKindScarab, DAMAGE_NONE, nullptr);
    // Only the key carrier's death ends the boss: another summoner may die first.
    boss = nullptr;
  }
  respawn_enabled = 0;
  drops_enabled = 0;
}

void GameApp::ApplyFinished(Entity* e) {
  const Vec2 cam = level_map.camera_centre;
  // Entities that the consequences create start from here.
  const size_t created_from = entity_list.size();
  if (e->explosion_kind > 0 || e->summon_kind != 0) {
    ExplodeArea(e->pos.x, e->pos.y, e, e->explosion_kind);
  }
  if (e->owner && e->owner->bombs_out > 0) e->owner->bombs_out -= 1;
  if (e->base_ai_kind == AI_WANDERER) {
    DropRandomPickup(e->cell.column, e->cell.row);
  }
  if (e->shadow) {
    e->shadow->state = STATE_REMOVED;
    removed_count += 1;
    e->shadow = nullptr;
  }
  if (e->glow) {
    e->glow->SetState(STATE_REMOVED);
    removed_count += 1;
    e->glow = nullptr;
  }
  if (e->death_sound)
    sound_manager.PositionalSound(e->death_sound, e->pos.x, e->pos.y, cam.x, cam.y, sound_volume);
  if (e->kind == kKindSummonThrow || e->kind == kKindPoisonSummonThrow) {
    SummonMonster(float(e->target_cell.column), float(e->target_cell.row), e->summon_kind,
                  DAMAGE_ANY, e->launcher);
  }
  if (e->summoner) e->summoner->summons_alive -= 1;
  if (e->is_pickup && e->pickup_running) {
    EndTimedBonus(e);
  }
  if (e->breakable && drops_enabled && WorldRand() % 5 == 1) {
    SpawnRandomMonster(e->cell.column, e->cell.row);
  }
  if (HoldsCells(*e)) {
    for (int r = 0; r < e->footprint.h; ++r) {
      for (int c = 0; c < e->footprint.w; ++c) {
        level_map.SetFree(e->cell.column + c, e->cell.row + r, 1);
        if (e->breakable) {
          RevealHiddenBonus(float(e->cell.column + c), float(e->cell.row + r));
          CreateRuins(float(e->cell.column + c), float(e->cell.row + r), 32);
        }
      }
    }
    level_map.SetFree(e->target_cell.column, e->target_cell.row, 1);
    // A monster released from a broken block stands where the block stood.
    for (size_t i = created_from; i < entity_list.size(); ++i)
      if (entity_list[i] && HoldsCells(*entity_list[i]))
        WriteFootprintCells(*entity_list[i], level_map, 0);
  }
  if (e->debris_kind > 0) {
    SpawnDebrisBurst(e->pos.x, e->pos.y, e->debris_kind, int32_t(e->debris_distance), 8);
  }
  if (e->respawns) respawn_queue.push_back(RespawnEntry{ClockNow(), e->kind, 0});
  if (e->status_effect == EFFECT_MIDAS) {
    ExplodeArea(e->pos.x, e->pos.y, e, 18);
    CreateBonus(truncf(e->pos.x * 0.03125f), truncf(e->pos.y * -0.03125f), false, kKindTreasure);
  }
  if (e->status_effect == EFFECT_HAZARD) {
    ExplodeArea(e->pos.x, e->pos.y, e, 17);
    CreateSmallMonster(truncf(e->pos.x * 0.03125f), truncf(e->pos.y * -0.03125f), 60, 0);
  }
  // Nothing names it once it is gone: a throw still flying from a dead
  // summoner lands without one.
  for (Entity* o : entity_list) {
    if (!o) continue;
    if (o->target == e) o->target = nullptr;
    if (o->launcher == e) o->launcher = nullptr;
    if (o->summoner == e) o->summoner = nullptr;
    if (o->owner == e) o->owner = nullptr;
  }
  if (e == decoy) decoy = nullptr;
  e->state = STATE_REMOVED;
  removed_count += 1;
  if (e->side == SIDE_MONSTERS && e->score_value > 0 && hero) {
    hero->score_value += e->score_value;
    game_score = hero->score_value;
  }
}
