// Pickups, bonuses and the level's milestones.
#include <cmath>

#include "fx.h"

namespace audio::fx {

namespace {

// Notes of a quick run, each a plucked tone of `wave`.
Signal Run(const float* hz, int count, float spacing, float decay, Wave wave, float tail) {
  // Starts empty and grows as notes are mixed in. Notes begin `spacing` apart but last two
  // spacings plus `tail`, so neighbours overlap. TakeHealth starts its fourth note at 0.21 s and
  // that note lasts 0.34 s, giving 0.55 s in all.
  Signal s;
  for (int i = 0; i < count; ++i) {
    float f = hz[i];
    Signal n = Tone(
        spacing * 2.0f + tail, wave, [=](float) { return f; },
        [=](float t) { return Pluck(t, 0.002f, decay); });
    MixInto(s, n, 1.0f, spacing * float(i));
  }
  return s;
}

// High noise under a swell, broken into glitter by a random gate that passes full level 30% of the
// time and 0.2 otherwise, about 0.44 on average. The gate draws from the same generator as the
// noise, so the number of draws affects whatever the caller renders next from `rng`.
Signal Sparkle(art::Rng& rng, float seconds) {
  return Noise(
      seconds, rng, Band::High, 0.8f, [](float) { return 7000.0f; },
      [&](float t) { return Bump(t, 0.0f, seconds) * float(rng.Uniform() < 0.3 ? 1.0 : 0.2); });
}

}  // namespace

// Two bells about a fifth apart, the higher one entering 0.09 s later and ringing on to 0.49 s,
// just past the end of the first.
Channels TakeKey() {
  art::Rng rng(art::SeedFrom("misc/take_key"));
  Signal s = Bell(0.45f, 1318.5f, 0.15f);
  MixInto(s, Bell(0.4f, 1975.5f, 0.18f), 0.9f, 0.09f);
  MixInto(s, Sparkle(rng, 0.4f), 0.12f, 0.05f);
  return Mono(s);
}

// A rising major arpeggio that ends an octave above its first note. The low-pass rounds off the
// plucked attacks.
Channels TakeHealth() {
  const float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  Signal s = Run(kNotes, 4, 0.07f, 0.12f, Wave::Triangle, 0.2f);
  LowPass(s, 2500.0f);
  return Mono(s);
}

// A coin: two quick high rings.
Channels TakeGold() {
  // The second ring enters while the first is still fading and decays more slowly, so the ear is
  // left with the higher note. Nothing here is random, so no generator is needed.
  Signal s = Bell(0.2f, 1975.5f, 0.05f);
  MixInto(s, Bell(0.25f, 2637.0f, 0.09f), 1.0f, 0.055f);
  return Mono(s);
}

// Four notes, then the same four an octave higher. The square wave is filtered before the sparkle
// is added; filtering afterwards would remove most of the sparkle, which lies around 7000 Hz and
// above. The sparkle ends at 0.7 s, about 0.2 s after the run.
Channels TakeBonus() {
  art::Rng rng(art::SeedFrom("misc/take_bonus"));
  const float kNotes[] = {587.3f, 659.3f, 880.0f, 987.8f, 1174.7f, 1318.5f, 1760.0f, 1975.5f};
  Signal s = Run(kNotes, 8, 0.045f, 0.06f, Wave::Square, 0.1f);
  LowPass(s, 4000.0f);
  MixInto(s, Sparkle(rng, 0.6f), 0.15f, 0.1f);
  return Mono(s);
}

// The ghost bonus: a wavering "ooh" chord, drifting between the ears.
Channels Myst() {
  // One generator serves both sides. The right side continues the sequence where the left stopped,
  // so the two get different noise and the air sounds wide; reseeding inside the loop would make
  // it identical in both ears.
  art::Rng rng(art::SeedFrom("misc/myst"));
  const float kSeconds = 1.6f;
  Channels c(2);
  const float kChord[] = {440.0f, 523.25f, 659.25f};
  for (int side = 0; side < 2; ++side) {
    Signal s(size_t(SampleCount(kSeconds)), 0.0f);
    for (int i = 0; i < 3; ++i) {
      // The sides are tuned 0.3% down and up, so 440 Hz becomes about 438.7 and 441.3. Vibrato
      // rates differ as well, 4, 5 and 6 Hz on the left against 4.7, 5.7 and 6.7 on the right,
      // which keeps the voices from moving in step.
      float hz = kChord[i] * (side == 0 ? 0.997f : 1.003f);
      float rate = 4.0f + float(i) + 0.7f * float(side);
      Signal v = Tone(
          kSeconds, Wave::Triangle,
          [=](float t) { return hz * (1.0f + 0.01f * std::sin(2.0f * kPi * rate * t)); },
          [](float t) { return Adsr(t, 0.3f, 0.2f, 0.8f, 1.1f, 0.5f); });
      MixInto(s, v, 0.4f, 0.0f);
    }
    // The 1.6f in these lambdas repeats kSeconds and has to change with it.
    Signal air = Noise(
        kSeconds, rng, Band::Mid, 2.0f,
        [](float t) { return 800.0f + 1200.0f * Bump(t, 0.0f, 1.6f); },
        [](float t) { return Bump(t, 0.0f, 1.6f); });
    MixInto(s, air, 0.1f, 0.0f);
    // Opposite signs make one side rise while the other falls. Each gain moves between 0.5 and 1.0
    // and the two always add up to 1.5, so the sound drifts without a change in overall level.
    float pan = side == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < int(s.size()); ++i)
      s[size_t(i)] *= 0.75f + 0.25f * pan * std::sin(2.0f * kPi * 0.9f * TimeAt(i));
    c[size_t(side)] = std::move(s);
  }
  return c;
}

