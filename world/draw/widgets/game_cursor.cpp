// game_cursor.cpp -- the mouse cursor.
#include "world/draw/widgets/game_cursor.h"

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

namespace {

// Shows the mouse cursor as one frame of a sheet, chosen anew at each draw. SetState picks the
// look and Animate runs the frame cycle, except while walking. SheetFrame combines look, direction
// and frame into an index, which Render turns into the first vertex of the two triangles it draws.
const int32_t kFramesPerRow = 8;

}  // namespace

bool GameCursor::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer || !texture) return false;
  BindEntryTexture(device, texture);
  SetWorldTransform(device);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  SetWidgetBlend(device, additive);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  // Six vertices per frame: CURSOR_BOMB at frame 3 is sheet frame 19, so drawing starts at vertex
  // 114.
  device->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<UINT>(SheetFrame() * 6), 2);
  // Lighting goes back on here; the blend and stage states set above stay as they are.
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  return true;
}

bool GameCursor::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, pos.x + 0.5f, pos.y - 0.5f, pos.z);
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool GameCursor::Animate() {
  if (state == CURSOR_WALK) return false;
  return AnimateFrameCycle(*this);
}

bool GameCursor::SetState(int32_t look) {
  switch (look) {
    case CURSOR_AIM_MISSED:
    case CURSOR_WALK:
    case CURSOR_POINT:
    case CURSOR_BOMB:
    case CURSOR_OUT_OF_RANGE: state = look; break;
    default: break;
  }
  return true;
}

int32_t GameCursor::SheetFrame() const {
  // The counter wraps within a row, so frame 10 shows column 2.
  const int32_t f = static_cast<int32_t>(frame % kFramesPerRow);
  const int32_t d = direction < kFramesPerRow ? direction : 0;
  switch (state) {
    case CURSOR_AIM_MISSED:
    case CURSOR_WALK: return d;
    case CURSOR_POINT: return 1 * kFramesPerRow + f;
    case CURSOR_BOMB: return 2 * kFramesPerRow + f;
    case CURSOR_OUT_OF_RANGE: return 3 * kFramesPerRow + f;
    default: return 0;
  }
}
