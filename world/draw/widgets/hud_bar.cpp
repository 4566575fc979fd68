// hud_bar.cpp -- the hit-point bar.
#include "world/draw/widgets/hud_bar.h"

#include "world/draw/sprite_quads.h"

// Draws the hit-point bar as a single quad whose height follows the percentage. SetPercent derives
// the vertical scale and bar_offset, which SetWorldTransform passes on at each Render.
// RestoreTextures recolours the vertices and looks the texture up again.
HudBar::HudBar() : bar_offset(0.0f), percent(100) {}

bool HudBar::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || (texture && !texture->texture)) return false;
  BindEntryTexture(device, texture);
  SetTintMaterial(device, tint);
  SetWidgetBlend(device, additive);
  SetWorldTransform(device);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  return true;
}

bool HudBar::SetWorldTransform(IDirect3DDevice8* device) {
  return SetFlooredWorld(device, *this, bar_offset);
}

bool HudBar::SetPercent(uint32_t p) {
  if (p > 100) p = 100;
  const float h = sprite_size.y;
  scale.y = static_cast<float>(p) * 0.01f;
  // Half the lost height: at 50 percent of height 52 the offset is 13.
  bar_offset = static_cast<float>(100 - p) * h * 0.5f * 0.01f;
  // At height 52 this takes over from 11 percent down, holding the offset at 24.44 while the scale
  // keeps shrinking.
  if (p < 100 && h * 0.5f - bar_offset < 3.0f) bar_offset = h * 47.0f * 0.01f;
  percent = static_cast<int32_t>(p);
  return true;
}

bool HudBar::RestoreTextures() {
  // Quads are built white, so a rebuilt buffer needs its red written again.
  if (quad_buffer && quad_buffer->buffer) {
    WriteQuadColour(quad_buffer->buffer, sizeof(SpriteVertex), 0xFFFF0000u);
  }
  if (texture_id != 0 && registry) texture = registry->FindTexture(texture_id);
  return true;
}
