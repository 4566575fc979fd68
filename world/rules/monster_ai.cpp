// monster_ai.cpp -- one decision of an idle monster: track the target, plan
// and walk paths, and start the attack states the world tick carries out.
#include "world/rules/monster_ai.h"

#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/cell_rules.h"
#include "world/rules/draw_layers.h"

namespace {

const int32_t kKindGunTurret = 130;
const int32_t kKindGunTurretSecond = 131;

bool IsTurret(const Entity* unit) {
  return unit->kind == kKindGunTurret || unit->kind == kKindGunTurretSecond;
}

bool CooldownPassed(const Entity* unit, float now) {
  return now - unit->last_action_time > kAttackCooldown;
}

bool TargetMoved(const Entity* unit) { return !SameCell(unit->target->cell, unit->last_seen_cell); }

uint16_t FacingTarget(const Entity* unit) {
  return FacingTowardCell(unit->target->cell.column - unit->cell.column,
                          unit->target->cell.row - unit->cell.row, unit->direction);
}

void Face(Entity* unit) {
  const uint16_t d = FacingTarget(unit);
  unit->SetDirection(d);
  unit->aim_direction = d;
}

// The decisions that share a path: the plan, the step along it, and the
// kind's answer when the plan fails.
class Chase {
 public:
  Chase(GameApp& app, Entity* unit, bool to_fallback)
      : app_(app), unit_(unit), to_fallback_(to_fallback) {}

  // An empty path (a fallback walked to its end) counts as a failed step.
  bool Step() {
    if (unit_->path.empty()) return false;
    const PathStep step = unit_->path.front();
    if (!app_.MoveUnitToCell(unit_, float(step.column), float(step.row))) return false;
    unit_->SetDirection(uint16_t(step.direction));
    unit_->path.erase(unit_->path.begin());
    return true;
  }
  bool Plan(CellPos goal) { return app_.path_finder.FindPath(unit_, goal.column, goal.row); }
  // Plan toward goal; ranged kinds then toward the nearest reached cell;
  // when nothing was found the target is given up.
  void PlanOrGiveUp(CellPos goal) {
    if (Plan(goal)) return;
    if (to_fallback_ && Plan(unit_->fallback_cell)) return;
    unit_->target = nullptr;
  }

  // Results 1 to 3 of the tracking.
  void Follow(int result) {
    switch (result) {
      case TRACK_ACQUIRED: PlanOrGiveUp(unit_->target->cell); break;
      case TRACK_IN_SIGHT:
        if (TargetMoved(unit_)) {
          if (Plan(unit_->target->cell))
            unit_->last_seen_cell = unit_->target->cell;
          else
            unit_->target = nullptr;
        } else if (!Step()) {
          PlanOrGiveUp(unit_->target->cell);
        }
        break;
      case TRACK_OUT_OF_SIGHT:
        if (!Step()) PlanOrGiveUp(unit_->last_seen_cell);
        break;
      default: break;
    }
  }

 private:
  GameApp& app_;
  Entity* unit_;
  bool to_fallback_;
};

void Wander(GameApp& app, Entity* unit) {
  // A gilded turret stays where it stands: it plans nothing and claims no cell.
  if (IsTurret(unit)) return;
  if (unit->path.empty()) {
    app.path_finder.RandomWalk(unit);
    return;
  }
  if (!Chase(app, unit, false).Step()) unit->path.clear();
}

// In attack range, after the tracking kept the target.
void Attack(Entity* unit, float now) {
  switch (unit->ai_kind) {
    case AI_MELEE:
      if (CooldownPassed(unit, now)) {
        unit->SetState(STATE_STRIKING);
        unit->last_action_time = now;
      } else {
        unit->SetState(STATE_IDLE);
      }
      return;
    case AI_KAMIKAZE: unit->SetState(STATE_DETONATING); return;
    default: break;
  }
  // Shots, throws and bombs go only where the target was last seen.
  if (TargetMoved(unit)) {
    unit->SetState(STATE_IDLE);
    unit->target = nullptr;
    return;
  }
  switch (unit->ai_kind) {
    case AI_RANGED:
      if (!CooldownPassed(unit, now)) {
        unit->SetState(STATE_IDLE);
        return;
      }
      unit->last_action_time = now;
      unit->SetState(STATE_SHOOTING);
      Face(unit);
      return;
    case AI_SUMMONER:
      unit->last_action_time = now;
      unit->SetState(STATE_SUMMONING);
      Face(unit);
      return;
    case AI_BOMBER: unit->SetState(STATE_BOMBING); return;
    default: return;
  }
}

void TurretDecision(Entity* unit, int result, float now) {
  if (result != TRACK_ACQUIRED && result != TRACK_IN_SIGHT && result != TRACK_IN_RANGE) return;
  if (!unit->target) return;
  if (TargetMoved(unit)) {
    unit->SetState(STATE_IDLE);
    unit->target = nullptr;
    return;
  }
  if (!CooldownPassed(unit, now)) {
    unit->SetState(STATE_IDLE);
    return;
  }
  unit->last_action_time = now;
  unit->SetState(STATE_SHOOTING);
  // A turret's SetDirection does nothing: it keeps its aim here.
  const uint16_t d = FacingTarget(unit);
  unit->direction = d;
  unit->aim_direction = d;
}

}  // namespace

int GameApp::TrackTarget(Entity* unit) {
  if (!unit->target) {
    Entity* candidate = decoy ? decoy : static_cast<Entity*>(hero);
    if (!candidate) return TRACK_NONE;
    if (CellDistance(unit->cell, candidate->cell) > unit->sight_range) return TRACK_NONE;
    unit->target = candidate;
    unit->last_seen_cell = candidate->cell;
    return TRACK_ACQUIRED;
  }
  const float d = CellDistance(unit->cell, unit->target->cell);
  if (d > unit->sight_range) {
    if (!unit->path.empty()) return TRACK_OUT_OF_SIGHT;
    unit->target = nullptr;
    return TRACK_IN_RANGE;
  }
  return d > unit->attack_range ? TRACK_IN_SIGHT : TRACK_IN_RANGE;
}

bool GameApp::UpdateMonsterAI(Entity* unit) {
  if (!unit) return false;
  const float now = ClockNow();
  switch (unit->ai_kind) {
    case AI_WANDERER:
    case AI_FLEEING_WANDERER: Wander(*this, unit); return true;
    case AI_TURRET: TurretDecision(unit, TrackTarget(unit), now); return true;
    case AI_BOMBER:
      if (unit->bomb_done) {
        if (now - unit->last_action_time <= kBomberPause) {
          unit->target = nullptr;
          Wander(*this, unit);
          return true;
        }
        unit->bomb_done = 0;
      }
      break;
    case AI_MELEE:
    case AI_KAMIKAZE:
    case AI_RANGED:
    case AI_SUMMONER: break;
    default: return false;
  }
  const int result = TrackTarget(unit);
  if (result == TRACK_NONE) return true;
  if (result == TRACK_IN_RANGE) {
    if (unit->target) Attack(unit, now);
    return true;
  }
  const bool melee = unit->ai_kind == AI_MELEE || unit->ai_kind == AI_KAMIKAZE;
  Chase(*this, unit, !melee).Follow(result);
  return true;
}
