// explosion.h -- the blast: a ring of flames and a shock wave, both animated
// from the frame's elapsed time (so they stand still while the clock is
// stopped) and drawn additively in the explosion's tint.
#pragma once

#include "world/entity/still_entity.h"

class Explosion : public StillEntity {
 public:
  Explosion();
  ~Explosion() override;

  // The wave, then the flames, both at z 1.0; false while a texture is missing.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool DropTextures() override;
  bool RestoreTextures() override;
  // Finished once both layers have passed their last frame.
  bool Animate() override;
  // The world tick writes the state field itself.
  bool SetState(int32_t new_state) override;
  bool Die() override;

  // The wave's scale of the current frame: it grows to mid-life, then shrinks.
  float WaveScale(float step) const;

  int32_t flame_frame = 0;
  int32_t flame_last_frame = 0;
  float flame_period = 0.06f;
  float flame_time = 0;  // accumulated seconds
  Vec2 flame_offset = {0, 0};
  float flame_scale = 0;
  int32_t wave_frame = 0;
  int32_t wave_frames = 0;  // 0: no wave
  float wave_period = 0.03f;
  float wave_time = 0;
  Vec2 wave_offset = {0, 0};
  float wave_scale_step = 0;
  VertexBufferRef* flame_quads = nullptr;  // a sheet, six vertices a frame; not owned
  VertexBufferRef* wave_quad = nullptr;    // one four-vertex quad; not owned
  TextureEntry* wave_texture = nullptr;
  TextureId wave_texture_id = 0;
  TextureEntry* flame_texture = nullptr;  // flame frames 0-15
  TextureId flame_texture_id = 0;
  TextureEntry* flame2_texture = nullptr;  // flame frames 16 and up
  TextureId flame2_texture_id = 0;
};
