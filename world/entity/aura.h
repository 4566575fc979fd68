// aura.h -- the battle aura around a unit, and the respawn effect.
//
// A plain aura loops its sprite. A layered one (the respawn effect) draws a
// halo and a beam of light, each looping its own frames on the frame's
// elapsed time, while its size grows (Walking) in steps of 0.1 to half of
// full_size, holds there for 12 steps (Idle), shrinks (Expiring) and ends
// Finished.
#pragma once

#include "world/entity/still_entity.h"

class Aura : public StillEntity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Half a texel off, scaled by scale.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool Animate() override;
  // It ends by itself or with its holder, never by dying.
  bool Die() override { return true; }

  uint8_t layered = 0;
  int32_t halo_frame = 0;
  int32_t halo_last_frame = 0;
  float halo_period = 0;
  float halo_time = 0;  // accumulated seconds
  int32_t beam_frame = 0;
  int32_t beam_last_frame = 0;
  float beam_period = 0;
  float beam_time = 0;
  float grow_size = 0;
  float full_size = 0;
  float step_interval = 0;  // seconds between size steps
  float hold_steps = 0;
  float last_step_time = 0;

 private:
  void StepSize();
  void RenderLayers(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer);
};
