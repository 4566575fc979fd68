// hud_face.h -- the HUD's animated face: an idle loop, one pass of the hurt
// animation, and the game-over frame, out of one 16-frame sheet.
#pragma once

#include "world/entity/entity.h"

enum HudFaceState {
  FACE_IDLE = 1,
  FACE_HURT = 2,
  FACE_GAME_OVER = 7,
};

class HudFace : public Entity {
 public:
  HudFace();

  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Translation only, not floored, at z 0.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool Move() override { return true; }
  // One frame on when due; here last_frame is the frame count. The hurt
  // pass returns to the idle loop at its end.
  bool Animate() override;
  // Idle, hurt and game over start their animation; hurt asked again while
  // it runs is refused (false). Any other value is only stored.
  bool SetState(int32_t new_state) override;

  int32_t idle_frames, hurt_frames, over_frames;
  float idle_period, hurt_period, over_period;
};
