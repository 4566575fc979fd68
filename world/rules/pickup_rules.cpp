// pickup_rules.cpp -- what the hero gets from a pickup he takes.
#include <cstdio>
#include <string>

#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/pickup_kinds.h"
#include "world/rules/world_random.h"

namespace {

// These ids go to sound_manager.PlaySample through the play lambda in PickUpBonus.
enum PickupSound {
  SOUND_TAKE_KEY = 20001,
  SOUND_TAKE_HEALTH = 20002,
  SOUND_TAKE_GOLD = 20003,
  SOUND_TAKE_BONUS = 20004,
  SOUND_PHANTOM = 20005,
  SOUND_TIME_STOP = 20006,
  SOUND_HORN = 20007,
  SOUND_TAKE_WEAPON = 20008,
  SOUND_MISSION_COMPLETE = 20009,
  SOUND_MEGABOMB = 30003,
};

const D3DCOLOR kFuryTint = 0xFFFF0000u;

// The weapon a magic weapon pickup gives: missile kind, then the bomb kind in
// keyboard and in mouse mode.
struct WeaponRow {
  int32_t pickup;
  int32_t missile;
  int32_t keyboard_bomb;
  int32_t mouse_bomb;
  const char* message;
};

// Rows are found by their pickup field, so their order is free. PICKUP_TOXIN_WEAPON, for instance,
// gives missile 50 with bomb 144 in keyboard mode, or 51 in any other mode.
const WeaponRow kWeapons[] = {
    {PICKUP_FREEZE_WEAPON, 48, 145, 49, "WEAPON FREEZE"},
    {PICKUP_TOXIN_WEAPON, 50, 144, 51, "WEAPON TOXIN"},
    {PICKUP_MIDAS_WEAPON, 52, 147, 53, "WEAPON MIDAS"},
    {PICKUP_HAZARD_WEAPON, 54, 146, 55, "WEAPON BIOHAZARD"},
};

// What the random bonus turns into, by rand() % 6.
const int32_t kRandomKinds[6] = {PICKUP_XRAYS, PICKUP_STOP,  PICKUP_IMMORTAL,
                                 PICKUP_FURY,  PICKUP_MIDAS, PICKUP_GHOST};

bool IsFleeingKind(const Entity* o) {
  return o->tracks_cells && o->side == SIDE_MONSTERS && o->base_ai_kind != AI_NONE;
}

}  // namespace

// A taken timed pickup starts its run as the hero's active bonus.
static bool StartTimedBonus(GameApp& app, Entity* p) {
  // One clock reading serves both the bonus's last_frame_time and hud_message_time, so the run and
  // its message start together. SetHudMessage writes only the text.
  const float now = ClockNow();
  p->solid = 0;
  p->pickup_running = 1;
  p->draw_layer = 4;
  if (p->shadow) {
    p->shadow->SetState(STATE_FINISHED);
    p->shadow = nullptr;
  }
  app.hero->active_bonus = p;
  p->SetState(STATE_EXPIRING);
  p->last_frame_time = now;
  app.hud_message_time = now;
  p->custom_render = 1;
  p->hittable = 0;
  if (app.hud_btimer) app.hud_btimer->hidden = 0;
  return true;
}

// A text rising from the pickup at the speed of this frame.
static void RiseText(GameApp& app, const Entity* p, const char* text, D3DCOLOR colour) {
  // The creation may yield null; the pickup then still counts, only without its text.
  Entity* t = app.CreateFloatingText(p->pos.x, p->pos.y, text, colour);
  if (t) t->speed = app.elapsed_time * 100.0f * t->base_speed;
}

static void SetHudMessage(GameApp& app, const char* text) {
  // The text is cut to the buffer's size and always terminated.
  snprintf(app.hud_message, sizeof(app.hud_message), "%s", text);
}

