// bomb.cpp -- the fuse and the drawing of a laid bomb.
#include "world/entity/bomb.h"

#include "world/draw/sprite_quads.h"

// Runs the fuse as a single pass of frames. Animate advances it on the clock and sets the finished
// state, which Render and Animate both test first and then return false. Die leaves that state
// alone, so it does not cut the fuse short.
Bomb::Bomb() {}

Bomb::~Bomb() {}

bool Bomb::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (state == STATE_FINISHED || !device || !buffer) return false;
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  SetWorldTransform(device);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, frame * 6, 2);
  return true;
}

bool Bomb::Animate() {
  if (state == STATE_FINISHED) return false;
  const float now = ClockNow();
  if (now - last_frame_time > frame_period) {
    frame += 1;
    if (frame > last_frame) {
      SetState(STATE_FINISHED);
      frame = 0;
    }
    last_frame_time = now;
  }
  return true;
}

bool Bomb::Die() { return true; }
