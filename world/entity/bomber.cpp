// bomber.cpp -- the bomber's call, frame loop and sheet column.
#include "world/entity/bomber.h"

#include "world/entity/monster_states.h"

bool Bomber::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer) return false;
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetTintMaterial(device, tint);
  SetWorldTransform(device);
  switch (state) {
    case STATE_IDLE:
    case STATE_WALKING:
    case STATE_BOMBING: first_vertex = (frame_base + int32_t(frame)) * 6; break;
    case STATE_APPEARING: first_vertex = frame_base * 6; break;
    default: break;
  }
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  return true;
}

bool Bomber::Animate() {
  const float now = ClockNow();
  TickMonsterCall(this, now);
  TickStatusEffect(now);
  if (now - last_frame_time > frame_period) {
    // The timer restarts only at the wrap: once the period has passed, the
    // frame advances on every call until it wraps.
    frame += 1;
    if (frame > last_frame) {
      if (state == STATE_BOMBING && bomb_done) SetState(STATE_IDLE);
      frame = 0;
      last_frame_time = now;
    }
  }
  return true;
}
