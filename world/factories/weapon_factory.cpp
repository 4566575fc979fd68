// weapon_factory.cpp -- missiles and bombs by kind.
#include "app/game_app.h"
#include "world/entity/bomb.h"
#include "world/entity/missile.h"
#include "world/factories/kind_table.h"

namespace {

// Turns a kind and a world position into a missile or a bomb, using one constant table for each.
// Missiles share a sheet and show one fixed frame of it; bombs choose a sheet by kind and have
// four frames. Both creators convert x and y to a column and row for placing, write the exact
// point over the result, copy the row's values and then add the entity. A kind without a row
// returns null with nothing allocated.
const TextureId kMissileSheet = 3000;
const int kMissileQuads = 9;  // 32 x 32, 8 frames in a row
const int kBombQuads = 10;    // 32 x 32, 4 frames in a 2 x 2 sheet
const int kKindGrenade = 9;
const int32_t kShadowKind = 15;

struct MissileKind {
  int32_t kind;
  uint32_t frame;
  D3DCOLOR colour;
  float attack;
  int32_t status_attack;
  int32_t explosion_kind;
  // A trail row of kParticles in particle_factory.cpp, 23 to 28 here; 0 for the two summoning
  // missiles.
  int32_t trail_kind;
  float trail_spacing;
  float base_speed;
  uint8_t additive, solid;
  int32_t launch_sound;
  // Filled in rows 72 and 83 alone, where it is a kind of kBombers in monster_factory.cpp: 68 or
  // 70. Those two rows have no attack, explosion or trail.
  int32_t summon_kind;
};

// Rows 148, 149 and 150 equal 48, 50 and 10 except for the attack, which is 15 instead of 35, 35
// and 25. Rows of kPriests name them as their missiles.
const MissileKind kMissiles[] = {
    {9, 0, 0xFFFFFFFFu, 35, EFFECT_NONE, 17, 28, 24, 2.3f, 0, 1, 10002, 0},
    {10, 1, 0xFFFFFFFFu, 25, EFFECT_NONE, 17, 23, 24, 2.3f, 1, 0, 10003, 0},
    {48, 3, 0xFF327FFFu, 35, EFFECT_FREEZE, 17, 24, 16, 2.3f, 1, 0, 10004, 0},
    {50, 2, 0xFF00FF00u, 35, EFFECT_POISON, 17, 25, 24, 2.3f, 1, 0, 10005, 0},
    {52, 4, 0xFFFFFF00u, 25, EFFECT_MIDAS, 17, 26, 24, 2.3f, 1, 0, 10006, 0},
    {54, 5, 0xFFFF7FFFu, 25, EFFECT_HAZARD, 17, 27, 24, 2.3f, 0, 1, 10002, 0},
    {72, 6, 0x00000000u, 0, EFFECT_NONE, 0, 0, 0, 1.5f, 0, 0, 10002, 68},
    {83, 6, 0x00000000u, 0, EFFECT_NONE, 0, 0, 0, 1.5f, 0, 0, 10002, 70},
    {148, 3, 0xFF327FFFu, 15, EFFECT_FREEZE, 17, 24, 16, 2.3f, 1, 0, 10004, 0},
    {149, 2, 0xFF00FF00u, 15, EFFECT_POISON, 17, 25, 24, 2.3f, 1, 0, 10005, 0},
    {150, 1, 0xFFFFFFFFu, 15, EFFECT_NONE, 17, 23, 24, 2.3f, 1, 0, 10003, 0},
};

struct BombKind {
  int32_t kind;
  TextureId texture;
  D3DCOLOR colour;
  int32_t status_attack;
  float attack;
  float own_side_damage;
  // Time per frame. Over the four frames that adds up to 0.6 at 0.15, 1.0 at 0.25 and 1.4 at 0.35.
  float frame_period;
  float scale;
};

// Kinds 65, 66, 67 and 152 are the ones that kBombers refers to; they have the shortest frame
// period and an own_side_damage of 0.
const BombKind kBombs[] = {
    {11, 3002, 0xFFFFFFFFu, EFFECT_NONE, 55, 20, 0.25f, 1.0f},
    {49, 3003, 0xFF327FFFu, EFFECT_FREEZE, 45, 7, 0.25f, 1.0f},
    {51, 3004, 0xFF00FF00u, EFFECT_POISON, 25, 5, 0.25f, 1.0f},
    {53, 3005, 0xFFFFFF00u, EFFECT_MIDAS, 25, 3, 0.25f, 1.0f},
    {55, 3006, 0xFFFF7FFFu, EFFECT_HAZARD, 25, 5, 0.25f, 1.0f},
    {65, 3004, 0xFF00FF00u, EFFECT_POISON, 15, 0, 0.15f, 0.8f},
    {66, 3002, 0xFFFFFFFFu, EFFECT_NONE, 20, 0, 0.15f, 0.8f},
    {67, 3003, 0xFF327FFFu, EFFECT_FREEZE, 15, 0, 0.15f, 0.8f},
    {143, 3002, 0xFFFFFFFFu, EFFECT_NONE, 10, 10, 0.35f, 0.8f},
    {144, 3004, 0xFF00FF00u, EFFECT_POISON, 10, 10, 0.35f, 0.8f},
    {145, 3003, 0xFF327FFFu, EFFECT_FREEZE, 10, 10, 0.35f, 0.8f},
    {146, 3006, 0xFFFF7FFFu, EFFECT_HAZARD, 10, 10, 0.35f, 0.8f},
    {147, 3005, 0xFFFFFF00u, EFFECT_MIDAS, 10, 10, 0.35f, 0.8f},
    {152, 3002, 0xFFFFFFFFu, EFFECT_NONE, 35, 0, 0.15f, 1.0f},
};

}  // namespace

