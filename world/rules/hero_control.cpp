// hero_control.cpp -- the player's input turned into hero movement and
// attacks: the planned walk toward the cursor and the aim in mouse mode,
// the held arrow keys and Space in keyboard mode.
#include <algorithm>

#include "app/game_app.h"
#include "world/entity/hero_unit.h"
#include "world/rules/held_keys.h"
#include "world/rules/unit_movement.h"

namespace {

int32_t HeroStateFor(int target_class) {
  switch (target_class) {
    case TARGET_NEAR: return STATE_BOMBING;
    case TARGET_IN_RANGE: return STATE_SHOOTING;
    default: return STATE_IDLE;
  }
}

int32_t CursorLookFor(int target_class) {
  switch (target_class) {
    case TARGET_NEAR: return CURSOR_BOMB;
    case TARGET_IN_RANGE: return CURSOR_POINT;
    default: return CURSOR_AIM_MISSED;
  }
}

}  // namespace

bool GameApp::TakeHeroStep() {
  const PathStep step = hero->path.front();
  if (!MoveUnitToCell(hero, static_cast<float>(step.column), static_cast<float>(step.row)))
    return false;
  hero->SetDirection(static_cast<uint16_t>(step.direction));
  if (game_cursor) game_cursor->direction = hero->direction;
  return true;
}

bool GameApp::PlanHeroPath(CellPos goal, bool goal_must_be_free) {
  if (path_finder.FindPath(hero, goal.column, goal.row) &&
      (!goal_must_be_free || IsCellFree(goal.column, goal.row)))
    return true;
  // No search ran for the hero's own cell, so fallback_cell is stale: (0, 0)
  // for a new hero, which would walk it toward the map's corner.
  if (goal.column == hero->cell.column && goal.row == hero->cell.row) return false;
  return path_finder.FindPath(hero, hero->fallback_cell.column, hero->fallback_cell.row);
}

bool GameApp::StepHeroPath() {
  if (!hero || !StandsOnCell(*hero)) return false;
  if (!hero->path.empty() && TakeHeroStep()) {
    hero->path.erase(hero->path.begin());
    return true;
  }
  // No path left, or its next cell was taken meanwhile.
  return PlanHeroPath(cursor_cell, false);
}

bool GameApp::SetHeroWalking(uint8_t flag) {
  if (!hero || hero->walk_requested == flag) return false;
  hero->walk_requested = flag;
  if (game_cursor) game_cursor->flight_origin = game_cursor->pos;
  if (!flag || !StandsOnCell(*hero)) return true;
  return PlanHeroPath(cursor_cell, false);
}

bool GameApp::AimHeroAtCursor() {
  if (!hero) return false;
  // A shot under way is not aimed again before it has left.
  if (hero->state == STATE_SHOOTING && hero->frame <= hero->shot_frame) return false;
  if (!UpdateCursorCell()) return false;
  const int k = ClassifyTargetCell(cursor_cell.column, cursor_cell.row, hero);
  if (hero->state == STATE_IDLE || hero->state == STATE_WALKING) {
    hero->SetState(HeroStateFor(k));
  } else if (hero->state == STATE_SHOOTING) {
    // Once the shot has left, a click near the hero turns it into a bomb.
    if (k == TARGET_NEAR) hero->SetState(STATE_BOMBING);
  } else {
    return true;
  }
  hero->direction = hero->DirectionToPoint(game_cursor->pos.x, game_cursor->pos.y,
                                           cursor_cell.column, cursor_cell.row);
  hero->aim_direction = hero->direction;
  game_cursor->SetState(CursorLookFor(k));
  return true;
}

void GameApp::SteerHeroByKeys() {
  if (!hero || !StandsOnCell(*hero)) return;
  // The input step steers every frame. A dying hero must reach Expiring, and
  // an Expiring one must play its death: a step would cut either short and
  // keep the hero alive for as long as an arrow key is held.
  if (hero->dying || (hero->state != STATE_IDLE && hero->state != STATE_WALKING)) return;
  if (direction_keys.empty()) {
    hero->walk_requested = 0;
    return;
  }
  hero->walk_requested = 1;
  CellPos goal = HeldKeysGoal(direction_keys, hero->cell);
  goal.column = std::max(0, std::min(goal.column, level_map.cell_cols - 1));
  goal.row = std::max(0, std::min(goal.row, level_map.cell_rows - 1));
  // One step per plan: the hero plans again at the next cell.
  if (!hero->path.empty() && TakeHeroStep()) {
    hero->path.clear();
    return;
  }
  PlanHeroPath(goal, true);
}

void GameApp::FireHeroBomb(Entity* unit) {
  if (!unit || unit->bombs_out >= unit->max_bombs) return;
  const float now = ClockNow();
  if (now - unit->last_bomb_time <= unit->bomb_interval) return;
  unit->last_bomb_time = now;
  // Counted only for a bomb that was laid: its Finished step gives it back.
  if (DropBomb(unit->pos.x, unit->pos.y, unit, unit->bomb_kind)) ++unit->bombs_out;
}
