// Laying a bomb and the flights of the missiles.
#include <cmath>

#include "fx.h"

namespace audio::fx {

namespace {

constexpr float kFlight = 0.8f;

// Air rushing past: band-passed noise whose centre rises and falls.
Signal Whoosh(art::Rng& rng, float seconds, float low_hz, float high_hz, float q) {
  // The centre follows a bump 1.2 times as long as the one that shapes the loudness, 0.84 s
  // against 0.7 s for the grenade, so pitch and level do not move in step.
  return Noise(
      seconds, rng, Band::Mid, q,
      [=](float t) { return low_hz + (high_hz - low_hz) * Bump(t, 0.0f, seconds * 1.2f); },
      [=](float t) { return Bump(t, 0.0f, seconds); });
}

}  // namespace

// A metal clunk on the floor and the fuse catching.
Channels BombSet() {
  // The generator is seeded from a fixed string. Adding, dropping or reordering a draw changes
  // whatever is drawn after it, and so the sound.
  art::Rng rng(art::SeedFrom("weapons/bomb_set"));
  Signal s = Bell(0.2f, 820.0f, 0.03f);
  MixInto(s, Thump(0.15f, 210.0f, 90.0f, 0.04f, 0.04f), 1.0f, 0.0f);
  Signal fuse = Noise(
      0.4f, rng, Band::High, 0.7f, [](float) { return 5500.0f; },
      [&](float t) {
        // Each call takes a fresh draw, which makes the fuse sputter. It is the same generator
        // that Noise was handed, so the result also depends on when and how often Noise calls
        // this.
        return Adsr(t, 0.06f, 0.05f, 0.8f, 0.3f, 0.1f) * (0.7f + 0.3f * float(rng.Uniform()));
      });
  MixInto(s, fuse, 0.25f, 0.03f);
  return Mono(s);
}

Channels GrenadeFly() {
  art::Rng rng(art::SeedFrom("weapons/grenade0_fly"));
  Signal s = Whoosh(rng, 0.7f, 450.0f, 1900.0f, 1.4f);
  // The second layer continues with the same generator, so its noise is not a copy of the first,
  // and the order of the two calls matters.
  Signal low = Whoosh(rng, 0.7f, 150.0f, 400.0f, 0.8f);
  MixInto(s, low, 0.5f, 0.0f);
  return Mono(s);
}

// A roaring fire with crackles.
Channels FireballFly() {
  art::Rng rng(art::SeedFrom("weapons/fireball_fly"));
  Signal s = Noise(
      kFlight, rng, Band::Low, 0.9f, [](float t) { return 600.0f + 900.0f * Bump(t, 0.0f, 0.9f); },
      [](float t) { return Adsr(t, 0.05f, 0.15f, 0.75f, 0.5f, 0.3f); });
  Signal crackle = Grains(kFlight, rng, 1500.0f, 4000.0f, 0.006f,
                          [](float t) { return 60.0f * Bump(t, 0.0f, 0.8f); });
  MixInto(s, crackle, 0.5f, 0.0f);
  // The saw climbs slowly, from 70 Hz at the start to 86 Hz at 0.8 s.
  Signal hum = Tone(
      kFlight, Wave::Saw, [](float t) { return 70.0f + 20.0f * t; },
      [](float t) { return Bump(t, 0.0f, 0.8f); });
  // Filtered before it is mixed in, so only the saw is dulled and the noise and crackle keep their
  // highs.
  LowPass(hum, 300.0f);
  MixInto(s, hum, 0.5f, 0.0f);
  return Mono(s);
}

// A cold, glassy rush with shimmering high partials.
Channels FreezeFly() {
  art::Rng rng(art::SeedFrom("weapons/freeze_fly"));
  Signal s = Noise(
      kFlight, rng, Band::High, 0.9f,
      [](float t) { return 4000.0f + 3000.0f * Bump(t, 0.0f, 0.8f); },
      [](float t) { return Bump(t, 0.0f, 0.8f); });
  // Turned down before the chimes are added, so that their own gain of 0.22 is not scaled as well.
  for (float& v : s) v *= 0.6f;
  const float kChime[] = {2093.0f, 2637.0f, 3136.0f, 3951.0f};
  for (int i = 0; i < 4; ++i) {
    float hz = kChime[i];
    // The four chimes shimmer at 9, 12, 15 and 18 cycles a second and so drift against each other;
    // the factor below swings between 0.2 and 1.0.
    float rate = 9.0f + 3.0f * float(i);
    Signal c = Tone(
        kFlight, Wave::Sine, [=](float) { return hz; },
        [=](float t) {
          return Bump(t, 0.0f, 0.8f) * (0.6f + 0.4f * std::sin(2.0f * kPi * rate * t));
        });
    MixInto(s, c, 0.22f, 0.0f);
  }
  return Mono(s);
}

// A gurgling rush with bubbles popping.
Channels PoisonFly() {
  art::Rng rng(art::SeedFrom("weapons/poison_fly"));
  Signal s = Whoosh(rng, kFlight, 500.0f, 1200.0f, 2.0f);
  for (int i = 0; i < 12; ++i) {
    // Time and pitch are drawn in separate statements, which fixes their order. A bubble starts by
    // 0.7 s at the latest and lasts 0.05 s, so it ends inside the 0.8 s flight.
    float at = float(rng.Range(0.0, 0.7));
    float hz = float(rng.Range(500.0, 1100.0));
    // The pitch rises by 60 percent over the bubble's 0.05 s, for example from 500 to 800 Hz.
    Signal bubble = Tone(
        0.05f, Wave::Sine, [=](float t) { return hz * (1.0f + 12.0f * t); },
        [](float t) { return Pluck(t, 0.002f, 0.012f); });
    MixInto(s, bubble, 0.8f * Bump(at + 0.05f, 0.0f, 0.9f) + 0.4f, at);
  }
  s.resize(size_t(SampleCount(kFlight)));
  return Mono(s);
}

// A golden sparkle: a soft rush under a run of little bells.
Channels MidasFly() {
  art::Rng rng(art::SeedFrom("weapons/midas_fly"));
  Signal s = Whoosh(rng, kFlight, 1000.0f, 2500.0f, 1.5f);
  for (float& v : s) v *= 0.5f;
  const float kRun[] = {1568.0f, 1976.0f, 2349.0f, 3136.0f, 2349.0f};
  for (int i = 0; i < 5; ++i)
    MixInto(s, Bell(0.35f, kRun[i], 0.08f), 0.35f, 0.08f + 0.1f * float(i));
  // The last bell starts at 0.48 s and lasts 0.35 s, which would reach 0.83 s, so the result is
  // held to the flight's length.
  s.resize(size_t(SampleCount(kFlight)));
  return Mono(s);
}

}  // namespace audio::fx
