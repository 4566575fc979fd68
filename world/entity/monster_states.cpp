// monster_states.cpp -- the walking monsters' shared state steps.
#include "world/entity/monster_states.h"

// Times the monsters' calls, finds their attack quads and fills in the fields of an entered state,
// working directly on the Entity passed in, which must not be null.
void TickMonsterCall(Entity* e, float now) {
  if (now - e->last_sound_time > e->sound_interval) {
    e->call_due = 1;
    e->last_sound_time = now;
  }
}

int32_t AttackSheetQuad(const Entity* e) {
  const int32_t q = e->direction % 4;
  // Direction 6 gives q = 2: frame 2 is quad 10, and with last_frame 7, frame 5 is 7 + 8 - 5, quad
  // 10 again on the way down.
  const int32_t f = int32_t(e->frame);
  return f <= 3 ? f + 4 * q : int32_t(e->last_frame) + 4 * q - f;
}

void StartAttack(Entity* e, int32_t new_state, uint32_t last, float period) {
  e->last_frame = last;
  e->aim_cell = {float(e->last_seen_cell.column), float(e->last_seen_cell.row)};
  e->frame_period = period;
  e->frame = 0;
  e->aim_direction = e->direction;
  e->state = new_state;
}

void StartAppearing(Entity* e) {
  e->state = STATE_APPEARING;
  e->frame_period = e->appear_time;
  e->frame = 0;
  e->damage_class = DAMAGE_NONE;
  e->last_frame_time = ClockNow();
}
