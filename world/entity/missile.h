// missile.h -- a grenade, a bolt or a summoning throw: it flies on an arc
// from its launch point to a target cell and is Finished, hidden, on arrival.
#pragma once

#include "world/entity/entity.h"

class Missile : public Entity {
 public:
  Missile();
  ~Missile() override;

  // The quad of its fixed frame, lighting off.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Not floored; while flying, drawn larger by its height.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool SetDirection(uint16_t dir) override;
  // Aims at the position of cell (column, row): direction from its own cell,
  // target_cell, target_pos and the flight's span, length and slope.
  bool MoveTo(float column, float row) override;
  // One flight step (world/entity/arc_flight.h).
  bool Move() override;
  // Finished and hidden; the world tick makes the blast or the summon.
  bool OnArrived() override;
  bool Animate() override;
  bool Die() override;

  float flight_length = 0;  // span in hundreds of units
  float arc_height = 32.0f;
  float slope = 0;  // |span y / span x|, 0 for a zero x span
  float lift_scale = 0.0025f;
};
