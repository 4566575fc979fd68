// missile.cpp -- aiming, flying and drawing a missile.
#include "world/entity/missile.h"

#include "platform/d3dx8/d3dx8.h"
#include "world/entity/arc_flight.h"

namespace {

// From cell (cc, cr) toward (c, r), rows compared first; the same cell keeps current.
uint16_t FlightDirection(float cc, float cr, float c, float r, uint16_t current) {
  if (r < cr) return cc < c ? DIR_UP_RIGHT : (cc > c ? DIR_UP_LEFT : DIR_UP);
  if (r > cr) return cc < c ? DIR_DOWN_RIGHT : (cc > c ? DIR_DOWN_LEFT : DIR_DOWN);
  if (cc < c) return DIR_RIGHT;
  if (cc > c) return DIR_LEFT;
  return current;
}

}  // namespace

Missile::Missile() {}

Missile::~Missile() {}

bool Missile::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer || !texture) return false;
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  SetWorldTransform(device);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, frame * 6, 2);
  return true;
}

bool Missile::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, pos.x - view_shift.x + centre_offset.x,
                        pos.y - view_shift.y + centre_offset.y, depth);
  if (class_flag) {
    const float m = 1.0f + lift_scale * pos.z;
    scale = Vec2{lift_scale * pos.z, lift_scale * pos.z};
    D3DXMATRIX lift;
    D3DXMatrixScaling(&lift, m, m, 1.0f);
    D3DXMatrixMultiply(&world, &lift, &world);
  }
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool Missile::SetDirection(uint16_t) { return true; }

bool Missile::MoveTo(float column, float row) {
  direction = FlightDirection(float(cell.column), float(cell.row), column, row, direction);
  target_cell = CellPos{int32_t(column), int32_t(row)};
  // The cell's own position on both axes, so that a straight shot neither
  // drifts aside nor flies away from a target it has already passed.
  target_pos.x = column * kCellSize;
  target_pos.y = -(row * kCellSize);
  AimArcFlight(*this, flight_length, slope);
  return true;
}

bool Missile::Move() {
  if (StepArcFlight(*this, flight_length, arc_height, slope)) OnArrived();
  return true;
}

bool Missile::OnArrived() {
  state = STATE_FINISHED;
  class_flag = 0;
  hidden = 1;
  return true;
}

bool Missile::Animate() { return true; }

bool Missile::Die() { return true; }
