// damage.cpp -- hit points and dying, and the status effects a unit can be put under.
#include "app/game_app.h"
#include "world/entity/entity.h"

namespace {

const int32_t kKindHero = 7;
const SoundId kSoundHeroHurt = 103;
const int32_t kFaceHurt = 2;

// The share of its base speed a freeze takes away, in percent.
const float kHeroFreezeLoss = 30.0f;
const float kUnitFreezeLoss = 70.0f;

// Whether the unit's susceptibility lets the effect take hold.
bool Susceptible(const Entity& unit, int32_t effect) {
  switch (effect) {
    case EFFECT_POISON: return unit.poisonable != 0;
    case EFFECT_FREEZE: return unit.freezable != 0;
    case EFFECT_HAZARD: return unit.hazard_able != 0;
    case EFFECT_MIDAS: return unit.midas_able != 0;
    default: return false;
  }
}

}  // namespace

bool GameApp::DamageUnit(Entity* unit, float amount) {
  if (!unit || unit->damage_class == DAMAGE_NONE || unit->damage_class == DAMAGE_NEVER)
    return false;
  // A Removed unit has had its consequences; it only waits for deletion.
  if (unit->state == STATE_EXPIRING || unit->state == STATE_FINISHED ||
      unit->state == STATE_REMOVED || unit->dying)
    return false;
  unit->hp -= amount;
  if (unit->hp > 0) {
    if (unit->flash_enabled) {
      unit->tint = 0xFFFF0000u;
      unit->flash_start = ClockNow();
      unit->flash_active = 1;
    }
    if (unit->kind == kKindHero) {
      sound_manager.PlaySample(kSoundHeroHurt, sound_volume, 0, false);
      if (hud_face) hud_face->SetState(kFaceHurt);
    }
  } else {
    // The world tick turns dying into Expiring.
    unit->dying = 1;
    unit->flash_active = 0;
    unit->tint = unit->saved_tint;
  }
  return true;
}

bool GameApp::ApplyStatusEffect(Entity* unit, int32_t effect) {
  if (!unit || unit->status_effect == effect) return false;
  // A refused effect leaves the old one in place: undoing it first would give a
  // frozen, poison-immune unit its speed back while it stays frozen.
  if (!Susceptible(*unit, effect)) return false;
  // Hazard and midas are never undone.
  if (unit->status_effect == EFFECT_POISON) {
    unit->tint = unit->saved_tint;
  } else if (unit->status_effect == EFFECT_FREEZE) {
    unit->base_speed = unit->saved_speed;
    unit->tint = unit->saved_tint;
  }
  switch (effect) {
    case EFFECT_POISON:
      unit->tint = 0xFF00FF00u;
      unit->effect_tick_period = 0.5f;
      break;
    case EFFECT_FREEZE: {
      const float loss = unit->kind == kKindHero ? kHeroFreezeLoss : kUnitFreezeLoss;
      unit->base_speed -= unit->base_speed * 0.01f * loss;
      unit->tint = 0xFF327FFFu;
      break;
    }
    case EFFECT_HAZARD:
    case EFFECT_MIDAS: {
      const bool hazard = effect == EFFECT_HAZARD;
      unit->tint = hazard ? 0xFFFF7FFFu : 0xFFFFFF00u;
      unit->damage_class = DAMAGE_NONE;
      unit->base_ai_kind = unit->ai_kind = AI_FLEEING_WANDERER;
      unit->freezable = unit->poisonable = unit->midas_able = unit->hazard_able = 0;
      unit->time_stoppable = unit->fury_vulnerable = 0;
      unit->effect_tick_period = 0.035f;
      if (hazard) unit->debris_kind = 0;
      if (unit->glow) {
        if (hazard) {
          unit->glow->SetState(STATE_REMOVED);
          removed_count += 1;
        } else {
          unit->glow->SetState(STATE_FINISHED);
        }
        unit->glow = nullptr;
      }
      if (unit->shadow) {
        unit->shadow->SetState(STATE_FINISHED);
        unit->shadow = nullptr;
      }
      break;
    }
    default: return false;
  }
  unit->status_effect = effect;
  unit->effect_start = ClockNow();
  return true;
}
