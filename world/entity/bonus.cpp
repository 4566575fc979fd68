// bonus.cpp -- how a pickup draws, counts its run time and takes its running look.
#include "world/entity/bonus.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

namespace {

// The halo turns by 3.14 / 180 a degree, not pi / 180: its speed is kept as it was.
const float kHaloRadiansPerDegree = 0.017444444f;
// Frame 30 of the sheet is the halo.
const UINT kHaloFirstVertex = 180;

}  // namespace

Bonus::Bonus() = default;
Bonus::~Bonus() = default;

bool Bonus::Die() { return true; }

// Turns the halo at most 5 degrees per call, and only when more than 0.02 seconds have passed, so
// slow frames slow the spin. 360 itself is kept; the step to 365 falls back to 0.
void Bonus::SpinHalo(float now) {
  if (now - spin_time <= 0.02f) return;
  spin_angle += 5.0f;
  spin_time = now;
  if (spin_angle > 360.0f) spin_angle = 0.0f;
}

bool Bonus::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer) return false;
  if (custom_render) {
    // A running timed pickup binds its own states in the blend layer.
    if (!texture) return false;
    device->SetTexture(0, texture->texture);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  }
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  SetWorldTransform(device);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  // A single-quad pickup is a fan over the first four vertices; otherwise frame picks six vertices
  // from the sheet.
  if (!single_quad)
    device->DrawPrimitive(D3DPT_TRIANGLELIST, frame * 6, 2);
  else
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  if (!pickup_running) return true;

  // The halo is turned and enlarged, so it is filtered linearly. The filters and the additive
  // blend below stay set on return.
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  D3DXMATRIX move, grow, turn;
  D3DXMatrixTranslation(&move, std::floor(pos.x - view_shift.x + centre_offset.x),
                        std::floor(pos.y - view_shift.y + centre_offset.y), depth);
  D3DXMatrixScaling(&grow, 1.5f, 1.5f, 1.0f);
  SpinHalo(ClockNow());
  D3DXMatrixRotationZ(&turn, spin_angle * kHaloRadiansPerDegree);
  // Turn, then grow, then move: the move has to come last, or the halo would swing around the
  // screen's origin instead of the pickup.
  D3DXMatrixMultiply(&turn, &turn, &grow);
  D3DXMatrixMultiply(&turn, &turn, &move);
  device->SetTransform(D3DTS_WORLD, &turn);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device->SetVertexShader(kSpriteFvf);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  // The halo uses the pickup's own buffer and bound texture, so a running pickup needs at least
  // 186 vertices there, even when it draws as a single quad.
  device->DrawPrimitive(D3DPT_TRIANGLELIST, kHaloFirstVertex, 2);
  return true;
}

bool Bonus::Animate() {
  first_vertex = int32_t(frame) * 6;
  if (state == STATE_EXPIRING) {
    // While expiring, last_frame_time is the start of the run and frame_period its whole length,
    // not the time of one frame.
    const float e = ClockNow() - last_frame_time;
    // Truncated to whole seconds: 2.5 seconds into a run of 10 leaves 7, and the last second shows
    // 0.
    time_left = int32_t(frame_period - e);
    if (e > frame_period) SetState(STATE_FINISHED);
  }
  return true;
}

bool Bonus::SetState(int32_t new_state) {
  state = new_state;
  if (new_state == STATE_EXPIRING) {
    // The id changes along with the pointer, so a later RestoreTextures looks up the running look
    // and not the resting one.
    texture = active_texture;
    texture_id = active_texture_id;
  }
  return true;
}

bool Bonus::DropTextures() {
  Entity::DropTextures();
  // The second pointer must go too, or it would outlive the texture it names. active_texture_id is
  // kept for the lookup in RestoreTextures.
  active_texture = nullptr;
  return true;
}

bool Bonus::RestoreTextures() {
  // Without a registry both pointers become null rather than keeping old values, and Render then
  // refuses a pickup with custom_render set.
  texture = registry ? registry->FindTexture(texture_id) : nullptr;
  active_texture = registry ? registry->FindTexture(active_texture_id) : nullptr;
  return true;
}