// Time stopping: a chord winding down like a tape, then a tick.
Channels TimeStop() {
  // The buffer is 0.1 s longer than the chord, which leaves room for the tick from 1.15 to 1.25 s.
  Signal s(size_t(SampleCount(1.3f)), 0.0f);
  for (float hz : {440.0f, 554.4f, 659.3f}) {
    // All three voices fall to a tenth of their pitch in one second, 440 Hz to 44 Hz for instance.
    // Equal ratios keep the chord's intervals intact on the way down.
    Signal v = Tone(
        1.2f, Wave::Saw, [=](float t) { return Glide(hz, hz * 0.1f, t, 1.0f); },
        [](float t) { return Adsr(t, 0.01f, 0.1f, 0.8f, 0.9f, 0.3f); });
    MixInto(s, v, 0.35f, 0.0f);
  }
  // The filter carries state from sample to sample, so one instance runs over the whole buffer in
  // order. Its cutoff falls along with the pitch, and the tick is mixed in afterwards to stay
  // bright.
  Svf close;
  for (int i = 0; i < int(s.size()); ++i)
    s[size_t(i)] = close.Run(s[size_t(i)], Glide(4000.0f, 300.0f, TimeAt(i), 1.0f), 0.8f).low;
  MixInto(s, Bell(0.1f, 2400.0f, 0.01f), 0.6f, 1.15f);
  return Mono(s);
}

// A war horn: a brassy fifth whose tone opens up.
Channels Horn() {
  const float kSeconds = 1.3f;
  Signal s(size_t(SampleCount(kSeconds)), 0.0f);
  for (float hz : {146.8f, 220.0f}) {
    // Both notes start 6% flat and slide up to pitch in 0.12 s, like a player finding the note;
    // 220 Hz begins at 206.8 Hz.
    Signal v = Tone(
        kSeconds, Wave::Saw, [=](float t) { return hz * Glide(0.94f, 1.0f, t, 0.12f); },
        [](float t) { return Adsr(t, 0.08f, 0.1f, 0.9f, 1.0f, 0.3f); });
    MixInto(s, v, 0.5f, 0.0f);
  }
  // The cutoff follows its own envelope, slower than the one on loudness, so the tone goes on
  // brightening after the note has started. It climbs from 300 Hz to 2500 Hz, then settles at 300
  // + 2200 * 0.6 = 1620 Hz.
  Svf brass;
  for (int i = 0; i < int(s.size()); ++i) {
    float t = TimeAt(i);
    s[size_t(i)] =
        brass.Run(s[size_t(i)], 300.0f + 2200.0f * Adsr(t, 0.25f, 0.4f, 0.6f, 1.0f, 0.3f), 1.2f)
            .low;
  }
  return Mono(s);
}

