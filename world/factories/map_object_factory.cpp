// map_object_factory.cpp -- decorations, wall blocks, ruins, fires and glow lights.
#include "app/game_app.h"
#include "world/entity/glow_sprite.h"
#include "world/entity/map_objects.h"
#include "world/rules/world_random.h"

namespace {

// Builds the map's scenery from a kind number and a cell position. Each creator tests the kind
// against its range before allocating, lets PlaceNewEntity set the object up, overwrites fields,
// and adds it to the world as the last step. Decorations, wall blocks and glow lights turn the
// kind into a table or sheet index by subtracting the first kind of the range, so the range test
// also guards that index. Decorations and wall blocks share the two-cell shape and the breakable
// settings; a fire brings its own glow light with it.
const TextureId kObjectsTexture = 2500;
const TextureId kWallsTexture = 2022;
const TextureId kRuinsTexture = 4005;
const TextureId kGlowTexture = 4010;
const TextureId kFireTexture = 4011;

const int32_t kFirstDecoration = 114;
const int32_t kLastDecoration = 129;
const int32_t kFirstWallBlock = 132;
const int32_t kLastWallBlock = 137;
const int32_t kRuinsKind = 32;
const int32_t kFirstFire = 95;
const int32_t kLastFire = 100;
const int32_t kFirstGlowLight = 101;
const int32_t kLastGlowLight = 106;
// Step from a fire to its light: 95 + 6 = 101 and 100 + 6 = 106. The two ranges have to keep the
// same length and order for it to hold.
const int32_t kFireToGlowLight = 6;

// The splinter row of kParticles in particle_factory.cpp has this number; change both together.
const int32_t kSplinters = 22;
const float kSplinterDistance = 250.0f;
const int32_t kSplinterSound = 30005;

// The walls sheet frame of wall blocks 132-137.
const uint32_t kWallFrames[6] = {1, 5, 0, 4, 2, 6};

// The glow light colours of kinds 101-106.
const D3DCOLOR kGlowLightColours[6] = {0xFFFFFFFFu, 0x64960000u, 0x64965000u,
                                       0x64009600u, 0x64000096u, 0x64960096u};

// Splinters, the wall-splinter sample and a hidden key's place.
void MakeBreakable(Entity* e) {
  e->damage_class = DAMAGE_ANY;
  e->debris_kind = kSplinters;
  e->debris_distance = kSplinterDistance;
  e->death_sound = kSplinterSound;
  e->breakable = 1;
}

// What every 64 x 64 object of two cells shares.
void SetTwoCellObject(Entity* e) {
  e->sprite_size = {64, 64};
  e->centre_offset = {32, 0};
  e->footprint = {2, 1};
  e->draw_layer = 1;
  e->solid = 1;
  e->linear_filter = 0;
}

}  // namespace

// The frame is the offset from kind 114, so 114 shows frame 0 and 129 frame 15. The frame's row
// then decides how the object behaves, which ties behaviour to the layout of the sheet.
Entity* GameApp::CreateDecoration(float column, float row, int32_t kind) {
  if (kind < kFirstDecoration || kind > kLastDecoration) return nullptr;
  Decoration* d = new Decoration();
  PlaceNewEntity(d, kind, "Decoration", column, row, 0, &sprite_quads[3]);
  d->texture_id = kObjectsTexture;
  d->texture = texture_registry.FindTexture(kObjectsTexture);
  d->frame = uint32_t(kind - kFirstDecoration);
  SetTwoCellObject(d);
  d->hp = d->max_hp = 1.0f;
  // Rows of four frames: breakable, passable, breakable, fixed.
  const uint32_t frame_row = d->frame / 4;
  // Kind 120 is frame 6, row 1: passable and not breakable. Kind 124 is frame 10, row 2:
  // breakable. Kinds 126 to 129 fall in row 3 and get neither.
  if (frame_row == 0 || frame_row == 2) MakeBreakable(d);
  d->passes_cells = frame_row == 1;
  // A passable one still blocks its own cell; the others block both of theirs.
  if (d->passes_cells) level_map.SetFree(d->cell.column, d->cell.row, 0);
  AddNewEntity(d);
  return d;
}

