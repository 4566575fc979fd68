// screen_widget.cpp -- the drawing steps the screen widgets share.
#include "world/draw/widgets/screen_widget.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/d3dx8.h"
#include "world/draw/sprite_quads.h"

// Sets up and advances a widget through free functions that keep no state of their own: what they
// change lies in the device, the vertex buffer or the entity passed in. The texture and blend
// helpers use the device unchecked, so a caller tests it first.
void BindEntryTexture(IDirect3DDevice8* device, const TextureEntry* entry) {
  device->SetTexture(0, entry ? entry->texture : nullptr);
}

void SetWidgetBlend(IDirect3DDevice8* device, uint8_t additive) {
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
}

bool WriteQuadColour(IDirect3DVertexBuffer8* buffer, UINT stride, D3DCOLOR colour) {
  BYTE* data = nullptr;
  if (!buffer || FAILED(buffer->Lock(0, 4 * stride, &data, D3DLOCK_NOSYSLOCK))) return false;
  // Equal offsets let one copy serve both vertex layouts; only the diffuse is touched, so
  // positions and texture coordinates survive.
  static_assert(offsetof(ColourVertex, diffuse) == offsetof(SpriteVertex, diffuse));
  for (UINT i = 0; i < 4; ++i) {
    memcpy(data + i * stride + offsetof(ColourVertex, diffuse), &colour, sizeof colour);
  }
  buffer->Unlock();
  return true;
}

bool SetFlooredWorld(IDirect3DDevice8* device, const Entity& w, float drop) {
  if (!device) return false;
  D3DXMATRIX world, move;
  D3DXMatrixScaling(&world, w.scale.x, w.scale.y, 1.0f);
  // The whole sum is floored once, not each term: 10.6 - 0.3 + 0.5 gives 10, while the scale stays
  // unrounded.
  D3DXMatrixTranslation(&move, std::floor(w.pos.x - w.view_shift.x + w.centre_offset.x),
                        std::floor(w.pos.y - w.view_shift.y + w.centre_offset.y - drop), 0.0f);
  D3DXMatrixMultiply(&world, &world, &move);
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool AnimateFrameCycle(Entity& widget) {
  float now = ClockNow();
  if (now - widget.last_frame_time > widget.frame_period) {
    widget.frame += 1;
    // last_frame is an index here: 3 means four frames, 0 to 3. A late call still moves on by a
    // single frame.
    if (widget.frame > widget.last_frame) widget.frame = 0;
    widget.last_frame_time = now;
  }
  return true;
}
