// explosion.cpp -- the two layers of a blast: frames, drawing, textures.
#include "world/entity/explosion.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

namespace {

// The flame sheets hold 16 frames each.
const int32_t kFlameSheetFrames = 16;

// Fills the caller's own pointer, and only if it is null. A failed search leaves it null, so the
// next Render tries again.
void FindAgain(TextureRegistry* registry, TextureEntry*& entry, TextureId id) {
  if (!entry && registry) entry = registry->FindTexture(id);
}

// Source and destination are summed, so black texels leave the scene unchanged and overlapping
// layers brighten.
void SetAdditiveBlend(IDirect3DDevice8* device) {
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
}

void SetScaledWorld(IDirect3DDevice8* device, float s, float x, float y, float z) {
  D3DXMATRIX scaling, move;
  D3DXMatrixScaling(&scaling, s, s, 1.0f);
  D3DXMatrixTranslation(&move, x, y, z);
  D3DXMatrixMultiply(&scaling, &scaling, &move);
  device->SetTransform(D3DTS_WORLD, &scaling);
}

}  // namespace

Explosion::Explosion() {}

Explosion::~Explosion() {}

float Explosion::WaveScale(float step) const {
  if (wave_frame < wave_frames / 2) return float(wave_frame) * step;
  return float(wave_frames - wave_frame) * step;
}

bool Explosion::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8*) {
  if (!flame_quads || !wave_quad || !flame_quads->buffer || !wave_quad->buffer || !device)
    return false;
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  FindAgain(registry, wave_texture, wave_texture_id);
  FindAgain(registry, flame_texture, flame_texture_id);
  FindAgain(registry, flame2_texture, flame2_texture_id);
  if (!wave_texture || !flame_texture || !flame2_texture) return false;
  // The device's material is saved here and put back at the end, so the blast's tint does not
  // colour what is drawn next. The returns above come before the material is touched.
  D3DMATERIAL8 kept;
  device->GetMaterial(&kept);
  SetTintMaterial(device, tint);

  // The wave ends on its own while the flames may go on. At wave_frame equal to wave_frames it is
  // still drawn, but at scale 0.
  if (wave_frames > 0 && wave_frame <= wave_frames) {
    const float w = WaveScale(wave_scale_step);
    scale = Vec2{w, w};
    SetScaledWorld(device, w, pos.x - view_shift.x + wave_offset.x,
                   pos.y - view_shift.y + wave_offset.y, 1.0f);
    device->SetTexture(0, wave_texture->texture);
    SetAdditiveBlend(device);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetStreamSource(0, wave_quad->buffer, sizeof(SpriteVertex));
    device->SetVertexShader(kSpriteFvf);
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  }

  if (flame_frame <= flame_last_frame) {
    // This overwrites the wave's value, so after Render the scale field holds that of the layer
    // drawn last.
    scale = Vec2{flame_scale, flame_scale};
    SetScaledWorld(device, flame_scale, floorf(pos.x - view_shift.x + flame_offset.x),
                   floorf(pos.y - view_shift.y + flame_offset.y), 1.0f);
    const bool first_sheet = flame_frame < kFlameSheetFrames;
    // Numbering restarts on the second sheet: flame frame 20 is its frame 4 and starts at vertex
    // 24.
    const int32_t f = first_sheet ? flame_frame : flame_frame - kFlameSheetFrames;
    device->SetTexture(0, (first_sheet ? flame_texture : flame2_texture)->texture);
    SetAdditiveBlend(device);
    device->SetStreamSource(0, flame_quads->buffer, sizeof(SpriteVertex));
    device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(f * 6), 2);
  }

  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->SetMaterial(&kept);
  return true;
}

bool Explosion::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  SetScaledWorld(device, WaveScale(0.1f),
                 pos.x - view_shift.x + sprite_size.x / 2 + centre_offset.x,
                 pos.y - view_shift.y + centre_offset.y - sprite_size.y / 2, depth);
  return true;
}

// The null buffers make Render return false before it looks for any texture, so it cannot draw
// until both holders are filled again.
bool Explosion::DropTextures() {
  texture = nullptr;
  wave_texture = flame_texture = flame2_texture = nullptr;
  if (flame_quads) flame_quads->buffer = nullptr;
  if (wave_quad) wave_quad->buffer = nullptr;
  return true;
}

bool Explosion::RestoreTextures() {
  if (!registry) return true;
  wave_texture = registry->FindTexture(wave_texture_id);
  flame_texture = registry->FindTexture(flame_texture_id);
  flame2_texture = registry->FindTexture(flame2_texture_id);
  return true;
}

bool Explosion::Animate() {
  if (state == STATE_EXPIRING) return false;
  // The frame is taken before the time is added, so the first call shows frame 0. A wave_time of
  // 0.10 with period 0.03 gives frame 3. Both periods must be above zero.
  wave_frame = int32_t(wave_time / wave_period);
  wave_time += frame_elapsed;
  flame_frame = int32_t(flame_time / flame_period);
  flame_time += frame_elapsed;
  // The field is written directly because SetState ignores its argument here. Both layers must be
  // done, and with wave_frames 0 the wave counts as done from the start.
  if (flame_frame >= flame_last_frame && wave_frame >= wave_frames) state = STATE_FINISHED;
  return true;
}

bool Explosion::SetState(int32_t) { return true; }

bool Explosion::Die() { return true; }
