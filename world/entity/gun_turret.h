// gun_turret.h -- a fixed gun that turns to its target and shoots.
//
// It shows one sheet frame per aim direction. The monster behaviour puts it
// into Shooting, which takes the aim; once the world tick has launched the
// shot (shot_done), the next Animate returns it to Idle.
#pragma once

#include "world/entity/still_entity.h"

class GunTurret : public StillEntity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override { return WorldPlainTransform(device); }
  bool Animate() override;
  bool SetState(int32_t new_state) override;

  uint8_t second_row = 0;  // the second look: sheet frames 8-15
};
