// launch.cpp -- shots, summoning throws and bombs leave their unit.
#include "app/game_app.h"
#include "world/entity/entity.h"

namespace {

const SoundId kSoundBombLaid = 10001;

}  // namespace

bool GameApp::LaunchMissile(float x, float y, float z, int32_t column, int32_t row, Entity* unit,
                            int32_t kind) {
  Entity* m = CreateMissile(x, y, z, kind);
  if (!m) return false;
  m->launcher = unit;
  m->cell = unit->cell;
  m->speed = elapsed_time * 100.0f * m->base_speed;
  // Its own side, which the hit test reads also after the launcher is gone.
  m->side = unit->side;
  m->MoveTo(float(column), float(row));
  m->SetState(STATE_WALKING);
  if (m->launch_sound) {
    const Vec2 cam = level_map.camera_centre;
    sound_manager.PositionalSound(m->launch_sound, unit->pos.x, unit->pos.y, cam.x, cam.y,
                                  sound_volume);
  }
  return true;
}

bool GameApp::DropBomb(float x, float y, Entity* unit, int32_t kind) {
  Entity* b = CreateBomb(x, y, kind);
  if (!b) return false;
  b->side = unit->side;
  if (unit->owns_bombs) b->owner = unit;
  const Vec2 cam = level_map.camera_centre;
  sound_manager.PositionalSound(kSoundBombLaid, b->pos.x, b->pos.y, cam.x, cam.y, sound_volume);
  return true;
}
