// map_objects.cpp -- drawing and animating decorations, wall blocks, ruins and fires.
#include "world/entity/map_objects.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

// Draws the level's furnishings as one quad each and steps the fire's frames. Decorations and
// ruins rely on the texture and stream already set on the device, while a fire binds its own. A
// wall block checks its texture and then borrows the decoration's draw, whose virtual
// SetWorldTransform call leads back to the block's own half-texel version.
bool Decoration::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8*) {
  if (!device) return false;
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  const bool faded = alpha < 255;
  if (faded) {
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // The texture's alpha is multiplied by the factor's, so alpha 128 draws at about half
    // strength.
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, (DWORD(alpha) << 24) | 0xFFFFFFu);
  }
  SetWorldTransform(device);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  // The argument goes back to its default, or later draws using it would take this object's fade.
  if (faded) device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  return true;
}

bool WallBlock::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !texture || !texture->texture) return false;
  return Decoration::Render(device, buffer);
}

bool WallBlock::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX move;
  // Flooring puts the block on whole pixels before the half-pixel shift: a sum of 100.7 in x
  // becomes 99.5, and 40.3 in y becomes 40.5.
  D3DXMatrixTranslation(&move, std::floor(pos.x - view_shift.x + centre_offset.x) - 0.5f,
                        std::floor(pos.y - view_shift.y + centre_offset.y) + 0.5f, depth);
  device->SetTransform(D3DTS_WORLD, &move);
  return true;
}

bool RuinsDecal::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8*) {
  if (!device) return false;
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  SetWorldTransform(device);
  // The fan starts at vertex 0 and makes two triangles from four vertices, so no frame offset
  // applies.
  device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  return true;
}

bool Fire::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !texture || !texture->texture) return false;
  device->SetTexture(0, texture->texture);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // It colours the fire only while lighting is on.
  SetTintMaterial(device, tint);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  SetWorldTransform(device);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, frame * 6, 2);
  return true;
}

bool Fire::Animate() {
  const float now = ClockNow();
  if (now - last_frame_time > frame_period) {
    // The clock restarts at now, so a long delay advances one frame and the missed ones are
    // dropped.
    last_frame_time = now;
    frame += 1;
    if (frame > last_frame) frame = 0;
  }
  return true;
}
