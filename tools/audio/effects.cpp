/*
 * Ties each sound id to a file path, a peak level and the recipe that makes its samples, and turns
 * one such row into a finished sound. A row taken from SoundEffects() goes to RenderEffect, which
 * calls the row's recipe through its function pointer, softens the ends of each channel and scales
 * the result. Recipes can therefore mix their layers at any convenient level, as loudness between
 * effects is set by the peaks in the table.
 */
#include "effects.h"

#include "fx.h"

namespace audio {

const std::vector<SoundEffect>& SoundEffects() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Rows are not sorted by id: 30003 follows 30006 and 20009 comes last.
  static const std::vector<SoundEffect> kEffects = {
      {1, "menu/select.ogg", 0.5f, fx::MenuSelect},
      {2, "menu/push.ogg", 0.6f, fx::MenuPush},
      {100, "units/hero/step0.ogg", 0.45f, fx::Step0},
      {101, "units/hero/step1.ogg", 0.45f, fx::Step1},
      {103, "units/hero/pain.ogg", 0.8f, fx::HeroPain},
      {104, "units/hero/death.ogg", 0.85f, fx::HeroDeath},
      {2001, "units/golem/attack.ogg", 0.85f, fx::GolemAttack},
      {2002, "units/golem/golem.ogg", 0.8f, fx::GolemCall},
      {2003, "units/priest/priest.ogg", 0.75f, fx::PriestCall},
      {2004, "units/summoner/summoner.ogg", 0.85f, fx::SummonerCall},
      {2005, "units/bomber/bomber.ogg", 0.75f, fx::BomberCall},
      {10001, "weapons/bomb_set.ogg", 0.7f, fx::BombSet},
      {10002, "weapons/grenade0_fly.ogg", 0.7f, fx::GrenadeFly},
      {10003, "weapons/fireball_fly.ogg", 0.75f, fx::FireballFly},
      {10004, "weapons/freeze_fly.ogg", 0.7f, fx::FreezeFly},
      {10005, "weapons/poison_fly.ogg", 0.7f, fx::PoisonFly},
      {10006, "weapons/midas_fly.ogg", 0.7f, fx::MidasFly},
      {20001, "misc/take_key.ogg", 0.8f, fx::TakeKey},
      {20002, "misc/take_health.ogg", 0.8f, fx::TakeHealth},
      {20003, "misc/take_gold.ogg", 0.75f, fx::TakeGold},
      {20004, "misc/take_bonus.ogg", 0.8f, fx::TakeBonus},
      {20005, "misc/myst.ogg", 0.8f, fx::Myst},
      {20006, "misc/time_stop.ogg", 0.85f, fx::TimeStop},
      {20007, "misc/horn.ogg", 0.85f, fx::Horn},
      {20008, "misc/take_weapon.ogg", 0.85f, fx::TakeWeapon},
      {20100, "misc/doors_open.ogg", 0.9f, fx::DoorsOpen},
      {30001, "explosion/big_expl0.ogg", 0.9f, fx::BigExplosion},
      {30002, "explosion/expl_hit0.ogg", 0.85f, fx::ExplosionHit},
      {30005, "explosion/wall_splinters.ogg", 0.8f, fx::WallSplinters},
      {30006, "explosion/organic_splinters.ogg", 0.85f, fx::OrganicSplinters},
      {30003, "explosion/megabomb.ogg", 0.9f, fx::Megabomb},
      {80000, "misc/tick.ogg", 0.55f, fx::Tick},
      {80001, "misc/time_over.ogg", 0.8f, fx::TimeOver},
      {80003, "misc/respawn_aura.ogg", 0.75f, fx::RespawnAura},
      {20009, "misc/miss_compl.ogg", 0.85f, fx::MissionComplete},
  };
  return kEffects;
}

Channels RenderEffect(const SoundEffect& effect) {
  Channels c = effect.render();
  // Softening comes before Normalize so that the peak is measured on the faded samples. In the
  // other order, a loudest sample near an edge would be turned down after scaling and the effect
  // would miss its peak.
  for (Signal& s : c) SoftenEdges(s, 0.001f, 0.01f);
  Normalize(c, effect.peak);
  return c;
}

}  // namespace audio
