// entity.cpp -- the Entity defaults and the shared operation bodies.
#include "world/entity/entity.h"

#include <cmath>
#include <cstring>

#include "app/game_clock.h"
#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/effect_wear_off.h"

// Supplies the default operations of an entity and the bodies that its classes share. Movement
// adds a step to pos, clamps it at target_pos and, once there, calls OnArrived, which takes over
// target_cell and goes Idle. Animation first runs the status effect, then advances frame, from
// which first_vertex and so the drawn quad follow. Effects that kill only raise dying and leave
// state as it is. State changes made here go through the virtual SetState, so a class that
// overrides it sees them.
float ClockNow() { return float(GameClock(GAMECLOCK_APPTIME)); }

namespace {

// Where an attached glow sits, by direction.
const Vec2 kGlowOffsets[8] = {{4, -4},  {4, -4},  {4, -6},  {0, -6},
                              {-4, -6}, {-4, -4}, {-4, -6}, {0, -2}};

}  // namespace

// A new entity is Idle with speed 0 and has no registry, texture or quad holder, so RenderUnitQuad
// returns false until those are set. With last_frame 0 the animation stays on frame 0.
Entity::Entity()
    : kind(0), scale{1.0f, 1.0f}, name{}, state(STATE_IDLE), pos{0, 0, 0}, target_pos{0, 0, 0},
      flight_origin{0, 0, 0}, sprite_size{0, 0}, footprint{1, 1}, additive(0), spin(0),
      registry(nullptr), texture(nullptr), texture_id(0), alpha(255), linear_filter(1),
      trail_kind(0), last_trail_pos{0, 0, 0}, trail_spacing(0), debris_kind(0),
      debris_distance(128.0f), view_shift{0, 0}, pickup_running(0), time_stoppable(0),
      fury_vulnerable(0), decoyable(1), freezable(0), poisonable(0), midas_able(0), hazard_able(0),
      megabomb_able(0), shows_above_holder(0), effect_tick_time(0), spin_time(0), spin_angle(0),
      effect_tick_period(1.0f), dies_on_touch(0), status_attack(EFFECT_NONE), effect_start(0),
      effect_duration(15.0f), status_effect(EFFECT_NONE), own_side_damage(0), darken(0),
      base_value(50), value(50), score_value(0), active_bonus(nullptr), is_pickup(0), keys_left(0),
      time_left(0), respawns(0), appear_time(2.5f), appear_start(0),
      custom_render(0), centre_offset{0, 0}, glow(nullptr), shadow(nullptr), leader(nullptr),
      follows_leader(0), tint(0xFFFFFFFFu), saved_tint(0xFFFFFFFFu), colour(0xFFFFFFFFu),
      flash_start(0), flash_enabled(1), flash_active(0), glow_offsets{}, launcher(nullptr),
      summoner(nullptr), quad_buffer(nullptr), gold_on_death(0), in_flight(0), last_frame_time(0),
      frame(0), last_frame(0), first_vertex(0), frame_period(0), frame_elapsed(0),
      last_action_time(0), damage_class(DAMAGE_NONE), direction(DIR_UP_RIGHT), speed(0),
      base_speed(1.0f), saved_speed(0), timed(0), side(SIDE_MONSTERS), summon_kind(0),
      summon_cycle(7.0f), last_summon_cycle(0), summon_done(0), summons_alive(0),
      max_summons(0), cell{0, 0}, target_cell{0, 0}, prev_cell{0, 0},  // the same as cell
      fallback_cell{0, 0}, hidden(0), selectable(1), passes_cells(0), hittable(1), tracks_cells(0),
      class_flag(0), shot_done(0), bomb_done(0), strike_done(0), dying(0), breakable(0),
      aim_direction(0), draw_layer(1), depth(0), bomb_kind(0), missile_kind(0), max_lives(1),
      lives(1), max_hp(50.0f), hp(50.0f), attack(10.0f), base_ai_kind(AI_NONE), ai_kind(AI_NONE),
      path(), aim_cell{0, 0}, explosion_kind(0), wall_breaking(0), blast_size{0, 0}, single_quad(0),
      sight_range(0), attack_range(0), target(nullptr), last_seen_cell{0, 0}, launch_offsets{},
      shot_frame(0), bomb_frame(0), bombs_out(0), max_bombs(3), owner(nullptr), last_bomb_time(0),
      bomb_interval(0.2f), owns_bombs(0), launch_sound(0), death_sound(0), attack_sound(0),
      last_sound_time(0), sound_interval(15.0f), call_due(0), solid(0) {
  // Each entity gets its own copy, indexed by Direction, so changing one entity's offsets leaves
  // the others alone.
  std::memcpy(glow_offsets, kGlowOffsets, sizeof(glow_offsets));
}

