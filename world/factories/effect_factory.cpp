// effect_factory.cpp -- attached shadows and glows, auras and floating texts,
// and the append that writes no cell.
#include <cstdio>

#include "app/game_app.h"
#include "world/entity/aura.h"
#include "world/entity/floating_text.h"
#include "world/entity/glow_sprite.h"

namespace {

const TextureId kShadowTexture = 3500;
const TextureId kGlowTexture = 4010;
const TextureId kRespawnTexture = 4008;
const TextureId kBattleAuraTexture = 4009;

const int32_t kShadowKind = 15;
const int32_t kBattleAuraKind = 16;
const int32_t kRespawnAuraKind = 47;
const int32_t kFloatingTextKind = 138;

// An attached effect of one kind: its sprite_quads entry, its size, whether
// it pulses and its colour. Only the shadow darkens; every glow adds.
struct AttachedKind {
  int32_t kind;
  int quads;
  float size_x, size_y;
  uint8_t pulsing;
  D3DCOLOR tint;
};

const AttachedKind kAttachedKinds[] = {
    {kShadowKind, 12, 64, 32, 0, 0xFFFFFFFFu},
    {84, 21, 32, 32, 1, 0xFFFFFFFFu},   // white: the immortal bonus
    {107, 21, 32, 32, 1, 0xFFFF0000u},  // red: fury, health, life, megabomb
    {108, 21, 32, 32, 1, 0x64000096u},  // dark blue: x-rays
    {109, 21, 32, 32, 1, 0xFFFFFF00u},  // yellow: treasures, midas
    {111, 21, 32, 32, 1, 0xFFFF5000u},  // orange: stop, keys, weapons
    {112, 21, 32, 32, 1, 0xFFFF00FFu},  // magenta: ghost, random bonus
    {153, 7, 64, 64, 0, 0xFFFF0000u},   // red: the AntiDravonik
};

const AttachedKind* AttachedKindOf(int32_t kind) {
  for (const AttachedKind& a : kAttachedKinds)
    if (a.kind == kind) return &a;
  return nullptr;
}

// What both aura kinds share.
void SetAuraCommon(Aura* a) {
  a->sprite_size = {32, 32};
  a->centre_offset = {16, -16};
  a->base_speed = 0;
  a->direction = DIR_UP_RIGHT;
  a->passes_cells = 1;
  a->damage_class = DAMAGE_NONE;
  a->hittable = 0;
  a->explosion_kind = 0;
  a->debris_kind = 0;
  a->solid = 0;
}

}  // namespace

Entity* GameApp::AddCelllessEntity(Entity* e) {
  entity_list.push_back(e);
  return e;
}

Entity* GameApp::CreateAttachedEffect(float, float, int32_t kind, Entity* leader) {
  const AttachedKind* k = AttachedKindOf(kind);
  if (!k) return nullptr;
  GlowSprite* g = new GlowSprite();
  const bool shadow = kind == kShadowKind;
  PlaceNewEntity(g, kind, shadow ? "Shadow" : "Glow", 0, 0, 0, &sprite_quads[k->quads]);
  if (leader) {
    g->pos = g->target_pos = leader->pos;
    g->cell = g->target_cell = g->prev_cell = leader->cell;
  }
  g->texture_id = shadow ? kShadowTexture : kGlowTexture;
  g->texture = texture_registry.FindTexture(g->texture_id);
  g->sprite_size = {k->size_x, k->size_y};
  g->darken = shadow;
  g->additive = !shadow;
  g->pulsing = k->pulsing;
  g->tint = g->saved_tint = k->tint;
  g->leader = leader;
  g->follows_leader = 1;
  g->centre_offset = {16, -16};
  g->draw_layer = 3;
  g->damage_class = DAMAGE_NONE;
  g->hittable = 0;
  g->solid = 0;
  AddCelllessEntity(g);
  return g;
}

Entity* GameApp::CreateAura(float column, float row, int32_t kind, int32_t) {
  if (kind != kBattleAuraKind && kind != kRespawnAuraKind) return nullptr;
  Aura* a = new Aura();
  PlaceNewEntity(a, kind, kind == kBattleAuraKind ? "Aura" : "Respawn", column, row, 0,
                 &sprite_quads[15]);
  SetAuraCommon(a);
  if (kind == kBattleAuraKind) {
    a->texture_id = kBattleAuraTexture;
    a->layered = 0;
    a->last_frame = 14;
    a->frame_period = 0.04f;
    a->scale = {2.0f, 1.5f};
    a->draw_layer = 3;
    a->hidden = 0;
    a->tint = 0xFF00FF00u;  // the creator gives it its own colour
  } else {
    a->texture_id = kRespawnTexture;
    a->layered = 1;
    a->halo_last_frame = 15;
    a->halo_period = 0.08f;
    a->beam_last_frame = 7;
    a->beam_period = 0.08f;
    a->halo_frame = a->beam_frame = 0;
    a->grow_size = 0;
    a->full_size = 2.0f;
    a->step_interval = 0.055f;
    a->draw_layer = 1;
  }
  a->texture = texture_registry.FindTexture(a->texture_id);
  a->SetState(STATE_WALKING);
  AddCelllessEntity(a);
  return a;
}

Entity* GameApp::CreateFloatingText(float x, float y, const char* text, D3DCOLOR colour) {
  FloatingText* t = new FloatingText();
  PlaceNewEntity(t, kFloatingTextKind, "", 0, 0, 0, nullptr);
  // name holds 31 characters and the terminator: a longer text is cut.
  snprintf(t->name, sizeof(t->name), "%s", text ? text : "");
  t->tint = colour;
  t->font = g_pGameFont;
  t->texture_id = 0;
  t->sprite_size = {64, 64};
  t->centre_offset = {16, -16};
  t->pos = {x, y, 0};
  t->flight_origin = t->pos;
  t->target_pos = t->pos;
  t->target_pos.y = y + 90.0f;
  t->base_speed = t->saved_speed = 0.6f;
  t->speed = elapsed_time * 100.0f * 0.6f;
  t->cell = t->target_cell = t->prev_cell = {int32_t(x / 32.0f), int32_t(-y / 32.0f)};
  t->custom_render = 1;
  t->draw_layer = 2;
  t->hidden = 0;
  t->damage_class = DAMAGE_NONE;
  t->hittable = 0;
  t->solid = 0;
  t->SetState(STATE_WALKING);
  AddCelllessEntity(t);
  return t;
}
