// monster_states.h -- the state steps and sheet rule the walking monsters share.
#pragma once

#include <cstdint>

#include "world/entity/entity.h"

// The call timer: call_due once sound_interval has passed since the last call.
void TickMonsterCall(Entity* e, float now);
// The attack sheets' quad: frames 0-3 run up, the rest back down, four per direction half.
int32_t AttackSheetQuad(const Entity* e);
// Enters an attack state: its frame count and period, the aim taken from the last seen cell.
void StartAttack(Entity* e, int32_t new_state, uint32_t last, float period);
// Enters Appearing: undamageable, frame 0, timed by appear_time from now.
void StartAppearing(Entity* e);
