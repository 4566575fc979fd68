// gun_turret.cpp -- the turret's facing frame and its shot cycle.
#include "world/entity/gun_turret.h"

bool GunTurret::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8*) {
  if (!device) return false;
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  SetWorldTransform(device);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  return true;
}

bool GunTurret::Animate() {
  // The gold rule gilds turrets too: they grow like any gilded unit until they
  // die as treasure.
  TickStatusEffect(ClockNow());
  first_vertex = (second_row ? aim_direction + 8 : aim_direction) * 6;
  if (state == STATE_SHOOTING && shot_done) SetState(STATE_IDLE);
  return true;
}

bool GunTurret::SetState(int32_t new_state) {
  switch (new_state) {
    case STATE_IDLE:
      shot_done = 0;
      state = STATE_IDLE;
      break;
    case STATE_SHOOTING:
    case STATE_STRIKING:
      state = new_state;
      aim_cell = {float(last_seen_cell.column), float(last_seen_cell.row)};
      aim_direction = direction;
      break;
    default: state = new_state; break;
  }
  return true;
}
