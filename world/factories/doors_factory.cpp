// doors_factory.cpp -- the level gate.
#include "app/game_app.h"
#include "world/entity/doors.h"

namespace {

const TextureId kDoorsTexture = 5003;  // the land set's doors
const TextureId kLockTexture = 5004;
const int kGateQuads = 16;  // 128 x 128, two frames in one column
const int kLockQuads = 10;  // 32 x 32, four frames in a 2 x 2 sheet

}  // namespace

bool GameApp::CreateDoors(float column, float row, int32_t kind) {
  Doors* d = new Doors();
  PlaceNewEntity(d, kind, "DOORS", column, row, 0.0f, &sprite_quads[kGateQuads]);
  d->side = SIDE_MONSTERS;
  d->texture_id = kDoorsTexture;
  d->texture = texture_registry.FindTexture(kDoorsTexture);
  d->lock_texture_id = kLockTexture;
  d->lock_texture = texture_registry.FindTexture(kLockTexture);
  d->lock_quad = &sprite_quads[kLockQuads];
  d->sprite_size = {128, 128};
  d->centre_offset = {64, 32};
  d->frame = 0;
  d->last_frame = 3;
  d->draw_layer = 1;
  d->damage_class = DAMAGE_NONE;
  d->hp = d->max_hp = 5.0f;
  d->keys_left = keys_in_level;
  d->custom_render = 1;
  d->linear_filter = 0;
  d->passes_cells = 0;
  d->is_pickup = 0;
  d->hittable = 1;  // missiles burst on it; it takes no damage
  d->footprint = {4, 2};
  // Its rows run up from its cell, against the sequence's footprint: the
  // cells are written here, through the bounded setter.
  AddCelllessEntity(d);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) level_map.SetFree(d->cell.column + c, d->cell.row - r, 0);
  gate = d;
  return true;
}
