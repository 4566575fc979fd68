// bomber.h -- the bombers: one column of a shared 4 x 4 sheet each, and a
// Bombing state that ends at the frame wrap after its bomb.
#pragma once

#include <cstdint>

#include "world/entity/entity.h"

class Bomber : public Entity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool Animate() override;

  int32_t frame_base = 0;  // first quad of the kind's column
};
