// gun_turret_factory.cpp -- the two looks of the fixed gun.
#include "app/game_app.h"
#include "world/entity/gun_turret.h"

namespace {

const int32_t kKindGun = 130;
const int32_t kKindGunSecondRow = 131;
const int32_t kGunTexture = 20030;

// Indexed by direction, 0 to 7, and copied into each gun below.
const Vec2 kLaunchOffsets[8] = {{58, 28}, {52, 10}, {48, 0}, {30, -24},
                                {7, 4},   {5, 10},  {8, 20}, {30, 36}};

}  // namespace

// Builds either gun; apart from the stored kind, they differ only in second_row. Another kind
// returns null before anything is allocated.
Entity* GameApp::CreateGunTurret(float column, float row, int32_t kind) {
  if (kind != kKindGun && kind != kKindGunSecondRow) return nullptr;
  GunTurret* g = new GunTurret();
  PlaceNewEntity(g, kind, "GUN", column, row, 0, &sprite_quads[3]);
  // Overrides the starting cell that PlaceNewEntity stored here, so this must stay after that
  // call.
  g->prev_cell = {0, 0};  // a turret never steps, so it has no previous cell
  g->side = SIDE_MONSTERS;
  g->damage_class = DAMAGE_ANY;
  g->draw_layer = 1;
  g->texture_id = kGunTexture;
  g->texture = texture_registry.FindTexture(kGunTexture);
  g->second_row = kind == kKindGunSecondRow;
  g->sprite_size = {64, 64};
  g->frame = 0;
  g->last_frame = 8;
  g->centre_offset = {32, 0};
  g->ai_kind = g->base_ai_kind = AI_TURRET;
  g->sight_range = 10;
  g->attack_range = 5.5f;
  g->missile_kind = 150;
  for (int d = 0; d < 8; ++d) g->launch_offsets[d] = kLaunchOffsets[d];
  g->debris_kind = 22;
  g->debris_distance = 250;
  g->linear_filter = 0;
  g->tracks_cells = 0;
  // Unless passes_cells is set, this also marks the cells of the gun's footprint as not free.
  return AddNewEntity(g);
}
