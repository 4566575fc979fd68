// small_monster.h -- the amoeba, the kamikaze ball and the crazy skull.
//
// A four-frame sheet drawn as the unit quad; it keeps its drawn size under
// hazard and midas, since its world transform does not scale.
#pragma once

#include "world/entity/entity.h"

class SmallMonster : public Entity {
 public:
  static const uint32_t kSheetFrames = 4;

  // Nothing is drawn for a frame past the sheet.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Plain translation, neither floored nor scaled.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  // Idle, Walking and Striking take the loop values; Appearing restarts the
  // frame clock and makes it undamageable.
  bool SetState(int32_t new_state) override;

  int32_t loop_last_frame = 15;  // the factory sets the sheet's last frame
  float loop_period = 0.025f;
};

// The state change the small monsters and the scarabs share: Idle, Walking
// and Striking take the loop values; Appearing shows frame 0 for appear_time,
// undamageable. Other states are only stored.
void SetLoopingState(Entity* e, int32_t new_state, int32_t loop_last_frame, float loop_period);
