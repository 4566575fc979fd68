// fx.h -- the recipes of the sound effects and the pieces they share.
#pragma once

#include <array>

#include "synth.h"

namespace audio::fx {

inline Channels Mono(Signal s) { return Channels{std::move(s)}; }

// A voiced sound: a saw at hz(t) through three formants that formants(t)
// gives as {f1, f2, f3}, so vowels can glide.
template <class Hz, class Amp, class Formants>
Signal Voice(float seconds, Hz&& hz, Amp&& amp, Formants&& formants) {
  Oscillator osc{Wave::Saw};
  Svf a, b, c;
  const float q = 7.0f;
  return Render(seconds, [&](float t) {
    float x = osc.Next(hz(t));
    auto f = formants(t);
    float v =
        a.Run(x, f[0], q).band + 0.6f * b.Run(x, f[1], q).band + 0.3f * c.Run(x, f[2], q).band;
    return v / q * amp(t);
  });
}

// Short band-passed noise grains scattered over time; `density(t)` in grains a second.
template <class Density>
Signal Grains(float seconds, art::Rng& rng, float low_hz, float high_hz, float grain,
              Density&& density) {
  Signal out(size_t(SampleCount(seconds)), 0.0f);
  for (int i = 0; i < int(out.size()); ++i) {
    float t = TimeAt(i);
    if (rng.Uniform() >= density(t) / kRate) continue;
    float cutoff = float(rng.Range(low_hz, high_hz));
    float length = grain * float(rng.Range(0.5, 1.5));
    float gain = float(rng.Range(0.4, 1.0));
    Signal g = Noise(
        length, rng, Band::Mid, 1.5f, [&](float) { return cutoff; },
        [&](float u) { return Pluck(u, 0.0005f, length * 0.3f); });
    MixInto(out, g, gain, t);
  }
  out.resize(size_t(SampleCount(seconds)));
  return out;
}

// Menus and timer.
Channels MenuSelect();
Channels MenuPush();
Channels Tick();
Channels TimeOver();
// The hero.
Channels Step0();
Channels Step1();
Channels HeroPain();
Channels HeroDeath();
// Monster calls and blows.
Channels GolemAttack();
Channels GolemCall();
Channels PriestCall();
Channels SummonerCall();
Channels BomberCall();
// Weapons.
Channels BombSet();
Channels GrenadeFly();
Channels FireballFly();
Channels FreezeFly();
Channels PoisonFly();
Channels MidasFly();
// Pickups and bonuses.
Channels TakeKey();
Channels TakeHealth();
Channels TakeGold();
Channels TakeBonus();
Channels Myst();
Channels TimeStop();
Channels Horn();
Channels TakeWeapon();
Channels MissionComplete();
Channels RespawnAura();
// The gate, explosions and debris.
Channels DoorsOpen();
Channels BigExplosion();
Channels ExplosionHit();
Channels WallSplinters();
Channels OrganicSplinters();
Channels Megabomb();

}  // namespace audio::fx