// The height passed in is lowered by 32 wherever it is stored, so z = 40 puts the missile at 8.
// The three places have to change together.
Entity* GameApp::CreateMissile(float x, float y, float z, int32_t kind) {
  const MissileKind* k = FindKind(kMissiles, kind);
  if (!k) return nullptr;
  Missile* m = new Missile;
  // Rows grow as y falls, hence the minus: a y of minus two cells gives row 2.
  PlaceNewEntity(m, kind, "missile", x / kCellSize, -y / kCellSize, z - 32.0f,
                 &sprite_quads[kMissileQuads]);
  m->pos = m->target_pos = Vec3{x, y, z - 32.0f};
  // Kept equal to the lowered height in pos, so that the flight starts from where the missile is.
  m->flight_origin.z = z - 32.0f;
  m->texture_id = kMissileSheet;
  m->texture = texture_registry.FindTexture(kMissileSheet);
  m->sprite_size = Vec2{32, 32};
  // The kind's fixed picture, not the start of an animation: last_frame and frame_period stay 0.
  m->frame = k->frame;
  m->last_frame = 0;
  m->frame_period = 0;
  m->draw_layer = 2;
  m->passes_cells = 1;
  m->in_flight = 1;
  m->hittable = 0;
  m->damage_class = DAMAGE_NONE;
  m->colour = k->colour;
  m->attack = k->attack;
  m->status_attack = k->status_attack;
  m->explosion_kind = k->explosion_kind;
  m->trail_kind = k->trail_kind;
  m->trail_spacing = k->trail_spacing;
  m->base_speed = k->base_speed;
  m->additive = k->additive;
  m->solid = k->solid;
  m->launch_sound = k->launch_sound;
  m->summon_kind = k->summon_kind;
  // Only the grenade drops its first trace one spacing after the launch point.
  if (kind == kKindGrenade) {
    m->last_trail_pos.x = x;
    m->last_trail_pos.y = y;
  }
  return AddNewEntity(m);
}

Entity* GameApp::CreateBomb(float x, float y, int32_t kind) {
  const BombKind* k = FindKind(kBombs, kind);
  if (!k) return nullptr;
  Bomb* b = new Bomb;
  PlaceNewEntity(b, kind, "bomb", x / kCellSize, -y / kCellSize, 0, &sprite_quads[kBombQuads]);
  b->pos = b->target_pos = Vec3{x, y, 0};
  b->texture_id = k->texture;
  b->texture = texture_registry.FindTexture(k->texture);
  b->sprite_size = Vec2{32, 32};
  b->frame = 0;
  b->last_frame = 3;
  b->frame_period = k->frame_period;
  // Frame timing counts from the moment of creation.
  b->last_frame_time = ClockNow();
  b->draw_layer = 1;
  b->centre_offset = Vec2{16, -16};
  b->passes_cells = 1;
  b->explosion_kind = 18;
  b->damage_class = DAMAGE_NONE;
  b->solid = 1;
  b->wall_breaking = 1;
  b->glow_offsets[DIR_UP_RIGHT] = Vec2{0, -10};  // the shadow sits 10 units below
  b->colour = k->colour;
  b->status_attack = k->status_attack;
  b->attack = k->attack;
  b->own_side_damage = k->own_side_damage;
  // One factor for both axes keeps the proportions; 0.8 makes a 32 unit sprite 25.6 wide and high.
  b->scale = Vec2{k->scale, k->scale};
  AddNewEntity(b);
  b->shadow = CreateAttachedEffect(x, y, kShadowKind, b);
  return b;
}
