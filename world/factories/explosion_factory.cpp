// explosion_factory.cpp -- the three blasts: missile landings (17), bombs
// (18) and missile hits (19).
#include "app/game_app.h"
#include "world/entity/explosion.h"
#include "world/factories/kind_table.h"

namespace {

const int kWaveQuad = 13;    // one 160 x 96 quad
const int kFlameQuads = 14;  // 128 x 128, 16 frames in a 4 x 4 sheet

// What differs between the three blasts; CreateExplosion sets everything else alike, save the
// centre offset of kind 17.
struct ExplosionKind {
  int32_t kind;
  IntSize blast_size;
  int32_t flame_last_frame;
  float flame_period;
  float flame_scale;
  int32_t wave_frames;
  float wave_period;
};

// With 32-unit cells, the 160 x 96 blast of kind 18 spans 5 x 3 cells. Kind 19 has no wave frames.
const ExplosionKind kExplosions[] = {
    {17, {96, 96}, 20, 0.03f, 0.7f, 10, 0.05f},
    {18, {160, 96}, 19, 0.03f, 1.0f, 20, 0.03f},
    {19, {64, 64}, 19, 0.03f, 0.5f, 0, 0.03f},
};

}  // namespace

Entity* GameApp::CreateExplosion(float column, float row, int32_t kind) {
  const ExplosionKind* k = FindKind(kExplosions, kind);
  // Looked up before anything is allocated, so an unknown kind returns null and leaves the world
  // untouched.
  if (!k) return nullptr;
  Explosion* e = new Explosion;
  PlaceNewEntity(e, kind, "explosion", column, row, 0, nullptr);
  e->sprite_size = Vec2{160, 96};
  e->draw_layer = 1;
  e->base_speed = 0;
  // Must be set before AddNewEntity, which would otherwise mark the cells under the blast as
  // taken.
  e->passes_cells = 1;
  e->damage_class = DAMAGE_NONE;
  e->hittable = 0;
  e->solid = 0;
  e->explosion_kind = 0;
  e->custom_render = 1;
  e->wave_texture_id = 4000;
  e->flame_texture_id = 4001;
  e->flame2_texture_id = 4002;
  // Comes after the three ids, which the lookup needs, and after PlaceNewEntity, which sets the
  // registry.
  e->RestoreTextures();
  e->wave_quad = &sprite_quads[kWaveQuad];
  e->flame_quads = &sprite_quads[kFlameQuads];
  e->wave_offset = Vec2{16, -16};
  e->wave_scale_step = 0.15f;
  e->flame_offset = Vec2{16, 16};
  e->blast_size = k->blast_size;
  e->flame_last_frame = k->flame_last_frame;
  e->flame_period = k->flame_period;
  e->flame_scale = k->flame_scale;
  e->wave_frames = k->wave_frames;
  e->wave_period = k->wave_period;
  if (kind == 17) e->centre_offset = Vec2{16, -16};
  return AddNewEntity(e);
}
