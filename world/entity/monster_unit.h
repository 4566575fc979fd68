// monster_unit.h -- golems and priests: a walk sheet per direction and two
// attack sheets whose frames run up and back down.
#pragma once

#include <cstdint>

#include "world/entity/entity.h"
#include "world/entity/texture_slot.h"

class MonsterUnit : public Entity {
 public:
  MonsterUnit();

  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // The texture follows the state; a direction above 7 keeps the walk texture.
  bool SetDirection(uint16_t dir) override;
  bool DropTextures() override;
  bool RestoreTextures() override;
  bool Animate() override;
  bool SetState(int32_t new_state) override;

  TextureSlot walk_textures[8];
  TextureSlot attack_textures[2];  // directions 0-3, 4-7
  uint32_t loop_last_frame;        // Idle and Walking
  uint32_t attack_last_frame;      // Shooting and Striking
  float loop_period;
  float attack_period;
};
