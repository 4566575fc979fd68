// floating_text.cpp -- the text's rise and its fading print.
#include "world/entity/floating_text.h"

#include <algorithm>

#include "world/draw/sprite_quads.h"

bool FloatingText::Animate() {
  pos.y += speed;
  if (pos.y >= target_pos.y) SetState(STATE_FINISHED);
  return true;
}

bool FloatingText::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8*) {
  if (!device || !font) return false;
  // The part of the rise still ahead, in percent: 100 at the start.
  const int32_t ahead = int32_t((target_pos.y - pos.y) * 100.0f);
  int32_t p = int32_t(float(ahead) / (target_pos.y - flight_origin.y));
  p = std::clamp(p, 0, 100);
  tint = (DWORD(p * 255 / 100) << 24) | (tint & 0xFFFFFFu);
  D3DVIEWPORT8 view = {};
  device->GetViewport(&view);
  const float x = pos.x - view_shift.x + float(view.Width / 2);
  const float y = float(view.Height / 2) - (pos.y - view_shift.y);
  font->PrintText(x, y, tint, name, 0);
  device->SetVertexShader(kSpriteFvf);
  return true;
}
