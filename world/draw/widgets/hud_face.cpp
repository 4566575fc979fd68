// hud_face.cpp -- the HUD's face.
#include "world/draw/widgets/hud_face.h"

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"
#include "world/draw/widgets/screen_widget.h"

namespace {

// Where each animation starts in the sheet, in vertices (six per frame).
const int32_t kHurtFirstVertex = 9 * 6;
// Vertex 90. Of the sheet's 16 frames only the last lies from here on, so an over_frames above 1
// would step past the sheet.
const int32_t kGameOverFirstVertex = 15 * 6;

}  // namespace

// SetState copies these counts and periods, so they have to be filled in before it is called. With
// a count of 0, Animate's equality test would not bring the frame back to 0.
HudFace::HudFace()
    : idle_frames(0), hurt_frames(0), over_frames(0), idle_period(0.0f), hurt_period(0.0f),
      over_period(0.0f) {}

bool HudFace::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer || !texture) return false;
  SetTintMaterial(device, tint);
  BindEntryTexture(device, texture);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetWidgetBlend(device, 0);  // the face never draws additive
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  SetWorldTransform(device);
  // The state picks the block of the sheet and frame the quad within it: hurt frame 2 starts at 2
  // * 6 + 54 = vertex 66.
  switch (state) {
    case FACE_IDLE: first_vertex = static_cast<int32_t>(frame) * 6; break;
    case FACE_HURT: first_vertex = static_cast<int32_t>(frame) * 6 + kHurtFirstVertex; break;
    case FACE_GAME_OVER:
      first_vertex = static_cast<int32_t>(frame) * 6 + kGameOverFirstVertex;
      break;
    default: break;  // keeps the last quad
  }
  // Point sampling applies to this draw only; linear is set again afterwards because later draws
  // share the device's stage state.
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<UINT>(first_vertex), 2);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  return true;
}

bool HudFace::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, pos.x - view_shift.x + centre_offset.x,
                        pos.y - view_shift.y + centre_offset.y, 0.0f);
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool HudFace::Animate() {
  float now = ClockNow();
  if (now - last_frame_time > frame_period) {
    frame += 1;
    // An equality test against a count: with last_frame 9 the frames shown are 0 to 8. Going back
    // to idle replaces the count and the period together.
    if (frame == last_frame) {
      frame = 0;
      if (state == FACE_HURT) SetState(FACE_IDLE);
    }
    last_frame_time = now;
  }
  return true;
}

bool HudFace::SetState(int32_t s) {
  switch (s) {
    case FACE_IDLE:
      last_frame = static_cast<uint32_t>(idle_frames);
      frame = 0;
      frame_period = idle_period;
      state = FACE_IDLE;
      return true;
    case FACE_HURT:
      // Refusing here lets a running hurt pass reach its end instead of starting over with each
      // new request.
      if (state == FACE_HURT) return false;
      last_frame = static_cast<uint32_t>(hurt_frames);
      frame = 0;
      frame_period = hurt_period;
      // Restarting the timer gives the first hurt frame its full period. The idle and game-over
      // cases keep the old time, so their first frame may be shorter.
      last_frame_time = ClockNow();
      state = FACE_HURT;
      return true;
    case FACE_GAME_OVER:
      state = FACE_GAME_OVER;
      last_frame = static_cast<uint32_t>(over_frames);
      frame = 0;
      frame_period = over_period;
      return true;
    default: state = s; return true;
  }
}
