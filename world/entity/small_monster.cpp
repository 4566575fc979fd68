// small_monster.cpp -- the small monsters' states and their quad.
#include "world/entity/small_monster.h"

#include "platform/d3dx8/d3dx8.h"

// Switches the small monsters' states and places and draws their quad. SetState goes through
// SetLoopingState, which sets the timing but keeps the current frame except on Appearing; Render
// then checks that frame before drawing.
void SetLoopingState(Entity* e, int32_t new_state, int32_t loop_last_frame, float loop_period) {
  e->state = new_state;
  switch (new_state) {
    case STATE_IDLE:
    case STATE_WALKING:
    case STATE_STRIKING:
      e->last_frame = uint32_t(loop_last_frame);
      e->frame_period = loop_period;
      break;
    case STATE_APPEARING:
      // The whole appearance is one long frame, so its period is the full appear_time, counted
      // from the clock reset below.
      e->frame_period = e->appear_time;
      e->frame = 0;
      e->damage_class = DAMAGE_NONE;
      e->last_frame_time = ClockNow();
      break;
    default: break;
  }
}

bool SmallMonster::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  const bool looping = state == STATE_IDLE || state == STATE_WALKING;
  // The default loop_last_frame of 15 exceeds the four-frame sheet; frames 4 and up draw nothing.
  if (looping && frame >= kSheetFrames) return false;
  return RenderUnitQuad(device, buffer);
}

bool SmallMonster::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX move;
  D3DXMatrixTranslation(&move, pos.x - view_shift.x + centre_offset.x,
                        pos.y - view_shift.y + centre_offset.y, depth);
  device->SetTransform(D3DTS_WORLD, &move);
  return true;
}

bool SmallMonster::SetState(int32_t new_state) {
  SetLoopingState(this, new_state, loop_last_frame, loop_period);
  return true;
}
