// hero_unit_render.cpp -- how a HeroUnit draws: its sheets by state and
// direction, its transform, and its texture slots across device changes.
#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/hero_unit.h"

namespace {

// True when the two triangles from first lie inside the buffer. The ghost's
// standing loop runs past the end of its sixteen-quad sheet on some
// directions; those frames draw nothing.
bool QuadInBuffer(IDirect3DVertexBuffer8* buffer, int32_t first) {
  D3DVERTEXBUFFER_DESC desc;
  if (first < 0 || !buffer || FAILED(buffer->GetDesc(&desc))) return false;
  return size_t(first) + 6 <= desc.Size / sizeof(SpriteVertex);
}

}  // namespace

int32_t HeroUnit::IdleFirstVertex() const {
  const int32_t q = direction % 4;
  if (frame < 4) return int32_t(frame + 4 * q) * 6;
  return (int32_t(last_frame) + 4 * q - int32_t(frame)) * 6;
}

bool HeroUnit::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !texture || !texture->texture) return false;
  device->SetTexture(0, texture->texture);
  SetTintMaterial(device, tint);
  SetWorldTransform(device);

  IDirect3DVertexBuffer8* quads = buffer;
  switch (state) {
    case STATE_IDLE: first_vertex = IdleFirstVertex(); break;
    case STATE_WALKING: first_vertex = int32_t(frame) * 6; break;
    case STATE_SHOOTING: first_vertex = int32_t(direction % 2 ? frame + 8 : frame) * 6; break;
    case STATE_BOMBING:
      first_vertex = direction == bomb_facing ? int32_t(frame) * 6 : IdleFirstVertex();
      break;
    case STATE_EXPIRING:
      if (!death_quads || !death_quads->buffer) return false;
      quads = death_quads->buffer;
      first_vertex = int32_t(frame) * 6;
      break;
    case STATE_APPEARING:
      if (ai_kind != AI_NONE) {
        first_vertex = 78;
      } else {  // the hero: its last dying frame
        if (!death_quads || !death_quads->buffer) return false;
        quads = death_quads->buffer;
        first_vertex = int32_t(death_last_frame) * 6;
      }
      break;
    default: break;
  }
  if (!QuadInBuffer(quads, first_vertex)) return false;

  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetVertexShader(kSpriteFvf);
  device->SetStreamSource(0, quads, sizeof(SpriteVertex));
  const bool faded = alpha < 255;
  if (faded) {
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, (DWORD(alpha) << 24) | 0xFFFFFFu);
  }
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  if (faded) device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  return true;
}

bool HeroUnit::SetWorldTransform(IDirect3DDevice8* device) {
  if (!device) return false;
  D3DXMATRIX world;
  if (screen_centred) {  // the world moves under the hero
    D3DXMatrixTranslation(&world, centre_offset.x, centre_offset.y, depth);
  } else {
    D3DXMatrixTranslation(&world, std::floor(pos.x - view_shift.x + centre_offset.x) - 0.5f,
                          std::floor(pos.y - view_shift.y + centre_offset.y) + 0.5f, depth);
  }
  device->SetTransform(D3DTS_WORLD, &world);
  return true;
}

bool HeroUnit::DropTextures() {
  // The registry deletes its entries with the device objects, before this
  // runs: keep the id of the texture shown, found by its slot, never read
  // through the pointer.
  auto drop = [this](TextureSlot& slot) {
    if (texture && slot.texture == texture) texture_id = slot.id;
    slot.texture = nullptr;
  };
  for (TextureSlot& slot : walk_textures) drop(slot);
  for (TextureSlot& slot : shoot_textures) drop(slot);
  for (TextureSlot& slot : idle_textures) drop(slot);
  drop(death_texture);
  drop(bomb_texture);
  texture = nullptr;
  if (quad_buffer) quad_buffer->buffer = nullptr;
  return true;
}

bool HeroUnit::RestoreTextures() {
  auto find = [this](TextureSlot& slot) {
    slot.texture = registry ? registry->FindTexture(slot.id) : nullptr;
  };
  for (TextureSlot& slot : walk_textures) find(slot);
  for (TextureSlot& slot : shoot_textures) find(slot);
  for (TextureSlot& slot : idle_textures) find(slot);
  find(death_texture);
  find(bomb_texture);
  // States whose texture the direction doesn't choose (dying, appearing) get back the one they had.
  texture = registry ? registry->FindTexture(texture_id) : nullptr;
  SetDirection(direction);
  return true;
}
