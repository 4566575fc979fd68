// summons.cpp -- a monster brought into the world through the respawn aura:
// a summoner's landed throw, or the scarabs the boss leaves.
#include "app/game_app.h"
#include "world/entity/bomber.h"
#include "world/entity/entity.h"
#include "world/entity/summoner.h"
#include "world/rules/summon_rules.h"

namespace {

const int32_t kKindRespawnAura = 47;
const int32_t kKindScarab = 14;
const SoundId kSoundRespawn = 80003;
const D3DCOLOR kAppearingOrange = 0xFFFF8000u;

}  // namespace

Entity* GameApp::SummonMonster(float column, float row, int32_t kind, uint8_t vulnerability,
                               Entity* summoner) {
  D3DCOLOR aura_tint = 0;
  if (!SummonAuraTint(kind, &aura_tint)) return nullptr;
  CellPos cell = {int(column), int(row)};
  // Never onto the hero or another unit: a free neighbour, else nothing.
  if (!FindSummonCell(level_map, &cell)) return nullptr;
  // Summoned monsters never respawn.
  const float c = float(cell.column), r = float(cell.row);
  Entity* m = nullptr;
  if (kind == kKindScarab)
    m = CreateScarab(c, r, kind, 0);
  else if (kind == 71)
    m = CreateSummoner(c, r, kind, 0);
  else
    m = CreateBomber(c, r, kind, 0);
  if (!m) return nullptr;
  Entity* aura = CreateAura(float(cell.column), float(cell.row), kKindRespawnAura, 0);
  if (aura) aura->tint = aura_tint;
  m->SetState(STATE_APPEARING);
  m->additive = 1;
  m->damage_class = vulnerability;
  if (vulnerability == DAMAGE_NONE) m->saved_tint = m->tint = kAppearingOrange;
  m->appear_start = ClockNow();
  if (aura) {
    const Vec2 cam = level_map.camera_centre;
    sound_manager.PositionalSound(kSoundRespawn, aura->pos.x, aura->pos.y, cam.x, cam.y,
                                  sound_volume);
  }
  if (summoner) {
    m->summoner = summoner;
    summoner->summons_alive += 1;
  }
  return m;
}
