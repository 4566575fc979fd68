// aura.cpp -- the aura's loops, its size steps and its two looks.
#include "world/entity/aura.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

namespace {

// frame := trunc(time / period) before time moves on; past the last frame
// both start again.
void AdvanceLoop(int32_t* frame, float* time, int32_t last, float period, float elapsed) {
  *frame = int32_t(*time / period);
  *time += elapsed;
  // The frame comes from the time before this step was added. With a period of 0.5 and last 3, a
  // time of 2.0 gives frame 4, so the loop restarts and this step's elapsed time is dropped.
  if (*frame > last) {
    *time = 0;
    *frame = 0;
  }
}

// Additive, the texture's alpha times the material's.
void AddBlend(IDirect3DDevice8* device) {
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

// Size change per step. A full_size of 2 grows to 1 in about ten steps, so step_interval sets the
// pace of the whole effect.
const float kSizeStep = 0.1f;
// Compared with hold_steps, which counts size steps and not seconds.
const float kHoldSteps = 12.0f;

}  // namespace

// A plain aura counts frames on the clock. A layered one leaves frame alone: its two loops add up
// frame_elapsed, and only the size steps are timed by the clock.
bool Aura::Animate() {
  const float now = ClockNow();
  if (!layered) {
    if (now - last_frame_time > frame_period) {
      frame += 1;
      if (frame > last_frame) frame = 0;
      last_frame_time = now;
    }
    return true;
  }
  AdvanceLoop(&halo_frame, &halo_time, halo_last_frame, halo_period, frame_elapsed);
  AdvanceLoop(&beam_frame, &beam_time, beam_last_frame, beam_period, frame_elapsed);
  // At most one size step is taken per call, so frames slower than step_interval stretch the
  // effect instead of skipping sizes.
  if (now - last_step_time > step_interval) {
    last_step_time = now;
    StepSize();
  }
  return true;
}

void Aura::StepSize() {
  const float half = full_size * 0.5f;
  switch (state) {
    case STATE_WALKING:
      grow_size += kSizeStep;
      // The clamp trims the overshoot: with a full_size of 2.5 the step to 1.3 is cut to 1.25
      // before the hold begins.
      if (grow_size > half) {
        grow_size = half;
        SetState(STATE_IDLE);
      }
      break;
    case STATE_IDLE:
      // Twelve steps count up at the full half size; the thirteenth clears the counter for another
      // run and starts the shrinking without changing the size yet.
      if (hold_steps < kHoldSteps) {
        grow_size = half;
        hold_steps += 1;
      } else {
        hold_steps = 0;
        SetState(STATE_EXPIRING);
      }
      break;
    case STATE_EXPIRING:
      grow_size -= kSizeStep;
      // Exactly 0 waits one more step.
      if (grow_size < 0) {
        // Clamping at 0 keeps a negative scale, which would mirror the quads, from being drawn.
        grow_size = 0;
        SetState(STATE_FINISHED);
      }
      break;
    default: break;
  }
}

bool Aura::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer || !texture) return false;
  SetTintMaterial(device, tint);
  if (layered) {
    RenderLayers(device, buffer);
  } else {
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    SetWorldTransform(device);
    device->SetTexture(0, texture->texture);
    AddBlend(device);
    // This path selects no vertex format, so the sprite format has to be set on the device before
    // the call; RenderLayers sets it itself.
    device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
    device->DrawPrimitive(D3DPT_TRIANGLELIST, frame * 6, 2);
  }
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  return true;
}

void Aura::RenderLayers(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->SetTexture(0, texture->texture);
  const float x = std::floor(pos.x - view_shift.x + centre_offset.x);
  const float y = std::floor(pos.y - view_shift.y + centre_offset.y);
  D3DXMATRIX size, move;

  // The halo, at three times the size: sheet frames 0-7 forward, then back.
  const float h = grow_size * 3.0f;
  // The matrix below is built from h directly, and scale merely records it. After the beam is
  // drawn scale holds the beam's values.
  scale = {h, h};
  D3DXMatrixScaling(&size, h, h, 1.0f);
  D3DXMatrixTranslation(&move, x, y, depth);
  D3DXMatrixMultiply(&size, &size, &move);
  device->SetTransform(D3DTS_WORLD, &size);
  AddBlend(device);
  // With halo_last_frame 15, frame 8 maps to 7 and frame 15 to 0. A larger last frame would reach
  // past quad 7 into the beam's quads.
  const int32_t halo = halo_frame < 8 ? halo_frame : halo_last_frame - halo_frame;
  device->SetVertexShader(kSpriteFvf);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(6 * halo), 2);

  // The beam: the quad stretched eight times upward, standing on the entity.
  scale = {grow_size, 8.0f};
  D3DXMatrixScaling(&size, grow_size, 8.0f, 1.0f);
  // Scaling works about the quad's centre, so the beam is raised by half its stretched height to
  // keep its foot in place: a sprite 32 high becomes 256 and moves up 128.
  D3DXMatrixTranslation(
      &move, x, std::floor(pos.y - view_shift.y + centre_offset.y + 8.0f * 0.5f * sprite_size.y),
      depth);
  D3DXMatrixMultiply(&size, &size, &move);
  device->SetTransform(D3DTS_WORLD, &size);
  AddBlend(device);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  // The beam's frames follow the halo's eight in the same buffer, so beam frame 0 starts at vertex
  // 48.
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(6 * (beam_frame + 8)), 2);
}

bool Aura::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX size, move;
  D3DXMatrixScaling(&size, scale.x, scale.y, 1.0f);
  // The half is added after flooring, as flooring would otherwise swallow it: a sum of 10.3
  // becomes 10.5 in x and 9.5 in y.
  D3DXMatrixTranslation(&move, std::floor(pos.x - view_shift.x + centre_offset.x) + 0.5f,
                        std::floor(pos.y - view_shift.y + centre_offset.y) - 0.5f, depth);
  D3DXMatrixMultiply(&size, &size, &move);
  device->SetTransform(D3DTS_WORLD, &size);
  return true;
}
