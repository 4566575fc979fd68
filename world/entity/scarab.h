// scarab.h -- the scarabs: four frames for each of the eight directions.
#pragma once

#include "world/entity/entity.h"

class Scarab : public Entity {
 public:
  static const uint32_t kFramesPerDirection = 4;
  static const int32_t kAppearingQuad = 12;

  // Draws with the layer's texture, filter and stream; Appearing draws its
  // own quad additively. Nothing is drawn for a frame past the sheet.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Idle, Walking and Striking take the loop values (Striking also clears the
  // done flags); Appearing as the small monsters.
  bool SetState(int32_t new_state) override;

  int32_t loop_last_frame = 15;  // the factory sets the sheet's last frame
  float loop_period = 0.025f;
};
