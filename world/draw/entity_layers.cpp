// entity_layers.cpp -- the solid and blend layers.
#include "world/draw/entity_layers.h"

#include "world/draw/draw_states.h"
#include "world/draw/sprite_quads.h"

namespace {

const int32_t kXRaysKind = 34;

// Finished entities are skipped even when hidden ones are shown.
bool Skipped(const Entity* e, bool show_hidden) {
  return e->state == STATE_FINISHED || (e->hidden && !show_hidden);
}

}  // namespace

bool ShowsHiddenEntities(const Entity* hero) {
  return hero && hero->active_bonus && hero->active_bonus->kind == kXRaysKind;
}

void DrawSolidEntities(IDirect3DDevice8* device, const std::vector<Entity*>& layer,
                       bool show_hidden) {
  device->SetVertexShader(kSpriteFvf);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  // Both start as null because the device may hold anything on entry, so the first texture and
  // stream are always set.
  const TextureEntry* last_texture = nullptr;
  const IDirect3DVertexBuffer8* last_buffer = nullptr;
  for (Entity* e : layer) {
    if (Skipped(e, show_hidden)) continue;
    // An entity without a texture leaves the current one bound. The filters change only together
    // with the texture, so the first entity of a run sharing a texture sets them for the whole
    // run.
    if (e->texture && e->texture != last_texture) {
      device->SetTexture(0, e->texture->texture);
      last_texture = e->texture;
      SetTextureFilters(device, e->linear_filter != 0);
    }
    // The texture may already have been bound above, and last_texture records that, so skipping
    // here keeps the record true.
    if (!e->quad_buffer) continue;
    IDirect3DVertexBuffer8* buffer = e->quad_buffer->buffer;
    if (buffer != last_buffer) {
      device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
      last_buffer = buffer;
    }
    e->Render(device, buffer);
  }
}

void DrawBlendEntities(IDirect3DDevice8* device, const std::vector<Entity*>& layer,
                       bool show_hidden) {
  SetTextureFilters(device, true);
  const TextureEntry* last_texture = nullptr;
  const IDirect3DVertexBuffer8* last_buffer = nullptr;
  for (Entity* e : layer) {
    if (Skipped(e, show_hidden)) continue;
    SetTextureFilters(device, e->linear_filter != 0);
    IDirect3DVertexBuffer8* buffer = e->QuadVertices();
    if (e->custom_render) {
      // Its Render binds what it needs; its texture counts as bound, no stream does.
      last_texture = e->texture;
      // Forgetting the stream makes the next ordinary entity with a buffer bind its own again.
      last_buffer = nullptr;
    } else {
      // The blend states are set for each ordinary entity, since neighbours may differ and a
      // custom Render may have changed them.
      device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
      device->SetRenderState(D3DRS_SRCBLEND, e->additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
      device->SetRenderState(D3DRS_DESTBLEND, e->additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
      if (e->texture && e->texture != last_texture) {
        device->SetTexture(0, e->texture->texture);
        last_texture = e->texture;
      }
      // Without a quad buffer the bound stream stays as it is, and so does its record.
      if (e->quad_buffer && buffer != last_buffer) {
        device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
        last_buffer = buffer;
      }
    }
    e->Render(device, buffer);
  }
}
