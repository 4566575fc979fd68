// entity_tick.cpp -- one entity's turn in the world tick: touch rules, dying,
// the hit flash, trails, its Animate, sounds, and the rule of its state.
#include <cmath>

#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/factories/particle_factory.h"
#include "world/rules/cell_rules.h"
#include "world/rules/draw_layers.h"

namespace {

// Kinds of running timed bonuses the tick asks about.
const int32_t kBonusStop = 35;
const int32_t kBonusImmortal = 36;
const int32_t kBonusFury = 37;
const int32_t kKindHero = 7;

float Distance2(float ax, float ay, float bx, float by) {
  const float dx = ax - bx, dy = ay - by;
  return sqrtf(dx * dx + dy * dy);
}

// A missing hero or no running bonus counts as false, so callers need no null check.
bool BonusRuns(const Entity* hero, int32_t kind) {
  return hero && hero->active_bonus && hero->active_bonus->kind == kind;
}

}  // namespace

void GameApp::TickEntities() {
  // Entities appended meanwhile are ticked in this pass: the size is read
  // again before every element.
  for (size_t i = 0; i < entity_list.size(); ++i) {
    // The pointer is copied out of the vector because a push_back during the turn may move the
    // vector's storage. Null entries are skipped.
    Entity* e = entity_list[i];
    if (e && e->state != STATE_REMOVED) TickEntity(e);
  }
}

void GameApp::TickEntity(Entity* e) {
  // Taken once at the start of the turn: a touch that sets Expiring below leaves it false.
  const bool ended =
      e->state == STATE_EXPIRING || e->state == STATE_FINISHED || e->state == STATE_REMOVED;
  if (hero && !ended) {
    // pos is the upper left corner of a 32-unit cell, with y up, so +16 and -16 give the cell's
    // centre.
    const float hx = hero->pos.x + 16.0f, hy = hero->pos.y - 16.0f;
    const float ex = e->pos.x + 16.0f, ey = e->pos.y - 16.0f;
    // The three touch rules exclude each other: a pickup waiting to be taken stays in this branch
    // even when the hero is too far away.
    if (e->is_pickup && !e->hidden && !e->pickup_running) {
      if (Distance2(e->pos.x, e->pos.y, hx, hy) <= e->sprite_size.x) {
        PickUpBonus(e);
      }
    } else if (BonusRuns(hero, kBonusFury) && e->fury_vulnerable) {
      // Under fury the reach is two cells. This is asked before the one-cell rule below, so a
      // monster open to both dies at the wider distance.
      if (Distance2(ex, ey, hx, hy) <= 64.0f) e->SetState(STATE_EXPIRING);
    } else if (e->dies_on_touch && e->side == SIDE_MONSTERS) {
      if (Distance2(ex, ey, hx, hy) <= 32.0f) e->SetState(STATE_EXPIRING);
    }
  }

  // Cleared ahead of the state rule, so a striker whose target is Removed goes back to Idle
  // instead of hitting it.
  if (e->target && e->target->state == STATE_REMOVED) e->target = nullptr;

  // An ending unit never goes back to Expiring, or it would never be removed.
  if (e->dying && !ended) {
    // On the last life and with no effect, the unit expires at once, even between two cells.
    // Otherwise dying stays set, tick after tick, until cell equals target_cell.
    if (e->status_effect == EFFECT_NONE && e->lives <= 1) {
      e->dying = 0;
      e->SetState(STATE_EXPIRING);
    } else if (SameCell(e->target_cell, e->cell)) {
      // Under an effect, or with a life to spare, it first reaches its cell.
      e->dying = 0;
      e->SetState(STATE_EXPIRING);
      if (e->kind == kKindHero) {
        StartFade(0, 0xFFFF0000u, 1.0f);
        sound_manager.PlaySample(104, sound_volume, 0, false);
      }
    }
  }

  // Every hit that leaves the unit alive restarts flash_start, so the red lasts half a second from
  // the latest one. The colour then comes from the effect: saved_tint alone would make a poisoned
  // unit look healthy.
  if (e->flash_active && ClockNow() - e->flash_start > 0.5f) {
    e->flash_active = 0;
    switch (e->status_effect) {
      case EFFECT_NONE: e->tint = e->saved_tint; break;
      case EFFECT_POISON: e->tint = 0xFF00FF00u; break;
      case EFFECT_FREEZE: e->tint = 0xFF327FFFu; break;
      default: break;  // hazard and midas keep their tint
    }
  }

  if (e->trail_kind > 0 && e->state != STATE_FINISHED) {
    const float dx = e->pos.x - e->last_trail_pos.x, dy = e->pos.y - e->last_trail_pos.y;
    const float dz = e->pos.z - e->last_trail_pos.z;
    // Spacing goes by distance, not time, with at most one particle a tick: at a spacing of 10, a
    // move of 35 leaves one particle, and the remaining 25 are not carried over.
    if (sqrtf(dx * dx + dy * dy + dz * dz) >= e->trail_spacing) {
      Entity* p = CreateParticle(e->pos.x + e->centre_offset.x, e->pos.y + e->centre_offset.y,
                                 e->trail_kind);
      // Kinds that joined the list at creation are not pushed again, since a second entry would
      // give the particle two turns per tick.
      if (p && !ParticleJoinsListAtCreation(e->trail_kind)) entity_list.push_back(p);
      e->last_trail_pos = e->pos;
    }
  }

  e->frame_elapsed = elapsed_time;
  e->Animate();

  if (e == hero) {
    HeroUnit* h = static_cast<HeroUnit*>(hero);
    // step_due is cleared whatever the frame is, so a frame that lasts several ticks does not
    // repeat its footstep.
    if (h->step_due) {
      if (h->frame == 1) sound_manager.PlaySample(100, sound_volume, 0, false);
      if (h->frame == 8) sound_manager.PlaySample(101, sound_volume, 0, false);
      h->step_due = 0;
    }
  }

  // The summoning rule switches ai_kind to AI_RANGED; this timer switches it back once per
  // summon_cycle. It asks base_ai_kind, which hazard and midas overwrite, so those effects end the
  // cycle.
  if (e->base_ai_kind == AI_SUMMONER) {
    const float now = ClockNow();
    if (now - e->last_summon_cycle > e->summon_cycle) {
      e->ai_kind = AI_SUMMONER;
      e->target = nullptr;
      e->last_summon_cycle = now;
    }
  }

  // A call that falls due in another state is kept, and sounds once the unit is idle or walking.
  if (e->launch_sound && (e->state == STATE_IDLE || e->state == STATE_WALKING) && e->call_due) {
    const Vec2 cam = level_map.camera_centre;
    sound_manager.PositionalSound(e->launch_sound, e->pos.x, e->pos.y, cam.x, cam.y, sound_volume);
    e->call_due = 0;
  }

  // Comes last, so that an Expiring set earlier in this turn can be acted on in the same tick.
  ApplyStateRule(e);
}

