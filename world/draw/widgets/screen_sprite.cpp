// screen_sprite.cpp -- screen pictures.
#include "world/draw/widgets/screen_sprite.h"

#include "platform/d3dx8/d3dx8.h"
#include "platform/win32/win32.h"
#include "world/draw/sprite_quads.h"

namespace {

// Radians per second of game time of a spinning sprite.
const float kSpinRate = 3.3333333f;

}  // namespace

ScreenSprite::ScreenSprite() : menu_page(0), colour_only(0), list_index(0) {}

bool ScreenSprite::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device) return false;
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetTintMaterial(device, tint);
  BindEntryTexture(device, texture);
  SetWorldTransform(device);
  SetWidgetBlend(device, additive);
  // Point sampling keeps the texels unblended for this picture; linear is set again after the draw
  // for whatever follows.
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  if (colour_only) {
    // The tint is rewritten at every draw, so a changed tint shows at once, provided buffer is the
    // one quad_buffer holds. If the lock fails, the previous colour is drawn.
    if (quad_buffer) WriteQuadColour(quad_buffer->buffer, sizeof(ColourVertex), tint);
    device->SetStreamSource(0, buffer, sizeof(ColourVertex));
    device->SetVertexShader(kColourFvf);
  } else {
    if (FAILED(device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE))) {
      MessageBoxA(nullptr, "SetTextureStageState", "ggh", MB_OK);
    }
    device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
    device->SetVertexShader(kSpriteFvf);
  }
  device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  return true;
}

bool ScreenSprite::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world, step;
  // The later steps are multiplied in on the left, and row vectors meet the leftmost matrix first,
  // so a vertex is spun, then scaled, then moved. With the move applied first, the sprite would
  // circle the screen's origin.
  D3DXMatrixTranslation(&world, pos.x - view_shift.x + centre_offset.x,
                        pos.y - view_shift.y + centre_offset.y, depth);
  if (scale.x != 1.0f || scale.y != 1.0f) {
    D3DXMatrixScaling(&step, scale.x, scale.y, 1.0f);
    D3DXMatrixMultiply(&world, &step, &world);
  }
  if (spin == 1 || spin == 2) {
    // The angle comes from the clock itself, with none stored: 0.3 seconds is 1 radian and a full
    // turn takes about 1.9 seconds. Sprites with the same spin therefore turn in step.
    float angle = ClockNow() * (spin == 1 ? kSpinRate : -kSpinRate);
    D3DXMatrixRotationZ(&step, angle);
    D3DXMatrixMultiply(&world, &step, &world);
  }
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool ScreenSprite::RestoreTextures() {
  // An id of 0 or below, or a missing registry, leaves the current entry as it is.
  if (texture_id > 0 && registry) texture = registry->FindTexture(texture_id);
  return true;
}
