// hud_border.cpp -- the HUD's border strips.
#include "world/draw/widgets/hud_border.h"

#include "world/draw/sprite_quads.h"

// Draws the strip as a lit, tinted quad, a fan over the buffer's first four vertices, set on whole
// pixels by the shared SetFlooredWorld. The frame cycle run by Animate does not change which quad
// is drawn.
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
  return SetFlooredWorld(device, *this, 0.0f);
}
