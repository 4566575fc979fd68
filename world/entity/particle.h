// particle.h -- debris that flies out on an arc, splinters, traces, blood and
// scorch marks; some play their frames once, some spin.
#pragma once

#include "world/entity/entity.h"

class Particle : public Entity {
 public:
  Particle();
  ~Particle() override;

  // The quad of its frame in its tint, additive or alpha-blended; nothing
  // without its buffer or texture.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Not floored; scaled by particle_scale, turned by spin_angle while it spins.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool SetDirection(uint16_t dir) override;
  // Launches toward the position plus the offset (dx, dy); direction is the creator's.
  bool MoveTo(float dx, float dy) override;
  // One flight step (world/entity/arc_flight.h).
  bool Move() override;
  // Finished where it lands.
  bool OnArrived() override;
  // Only when animated: a frame per frame_period, Finished on the last one,
  // which it keeps.
  bool Animate() override;
  bool Die() override;

  float flight_length = 0;  // span in hundreds of units
  float arc_height = 96.0f;
  float slope = 0;  // |span y / span x|, 0 for a zero x span
  float particle_scale = 1.0f;
  uint8_t animated = 0;
};
