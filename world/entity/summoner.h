// summoner.h -- the boss and the poison summoner: a standing and an attack
// sheet pair, and a turning aura drawn under the body.
#pragma once

#include <cstdint>

#include "world/entity/entity.h"
#include "world/entity/texture_slot.h"

class Summoner : public Entity {
 public:
  Summoner();

  // Draws the aura, then the body; sets its own textures and states.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetDirection(uint16_t dir) override;
  bool DropTextures() override;
  bool RestoreTextures() override;
  bool Animate() override;
  bool SetState(int32_t new_state) override;

  TextureSlot stand_textures[2];   // directions 0-3, 4-7
  TextureSlot attack_textures[2];  // shooting, striking and summoning
  TextureSlot aura_texture;
  int32_t aura_last_frame;
  int32_t aura_frame;
  float aura_period;
  float aura_time;
  uint32_t loop_last_frame;    // Idle and Walking
  uint32_t attack_last_frame;  // Shooting, Striking and Summoning
  float loop_period;
  float attack_period;
  D3DCOLOR aura_tint;

 private:
  void DrawAura(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer);
};
