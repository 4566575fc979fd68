// glow_sprite.cpp -- the shadow or glow quad and its pulse.
#include "world/entity/glow_sprite.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

// Draws one four-vertex quad that either darkens the scene behind it or adds tinted light to it;
// darken wins if both flags are set, and with neither the blend factors stay as the device had
// them. Animate turns elapsed time into pulse_frame, and SetWorldTransform turns that into a size
// while pulsing is set.
bool GlowSprite::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !texture || !texture->texture) return false;
  device->SetTexture(0, texture->texture);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  if (darken) {
    // The scene behind is multiplied by the sprite's alpha.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCALPHA);
  } else if (additive) {
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    SetTintMaterial(device, tint);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  }
  SetWorldTransform(device);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  return true;
}

bool GlowSprite::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, std::floor(pos.x - view_shift.x + centre_offset.x),
                        std::floor(pos.y - view_shift.y + centre_offset.y), depth);
  if (pulsing) {
    const int32_t n = pulse_frames, f = pulse_frame;
    // With 10 frames, size falls from 1.0 to 0.4 at frame 4, jumps to 1.75 at frame 5 and returns
    // to 1.0 at frame 10.
    const float p = f < n / 2 ? 1.0f - 0.15f * float(f) : 1.0f + 0.15f * float(n - f);
    scale = {p, p};
    D3DXMATRIX size;
    D3DXMatrixScaling(&size, p, p, 1.0f);
    D3DXMatrixMultiply(&world, &size, &world);
  }
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool GlowSprite::Animate() {
  pulse_frame = int32_t(pulse_time / pulse_period);
  pulse_time += frame_elapsed;
  // Frame pulse_frames itself is still shown, at size 1.0, before the cycle restarts.
  if (pulse_frame > pulse_frames) {
    pulse_frame = 0;
    pulse_time = 0;
  }
  return true;
}
