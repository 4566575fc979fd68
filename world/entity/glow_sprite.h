// glow_sprite.h -- shadows, coloured glows and glow lights: one four-vertex quad.
//
// A shadow (darken) multiplies what lies behind it by its alpha; a glow
// (additive) adds its tint. A pulsing one shrinks to 40 % over the first half
// of its pulse frames, flares to 175 % and settles back to full size.
#pragma once

#include "world/entity/still_entity.h"

class GlowSprite : public StillEntity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  // Advances the pulse on the frame's elapsed time, pulsing or not.
  bool Animate() override;
  // It ends by itself or with its holder, never by dying.
  bool Die() override { return true; }

  uint8_t pulsing = 0;
  int32_t pulse_frame = 0;
  int32_t pulse_frames = 10;
  float pulse_period = 0.1f;
  float pulse_time = 0;
};
