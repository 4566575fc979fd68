// hero_unit.cpp -- HeroUnit's states, animation and facing.
#include "world/entity/hero_unit.h"

#include <cmath>

#include "world/entity/effect_wear_off.h"

// Runs the unit's state machine. SetState sets the frame range, period and texture of a new state
// and may refuse it; Animate advances the frame on the clock and calls SetState again when a shot,
// a bomb or a death has run its course. SetDirection picks the texture from the current state, so
// the state has to be set before it is called. walk_requested and fire_requested outlast single
// states and decide what follows when one ends.
HeroUnit::HeroUnit()
    : walk_textures{}, shoot_textures{}, idle_textures{}, death_texture{}, bomb_texture{},
      screen_centred(0), faces_cursor(0), bomb_facing(DIR_DOWN), death_quads(nullptr),
      idle_last_frame(5), walk_last_frame(15), death_last_frame(7), shoot_last_frame(7),
      bomb_last_frame(0), walk_period(0.025f), idle_period(0.19f), death_period(0.3f),
      shoot_period(0.1f), bomb_period(0.1f), step_due(0), walk_requested(0), fire_requested(0) {}

HeroUnit::~HeroUnit() {}

TextureEntry* HeroUnit::IdleTexture() const { return idle_textures[direction < 4 ? 0 : 1].texture; }

bool HeroUnit::SetDirection(uint16_t dir) {
  // The limit keeps direction a valid index into the eight walking and shooting slots.
  direction = dir > 7 ? uint16_t(DIR_UP_RIGHT) : dir;
  switch (state) {
    case STATE_IDLE: texture = IdleTexture(); break;
    case STATE_WALKING: texture = walk_textures[direction].texture; break;
    case STATE_SHOOTING: texture = shoot_textures[direction].texture; break;
    case STATE_BOMBING: texture = bomb_texture.texture; break;
    default: break;
  }
  return true;
}

bool HeroUnit::SetState(int32_t new_state) {
  switch (new_state) {
    case STATE_IDLE:
      if (kind == 8) {  // the ghost keeps its walking frames
        state = STATE_IDLE;
        return true;
      }
      // While fire is still requested, a shot can't fall back to Idle; its frames wrap and it
      // starts again.
      if (state == STATE_SHOOTING && fire_requested) return false;
      faces_cursor = 0;
      // The cell is taken before the walking test, so a unit that walks on without a pause still
      // gets its new cell.
      cell = target_cell;
      if (walk_requested && state != STATE_SHOOTING) return true;  // walks on
      texture = IdleTexture();
      state = STATE_IDLE;
      class_flag = 0;
      faces_cursor = 1;
      last_frame = idle_last_frame;
      frame_period = idle_period;
      // The walking loop runs to 15 and the standing one to 5 by default, so frame 12 becomes 5.
      // The standing sheet's rule subtracts frame from last_frame and would give a negative vertex
      // otherwise.
      if (frame > last_frame) frame = last_frame;
      return true;
    case STATE_WALKING:
      // Walking has to wait for the shot's last frame; a refusal leaves every field as it was.
      if (state == STATE_SHOOTING && frame != last_frame) return false;
      class_flag = 1;
      faces_cursor = 0;
      state = STATE_WALKING;
      SetDirection(direction);
      last_frame = walk_last_frame;
      frame_period = walk_period;
      return true;  // the frame runs on
    case STATE_SHOOTING:
      if (state == STATE_SHOOTING || state == STATE_BOMBING) return false;
      // Only a unit with an AI aims at its last seen cell; otherwise aim_cell is left alone here.
      if (ai_kind != AI_NONE) aim_cell = {float(last_seen_cell.column), float(last_seen_cell.row)};
      state = STATE_SHOOTING;
      frame = 0;
      faces_cursor = 1;
      last_frame = shoot_last_frame;
      frame_period = shoot_period;
      SetDirection(direction);
      return true;
    case STATE_BOMBING:
      if (state == STATE_BOMBING) return false;
      state = STATE_BOMBING;
      frame = 0;
      faces_cursor = 0;
      last_frame = bomb_last_frame;
      fire_requested = 0;
      shot_done = 0;
      frame_period = bomb_period;
      // If the unit faces another way, the bomb sheet waits: Animate first turns it step by step
      // and then puts the sheet up.
      if (direction == bomb_facing) SetDirection(direction);
      return true;
    case STATE_EXPIRING:
      state = STATE_EXPIRING;
      frame = 0;
      last_frame = death_last_frame;
      frame_period = death_period;
      texture = death_texture.texture;
      return true;
    case STATE_FINISHED: state = STATE_FINISHED; return true;
    case STATE_APPEARING:
      frame_period = appear_time;
      damage_class = DAMAGE_NONE;
      state = STATE_APPEARING;
      // Restarting the clock here makes appear_time count from this moment, not from the last
      // frame advance.
      last_frame_time = ClockNow();
      return true;
    default:  // Striking, Summoning and the rest change nothing
      return true;
  }
}

bool HeroUnit::Die() {
  if (kind == 8 || kind == 94) SetState(STATE_FINISHED);
  return true;
}

