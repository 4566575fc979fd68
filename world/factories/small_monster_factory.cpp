// small_monster_factory.cpp -- the scarabs and the small monsters.
#include "app/game_app.h"
#include "world/entity/scarab.h"
#include "world/entity/small_monster.h"

namespace {

// Creates three scarabs and three small monsters, each from a table row holding what sets it
// apart. Both creators find the row by its code, return null before allocating when there is none,
// then place the entity, load its texture and apply the common walker shape. The row's values are
// written after that, and the finished monster is added to the world last.
const int32_t kKindScarab = 14;
const int32_t kKindFastScarab = 85;
const int32_t kKindStrongScarab = 86;
const int32_t kKindAmoeba = 60;
const int32_t kKindKamikazeBall = 92;
const int32_t kKindCrazySkull = 93;

const int32_t kScarabTexture = 20010;
const int32_t kShadowEffect = 15;
const int32_t kDebrisKind = 30;
const int32_t kDeathSound = 30006;
const int32_t kSheetLastFrame = 3;

// One offset per direction, copied whole into each scarab.
const Vec2 kScarabGlowOffsets[8] = {{0, -4}, {0, -4}, {0, -6}, {0, -6},
                                    {0, -6}, {0, -4}, {0, -6}, {0, -2}};

struct ScarabRow {
  int32_t code;
  float hp, speed, attack;
  D3DCOLOR tint;
};
// The fast scarab differs from the plain one in speed and tint, the strong one in hit points,
// attack and tint: 25 and 12.5 against 15 and 7.5.
const ScarabRow kScarabs[] = {
    {kKindScarab, 15, 0.8f, 7.5f, 0xFFFFFFFFu},
    {kKindFastScarab, 15, 1.2f, 7.5f, 0xFFFF00FFu},
    {kKindStrongScarab, 25, 0.8f, 12.5f, 0xFFFF8000u},
};

struct SmallMonsterRow {
  int32_t code;
  const char* name;
  int32_t texture_id;
  float hp, speed, attack;
  int32_t explosion_kind, ai_kind;
  // The flag effects_take stands for five: it is copied to freezable, poisonable, midas_able,
  // hazard_able and megabomb_able together.
  uint8_t dies_on_touch, time_stoppable, fury_vulnerable, effects_take, linear_filter;
  uint8_t glows_high_with_shadow;  // glow offsets (0, -10) and a shadow
};
// The last six columns are the flags in order of declaration. The Amoeba's 1, 1, 0, 0, 1, 0 let it
// die on touch and be stopped in time, keep fury and effects off it, filter its sprite, and give
// it no shadow.
const SmallMonsterRow kSmallMonsters[] = {
    {kKindAmoeba, "Amoeba", 20022, 2, 0.5f, 10, 0, AI_FLEEING_WANDERER, 1, 1, 0, 0, 1, 0},
    {kKindKamikazeBall, "Kamikaze Ball", 20028, 2, 1.3f, 40, 17, AI_KAMIKAZE, 1, 1, 1, 1, 1, 1},
    {kKindCrazySkull, "CRAZY_SCULL", 20029, 10, 0.7f, 40, 17, AI_WANDERER, 0, 0, 0, 0, 0, 1},
};

// What every walking monster of these kinds shares.
void SetWalkerShape(Entity* e, uint8_t respawn) {
  // Speed, hit points, AI and the effect flags aren't set here; each creator writes them after
  // this call.
  e->side = SIDE_MONSTERS;
  e->damage_class = DAMAGE_ANY;
  e->draw_layer = 1;
  e->tracks_cells = 1;
  e->sprite_size = {32, 32};
  e->centre_offset = {16, -16};
  e->sight_range = 8;
  e->attack_range = 1.5f;
  e->debris_kind = kDebrisKind;
  e->death_sound = kDeathSound;
  e->solid = 1;
  e->last_frame = kSheetLastFrame;
  e->frame_period = 0.025f;
  e->respawns = respawn;
}

// Goes through the entity's own registry pointer, which must be set by then, so both creators call
// PlaceNewEntity first.
void SetTexture(Entity* e, int32_t id) {
  e->texture_id = id;
  e->texture = e->registry->FindTexture(id);
}

}  // namespace

// The code passed in serves only to pick the row. Code 85 yields speed 1.2 and its own tint, and
// from then on those values alone tell the fast scarab from a plain one.
Entity* GameApp::CreateScarab(float column, float row, int32_t kind, uint8_t respawn) {
  const ScarabRow* k = nullptr;
  for (const ScarabRow& r : kScarabs)
    if (r.code == kind) k = &r;
  if (!k) return nullptr;
  Scarab* s = new Scarab();
  // Every code is kept as the plain scarab: a respawn brings back code 14.
  PlaceNewEntity(s, kKindScarab, "Scarab", column, row, 0, &sprite_quads[5]);
  SetTexture(s, kScarabTexture);
  SetWalkerShape(s, respawn);
  s->loop_last_frame = kSheetLastFrame;
  s->loop_period = 0.025f;
  s->hp = s->max_hp = k->hp;
  s->base_speed = s->saved_speed = k->speed;
  s->attack = k->attack;
  s->tint = s->saved_tint = k->tint;
  s->ai_kind = s->base_ai_kind = AI_MELEE;
  s->time_stoppable = s->fury_vulnerable = 1;
  s->freezable = s->poisonable = s->midas_able = s->hazard_able = s->megabomb_able = 1;
  s->linear_filter = 0;
  for (int d = 0; d < 8; ++d) s->glow_offsets[d] = kScarabGlowOffsets[d];
  s->shadow = CreateAttachedEffect(column, row, kShadowEffect, s);
  return AddNewEntity(s);
}

// Unlike a scarab, the monster keeps the kind it was asked for.
Entity* GameApp::CreateSmallMonster(float column, float row, int32_t kind, uint8_t respawn) {
  const SmallMonsterRow* k = nullptr;
  for (const SmallMonsterRow& r : kSmallMonsters)
    if (r.code == kind) k = &r;
  if (!k) return nullptr;
  SmallMonster* m = new SmallMonster();
  PlaceNewEntity(m, kind, k->name, column, row, 0, &sprite_quads[10]);
  SetTexture(m, k->texture_id);
  SetWalkerShape(m, respawn);
  m->loop_last_frame = kSheetLastFrame;
  m->loop_period = 0.125f;
  // It never blocks its cell: others and the path finder walk through it.
  m->passes_cells = 1;
  // The 1 marks the cell free, where CreateDecoration passes 0 to block one. The cell is read from
  // the monster, so it has to be placed before this.
  level_map.SetFree(m->cell.column, m->cell.row, 1);
  m->hp = m->max_hp = k->hp;
  m->base_speed = m->saved_speed = k->speed;
  m->attack = k->attack;
  m->explosion_kind = k->explosion_kind;
  m->ai_kind = m->base_ai_kind = k->ai_kind;
  m->dies_on_touch = k->dies_on_touch;
  m->time_stoppable = k->time_stoppable;
  m->fury_vulnerable = k->fury_vulnerable;
  m->freezable = m->poisonable = m->midas_able = m->hazard_able = m->megabomb_able =
      k->effects_take;
  m->linear_filter = k->linear_filter;
  if (k->glows_high_with_shadow) {
    // The same offset for every direction, where the scarabs have a table.
    for (Vec2& g : m->glow_offsets) g = {0, -10};
    m->shadow = CreateAttachedEffect(column, row, kShadowEffect, m);
  }
  return AddNewEntity(m);
}