// Instant kinds finish the pickup and return inside the switch; lasting ones break out of it and
// reach StartTimedBonus. False is returned only when there is no hero.
bool GameApp::PickUpBonus(Entity* p) {
  if (!hero) return false;
  // Only one timed bonus is active at a time. The old one is ended before the switch, so whatever
  // EndTimedBonus changes cannot overwrite the effects set below.
  if (p->timed && hero->active_bonus) {
    if (hero->active_bonus->pickup_running) EndTimedBonus(hero->active_bonus);
    hero->active_bonus = nullptr;
  }
  auto play = [this](SoundId id) { sound_manager.PlaySample(id, sound_volume, 0, false); };
  switch (p->kind) {
    case PICKUP_TREASURE:
      hero->score_value += p->value;
      game_score = hero->score_value;
      p->SetState(STATE_FINISHED);
      RiseText(*this, p, std::to_string(p->value).c_str(), 0xFFFFFF00u);
      play(SOUND_TAKE_GOLD);
      return true;
    case PICKUP_XRAYS:
      for (Entity* o : entity_list) {
        if (!o || !o->breakable) continue;
        o->alpha = 150;
        o->solid = 0;  // drawn blended
      }
      play(SOUND_TAKE_BONUS);
      SetHudMessage(*this, "YOU CAN SEE HIDDEN OBJECTS");
      break;
    case PICKUP_STOP:
      // The tick halts the monsters while it runs.
      play(SOUND_TIME_STOP);
      SetHudMessage(*this, "THE MONSTERS CAN'T MOVE!");
      break;
    case PICKUP_IMMORTAL:
    case PICKUP_FURY:
      if (p->kind == PICKUP_FURY) hero->saved_tint = hero->tint = kFuryTint;
      hero->damage_class = DAMAGE_NONE;
      // UpdateMonsterAI sends this ai_kind straight to Wander, so these monsters stop tracking and
      // attacking. base_ai_kind is left alone and still tells what they were.
      for (Entity* o : entity_list)
        if (o && IsFleeingKind(o)) o->ai_kind = AI_FLEEING_WANDERER;
      play(p->kind == PICKUP_FURY ? SOUND_HORN : SOUND_TAKE_BONUS);
      SetHudMessage(*this, p->kind == PICKUP_FURY ? "CRUSH'EM ALL!" : "YOU ARE INVINCIBLE");
      break;
    case PICKUP_GHOST:
      if (decoy && !HasEnded(decoy)) decoy->SetState(STATE_EXPIRING);
      decoy = CreateHero(8, float(hero->cell.column), float(hero->cell.row));
      // With its target cleared, a monster picks anew in TrackTarget, which prefers the decoy to
      // the hero. The decoy therefore has to be in place by the monster's next decision.
      for (Entity* o : entity_list)
        if (o && o->side == SIDE_MONSTERS && o->base_ai_kind != AI_NONE && o->decoyable)
          o->target = nullptr;
      play(SOUND_PHANTOM);
      SetHudMessage(*this, "...PHANTOM...");
      break;
    case PICKUP_MIDAS:
      // Only treasures already in the list change; the PICKUP_TREASURE case later pays out the 500
      // written here.
      for (Entity* o : entity_list) {
        if (!o || o->kind != PICKUP_TREASURE) continue;
        o->frame = 31;
        o->value = 500;
      }
      play(SOUND_TAKE_BONUS);
      SetHudMessage(*this, "PICK UP GOLD!");
      break;
    // This pickup only finishes; a new one of the drawn kind is made in its cell and taken in its
    // stead. PICKUP_RANDOM is not in kRandomKinds, so the recursion goes one level deep. A draw of
    // 9 gives index 3, PICKUP_FURY.
    case PICKUP_RANDOM: {
      p->SetState(STATE_FINISHED);
      WorldSrand(uint32_t(WorldTime()));
      const int32_t kind = kRandomKinds[WorldRand() % 6];
      Entity* q = CreateBonus(float(p->cell.column), float(p->cell.row), false, kind);
      if (!q) return true;
      PickUpBonus(q);
      return StartTimedBonus(*this, q);
    }
    case PICKUP_KEY: {
      // Decided before the increment: with 3 keys in the level and 2 taken, this key makes 3 and
      // completes the count. A fourth leaves keys_taken at 3, so keys_left stays 0 and never turns
      // negative.
      const bool counts = keys_taken < keys_in_level;
      if (counts) keys_taken += 1;
      // A level need not have a gate.
      if (gate) gate->keys_left = keys_in_level - keys_taken;
      p->SetState(STATE_FINISHED);
      play(SOUND_TAKE_KEY);
      // Only the key that completes the count, not the ones beyond it.
      if (counts && keys_taken == keys_in_level) play(SOUND_MISSION_COMPLETE);
      return true;
    }
    case PICKUP_FREEZE_WEAPON:
    case PICKUP_TOXIN_WEAPON:
    case PICKUP_MIDAS_WEAPON:
    case PICKUP_HAZARD_WEAPON:
      for (const WeaponRow& w : kWeapons) {
        if (w.pickup != p->kind) continue;
        SetHeroWeapon(hero, w.missile);
        SetHeroBombKind(hero, control_mode == CONTROL_KEYBOARD ? w.keyboard_bomb : w.mouse_bomb);
        SetHudMessage(*this, w.message);
      }
      // Hidden, not finished, because the pickup lives on as the hero's active bonus.
      p->hidden = 1;
      play(SOUND_TAKE_WEAPON);
      break;
    case PICKUP_HEALTH_15:
    case PICKUP_HEALTH_30:
    case PICKUP_HEALTH_50:
      // A health pickup carries its healing amount in its own max_hp. At 90 of 100, a pickup of 30
      // brings the hero to 100, though the text still reads +30.
      hero->hp += p->max_hp;
      if (hero->hp > hero->max_hp) hero->hp = hero->max_hp;
      p->SetState(STATE_FINISHED);
      RiseText(*this, p, ("+" + std::to_string(int(p->max_hp))).c_str(), 0xFFFFC8C8u);
      play(SOUND_TAKE_HEALTH);
      return true;
    case PICKUP_LIFE:
      hero->lives += 1;
      if (hero->lives > hero->max_lives) hero->lives = hero->max_lives;
      p->SetState(STATE_FINISHED);
      play(SOUND_TAKE_HEALTH);
      return true;
    case PICKUP_MEGABOMB:
      // What has begun to end is left alone: its consequences run once.
      for (Entity* o : entity_list)
        if (o && o->megabomb_able && !HasEnded(o)) o->state = STATE_EXPIRING;
      p->SetState(STATE_FINISHED);
      StartFade(0, 0xFFFFFFFFu, 1.0f);  // a white flash
      play(SOUND_MEGABOMB);
      return true;
    default: break;
  }
  return StartTimedBonus(*this, p);
}
