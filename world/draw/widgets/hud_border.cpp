// hud_border.cpp -- the HUD's border strips.
#include "world/draw/widgets/hud_border.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

bool HudBorder::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !texture) return false;
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetTintMaterial(device, tint);
  BindEntryTexture(device, texture);
  SetWorldTransform(device);
  SetWidgetBlend(device, additive);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  return SUCCEEDED(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2));
}

bool HudBorder::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world, move;
  D3DXMatrixScaling(&world, scale.x, scale.y, 1.0f);
  D3DXMatrixTranslation(&move, std::floor(pos.x - view_shift.x + centre_offset.x),
                        std::floor(pos.y - view_shift.y + centre_offset.y), 0.0f);
  D3DXMatrixMultiply(&world, &world, &move);
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}
