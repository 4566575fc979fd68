// doors.cpp -- how the gate and its lock draw, and the gate's own operations.
#include "world/entity/doors.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

// Draws the gate as one quad of its sheet and, while keys_left is above 0, a second quad for the
// lock. Render places the gate through SetWorldTransform, then loads a separate world matrix for
// the lock. DropTextures clears the texture and vertex buffer pointers; RestoreTextures finds the
// textures again by id but leaves the buffers null, and Render refuses to draw without them.
Doors::Doors() = default;
Doors::~Doors() = default;

bool Doors::Die() { return true; }

bool Doors::SetWorldTransform(IDirect3DDevice8* device) { return WorldPlainTransform(device); }

bool Doors::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer || !texture) return false;
  device->SetTexture(0, texture->texture);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  SetWorldTransform(device);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->DrawPrimitive(D3DPT_TRIANGLELIST, frame * 6, 2);
  if (keys_left <= 0) return true;

  if (!lock_quad || !lock_quad->buffer) return false;
  D3DXMATRIX grow, move;
  D3DXMatrixScaling(&grow, 2.0f, 2.0f, 1.0f);
  D3DXMatrixTranslation(&move, std::floor(pos.x - view_shift.x + centre_offset.x) - 0.5f,
                        std::floor(pos.y - view_shift.y + centre_offset.y - 32.0f) + 0.5f, pos.z);
  // Scaling comes first in the product, so the lock is doubled about its own origin and the
  // floored, half-unit-shifted position is not doubled with it.
  D3DXMatrixMultiply(&grow, &grow, &move);
  device->SetTransform(D3DTS_WORLD, &grow);
  device->SetTexture(0, lock_texture ? lock_texture->texture : nullptr);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetStreamSource(0, lock_quad->buffer, sizeof(SpriteVertex));
  // The sheet starts at one missing key: keys_left 1 draws from vertex 0, 4 from vertex 18.
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(keys_left - 1) * 6, 2);
  return true;
}

bool Doors::Animate() {
  // Any state other than Expiring is left alone.
  if (state == STATE_EXPIRING && ClockNow() - last_frame_time > frame_period)
    SetState(STATE_FINISHED);
  return true;
}

bool Doors::DropTextures() {
  texture = nullptr;
  if (quad_buffer) quad_buffer->buffer = nullptr;
  if (lock_quad) lock_quad->buffer = nullptr;
  lock_texture = nullptr;
  return true;
}

bool Doors::RestoreTextures() {
  texture = registry ? registry->FindTexture(texture_id) : nullptr;
  lock_texture = registry ? registry->FindTexture(lock_texture_id) : nullptr;
  return true;
}