// A blade drawn: a metallic ring over a rising swish and a low chord.
Channels TakeWeapon() {
  art::Rng rng(art::SeedFrom("misc/take_weapon"));
  Signal s = Bell(0.7f, 1210.0f, 0.25f);
  Signal swish = Noise(
      0.35f, rng, Band::Mid, 1.5f, [](float t) { return Glide(1500.0f, 7000.0f, t, 0.3f); },
      [](float t) { return Bump(t, 0.0f, 0.35f); });
  MixInto(s, swish, 0.6f, 0.0f);
  // Each chord note is filtered before mixing, so the ring and the swish keep their high end.
  for (float hz : {110.0f, 164.8f}) {
    Signal v = Tone(
        0.5f, Wave::Saw, [=](float) { return hz; },
        [](float t) { return Pluck(t, 0.005f, 0.15f); });
    LowPass(v, 800.0f);
    MixInto(s, v, 0.5f, 0.02f);
  }
  return Mono(s);
}

// Every key taken: a short bright fanfare, its voices spread apart.
Channels MissionComplete() {
  const float kNotes[] = {392.0f, 523.25f, 659.25f};
  const float kChord[] = {523.25f, 659.25f, 783.99f};
  Channels c(2);
  for (int side = 0; side < 2; ++side) {
    float detune = side == 0 ? 0.998f : 1.002f;
    Signal s;
    for (int i = 0; i < 3; ++i) {
      float hz = kNotes[i] * detune;
      Signal n = Tone(
          0.2f, Wave::Square, [=](float) { return hz; },
          [](float t) { return Adsr(t, 0.005f, 0.05f, 0.6f, 0.1f, 0.08f); });
      MixInto(s, n, 0.4f, 0.12f * float(i));
    }
    // The chord enters at 0.36 s, the next beat after notes at 0, 0.12 and 0.24 s. It holds the
    // last two notes of the run and adds a higher one.
    for (float f : kChord) {
      float hz = f * detune;
      Signal n = Tone(
          1.2f, Wave::Saw, [=](float) { return hz; },
          [](float t) { return Adsr(t, 0.01f, 0.15f, 0.7f, 0.75f, 0.45f); });
      MixInto(s, n, 0.3f, 0.36f);
    }
    LowPass(s, 3500.0f);
    c[size_t(side)] = std::move(s);
  }
  return c;
}

// Magic gathering: a rising warble with a shimmer.
Channels RespawnAura() {
  art::Rng rng(art::SeedFrom("misc/respawn_aura"));
  const float kSeconds = 1.3f;
  Signal s(size_t(SampleCount(kSeconds)), 0.0f);
  // Detuning is a ratio, so the voices beat faster as they rise: 0.99 against 1.0 differs by 3 Hz
  // at 300 Hz and by 12 Hz at 1200 Hz.
  for (float detune : {0.99f, 1.0f, 1.012f}) {
    Signal v = Tone(
        kSeconds, Wave::Sine,
        [=](float t) {
          return detune * Glide(300.0f, 1200.0f, t, 1.1f) *
                 (1.0f + 0.04f * std::sin(2.0f * kPi * 12.0f * t));
        },
        [](float t) { return Adsr(t, 0.3f, 0.2f, 0.8f, 0.9f, 0.4f); });
    MixInto(s, v, 0.35f, 0.0f);
  }
  MixInto(s, Sparkle(rng, kSeconds), 0.06f, 0.0f);
  return Mono(s);
}

}  // namespace audio::fx