void GameApp::ApplyStateRule(Entity* e) {
  switch (e->state) {
    case STATE_IDLE:
      // The stop bonus holds back new decisions only: a monster already walking finishes its move,
      // as the walking rule does not ask for the bonus.
      if (e->ai_kind != AI_NONE &&
          !(BonusRuns(hero, kBonusStop) && e->time_stoppable && e->side == SIDE_MONSTERS)) {
        UpdateMonsterAI(e);
      }
      break;
    case STATE_WALKING:
      // Worked out anew each tick, so a freeze slows the unit on its next move: with elapsed_time
      // 0.02, a base_speed of 1 gives 2 units, and the 0.3 left to a frozen monster gives 0.6.
      e->speed = elapsed_time * 100.0f * e->base_speed;
      e->Move();
      // Asked after Move, so the cells are settled in the tick of arrival.
      if (e->tracks_cells && !e->passes_cells && SameCell(e->target_cell, e->cell))
        SettleArrivedCells(*e, level_map);
      if (e->in_flight) TestMissileHit(e);
      break;
    case STATE_SHOOTING:
      // The shot leaves when the animation shows shot_frame; shot_done stops a second one while
      // that frame stays up for further ticks.
      if (e->frame == e->shot_frame && !e->shot_done) {
        // The mask keeps the index within 0 to 7.
        const Vec2 off = e->launch_offsets[e->direction & 7];
        LaunchMissile(e->pos.x + off.x, e->pos.y + off.y, e->pos.z, int32_t(e->aim_cell.x),
                      int32_t(e->aim_cell.y), e, e->missile_kind);
        e->shot_done = 1;
      }
      break;
    case STATE_BOMBING:
      if (e->frame == e->bomb_frame && !e->bomb_done) {
        DropBomb(e->pos.x, e->pos.y, e, e->bomb_kind);
        e->bomb_done = 1;
        e->last_action_time = ClockNow();
      }
      break;
    case STATE_STRIKING:
      if (!e->target) {
        e->SetState(STATE_IDLE);
      } else if (CellDistance(e->target->cell, e->cell) > e->attack_range) {
        e->target = nullptr;
        e->SetState(STATE_IDLE);
      } else {
        // The striker keeps turning toward its target after the blow has landed, since strike_done
        // guards only the blow.
        e->SetDirection(FacingTowardCell(e->target->cell.column - e->cell.column,
                                         e->target->cell.row - e->cell.row, e->direction));
        if (!e->strike_done) {
          if (e->attack_sound) {
            const Vec2 cam = level_map.camera_centre;
            sound_manager.PositionalSound(e->attack_sound, e->pos.x, e->pos.y, cam.x, cam.y,
                                          sound_volume);
          }
          // Damage goes first: hazard and midas set DAMAGE_NONE, after which DamageUnit would
          // refuse the blow.
          DamageUnit(e->target, e->attack);
          if (e->status_attack > 0) ApplyStatusEffect(e->target, e->status_attack);
          e->strike_done = 1;
        }
      }
      break;
    case STATE_SUMMONING:
      // Both branches leave the unit AI_RANGED until its next summon cycle. At the limit nothing
      // is thrown; summons_alive falls again as summoned units reach Finished.
      if (e->summons_alive >= e->max_summons) {
        e->ai_kind = AI_RANGED;
      } else if (!e->summon_done) {
        const Vec2 off = e->launch_offsets[e->direction & 7];
        LaunchMissile(e->pos.x + off.x, e->pos.y + off.y, e->pos.z, e->fallback_cell.column,
                      e->fallback_cell.row, e, e->summon_kind);
        e->summon_done = 1;
        e->ai_kind = AI_RANGED;
      }
      break;
    case STATE_EXPIRING: ApplyExpiring(e); break;
    case STATE_FINISHED: ApplyFinished(e); break;
    case STATE_APPEARING:
      if (ClockNow() - e->appear_start > e->appear_time) {
        e->SetState(STATE_IDLE);
        e->additive = 0;
        // DAMAGE_NEVER outlasts the appearing; any other class becomes DAMAGE_ANY.
        if (e->damage_class != DAMAGE_NEVER) e->damage_class = DAMAGE_ANY;
        if (e->kind == kKindHero) {
          // The bonus is created and taken in one go, so the hero need not wait for the touch
          // test.
          Entity* b = CreateBonus(float(e->cell.column), float(e->cell.row), false, kBonusImmortal);
          if (b) {
            PickUpBonus(b);
            b->frame_period = 5.0f;  // its run time
          }
        }
      }
      break;
    // This switch has already chosen its case, so Die follows on the next turn.
    case STATE_DETONATING: e->SetState(STATE_EXPIRING); break;
    default: break;
  }
}

