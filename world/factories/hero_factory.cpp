// hero_factory.cpp -- the hero, the hero ghost and the AntiDravonik.
#include "app/game_app.h"
#include "world/entity/hero_unit.h"

namespace {

enum HeroKind {
  KIND_HERO = 7,
  KIND_HERO_GHOST = 8,
  KIND_ANTI_DRAVONIK = 94,
};

// Texture ids of the hero's sheets.
const TextureId kWalkTextures = 500;   // + direction
const TextureId kIdleTextures = 508;   // directions 0-3, then 4-7
const TextureId kShootTextures = 510;  // + direction / 2
const TextureId kBombTexture = 514;
const TextureId kDeathTexture = 515;

// Where missiles leave the hero and the AntiDravonik, by direction.
const Vec2 kLaunchOffsets[8] = {{38, 11},   {38, 0},  {20, -20}, {5, -24},
                                {-10, -15}, {-18, 5}, {5, 24},   {15, 30}};

const float kHeroHeight = 64.0f;

void FindSlot(TextureRegistry* registry, TextureSlot* slot, TextureId id) {
  slot->id = id;
  slot->texture = registry->FindTexture(id);
}

void FindHeroTextures(TextureRegistry* registry, HeroUnit* h) {
  for (int d = 0; d < 8; ++d) {
    FindSlot(registry, &h->walk_textures[d], kWalkTextures + d);
    FindSlot(registry, &h->shoot_textures[d], kShootTextures + d / 2);
  }
  FindSlot(registry, &h->idle_textures[0], kIdleTextures);
  FindSlot(registry, &h->idle_textures[1], kIdleTextures + 1);
  FindSlot(registry, &h->bomb_texture, kBombTexture);
  FindSlot(registry, &h->death_texture, kDeathTexture);
}

// What the three kinds share: the sheets, the size, the centre and the walk.
void SetHeroShape(HeroUnit* h) {
  h->sprite_size = {64, 64};
  h->centre_offset = {16, 0};
  h->tracks_cells = 1;
  h->draw_layer = 1;
  h->walk_last_frame = 15;
  h->walk_period = 0.025f;
  h->idle_period = 0.19f;
}

// The hero and the AntiDravonik fight alike.
void SetFighter(HeroUnit* h) {
  h->idle_last_frame = 7;
  h->shoot_last_frame = 7;
  h->shoot_period = 0.08f;
  h->bomb_last_frame = 15;
  h->bomb_period = 0.05f;
  h->death_last_frame = 7;
  h->death_period = 0.1f;
  h->last_frame = 7;
  h->frame_period = 0.19f;
  h->hp = h->max_hp = 100.0f;
  h->base_speed = h->saved_speed = 1.5f;
  h->appear_time = 3.0f;
  h->missile_kind = 9;
  h->shot_frame = 4;
  h->bomb_frame = 14;
  for (int d = 0; d < 8; ++d) h->launch_offsets[d] = kLaunchOffsets[d];
  h->damage_class = DAMAGE_ANY;
  h->effect_duration = 4.0f;
}

}  // namespace

HeroUnit* GameApp::CreateHero(int32_t kind, float column, float row) {
  if (kind != KIND_HERO && kind != KIND_HERO_GHOST) return nullptr;
  HeroUnit* h = new HeroUnit();
  const bool ghost = kind == KIND_HERO_GHOST;
  PlaceNewEntity(h, kind, ghost ? "Dravonik Ghost" : "Dravonik", column, row, kHeroHeight,
                 &sprite_quads[3]);
  h->side = SIDE_HERO;
  FindHeroTextures(&texture_registry, h);
  SetHeroShape(h);
  if (ghost) {
    // No dying frames of its own: the ghost is not drawn while it dies.
    h->idle_last_frame = 15;
    h->shoot_period = 0.07f;
    h->bomb_last_frame = 15;
    h->bomb_period = 0.07f;
    h->death_last_frame = 4;
    h->last_frame = 15;
    h->frame_period = 0.025f;
    h->hp = h->max_hp = 50.0f;
    h->ai_kind = h->base_ai_kind = AI_FLEEING_WANDERER;
    h->passes_cells = 1;
    h->explosion_kind = 17;
    h->additive = 1;
  } else {
    h->death_quads = &sprite_quads[4];
    h->screen_centred = 1;
    SetFighter(h);
    h->lives = 3;
    h->max_lives = 5;
    h->attack_range = 9;
    const bool keyboard = control_mode == CONTROL_KEYBOARD;
    h->bomb_kind = keyboard ? 143 : 11;
    h->owns_bombs = keyboard ? 142 : 0;
    h->freezable = 1;
    h->poisonable = 1;
  }
  h->custom_render = 1;
  h->SetState(STATE_IDLE);  // the hero stands on texture 508; the ghost only changes state
  if (!ghost) {
    h->shadow = CreateAttachedEffect(column, row, 15, h);
    hero = h;
  }
  AddNewEntity(h);
  return h;
}

HeroUnit* GameApp::CreateAntiDravonik(float column, float row, int32_t kind, uint8_t respawn) {
  if (kind != KIND_ANTI_DRAVONIK) return nullptr;
  HeroUnit* h = new HeroUnit();
  PlaceNewEntity(h, kind, "AntiDravonik", column, row, kHeroHeight, &sprite_quads[3]);
  h->side = SIDE_MONSTERS;
  FindHeroTextures(&texture_registry, h);
  SetHeroShape(h);
  h->death_quads = &sprite_quads[4];
  SetFighter(h);
  h->lives = 1;
  h->max_lives = 5;
  h->ai_kind = h->base_ai_kind = AI_RANGED;
  h->sight_range = 11;
  h->attack_range = 7;
  h->debris_kind = 30;
  h->tint = h->saved_tint = 0xFF120000u;
  h->alpha = 150;
  h->respawns = respawn;
  h->SetState(STATE_IDLE);
  h->shadow = CreateAttachedEffect(column, row, 153, h);  // a red glow that follows it
  AddNewEntity(h);
  return h;
}
