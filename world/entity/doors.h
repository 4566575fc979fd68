// doors.h -- the level gate, with the lock that shows how many keys are missing.
//
// Closed it draws sheet frame 0, open frame 1 (the world tick opens it once no
// key is missing). While keys_left is above 0 the lock's frame for 1 to 4
// missing keys is drawn doubled, 32 units below the gate's position.
#pragma once

#include "world/entity/still_entity.h"

class Doors : public StillEntity {
 public:
  Doors();
  ~Doors() override;

  // The gate without its lock quad draws the gate and returns false.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // World-plain: a floored translation, no scaling.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool DropTextures() override;
  bool RestoreTextures() override;
  // Expiring ends once more than frame_period has passed since last_frame_time.
  bool Animate() override;
  // No-op.
  bool Die() override;

  TextureId lock_texture_id = 0;
  TextureEntry* lock_texture = nullptr;
  VertexBufferRef* lock_quad = nullptr;  // the lock's sheet; not owned
};