// The kind goes through kWallFrames because the sheet isn't in kind order: 132 shows frame 1, 134
// frame 0 and 137 frame 6. The result says only whether a block was made.
bool GameApp::CreateWallBlock(float column, float row, int32_t kind) {
  if (kind < kFirstWallBlock || kind > kLastWallBlock) return false;
  WallBlock* w = new WallBlock();
  // Raised by the sprite's height less a cell.
  PlaceNewEntity(w, kind, "Wall Block", column, row, 32, &sprite_quads[4]);
  w->texture_id = kWallsTexture;
  w->texture = texture_registry.FindTexture(kWallsTexture);
  w->frame = kWallFrames[kind - kFirstWallBlock];
  SetTwoCellObject(w);
  w->hp = w->max_hp = 10.0f;
  MakeBreakable(w);
  w->custom_render = 0;
  AddNewEntity(w);
  return true;
}

// Another kind also returns true and makes nothing, so the result doesn't tell whether a decal
// exists.
bool GameApp::CreateRuins(float column, float row, int32_t kind) {
  if (kind != kRuinsKind) return true;
  RuinsDecal* r = new RuinsDecal();
  PlaceNewEntity(r, kind, "Ruins", column, row, 0, &sprite_quads[21]);
  r->texture_id = kRuinsTexture;
  r->texture = texture_registry.FindTexture(kRuinsTexture);
  r->sprite_size = {32, 32};
  r->frame = r->last_frame = 0;
  r->direction = uint16_t(WorldRand() % 8);
  r->draw_layer = 3;
  r->centre_offset = {16, -16};
  r->damage_class = DAMAGE_NONE;
  r->hittable = 0;
  r->solid = 1;
  r->linear_filter = 0;
  AddCelllessEntity(r);
  return true;
}

Entity* GameApp::CreateFire(float column, float row, int32_t kind) {
  if (kind < kFirstFire || kind > kLastFire) return nullptr;
  Fire* f = new Fire();
  PlaceNewEntity(f, kind, "Fire", column, row, 0, &sprite_quads[28]);
  f->texture_id = kFireTexture;
  f->texture = texture_registry.FindTexture(kFireTexture);
  f->sprite_size = {64, 64};
  f->centre_offset = {32, 0};
  f->frame = 0;
  f->last_frame = 7;
  f->frame_period = 0.05f;
  f->draw_layer = 1;
  f->passes_cells = 0;
  f->damage_class = DAMAGE_NONE;
  f->hittable = 0;
  f->explosion_kind = 0;
  f->debris_kind = 0;
  f->solid = 0;
  f->SetState(STATE_WALKING);
  // The kind was checked above, so the light's own range test passes. The light is added before
  // the flame and its pointer isn't kept: the caller receives the flame alone.
  CreateGlowLight(column, row, kind + kFireToGlowLight);
  AddCelllessEntity(f);
  return f;
}

Entity* GameApp::CreateGlowLight(float column, float row, int32_t kind) {
  if (kind < kFirstGlowLight || kind > kLastGlowLight) return nullptr;
  GlowSprite* g = new GlowSprite();
  PlaceNewEntity(g, kind, "Glow Light", column, row, 0, &sprite_quads[25]);
  g->texture_id = kGlowTexture;
  g->texture = texture_registry.FindTexture(kGlowTexture);
  g->sprite_size = {128, 128};
  g->centre_offset = {32, -32};
  g->additive = 1;
  g->darken = 0;
  g->draw_layer = 2;
  g->hittable = 0;
  // Kind 101 reads entry 0 and 106 entry 5, the last of the six colours.
  g->tint = g->saved_tint = kGlowLightColours[kind - kFirstGlowLight];
  AddCelllessEntity(g);
  return g;
}
