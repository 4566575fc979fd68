// The hero's steps and voice, the monsters' calls and blows.
#include <array>
#include <cmath>

#include "fx.h"

namespace audio::fx {

namespace {

using Formants = std::array<float, 3>;
// Centre frequencies in Hz for the three filters in Voice, which weights them 1, 0.6 and 0.3, so
// their order matters.
constexpr Formants kAh = {750.0f, 1200.0f, 2500.0f};
constexpr Formants kOh = {450.0f, 800.0f, 2400.0f};
constexpr Formants kOo = {330.0f, 850.0f, 2300.0f};
constexpr Formants kEh = {520.0f, 1800.0f, 2550.0f};

// Linear and unclamped: a k outside 0..1 runs past the end vowels, so callers keep it in range.
// Halfway from kAh to kOh gives 600, 1000 and 2450 Hz.
Formants Blend(const Formants& a, const Formants& b, float k) {
  return {a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, a[2] + (b[2] - a[2]) * k};
}

// A filtered noise scuff over a low thump, with grit arriving 8 ms later. The scuff darkens as it
// fades: a cutoff of 900 Hz has dropped to about 603 Hz at 0.11 s. That slope would reach zero at
// a third of a second, which limits how long the scuff can be made.
Signal Footstep(const char* seed, float cutoff, float thump_hz) {
  art::Rng rng(art::SeedFrom(seed));
  Signal s = Noise(
      0.11f, rng, Band::Low, 0.8f, [&](float t) { return cutoff * (1.0f - 3.0f * t); },
      [](float t) { return Pluck(t, 0.002f, 0.018f); });
  Signal body = Thump(0.1f, thump_hz, thump_hz * 0.5f, 0.03f, 0.022f);
  MixInto(s, body, 0.7f, 0.0f);
  Signal grit = Noise(
      0.05f, rng, Band::Mid, 1.2f, [](float) { return 3000.0f; },
      [](float t) { return Pluck(t, 0.001f, 0.006f); });
  MixInto(s, grit, 0.15f, 0.008f);
  return s;
}

}  // namespace

// The two steps differ in seed, brightness and thump pitch, so alternating them does not sound
// like one sample repeated.
Channels Step0() { return Mono(Footstep("units/hero/step0", 900.0f, 140.0f)); }
Channels Step1() { return Mono(Footstep("units/hero/step1", 1150.0f, 120.0f)); }

Channels HeroPain() {
  art::Rng rng(art::SeedFrom("units/hero/pain"));
  Signal s = Voice(
      0.32f,
      [](float t) {
        // The falling pitch carries a 2% wobble at 31 Hz, fast enough to be heard as strain in the
        // voice and not as vibrato.
        return Glide(330.0f, 200.0f, t, 0.3f) * (1.0f + 0.02f * std::sin(2.0f * kPi * 31.0f * t));
      },
      [](float t) { return Adsr(t, 0.012f, 0.05f, 0.75f, 0.2f, 0.11f); },
      [](float t) { return Blend(kAh, kOh, t / 0.32f); });
  Signal breath = Noise(
      0.3f, rng, Band::Mid, 1.0f, [](float) { return 1500.0f; },
      [](float t) { return Adsr(t, 0.01f, 0.05f, 0.5f, 0.15f, 0.14f); });
  MixInto(s, breath, 0.12f, 0.0f);
  return Mono(s);
}

Channels HeroDeath() {
  art::Rng rng(art::SeedFrom("units/hero/death"));
  Signal s = Voice(
      1.3f,
      [](float t) {
        return Glide(420.0f, 85.0f, t, 1.15f) * (1.0f + 0.03f * std::sin(2.0f * kPi * 6.0f * t));
      },
      [](float t) { return Adsr(t, 0.02f, 0.1f, 0.85f, 0.8f, 0.45f); },
      [](float t) { return Blend(kAh, kOo, std::min(1.0f, t / 1.1f)); });
  Signal breath = Noise(
      1.2f, rng, Band::Mid, 0.9f, [](float t) { return Glide(2000.0f, 500.0f, t, 1.0f); },
      [](float t) { return Adsr(t, 0.02f, 0.2f, 0.4f, 0.7f, 0.4f); });
  MixInto(s, breath, 0.15f, 0.0f);
  Signal fall = Thump(0.45f, 95.0f, 38.0f, 0.12f, 0.12f);
  // The body hits the ground at 0.85 s, while the voice is fading, and the thump's 0.45 s end
  // exactly with it at 1.3 s.
  MixInto(s, fall, 0.8f, 0.85f);
  return Mono(s);
}

// A falling thump gives the weight, low noise the impact and a brief mid-band crunch the contact,
// set 4 ms late so that it follows the first hit.
Channels GolemAttack() {
  art::Rng rng(art::SeedFrom("units/golem/attack"));
  Signal s = Thump(0.42f, 115.0f, 38.0f, 0.08f, 0.11f);
  Signal thud = Noise(
      0.3f, rng, Band::Low, 0.7f, [](float) { return 600.0f; },
      [](float t) { return Pluck(t, 0.001f, 0.05f); });
  MixInto(s, thud, 0.8f, 0.0f);
  Signal crunch = Noise(
      0.12f, rng, Band::Mid, 1.0f, [](float) { return 1700.0f; },
      [](float t) { return Pluck(t, 0.001f, 0.02f); });
  MixInto(s, crunch, 0.45f, 0.004f);
  return Mono(s);
}

// A deep, rough growl.
Channels GolemCall() {
  art::Rng rng(art::SeedFrom("units/golem/golem"));
  Signal s = Voice(
      1.1f, [](float t) { return 62.0f * (1.0f + 0.04f * std::sin(2.0f * kPi * 3.0f * t)); },
      [](float t) {
        // Loudness pulses between 0.4 and 1.0, 23 times a second, which turns the steady 62 Hz
        // voice into a growl.
        float rough = 0.7f + 0.3f * std::sin(2.0f * kPi * 23.0f * t);
        return Adsr(t, 0.15f, 0.2f, 0.8f, 0.75f, 0.33f) * rough;
      },
      [](float t) { return Blend(kOh, kOo, t / 1.1f); });
  Signal rumble = Noise(
      1.1f, rng, Band::Low, 0.8f, [](float) { return 220.0f; },
      [](float t) { return Adsr(t, 0.1f, 0.2f, 0.7f, 0.8f, 0.3f); });
  MixInto(s, rumble, 0.9f, 0.0f);
  return Mono(s);
}

// An eerie chant in fifths with a hall behind it.
Channels PriestCall() {
  // Renders one voice whose vowel opens from kOo towards kOh and closes again. The vibrato rate is
  // a parameter so that the two voices waver at 5.0 and 5.6 Hz and are heard as separate singers.
  auto chant = [](float hz, float vibrato) {
    return Voice(
        1.0f, [=](float t) { return hz * (1.0f + 0.012f * std::sin(2.0f * kPi * vibrato * t)); },
        [](float t) { return Adsr(t, 0.2f, 0.2f, 0.8f, 0.65f, 0.35f); },
        [](float t) { return Blend(kOo, kOh, Bump(t, 0.0f, 1.0f)); });
  };
  Signal s = chant(196.0f, 5.0f);
  MixInto(s, chant(293.7f, 5.6f), 0.7f, 0.0f);
  // The echo is applied to the finished mix, so both voices share the same hall.
  return Mono(Echo(s, 0.13f, 0.35f, 4));
}

// Ominous and dark: a dissonant low cluster swelling under a whisper. Also
// the game-over sound.
Channels SummonerCall() {
  art::Rng rng(art::SeedFrom("units/summoner/summoner"));
  const float kSeconds = 2.2f;
  Signal s(size_t(SampleCount(kSeconds)), 0.0f);
  // The lower two tones are a semitone apart and beat about 3.3 times a second, which gives the
  // unease. They are rendered at constant level because the loop below shapes the whole cluster at
  // once.
  for (float hz : {55.0f, 58.27f, 82.41f}) {
    Signal tone = Tone(
        kSeconds, Wave::Saw, [=](float) { return hz; }, [](float) { return 1.0f; });
    MixInto(s, tone, 0.5f, 0.0f);
  }
  // One filter with running state handles the summed cluster in sample order. Its cutoff swells
  // from 200 Hz towards 1300 Hz and returns by 1.8 s, while the tremolo moves the level between
  // 0.5 and 1.0. The envelope's release starts at 1.5 s and takes 0.7 s, ending with the buffer at
  // 2.2 s.
  Svf dark;
  for (int i = 0; i < int(s.size()); ++i) {
    float t = TimeAt(i);
    float cutoff = 200.0f + 1100.0f * Bump(t, 0.0f, 1.8f);
    float tremolo = 0.75f + 0.25f * std::sin(2.0f * kPi * 7.0f * t);
    s[size_t(i)] =
        dark.Run(s[size_t(i)], cutoff, 1.5f).low * tremolo * Adsr(t, 0.25f, 0.3f, 0.8f, 1.5f, 0.7f);
  }
  Signal whisper = Noise(
      kSeconds, rng, Band::Mid, 3.0f, [](float t) { return Glide(3000.0f, 900.0f, t, 2.0f); },
      [](float t) { return Bump(t, 0.1f, 2.1f); });
  MixInto(s, whisper, 0.2f, 0.0f);
  return Mono(s);
}

// A crazy cackle: five quick "he"s.
Channels BomberCall() {
  art::Rng rng(art::SeedFrom("units/bomber/bomber"));
  Signal s;
  const float kPitches[] = {560.0f, 640.0f, 600.0f, 700.0f, 520.0f};
  // Each syllable lasts 0.1 s and starts 0.13 s after the one before, so a 0.03 s gap separates
  // them; longer syllables would blur the laugh. Levels fall from 1.0 to 0.6, and each pitch drops
  // by a fifth of its value, 560 Hz to 448 Hz for the first.
  for (int i = 0; i < 5; ++i) {
    float hz = kPitches[i];
    Signal he = Voice(
        0.1f, [=](float t) { return Glide(hz, hz * 0.8f, t, 0.09f); },
        [](float t) { return Adsr(t, 0.004f, 0.02f, 0.7f, 0.06f, 0.035f); },
        [](float) { return kEh; });
    MixInto(s, he, 1.0f - 0.1f * float(i), 0.13f * float(i));
  }
  // The fuse hiss runs for 0.7 s, past the last syllable's end at 0.62 s, and so sets the length
  // of the call.
  Signal fizz = Noise(
      0.7f, rng, Band::High, 0.8f, [](float) { return 5000.0f; },
      [](float t) { return 0.3f * Bump(t, 0.0f, 0.7f); });
  MixInto(s, fizz, 0.15f, 0.0f);
  return Mono(s);
}

}  // namespace audio::fx
