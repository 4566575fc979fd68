// monster_factory.cpp -- golems, priests, bombers and the summoners.
#include "app/game_app.h"
#include "world/entity/bomber.h"
#include "world/entity/monster_unit.h"
#include "world/entity/summoner.h"
#include "world/rules/world_random.h"

namespace {

// Builds golems, priests, bombers and summoners from constant tables keyed by kind. A creator
// looks up the row, returns null before allocating when there is none, and otherwise fills a new
// entity from values fixed for the family and values of the row. Golems and priests pass through
// one builder that a flag switches between them, while bombers and summoners are filled by their
// own creators. The shared monster flags are written first, so that a creator can override them
// afterwards.
const int32_t kShadowKind = 15;
const int32_t kBattleAuraKind = 16;
const D3DCOLOR kPoisonAuraTint = 0xFF00FF00u;
const D3DCOLOR kFreezeAuraTint = 0xFF327FFFu;

// One golem or priest kind: the values that differ from kind to kind.
struct MonsterUnitKind {
  int32_t kind;
  const char* name;
  float hp;
  float speed;
  float attack;
  // A row of kMissiles in weapon_factory.cpp.
  int32_t missile_kind;
  int32_t status_attack;
  D3DCOLOR tint;
  uint8_t freezable, poisonable;
  D3DCOLOR aura_tint;  // 0: a shadow instead of a battle aura
};

// The last two rows are immune to the effect they inflict: 76 poisons and isn't poisonable, 77
// freezes and isn't freezable.
const MonsterUnitKind kGolems[] = {
    {12, "Gray Golem", 50, 0.7f, 25, 10, EFFECT_NONE, 0xFFFFFFFFu, 1, 1, 0},
    {87, "Strong Golem", 120, 0.7f, 25, 10, EFFECT_NONE, 0xFFFF8000u, 1, 1, 0},
    {88, "Fast Golem", 50, 1.4f, 25, 10, EFFECT_NONE, 0xFFFF00FFu, 1, 1, 0},
    {76, "Poison Golem", 50, 0.7f, 20, 50, EFFECT_POISON, 0xFF96FF00u, 1, 0, kPoisonAuraTint},
    {77, "Poison Golem", 50, 0.7f, 20, 48, EFFECT_FREEZE, 0xFF0096FFu, 0, 1, kFreezeAuraTint},
};

// The priests' own status attack stays at none, since the effect travels with the missile: 149 is
// a poison row of kMissiles and 148 a freezing one.
const MonsterUnitKind kPriests[] = {
    {13, "Dark Priest", 50, 0.7f, 10, 150, EFFECT_NONE, 0xFFFFFFFFu, 1, 1, 0},
    {90, "Dark Priest", 90, 0.7f, 10, 10, EFFECT_NONE, 0xFFFF8000u, 1, 1, 0},
    {89, "Dark Priest", 50, 1.3f, 10, 150, EFFECT_NONE, 0xFFFF00FFu, 1, 1, 0},
    {78, "Poison Priest", 50, 0.7f, 10, 149, EFFECT_NONE, 0xFF96FF00u, 1, 0, kPoisonAuraTint},
    {79, "Freeze Priest", 50, 0.7f, 10, 148, EFFECT_NONE, 0xFF0096FFu, 0, 1, kFreezeAuraTint},
};

// Indexed by direction, 0 to 7; golems get zero offsets instead.
const Vec2 kPriestLaunchOffsets[8] = {{38, 11},   {38, 0},  {30, -10}, {15, -24},
                                      {-10, -15}, {-18, 5}, {8, 20},   {15, 30}};

struct BomberKind {
  int32_t kind;
  const char* name;
  float hp;
  // A row of kBombs in weapon_factory.cpp. The four bombs named here have an own_side_damage of 0
  // there.
  int32_t bomb_kind;
  // The bases 0, 4, 8 and 12 lie four apart, matching the frames 0 to 3 that each bomber has in
  // the common sheet.
  int32_t frame_base;
  float frame_period;
  uint8_t freezable, poisonable;
};

const BomberKind kBombers[] = {
    {68, "Basic Bomber", 50, 66, 0, 0.035f, 1, 1},
    {70, "Poison Bomber", 50, 65, 4, 0.035f, 1, 0},
    {69, "Freeze Bomber", 50, 67, 8, 0.025f, 0, 1},
    {151, "Super Bomber", 60, 152, 12, 0.035f, 1, 1},
};

struct SummonerKind {
  int32_t kind;
  const char* name;
  float hp;
  int32_t missile_kind;
  // This names a missile, not a monster: row 72 of kMissiles carries summon kind 68, the Basic
  // Bomber, and row 83 carries 70, the Poison Bomber.
  int32_t summon_kind;
  D3DCOLOR aura_tint;
};

const SummonerKind kSummoners[] = {
    {71, "VUVARIDUV", 500, 10, 72, 0xFFFFFFFFu},
    {80, "Poison Summoner", 1000, 50, 83, 0xFF00FF00u},
};

// Searches in table order and stops at the first match, so a second row with the same kind would
// never be reached. The pointer leads into the constant table itself and must not be deleted.
template <typename T, size_t N>
const T* FindKind(const T (&table)[N], int32_t kind) {
  for (const T& k : table) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// Fills id and texture together so that a slot can't name one sheet and hold another.
void FindSlot(TextureRegistry* registry, TextureSlot* slot, TextureId id) {
  slot->id = id;
  slot->texture = registry->FindTexture(id);
}

// What every monster of this file shares.
void SetMonsterCommon(Entity* e, uint8_t respawn) {
  e->side = SIDE_MONSTERS;
  e->damage_class = DAMAGE_ANY;
  e->draw_layer = 1;
  e->tracks_cells = 1;
  e->respawns = respawn;
  // CreateSummoner clears the flags of this line and the next right after its call, so the call
  // has to stay ahead of that. The freezable and poisonable flags aren't touched here; each
  // creator sets them.
  e->midas_able = e->hazard_able = e->megabomb_able = 1;
  e->time_stoppable = e->fury_vulnerable = 1;
  e->linear_filter = 0;
}

// Golems and priests differ in their sheets, their fight and the values of k.
MonsterUnit* CreateMonsterUnit(GameApp* app, float column, float row, const MonsterUnitKind& k,
                               bool golem, uint8_t respawn) {
  TextureRegistry* registry = &app->texture_registry;
  MonsterUnit* m = new MonsterUnit();
  app->PlaceNewEntity(m, k.kind, k.name, column, row, 0, &app->sprite_quads[3]);
  const TextureId walk = golem ? 20000 : 20011;
  const TextureId attack = golem ? 20008 : 20019;
  // One sheet per direction, numbered in sequence: 20000 to 20007 for golems and 20011 to 20018
  // for priests. The two attack sheets follow as 20008 and 20009, or 20019 and 20020.
  for (int d = 0; d < 8; ++d) FindSlot(registry, &m->walk_textures[d], walk + d);
  FindSlot(registry, &m->attack_textures[0], attack);
  FindSlot(registry, &m->attack_textures[1], attack + 1);
  m->texture_id = walk;
  // Copied from the slot, so the loop above has to run first.
  m->texture = m->walk_textures[0].texture;
  m->last_frame = m->loop_last_frame = 15;
  m->frame_period = m->loop_period = 0.025f;
  m->attack_last_frame = 7;
  m->attack_period = golem ? 0.07f : 0.06f;
  SetMonsterCommon(m, respawn);
  m->sprite_size = {64, 64};
  m->centre_offset = {16, 0};
  m->sight_range = 10;
  m->status_effect = EFFECT_NONE;
  m->debris_kind = 30;
  m->debris_distance = 80;
  m->death_sound = 30006;
  m->solid = 1;
  m->custom_render = 0;
  m->hp = m->max_hp = k.hp;
  m->base_speed = m->saved_speed = k.speed;
  m->attack = k.attack;
  m->missile_kind = k.missile_kind;
  m->status_attack = k.status_attack;
  m->tint = m->saved_tint = k.tint;
  m->freezable = k.freezable;
  m->poisonable = k.poisonable;
  if (golem) {
    m->ai_kind = m->base_ai_kind = AI_MELEE;
    m->attack_range = 1.5f;
    m->attack_sound = 2001;
    m->launch_sound = 2002;
    for (Vec2& o : m->launch_offsets) o = {0, 0};
  } else {
    m->ai_kind = m->base_ai_kind = AI_RANGED;
    m->attack_range = 5.5f;
    m->launch_sound = 2003;
    for (int d = 0; d < 8; ++d) m->launch_offsets[d] = kPriestLaunchOffsets[d];
  }
  m->SetDirection(uint16_t(WorldRand() % 8));
  // The tint doubles as the switch, so a colour of 0 can't be used for an aura. A unit gets either
  // an aura or a shadow, not both.
  if (k.aura_tint) {
    // The cell is read back from the unit, which must therefore be placed by now.
    m->glow = app->CreateAura(float(m->cell.column), float(m->cell.row), kBattleAuraKind, 1);
    if (m->glow) m->glow->tint = k.aura_tint;
  } else {
    m->shadow = app->CreateAttachedEffect(column, row, kShadowKind, m);
  }
  app->AddNewEntity(m);
  return m;
}

}  // namespace

MonsterUnit* GameApp::CreateGolem(float column, float row, int32_t kind, uint8_t respawn) {
  const MonsterUnitKind* k = FindKind(kGolems, kind);
  return k ? CreateMonsterUnit(this, column, row, *k, true, respawn) : nullptr;
}

// Same builder with the flag off: priest sheets, ranged AI, an attack range of 5.5 instead of 1.5,
// and the launch offset table.
MonsterUnit* GameApp::CreatePriest(float column, float row, int32_t kind, uint8_t respawn) {
  const MonsterUnitKind* k = FindKind(kPriests, kind);
  return k ? CreateMonsterUnit(this, column, row, *k, false, respawn) : nullptr;
}

// The rows vary hit points, bomb, sheet group, frame period and immunities; speed, attack and
// ranges are the same for all four bombers. The bomber is added first and its shadow attached
// afterwards, the reverse of the golems and priests.
Bomber* GameApp::CreateBomber(float column, float row, int32_t kind, uint8_t respawn) {
  const BomberKind* k = FindKind(kBombers, kind);
  if (!k) return nullptr;
  Bomber* b = new Bomber();
  PlaceNewEntity(b, kind, k->name, column, row, 0, &sprite_quads[3]);
  b->texture_id = 20021;
  b->texture = texture_registry.FindTexture(b->texture_id);
  b->last_frame = 3;
  b->frame_period = k->frame_period;
  b->frame_base = k->frame_base;
  SetMonsterCommon(b, respawn);
  b->sprite_size = {32, 32};
  b->centre_offset = {16, 0};
  b->hp = b->max_hp = k->hp;
  b->bomb_kind = k->bomb_kind;
  b->freezable = k->freezable;
  b->poisonable = k->poisonable;
  b->base_speed = b->saved_speed = 1.3f;
  b->attack = 10;
  b->ai_kind = b->base_ai_kind = AI_BOMBER;
  b->sight_range = 10;
  b->attack_range = 1.5f;
  b->explosion_kind = 17;
  b->launch_sound = 2005;
  b->sound_interval = 8.0f;
  AddNewEntity(b);
  b->shadow = CreateAttachedEffect(column, row, kShadowKind, b);
  return b;
}

// No shadow or aura entity is created here, unlike for the golems and priests: the aura's sheet,
// frames, period and tint are fields of the summoner itself, set next to its standing and attack
// sheets.
Summoner* GameApp::CreateSummoner(float column, float row, int32_t kind, uint8_t respawn) {
  const SummonerKind* k = FindKind(kSummoners, kind);
  if (!k) return nullptr;
  Summoner* s = new Summoner();
  PlaceNewEntity(s, kind, k->name, column, row, 0, &sprite_quads[3]);
  FindSlot(&texture_registry, &s->stand_textures[0], 20023);
  FindSlot(&texture_registry, &s->stand_textures[1], 20024);
  FindSlot(&texture_registry, &s->attack_textures[0], 20025);
  FindSlot(&texture_registry, &s->attack_textures[1], 20026);
  FindSlot(&texture_registry, &s->aura_texture, 20027);
  s->texture_id = 20023;
  s->texture = s->stand_textures[0].texture;
  s->last_frame = 7;
  s->frame_period = 0.075f;
  s->loop_last_frame = 7;
  s->loop_period = 0.045f;
  s->attack_last_frame = 7;
  s->attack_period = 0.07f;
  s->aura_last_frame = 14;
  s->aura_period = 0.075f;
  s->aura_frame = 0;
  s->aura_tint = k->aura_tint;
  SetMonsterCommon(s, respawn);
  // Takes back the five flags just set by SetMonsterCommon. Moved above that call, these lines
  // would have no effect and the summoner would count as an ordinary monster.
  s->time_stoppable = s->fury_vulnerable = 0;
  s->midas_able = s->hazard_able = s->megabomb_able = 0;
  s->freezable = s->poisonable = s->decoyable = 0;
  s->sprite_size = {64, 64};
  s->scale = {1.5f, 1.5f};
  s->centre_offset = {16, 0};
  s->hp = s->max_hp = k->hp;
  s->missile_kind = k->missile_kind;
  s->summon_kind = k->summon_kind;
  s->base_speed = s->saved_speed = 0.7f;
  s->attack = 4;
  s->ai_kind = s->base_ai_kind = AI_SUMMONER;
  s->sight_range = 20;
  s->attack_range = 5.5f;
  s->summon_cycle = 10.0f;
  s->max_summons = 3;
  s->status_effect = EFFECT_NONE;
  s->debris_kind = 30;
  s->debris_distance = 80;
  s->score_value = 10000;
  s->gold_on_death = 1;
  s->launch_sound = 2004;
  s->custom_render = 1;
  s->SetDirection(uint16_t(WorldRand() % 8));
  AddNewEntity(s);
  return s;
}
