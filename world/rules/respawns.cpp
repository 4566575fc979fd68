// respawns.cpp -- dead monsters come back one at a time, after the level's
// respawn delay, on a random free cell through the respawn aura.
#include <algorithm>

#include "app/game_app.h"
#include "world/entity/bomber.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/entity/monster_unit.h"
#include "world/rules/world_random.h"

namespace {

const int32_t kKindRespawnAura = 47;
const SoundId kSoundRespawn = 80003;
const float kRespawnSpacing = 4.0f;
// Done entries are dropped from the queue once this many have gathered.
const int32_t kCompactAfter = 6;
// These two must equal PICKUP_IMMORTAL and PICKUP_FURY, the kinds PickUpBonus stores in
// active_bonus.
const int32_t kBonusImmortal = 36;
const int32_t kBonusFury = 37;

// The queued kinds by their factories, each called with the respawn flag 1.
Entity* CreateRespawned(GameApp& app, int column, int row, int32_t kind) {
  const float c = float(column), r = float(row);
  // A kind not listed yields null, and RespawnMonsters then leaves its entry undone.
  switch (kind) {
    case 12:
    case 76:
    case 77:
    case 87:
    case 88: return app.CreateGolem(c, r, kind, 1);
    case 13:
    case 78:
    case 79:
    case 89:
    case 90: return app.CreatePriest(c, r, kind, 1);
    case 14:
    case 85:
    case 86: return app.CreateScarab(c, r, kind, 1);
    case 60:
    case 92:
    case 93: return app.CreateSmallMonster(c, r, kind, 1);
    case 68:
    case 69:
    case 70:
    case 151: return app.CreateBomber(c, r, kind, 1);
    case 94: return app.CreateAntiDravonik(c, r, kind, 1);
    default: return nullptr;
  }
}

}  // namespace

// True does not mean that a monster came back: it is also returned when no entry was due.
bool GameApp::RespawnMonsters() {
  if (respawn_queue.empty()) return false;
  const int cols = level_map.cell_cols, rows = level_map.cell_rows;
  if (cols <= 0 || rows <= 0) return false;
  const float now = ClockNow();
  for (RespawnEntry& entry : respawn_queue) {
    // With a delay of 10, a death at 50 is due only once the clock is past 60.
    if (entry.done || now - entry.time <= level_map.respawn_delay) continue;
    // The spacing holds for the whole queue, so no later entry could pass either.
    if (now - last_respawn_time <= kRespawnSpacing) break;
    // The slot is used even when this try fails.
    last_respawn_time = now;
    int column = 0, row = 0, draws = 0;
    do {
      // Draws may repeat, so a free cell can be missed; the limit keeps a full map from looping
      // forever. A 20 by 15 grid allows 300 draws. The entry stays undone for a later try.
      if (draws == cols * rows) return false;
      column = WorldRand() % cols;
      row = WorldRand() % rows;
      ++draws;
    } while (!IsCellFree(column, row));
    Entity* m = CreateRespawned(*this, column, row, entry.kind);
    if (!m) return false;
    Entity* aura = CreateAura(float(column), float(row), kKindRespawnAura, 0);
    m->SetState(STATE_APPEARING);
    m->additive = 1;
    m->damage_class = DAMAGE_NONE;
    m->appear_start = now;
    // PickUpBonus switched only the monsters present when the bonus was taken; one that returns
    // during its run needs the same change here.
    const Entity* bonus = hero ? hero->active_bonus : nullptr;
    if (bonus && (bonus->kind == kBonusImmortal || bonus->kind == kBonusFury) && m->tracks_cells &&
        m->side == SIDE_MONSTERS && m->base_ai_kind != AI_NONE)
      m->ai_kind = AI_FLEEING_WANDERER;
    // Marked, not erased, since erasing would invalidate the loop's iterators.
    entry.done = 1;
    respawn_done_count += 1;
    if (aura) {
      const Vec2 cam = level_map.camera_centre;
      sound_manager.PositionalSound(kSoundRespawn, aura->pos.x, aura->pos.y, cam.x, cam.y,
                                    sound_volume);
    }
    break;
  }
  // The counter matches the done entries in the queue, so it returns to 0 with their removal. The
  // waiting entries keep their order.
  if (respawn_done_count >= kCompactAfter) {
    respawn_queue.erase(std::remove_if(respawn_queue.begin(), respawn_queue.end(),
                                       [](const RespawnEntry& e) { return e.done != 0; }),
                        respawn_queue.end());
    respawn_done_count = 0;
  }
  return true;
}
