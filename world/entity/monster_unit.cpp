// monster_unit.cpp -- the golem's and priest's states, sheets and call.
#include "world/entity/monster_unit.h"

#include "world/entity/monster_states.h"

// Keeps a monster's texture, frame range and period in step with its state. SetState picks them on
// a change, SetDirection picks the texture again on a turn, and Render turns state and frame into
// a quad. Idle and Walking share one loop and its sheets, while Shooting and Striking share the
// attack sheets. Across a device change the slots keep their ids, by which RestoreTextures finds
// the textures again.
MonsterUnit::MonsterUnit()
    : walk_textures{}, attack_textures{}, loop_last_frame(15), attack_last_frame(0),
      loop_period(0.025f), attack_period(0.2f) {}

bool MonsterUnit::SetDirection(uint16_t dir) {
  direction = dir;
  switch (state) {
    case STATE_IDLE:
    case STATE_WALKING:
      if (dir <= 7) texture = walk_textures[dir].texture;
      break;
    case STATE_SHOOTING:
    case STATE_STRIKING: texture = attack_textures[dir <= 3 ? 0 : 1].texture; break;
    default: break;
  }
  return true;
}

bool MonsterUnit::SetState(int32_t new_state) {
  switch (new_state) {
    case STATE_IDLE:
    case STATE_WALKING:
      last_frame = loop_last_frame;
      frame_period = loop_period;
      // The frame restarts only after an attack, whose frames count through another sheet; between
      // Idle and Walking the loop runs on without a jump.
      if (state == STATE_SHOOTING || state == STATE_STRIKING) frame = 0;
      shot_done = bomb_done = strike_done = 0;
      if (direction <= 7) texture = walk_textures[direction].texture;
      state = new_state;
      return true;
    case STATE_SHOOTING:
    case STATE_STRIKING:
      // No attack is refused: asking again during one restarts it at frame 0 with a fresh aim.
      StartAttack(this, new_state, attack_last_frame, attack_period);
      texture = attack_textures[direction <= 3 ? 0 : 1].texture;
      return true;
    case STATE_APPEARING: StartAppearing(this); return true;
    default: state = new_state; return true;
  }
}

bool MonsterUnit::Animate() {
  // The call timer runs on every Animate, whether or not a frame is due.
  TickMonsterCall(this, ClockNow());
  return AnimateUnit();
}

bool MonsterUnit::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8*) {
  // After DropTextures the texture is null, so nothing is drawn until one is set again.
  if (!device || !texture || !texture->texture) return false;
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetTintMaterial(device, tint);
  SetWorldTransform(device);
  switch (state) {
    case STATE_IDLE:
    case STATE_WALKING:
    case STATE_EXPIRING:
    case STATE_FINISHED: first_vertex = int32_t(frame) * 6; break;
    case STATE_SHOOTING:
    case STATE_STRIKING: first_vertex = AttackSheetQuad(this) * 6; break;
    // Vertex 78 is quad 13 at six vertices a quad, held whatever the frame.
    case STATE_APPEARING: first_vertex = 78; break;
    default: break;  // Bombing and Summoning keep the quad
  }
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  return true;
}

bool MonsterUnit::DropTextures() {
  if (quad_buffer) quad_buffer->buffer = nullptr;
  texture = nullptr;
  for (TextureSlot& s : walk_textures) s.texture = nullptr;
  for (TextureSlot& s : attack_textures) s.texture = nullptr;
  return true;
}

bool MonsterUnit::RestoreTextures() {
  for (TextureSlot& s : walk_textures) s.texture = registry ? registry->FindTexture(s.id) : nullptr;
  for (TextureSlot& s : attack_textures) {
    s.texture = registry ? registry->FindTexture(s.id) : nullptr;
  }
  // This has to follow the lookups, since SetDirection copies the texture pointer out of a slot.
  return SetDirection(direction);
}