bool HeroUnit::Animate() {
  const float now = ClockNow();
  if (state == STATE_APPEARING && kind == 7) {
    // Still Appearing only when the tick's end of it found walk_requested set.
    fire_requested = 0;
    bomb_done = 0;
    SetState(walk_requested ? STATE_WALKING : STATE_IDLE);
    return true;
  }
  if (status_effect != EFFECT_NONE) {
    // Status effects keep their own clock and come before the frame test, so poison doesn't depend
    // on the animation's speed.
    if (now - effect_tick_time > effect_tick_period) {
      effect_tick_time = now;
      if (status_effect == EFFECT_POISON) {
        // Each tick takes 4 % of max_hp: with 200 that is 8, and a unit at 5 ends at 1 rather than
        // -3.
        hp -= max_hp * 0.01f * 4.0f;
        if (hp <= 1.0f) hp = 1.0f;  // poison never kills this class
      }
    }
    WearOffStatusEffect(this, now);
  }
  if (!(now - last_frame_time > frame_period)) return true;

  frame += 1;
  // Steps fall on frames 1 and 8, half a loop apart in the default sixteen-frame walk.
  if ((state == STATE_WALKING || (state == STATE_IDLE && walk_requested)) &&
      (frame == 1 || frame == 8)) {
    step_due = 1;
  }
  // Wrapping comes before the switch, so the cases below see a frame from 0 to last_frame.
  if (frame > last_frame) frame = 0;
  last_frame_time = now;

  switch (state) {
    case STATE_EXPIRING:
      if (frame >= last_frame) {
        lives -= 1;
        if (lives > 0) {
          SetState(STATE_APPEARING);
          hp = max_hp;
        }
        // With no life left the unit stays down; the tick ends the game.
      }
      return true;
    case STATE_SHOOTING:
      // Turning toward the cursor stops at the first frame advance and resumes once frame has
      // passed shot_frame.
      faces_cursor = frame > shot_frame ? 1 : 0;
      if (frame == last_frame) {
        shot_done = 0;
        if (!fire_requested) SetState(STATE_IDLE);  // else the shot starts over
      }
      return true;
    case STATE_BOMBING:
      // The turn counts through the direction numbers and doesn't wrap: from 7 to 2 it passes 6,
      // 5, 4 and 3.
      if (direction != bomb_facing) {  // one step of the turn per frame advance
        direction = uint16_t(direction < bomb_facing ? direction + 1 : direction - 1);
        texture = IdleTexture();
        if (direction == bomb_facing) {
          SetDirection(direction);
          frame = 0;
        }
        return true;
      }
      // Should the bomb sheet not be up yet, it starts from frame 0 and not partway through.
      if (texture != bomb_texture.texture) {
        frame = 0;
        SetDirection(direction);
      }
      if (frame == last_frame) {
        fire_requested = 0;
        bomb_done = 0;
        // Walking must be asked for directly: with walk_requested set, SetState(STATE_IDLE)
        // returns early and would leave the unit Bombing.
        SetState(walk_requested ? STATE_WALKING : STATE_IDLE);
      }
      return true;
    default: return true;
  }
}

uint16_t HeroUnit::DirectionToPoint(float x, float y, int column, int row) {
  const float a = -centre_offset.x;
  const float b = -centre_offset.y;
  // Within 32 units of the unit's own place the map cells decide, with rows growing downward. A
  // point over the unit's own cell matches none of the tests and goes on to the angle.
  if (std::hypot(x - a, y - b) <= 32.0f) {
    const int cc = cell.column, cr = cell.row;
    if (column > cc && row < cr) return DIR_UP_RIGHT;
    if (column > cc && row == cr) return DIR_RIGHT;
    if (column > cc && row > cr) return DIR_DOWN_RIGHT;
    if (column == cc && row > cr) return DIR_DOWN;
    if (column < cc && row > cr) return DIR_DOWN_LEFT;
    if (column < cc && row == cr) return DIR_LEFT;
    if (column < cc && row < cr) return DIR_UP_LEFT;
    if (column == cc && row < cr) return DIR_UP;
  }
  // 57.32484 is 180 / 3.14, as the game has always turned: a point level with
  // the centre comes out at 90.0457 degrees and keeps the current direction.
  const float t = std::acos(std::fabs(y) / std::sqrt(x * x + y * y)) * 57.32484f;
  const bool right = x > a;
  const bool upper = y > b;
  const uint16_t vertical = upper ? DIR_UP : DIR_DOWN;
  const uint16_t horizontal = right ? DIR_RIGHT : DIR_LEFT;
  uint16_t diagonal;
  if (upper) {
    diagonal = right ? DIR_UP_RIGHT : DIR_UP_LEFT;
  } else {
    diagonal = right ? DIR_DOWN_RIGHT : DIR_DOWN_LEFT;
  }
  if (t >= 0.0f && t <= 22.5f) return vertical;
  if (t > 22.5f && t <= 67.5f) return diagonal;
  if (t > 67.5f && t <= 90.0f) return horizontal;
  return direction;  // also NaN at the origin
}