Entity::~Entity() {}

// The base has no quad of its own.
bool Entity::Render(IDirect3DDevice8*, IDirect3DVertexBuffer8*) { return false; }

bool Entity::SetWorldTransform(IDirect3DDevice8* device) { return WorldScaledTransform(device); }

bool Entity::SetDirection(uint16_t dir) {
  direction = dir;
  return true;
}

// Both arguments are ignored: StepEightWays steers by direction and target_pos, which must be set
// already.
bool Entity::MoveTo(float, float) {
  SetState(STATE_WALKING);
  return true;
}

bool Entity::Move() { return StepEightWays(); }

bool Entity::OnArrived() {
  cell = target_cell;
  SetState(STATE_IDLE);
  return true;
}

bool Entity::UpdateFrameCoords() { return true; }

// Only pointers are cleared; nothing is released here. The holder's buffer goes null for everyone
// sharing that holder, and RestoreTextures does not fill it again.
bool Entity::DropTextures() {
  texture = nullptr;
  if (quad_buffer) quad_buffer->buffer = nullptr;
  return true;
}

bool Entity::RestoreTextures() {
  texture = registry ? registry->FindTexture(texture_id) : nullptr;
  return true;
}

bool Entity::Animate() { return AnimateUnit(); }

bool Entity::SetState(int32_t new_state) {
  state = new_state;
  return true;
}

bool Entity::Die() {
  SetState(STATE_FINISHED);
  return true;
}

// At speed 4 a straight step moves 4 units, a diagonal one 3 on each axis, about 4.24 in all. An
// unknown direction moves nothing but still runs the arrival test.
bool Entity::StepEightWays() {
  const float s = speed;
  const float d = s * 0.75f;  // the game's diagonal step, not 1/sqrt(2)
  float dx = 0, dy = 0;
  switch (direction) {
    case DIR_UP_RIGHT:
      dx = d;
      dy = d;
      break;
    case DIR_RIGHT: dx = s; break;
    case DIR_DOWN_RIGHT:
      dx = d;
      dy = -d;
      break;
    case DIR_DOWN: dy = -s; break;
    case DIR_DOWN_LEFT:
      dx = -d;
      dy = -d;
      break;
    case DIR_LEFT: dx = -s; break;
    case DIR_UP_LEFT:
      dx = -d;
      dy = d;
      break;
    case DIR_UP: dy = s; break;
    default: break;
  }
  // Per axis: a diagonal step that reaches the target on one axis goes on along the other.
  pos.x += dx;
  pos.y += dy;
  // The sign of the step tells which side counts as overshoot: x 98 with dx 3 and target 100 gives
  // 101, pulled back to 100. The exact comparison below depends on this, as an unclamped step
  // could jump over the target for good.
  if (dx > 0 && pos.x > target_pos.x) pos.x = target_pos.x;
  if (dx < 0 && pos.x < target_pos.x) pos.x = target_pos.x;
  if (dy > 0 && pos.y > target_pos.y) pos.y = target_pos.y;
  if (dy < 0 && pos.y < target_pos.y) pos.y = target_pos.y;
  // z is never stepped, so it must already equal target_pos.z or the entity never arrives. The
  // same holds for the axis that a straight direction leaves alone.
  if (pos.x == target_pos.x && pos.y == target_pos.y && pos.z == target_pos.z) OnArrived();
  return true;
}

bool Entity::WorldScaledTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX scaling, move;
  D3DXMatrixScaling(&scaling, scale.x, scale.y, 1.0f);
  D3DXMatrixTranslation(&move, std::floor(pos.x - view_shift.x + centre_offset.x),
                        std::floor(pos.y - view_shift.y + centre_offset.y), depth);
  // Scaling before moving keeps the floored position independent of scale; the other order would
  // multiply the translation too.
  D3DXMatrixMultiply(&scaling, &scaling, &move);
  device->SetTransform(D3DTS_WORLD, &scaling);
  return true;
}

