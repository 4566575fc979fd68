// The gate, explosions and flying debris.
#include <array>
#include <cmath>

#include "fx.h"

namespace audio::fx {

namespace {

// A blast: a sharp crack, a body whose tone darkens, a pitch-dropping
// thump and a low rumbling tail, each scaled by `size`.
Signal Blast(art::Rng& rng, float seconds, float size) {
  Signal s = Noise(
      0.05f, rng, Band::High, 0.7f, [](float) { return 2500.0f; },
      [](float t) { return Pluck(t, 0.0005f, 0.012f); });
  Signal body = Noise(
      seconds, rng, Band::Low, 0.9f,
      [=](float t) { return Glide(3500.0f, 350.0f, t, 0.4f * size); },
      [=](float t) { return Pluck(t, 0.003f, 0.18f * size); });
  MixInto(s, body, 1.0f, 0.0f);
  Signal thump = Thump(seconds, 110.0f, 32.0f, 0.25f * size, 0.2f * size);
  MixInto(s, thump, 0.9f, 0.0f);
  Signal rumble = Noise(
      seconds, rng, Band::Low, 1.2f, [](float) { return 140.0f; },
      [=](float t) { return Pluck(t, 0.04f * size, 0.45f * size); });
  LowPass(rumble, 260.0f);
  MixInto(s, rumble, 2.4f, 0.0f);
  s.resize(size_t(SampleCount(seconds)));
  return s;
}

}  // namespace

// The gate grinding open: a clank, stone scraping over a rumble, a thud.
Channels DoorsOpen() {
  art::Rng rng(art::SeedFrom("misc/doors_open"));
  const float kSeconds = 2.0f;
  auto held = [](float t) { return Adsr(t, 0.2f, 0.2f, 0.9f, 1.5f, 0.3f); };
  Signal s = Noise(
      kSeconds, rng, Band::Low, 0.9f, [](float) { return 160.0f; }, held);
  float jitter = 1.0f;
  OnePole smooth;
  Signal grind = Noise(
      kSeconds, rng, Band::Mid, 3.0f,
      [](float t) { return 220.0f + 60.0f * std::sin(2.0f * kPi * 0.8f * t); },
      [&](float t) {
        if (rng.Uniform() < 12.0 / kRate) jitter = float(rng.Range(0.3, 1.0));
        return held(t) * smooth.Low(jitter, 25.0f);
      });
  LowPass(grind, 900.0f);
  MixInto(s, grind, 1.5f, 0.0f);
  Signal grit =
      Grains(kSeconds, rng, 250.0f, 900.0f, 0.03f, [&](float t) { return 40.0f * held(t); });
  MixInto(s, grit, 0.25f, 0.0f);
  Signal clank = Bell(0.5f, 310.0f, 0.1f);
  MixInto(clank, Thump(0.3f, 90.0f, 45.0f, 0.06f, 0.08f), 1.0f, 0.0f);
  MixInto(s, clank, 0.8f, 0.0f);
  MixInto(s, Thump(0.3f, 75.0f, 35.0f, 0.08f, 0.09f), 1.2f, 1.68f);
  s.resize(size_t(SampleCount(kSeconds)));
  return Mono(s);
}

Channels BigExplosion() {
  art::Rng rng(art::SeedFrom("explosion/big_expl0"));
  return Mono(Blast(rng, 2.2f, 1.0f));
}

// A missile hitting: a small, short blast.
Channels ExplosionHit() {
  art::Rng rng(art::SeedFrom("explosion/expl_hit0"));
  return Mono(Blast(rng, 0.7f, 0.35f));
}

// Stone and wood breaking: a dull knock, then a spray of fragments.
Channels WallSplinters() {
  art::Rng rng(art::SeedFrom("explosion/wall_splinters"));
  Signal s = Thump(0.2f, 160.0f, 70.0f, 0.05f, 0.05f);
  Signal knock = Noise(
      0.15f, rng, Band::Low, 0.8f, [](float) { return 900.0f; },
      [](float t) { return Pluck(t, 0.001f, 0.03f); });
  MixInto(s, knock, 0.8f, 0.0f);
  Signal bits = Grains(0.8f, rng, 1200.0f, 5000.0f, 0.02f,
                       [](float t) { return 220.0f * std::exp(-t / 0.18f); });
  MixInto(s, bits, 0.8f, 0.0f);
  return Mono(s);
}

// A monster bursting: a wet splat and a short dying squeal.
Channels OrganicSplinters() {
  art::Rng rng(art::SeedFrom("explosion/organic_splinters"));
  Signal s = Noise(
      0.6f, rng, Band::Low, 2.0f,
      [](float t) {
        return 400.0f +
               900.0f * (0.5f + 0.5f * std::sin(2.0f * kPi * 9.0f * t)) * std::exp(-t / 0.2f);
      },
      [](float t) { return Pluck(t, 0.002f, 0.12f); });
  MixInto(s, Thump(0.2f, 130.0f, 60.0f, 0.05f, 0.05f), 0.7f, 0.0f);
  Signal squeal = Voice(
      0.25f, [](float t) { return Glide(700.0f, 160.0f, t, 0.22f); },
      [](float t) { return Adsr(t, 0.005f, 0.05f, 0.6f, 0.15f, 0.1f); },
      [](float) {
        return std::array<float, 3>{600.0f, 1400.0f, 2600.0f};
      });
  MixInto(s, squeal, 0.7f, 0.02f);
  Signal drips = Grains(0.6f, rng, 500.0f, 1500.0f, 0.015f,
                        [](float t) { return 40.0f * std::exp(-t / 0.25f); });
  MixInto(s, drips, 0.5f, 0.05f);
  s.resize(size_t(SampleCount(0.6f)));
  return Mono(s);
}

// The megabomb: a huge, wide blast with a long tail.
Channels Megabomb() {
  Channels c(2);
  for (int side = 0; side < 2; ++side) {
    art::Rng rng(art::SeedFrom(side == 0 ? "explosion/megabomb/left" : "explosion/megabomb/right"));
    Signal s = Blast(rng, 3.2f, 1.8f);
    MixInto(s, Thump(3.2f, 70.0f, 24.0f, 0.8f, 0.6f), 0.8f, 0.0f);
    s.resize(size_t(SampleCount(3.2f)));
    c[size_t(side)] = std::move(s);
  }
  return c;
}

}  // namespace audio::fx
