// hero_unit.h -- the hero (kind 7), the hero ghost sent out as a decoy (kind 8)
// and the AntiDravonik, the hero's twin on the monsters' side (kind 94).
//
// A HeroUnit keeps a texture per direction for walking and for shooting, two
// standing textures, a dying and a bomb-laying one, and draws its frames from
// sheets laid out by direction. Its state changes are guarded: a shot ends
// before the unit walks on, a bomb is laid only after it has turned to face
// bomb_facing. Its death runs through lives.
#pragma once

#include <cstdint>

#include "world/entity/entity.h"
#include "world/entity/texture_slot.h"

class HeroUnit : public Entity {
 public:
  HeroUnit();
  ~HeroUnit() override;

  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // At the view centre when screen_centred, else at its world position.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  // A direction above 7 becomes 0; the texture follows the state.
  bool SetDirection(uint16_t dir) override;
  bool DropTextures() override;
  bool RestoreTextures() override;
  bool Animate() override;
  // False when the state change is refused (a shot not yet ended, a second bomb).
  bool SetState(int32_t new_state) override;
  // The ghost and the AntiDravonik finish; the hero dies through its lives instead.
  bool Die() override;

  // The direction in which the unit faces a screen point (x, y from the view
  // centre, y up) lying over map cell (column, row).
  uint16_t DirectionToPoint(float x, float y, int column, int row);

  TextureSlot walk_textures[8];
  TextureSlot shoot_textures[8];
  TextureSlot idle_textures[2];  // directions 0-3, 4-7
  TextureSlot death_texture;
  TextureSlot bomb_texture;
  uint8_t screen_centred;
  uint8_t faces_cursor;  // in mouse mode the tick turns the unit toward the cursor
  int32_t bomb_facing;
  VertexBufferRef* death_quads;  // the dying frames; not owned
  uint32_t idle_last_frame;
  uint32_t walk_last_frame;
  uint32_t death_last_frame;
  uint32_t shoot_last_frame;
  uint32_t bomb_last_frame;
  float walk_period;
  float idle_period;
  float death_period;
  float shoot_period;
  float bomb_period;
  uint8_t step_due;  // a footstep sound is due; the tick plays it and clears it
  int32_t walk_requested;
  int32_t fire_requested;

 private:
  TextureEntry* IdleTexture() const;
  // The standing sheet: four frames per direction column, run up and back down.
  int32_t IdleFirstVertex() const;
};
