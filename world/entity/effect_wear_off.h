// effect_wear_off.h -- the end of poison and freeze, which unit animations share.
#pragma once

#include "world/entity/entity.h"

// Strictly after effect_duration since effect_start: poison gives back the
// saved tint, freeze the saved tint and speed, and the effect ends. Hazard and
// midas never wear off; they end in dying.
inline void WearOffStatusEffect(Entity* e, float now) {
  if (!(now - e->effect_start > e->effect_duration)) return;
  if (e->status_effect == EFFECT_POISON) {
    e->tint = e->saved_tint;
    e->status_effect = EFFECT_NONE;
  } else if (e->status_effect == EFFECT_FREEZE) {
    e->base_speed = e->saved_speed;
    e->tint = e->saved_tint;
    e->status_effect = EFFECT_NONE;
  }
}
