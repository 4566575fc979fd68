// blasts.cpp -- explosions that deal damage: a missile hitting one unit, and
// an area blast over everything in its rectangle by the side rules.
#include "app/game_app.h"
#include "world/entity/entity.h"

namespace {

const SoundId kSoundAreaBlast = 30001;
const SoundId kSoundMissileHit = 30002;

bool Ended(const Entity& e) {
  return e.state == STATE_EXPIRING || e.state == STATE_FINISHED || e.state == STATE_REMOVED;
}

// The point of t a blast tests: its centre across, its feet lifted by its footprint rows.
Vec2 BlastHitPoint(const Entity& t) {
  return Vec2{t.pos.x + t.centre_offset.x,
              t.pos.y + t.centre_offset.y + 32.0f * float(t.footprint.h) - t.sprite_size.y};
}

}  // namespace

bool GameApp::ExplodeArea(float x, float y, Entity* source, int32_t kind) {
  Entity* e = CreateExplosion(x * 0.03125f, y * -0.03125f, kind);
  if (!e) return false;
  const Vec2 cam = level_map.camera_centre;
  sound_manager.PositionalSound(kSoundAreaBlast, e->pos.x, e->pos.y, cam.x, cam.y, sound_volume);
  e->tint = source->colour;
  // Halves in whole units, rounded toward zero; world y grows upward.
  const int32_t w = e->blast_size.w, h = e->blast_size.h;
  const float left = x - float(w / 2 - 16), top = y + float(h / 2 - 16);
  // By index, the size read again at every step: entities appended meanwhile are visited too.
  for (size_t i = 0; i < entity_list.size(); ++i) {
    Entity* t = entity_list[i];
    if (!t || t->damage_class == DAMAGE_NONE || t->damage_class == DAMAGE_NEVER) continue;
    const bool own_side = t->side == source->side;
    if (own_side && !(source->own_side_damage > 0)) continue;
    if (t->damage_class == DAMAGE_WALL_BREAKING_ONLY && !source->wall_breaking) continue;
    const Vec2 hit = BlastHitPoint(*t);
    if (hit.x < left || hit.x > left + float(w) || hit.y < top - float(h) || hit.y > top) continue;
    // Removed ones too: they wait for deletion, and their consequences have run.
    if (Ended(*t)) continue;
    if (source->status_attack != EFFECT_NONE && !own_side)
      ApplyStatusEffect(t, source->status_attack);
    DamageUnit(t, own_side ? source->own_side_damage : source->attack);
  }
  return true;
}

bool GameApp::ExplodeOnUnit(float x, float y, Entity* target, Entity* source, int32_t kind) {
  Entity* e = CreateExplosion(x * 0.03125f, y * -0.03125f, kind);
  if (!e) return false;
  const Vec2 cam = level_map.camera_centre;
  sound_manager.PositionalSound(kSoundMissileHit, e->pos.x, e->pos.y, cam.x, cam.y, sound_volume);
  if (target->damage_class == DAMAGE_WALL_BREAKING_ONLY) return false;
  e->tint = source->colour;
  const bool own_side = target->side == source->side;
  if (source->status_attack != EFFECT_NONE && !own_side)
    ApplyStatusEffect(target, source->status_attack);
  DamageUnit(target,
             own_side && source->own_side_damage > 0 ? source->own_side_damage : source->attack);
  return true;
}
