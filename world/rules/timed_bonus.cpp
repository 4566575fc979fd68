// timed_bonus.cpp -- the end of a timed pickup, and the weapons the hero holds.
#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/pickup_kinds.h"

namespace {

const int32_t kBasicGrenade = 9;
const int32_t kBattleAura = 16;
const int32_t kBasicKeyboardBomb = 143;
const int32_t kBasicMouseBomb = 11;

// The battle aura's tint of each magic missile kind.
struct AuraTint {
  int32_t missile;
  D3DCOLOR tint;
};
const AuraTint kAuraTints[] = {
    {48, 0xFF327FFFu},  // freeze
    {50, 0xFF00FF00u},  // toxin
    {52, 0xFFFFFF00u},  // midas
    {54, 0xFFFF7FFFu},  // biohazard
};

}  // namespace

// Undoes what pickup p changed, according to its kind, then marks p finished and hides the HUD
// timer. Kinds without a case of their own still get this shared clean-up. Returns false with
// nothing touched when there is no hero or no p.
bool GameApp::EndTimedBonus(Entity* p) {
  if (!hero || !p) return false;
  // While a flash is active both tints are left alone; otherwise they go back to opaque white.
  if (!hero->flash_active) hero->saved_tint = hero->tint = 0xFFFFFFFFu;
  hud_message[0] = '\0';
  switch (p->kind) {
    case PICKUP_XRAYS:
      for (Entity* o : entity_list) {
        if (!o) continue;
        if (o->breakable) o->solid = 1;
        o->alpha = 255;  // every entity, not only the holders
      }
      for (Entity* b : hidden_bonuses) b->hidden = 1;
      break;
    case PICKUP_IMMORTAL:
    case PICKUP_FURY:
      hero->damage_class = DAMAGE_ANY;
      // Puts back the base behaviour of the monsters that have one; AI_NONE means there is nothing
      // to restore.
      for (Entity* o : entity_list)
        if (o && o->tracks_cells && o->side == SIDE_MONSTERS && o->base_ai_kind != AI_NONE)
          o->ai_kind = o->base_ai_kind;
      break;
    case PICKUP_GHOST:
      // The decoy may have died before its bonus ended.
      if (decoy && !HasEnded(decoy)) decoy->SetState(STATE_EXPIRING);
      // Dropped even when the decoy had already ended, so nothing reaches it through this pointer
      // afterwards.
      decoy = nullptr;
      break;
    case PICKUP_MIDAS:
      for (Entity* o : entity_list) {
        if (!o || o->kind != PICKUP_TREASURE) continue;
        o->frame = o->shot_frame;
        o->value = o->base_value;
      }
      break;
    case PICKUP_FREEZE_WEAPON:
    case PICKUP_TOXIN_WEAPON:
    case PICKUP_MIDAS_WEAPON:
    case PICKUP_HAZARD_WEAPON:
      SetHeroWeapon(hero, kBasicGrenade);
      SetHeroBombKind(hero,
                      control_mode == CONTROL_KEYBOARD ? kBasicKeyboardBomb : kBasicMouseBomb);
      break;
    default: break;
  }
  // Cleared only if p still holds the slot, so a different active bonus stays in place.
  if (hero->active_bonus == p) hero->active_bonus = nullptr;
  p->SetState(STATE_FINISHED);
  p->pickup_running = 0;
  if (hud_btimer) hud_btimer->hidden = 1;
  return true;
}

bool GameApp::SetHeroWeapon(Entity* unit, int32_t kind) {
  if (!unit) return false;
  if (unit->glow) {
    // Removal is deferred: RemoveBatch deletes marked entities once removed_count passes 10, so
    // the count goes up with the mark and the pointer is dropped at once.
    unit->glow->SetState(STATE_REMOVED);
    removed_count += 1;
    unit->glow = nullptr;
  }
  if (kind == kBasicGrenade) {
    unit->missile_kind = kind;
    return true;
  }
  for (const AuraTint& a : kAuraTints) {
    if (a.missile != kind) continue;
    Entity* aura = CreateAura(float(unit->cell.column), float(unit->cell.row), kBattleAura, 1);
    // missile_kind changes only once the aura exists, so a failure here keeps the previous kind.
    if (!aura) return false;
    aura->tint = a.tint;
    unit->glow = aura;
    unit->missile_kind = kind;
    return true;
  }
  return true;
}

bool GameApp::SetHeroBombKind(Entity* unit, int32_t kind) {
  unit->bomb_kind = kind;
  return true;
}