void GameApp::TestMissileHit(Entity* m) {
  // The missile's side is its launcher's, also once the launcher is gone.
  for (Entity* d : draw_list) {
    // A Finished unit's consequences are under way: it stops no missile.
    if (d == m || d == m->launcher || d->state == STATE_FINISHED || d->state == STATE_REMOVED)
      continue;
    // A missile flying higher than the unit passes over it; at equal height it can hit.
    if (!d->hittable || d->side == m->side || m->pos.z > d->pos.z) continue;
    const float w = d->sprite_size.x, h = d->sprite_size.y;
    const float left = d->pos.x - w / 2 + d->centre_offset.x;
    const float top = d->pos.y + h / 2 + d->centre_offset.y;
    // The missile counts as a point and the edges belong to the box. A 32 by 64 sprite at (100,
    // -200) without offset is hit for x from 84 to 116 and y from -232 to -168.
    if (m->pos.x < left || m->pos.x > left + w || m->pos.y < top - h || m->pos.y > top) continue;
    ExplodeOnUnit(m->pos.x + m->centre_offset.x, m->pos.y + m->centre_offset.y, d, m, 19);
    m->hidden = 1;
    // The blast was made just above; a kind left over 0 would make ApplyFinished set off another.
    m->explosion_kind = 0;
    m->SetState(STATE_FINISHED);
    // The first match in draw_list takes the hit, so one missile strikes one unit.
    return;
  }
}
