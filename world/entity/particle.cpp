// particle.cpp -- the flight, frames and drawing of a particle.
#include "world/entity/particle.h"

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/arc_flight.h"

namespace {

// Flies a particle along an arc, plays its frames once and draws it scaled and spinning. MoveTo
// sets the target and prepares the flight, and each Move takes one step until arrival. The flight
// and the animation can each finish the particle, whichever ends first.
const float kSpinStep = 16.0f;            // degrees
const float kSpinInterval = 0.02f;        // seconds
const float kSpinRadians = 0.017444444f;  // 3.14 / 180, kept for the game's turn

}  // namespace

Particle::Particle() {
  additive = 0;
  spin = 0;
}

Particle::~Particle() {}

bool Particle::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer || !texture || !texture->texture) return false;
  device->SetTexture(0, texture->texture);
  SetTintMaterial(device, tint);
  SetWorldTransform(device);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->DrawPrimitive(D3DPT_TRIANGLELIST, frame * 6, 2);
  return true;
}

bool Particle::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, pos.x - view_shift.x + centre_offset.x,
                        pos.y - view_shift.y + centre_offset.y, depth);
  if (particle_scale != 1.0f) {
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, particle_scale, particle_scale, 1.0f);
    // Scaling goes in front of the translation, so the particle grows about its own centre and its
    // position isn't scaled.
    D3DXMatrixMultiply(&world, &scaling, &world);
  }
  if (spin != 0) {
    const float now = ClockNow();
    // The spin advances while drawing, by at most one step a call, however much time has passed.
    if (now - spin_time > kSpinInterval) {
      spin_angle += kSpinStep;
      spin_time = now;
      // From 0, 22 steps reach 352 degrees; the next makes 368 and restarts at 0, so a full turn
      // takes 23 steps.
      if (spin_angle > 360.0f) spin_angle = 0;
    }
    D3DXMATRIX turn;
    D3DXMatrixRotationZ(&turn, spin_angle * kSpinRadians);
    D3DXMatrixMultiply(&world, &turn, &world);
  }
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool Particle::SetDirection(uint16_t) { return true; }

bool Particle::MoveTo(float dx, float dy) {
  // The arguments are an offset from the present position, not a map cell.
  target_pos.x = pos.x + dx;
  target_pos.y = pos.y + dy;
  AimArcFlight(*this, flight_length, slope);
  return true;
}

bool Particle::Move() {
  if (StepArcFlight(*this, flight_length, arc_height, slope)) OnArrived();
  return true;
}

bool Particle::OnArrived() {
  class_flag = 0;
  SetState(STATE_FINISHED);
  return true;
}

bool Particle::Animate() {
  // False tells the caller that this particle has no frames to play; its frame then stays put.
  if (!animated) return false;
  const float now = ClockNow();
  if (now - last_frame_time > frame_period) {
    last_frame_time = now;
    frame += 1;
    if (frame > last_frame) {
      // Holding the last frame keeps Render's frame * 6 inside the sheet after the animation has
      // ended.
      frame = last_frame;
      SetState(STATE_FINISHED);
    }
  }
  return true;
}

bool Particle::Die() { return true; }
