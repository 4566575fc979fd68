// bonus_factory.cpp -- every pickup: its look, its run time, its glow and its list.
#include <cstring>

#include "app/game_app.h"
#include "world/entity/bonus.h"
#include "world/factories/bonus_factory.h"
#include "world/rules/world_random.h"

namespace {

enum BonusQuads {
  QUADS_SHEET_32 = 5,  // 32 x 32, 32 frames down the columns of an 8 x 4 sheet
  QUADS_SHEET_4 = 10,  // 32 x 32, 4 frames in a 2 x 2 sheet
  QUADS_SINGLE = 21,   // one 32 x 32 quad
};

const TextureId kGoldTexture = 5000;
const TextureId kUtilsTexture = 5001;
const TextureId kKeysTexture = 5002;
const TextureId kActiveTexture = 5005;  // a running timed pickup
const TextureId kHealthTexture = 5006;

const int32_t kKindTreasure = 33;
const int32_t kKindKey = 41;

struct BonusRow {
  int32_t kind;
  const char* name;
  TextureId texture;
  uint32_t frame;
  int quads;
  uint8_t timed;
  float run_time;
  uint8_t shows_above_holder;
  int32_t glow_kind;
  float amount;          // hp and max_hp
  uint8_t finds_active;  // looks up its running texture now
};

const BonusRow kBonusRows[] = {
    {33, "Prize", kGoldTexture, 0, QUADS_SHEET_32, 0, 0.0f, 0, 109, 5.0f, 0},
    {34, "X-RAYS", kUtilsTexture, 0, QUADS_SHEET_32, 1, 15.0f, 1, 108, 5.0f, 1},
    {35, "STOP BONUS", kUtilsTexture, 1, QUADS_SHEET_32, 1, 15.0f, 1, 111, 5.0f, 1},
    {36, "BONUS IMMORTAL", kUtilsTexture, 2, QUADS_SHEET_32, 1, 15.0f, 1, 84, 5.0f, 1},
    {37, "BONUS FURY", kUtilsTexture, 3, QUADS_SHEET_32, 1, 15.0f, 1, 107, 5.0f, 1},
    {38, "BONUS GHOST", kUtilsTexture, 4, QUADS_SHEET_32, 1, 15.0f, 1, 112, 5.0f, 1},
    {39, "BONUS MIDAS", kUtilsTexture, 5, QUADS_SHEET_32, 1, 15.0f, 1, 109, 5.0f, 1},
    {40, "BONUS RANDOM", kUtilsTexture, 31, QUADS_SHEET_32, 0, 0.0f, 0, 112, 5.0f, 0},
    {41, "KEY", kKeysTexture, 0, QUADS_SINGLE, 0, 0.0f, 0, 111, 5.0f, 0},
    {56, "FREEZE WEAPON", kUtilsTexture, 25, QUADS_SHEET_32, 1, 30.0f, 0, 111, 5.0f, 0},
    {57, "POISON WEAPON", kUtilsTexture, 24, QUADS_SHEET_32, 1, 30.0f, 0, 111, 5.0f, 0},
    {58, "MIDAS WEAPON", kUtilsTexture, 26, QUADS_SHEET_32, 1, 30.0f, 0, 111, 5.0f, 0},
    // The hazard weapon bears the toxin weapon's name.
    {59, "POISON WEAPON", kUtilsTexture, 27, QUADS_SHEET_32, 1, 30.0f, 0, 111, 5.0f, 0},
    {61, "HEALTH 15", kHealthTexture, 0, QUADS_SHEET_4, 0, 0.0f, 0, 107, 15.0f, 0},
    {62, "HEALTH 30", kHealthTexture, 1, QUADS_SHEET_4, 0, 0.0f, 0, 107, 30.0f, 0},
    {63, "HEALTH 50", kHealthTexture, 2, QUADS_SHEET_4, 0, 0.0f, 0, 107, 50.0f, 0},
    {64, "LIFE", kHealthTexture, 3, QUADS_SHEET_4, 0, 0.0f, 0, 107, 50.0f, 0},
    {91, "BONUS MEGABOMB", kUtilsTexture, 6, QUADS_SHEET_32, 1, 0.0f, 1, 107, 5.0f, 1},
};

const BonusRow* RowOf(int32_t kind) {
  for (const BonusRow& r : kBonusRows)
    if (r.kind == kind) return &r;
  return nullptr;
}

}  // namespace

// The treasure of sheet frame w: 10 x its place counted row by row from 1,
// except the last of the sheet, worth 500 (not 320).
int32_t TreasureValue(uint32_t w) {
  if (w == 31) return 500;
  return int32_t(10 * (1 + w / 4 + 8 * (w % 4)));
}

Entity* GameApp::CreateBonus(float column, float row, bool hidden, int32_t kind) {
  const BonusRow* row_of = RowOf(kind);
  if (!row_of) return nullptr;
  const BonusRow& k = *row_of;
  Bonus* b = new Bonus();
  PlaceNewEntity(b, kind, k.name, column, row, 0.0f, &sprite_quads[k.quads]);
  b->texture_id = k.texture;
  b->texture = texture_registry.FindTexture(k.texture);
  b->sprite_size = {32, 32};
  b->centre_offset = {16, -16};
  b->hidden = hidden ? 1 : 0;
  b->is_pickup = 1;
  b->draw_layer = 0;
  b->damage_class = DAMAGE_NONE;
  b->hp = b->max_hp = k.amount;
  b->frame = k.frame;
  b->timed = k.timed;
  b->frame_period = k.run_time;
  b->shows_above_holder = k.shows_above_holder;
  b->side = kind == kKindKey ? SIDE_HERO : SIDE_MONSTERS;
  if (kind == kKindKey) b->single_quad = 1;
  const uint32_t seed = uint32_t(WorldTime() + int64_t(column + row));
  if (kind == kKindTreasure) {
    WorldSrand(seed);
    const uint32_t w = uint32_t(WorldRand() % 32);
    b->frame = w;
    b->shot_frame = w;  // the midas bonus gives it back at its end
    b->last_frame = 32;
    b->base_value = b->value = TreasureValue(w);
  } else if (kind == kKindKey) {
    WorldSrand(seed);  // reseeded without a draw, as the treasure does
  }
  b->active_texture_id = kActiveTexture;
  if (k.finds_active) b->active_texture = texture_registry.FindTexture(kActiveTexture);
  b->shadow = CreateAttachedEffect(column, row, k.glow_kind, b);
  if (hidden) {
    b->draw_layer = 0;
    hidden_bonuses.push_back(b);
  }
  b->solid = 1;
  b->hittable = 0;
  std::memset(b->glow_offsets, 0, sizeof(b->glow_offsets));
  b->linear_filter = 0;
  // A pickup never writes its cell, hidden or not.
  AddCelllessEntity(b);
  return b;
}
