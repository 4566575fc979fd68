// bomb.h -- a laid bomb: its fuse is a four-frame animation, and it is
// Finished after the last frame, when the world tick blows it up.
#pragma once

#include "world/entity/still_entity.h"

class Bomb : public StillEntity {
 public:
  Bomb();
  ~Bomb() override;

  // The fuse frame; nothing once Finished. Texture, blend and stream are the layer's.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // At most one frame per call, strictly after frame_period; Finished, back on
  // frame 0, at the advance past last_frame.
  bool Animate() override;
  bool Die() override;
};