// The scale field has no effect here, so a class using this transform does not show the shrinking
// or growing of hazard and midas.
bool Entity::WorldPlainTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX move;
  D3DXMatrixTranslation(&move, std::floor(pos.x - view_shift.x + centre_offset.x),
                        std::floor(pos.y - view_shift.y + centre_offset.y), depth);
  device->SetTransform(D3DTS_WORLD, &move);
  return true;
}

void Entity::TickStatusEffect(float now) {
  if (status_effect == EFFECT_NONE) return;
  // A unit on its way out takes no more ticks: they would set dying again.
  if (state == STATE_EXPIRING || state == STATE_FINISHED || state == STATE_REMOVED) return;
  // At most one tick is applied per call, and the next period counts from now, so ticks missed
  // during a long gap are not made up.
  if (now - effect_tick_time > effect_tick_period) {
    effect_tick_time = now;
    switch (status_effect) {
      case EFFECT_POISON:
        // Two percent of max_hp, whatever hp is left: a unit with max_hp 50 loses 1 hp a tick.
        hp -= max_hp * 0.01f * 2.0f;
        if (hp <= 0) dying = 1;
        break;
      case EFFECT_HAZARD:
        // Only scale.x is tested; y just follows. From 1.0 it takes about 70 ticks to shrink to
        // 0.3, and a further tick then sets dying.
        if (scale.x > 0.3f) {
          scale.x -= 0.01f;
          scale.y -= 0.01f;
        } else {
          dying = 1;
        }
        break;
      case EFFECT_MIDAS:
        // The mirror of hazard: about 50 ticks from 1.0 to 1.5, then dying.
        if (scale.x >= 1.5f) {
          dying = 1;
        } else {
          scale.x += 0.01f;
          scale.y += 0.01f;
        }
        break;
      default: break;
    }
  }
  // Runs on calls without a tick too, so an effect ends on time even with a long tick period.
  // Freeze has no tick of its own and is handled only here.
  WearOffStatusEffect(this, now);
}

bool Entity::AnimateUnit() {
  const float now = ClockNow();
  TickStatusEffect(now);
  // At most one frame per call, timed from now rather than from the old time plus the period.
  if (now - last_frame_time > frame_period) {
    frame += 1;
    if (frame > last_frame) frame = 0;
    last_frame_time = now;
    // The action ends as soon as its last frame is reached, not after that frame's period. The
    // frame number stays, and the next advance wraps it to 0.
    if ((state == STATE_SHOOTING || state == STATE_STRIKING) && frame == last_frame) {
      SetState(STATE_IDLE);
    }
  }
  return true;
}

bool Entity::AnimateSheetFrame() {
  // Six vertices make one frame's two triangles, so frame 3 starts at vertex 18.
  first_vertex = int32_t(frame) * 6;
  return true;
}

void Entity::SetTintMaterial(IDirect3DDevice8* device, D3DCOLOR tint) {
  D3DCOLORVALUE c;
  c.a = float((tint >> 24) & 0xFF) / 255.0f;
  c.r = float((tint >> 16) & 0xFF) / 255.0f;
  c.g = float((tint >> 8) & 0xFF) / 255.0f;
  c.b = float(tint & 0xFF) / 255.0f;
  // Zeroing the struct first leaves specular, emissive and power at 0. A tint of 0x80FF0000
  // becomes alpha 0.5 and full red.
  D3DMATERIAL8 material = {};
  material.Diffuse = c;
  material.Ambient = c;
  device->SetMaterial(&material);
}

bool Entity::RenderUnitQuad(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  // The texture is tested but not bound, so the caller must have set it on stage 0.
  if (!device || !buffer || !texture) return false;
  SetTintMaterial(device, tint);
  // The tint reaches the quad through the material, which Direct3D uses only while lighting is on.
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetWorldTransform(device);
  // In other states first_vertex is kept, so whoever sets such a state must also choose the quad,
  // as AnimateSheetFrame does.
  if (state == STATE_IDLE || state == STATE_WALKING) first_vertex = int32_t(frame) * 6;
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  return true;
}
