// scarab.cpp -- the scarab's facing frames and states.
#include "world/entity/scarab.h"

#include "world/entity/small_monster.h"

// Draws one quad of the scarab's sheet and switches its states. SetState passes the loop values to
// SetLoopingState; Render turns frame and direction into a vertex range. Render binds neither
// texture nor vertex stream, so the caller must do so first.
bool Scarab::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8*) {
  if (!device || !texture || !texture->texture) return false;
  switch (state) {
    case STATE_IDLE:
    case STATE_WALKING:
    case STATE_STRIKING:
      if (frame >= kFramesPerDirection || direction > DIR_UP) return false;
      // Six vertices make a quad: frame 2 of direction 3 is quad 2 + 4 * 3 = 14, vertex 84.
      first_vertex = int32_t(frame + kFramesPerDirection * direction) * 6;
      break;
    default: break;
  }
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetTintMaterial(device, tint);
  SetWorldTransform(device);
  if (state == STATE_APPEARING) {
    first_vertex = kAppearingQuad * 6;
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  }
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  return true;
}

bool Scarab::SetState(int32_t new_state) {
  // Cleared on entering Striking, so flags set during an earlier strike do not carry over.
  if (new_state == STATE_STRIKING) shot_done = bomb_done = strike_done = 0;
  SetLoopingState(this, new_state, loop_last_frame, loop_period);
  return true;
}
