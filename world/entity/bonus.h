// bonus.h -- every pickup: treasures, keys, timed bonuses, weapons, health and lives.
//
// A pickup lies Idle (or hidden inside a holder) until the hero takes it. A
// taken timed pickup is Expiring while its run time, kept in frame_period,
// counts down in time_left; it switches to its running look and, drawn above
// the hero, shows a spinning halo. Its time up, it becomes Finished.
#pragma once

#include "world/entity/still_entity.h"

class Bonus : public StillEntity {
 public:
  Bonus();
  ~Bonus() override;

  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Also forgets the running look, whose entry goes with the device objects.
  bool DropTextures() override;
  bool RestoreTextures() override;
  bool Animate() override;
  // Expiring switches to the running look.
  bool SetState(int32_t new_state) override;
  // No-op.
  bool Die() override;

  // The halo's rotation: 5 degrees each time more than 0.02 s has passed.
  void SpinHalo(float now);

  TextureId active_texture_id = 0;
  TextureEntry* active_texture = nullptr;  // the look of a running timed pickup
};
