// Menu clicks and the bonus timer.
#include "fx.h"

namespace audio::fx {

// The overtone sits an octave up and decays twice as fast as the main tone, so the blip starts
// bright and ends round. The fixed seed makes the click the same on each run.
Channels MenuSelect() {
  art::Rng rng(art::SeedFrom("menu/select"));
  Signal s = Tone(
      0.07f, Wave::Sine, [](float) { return 1320.0f; },
      [](float t) { return Pluck(t, 0.001f, 0.014f); });
  Signal overtone = Tone(
      0.07f, Wave::Sine, [](float) { return 2640.0f; },
      [](float t) { return Pluck(t, 0.001f, 0.007f); });
  MixInto(s, overtone, 0.35f, 0.0f);
  Signal click = Noise(
      0.01f, rng, Band::High, 0.7f, [](float) { return 5000.0f; },
      [](float t) { return Pluck(t, 0.0003f, 0.002f); });
  MixInto(s, click, 0.3f, 0.0f);
  return Mono(s);
}

Channels MenuPush() {
  art::Rng rng(art::SeedFrom("menu/push"));
  // Two notes from one oscillator: at 0.055 s the pitch jumps from 660 to 990 Hz and the pluck
  // restarts from its own zero. The time in both lambdas must match, or the pitch would change in
  // the middle of a pluck.
  Signal s = Tone(
      0.16f, Wave::Square, [](float t) { return t < 0.055f ? 660.0f : 990.0f; },
      [](float t) {
        return t < 0.055f ? Pluck(t, 0.001f, 0.02f) : Pluck(t - 0.055f, 0.001f, 0.035f);
      });
  LowPass(s, 2500.0f);
  Signal click = Noise(
      0.015f, rng, Band::Mid, 0.8f, [](float) { return 2500.0f; },
      [](float t) { return Pluck(t, 0.0003f, 0.003f); });
  MixInto(s, click, 0.6f, 0.0f);
  return Mono(s);
}

// Three layers that die away within milliseconds.
Channels Tick() {
  art::Rng rng(art::SeedFrom("misc/tick"));
  Signal s = Bell(0.05f, 2500.0f, 0.008f);
  Signal click = Noise(
      0.02f, rng, Band::High, 0.7f, [](float) { return 6000.0f; },
      [](float t) { return Pluck(t, 0.0002f, 0.002f); });
  MixInto(s, click, 0.8f, 0.0f);
  Signal body = Thump(0.04f, 1200.0f, 800.0f, 0.01f, 0.004f);
  MixInto(s, body, 0.5f, 0.0f);
  return Mono(s);
}

// The timer's last second: a low two-tone chime, unlike the ticks.
Channels TimeOver() {
  // The second bell starts at 0.15 s and lasts 0.75 s, so both end together at 0.9 s. The buzz is
  // filtered on its own to leave the bells clear.
  Signal s = Bell(0.9f, 523.25f, 0.35f);
  MixInto(s, Bell(0.75f, 392.0f, 0.4f), 0.9f, 0.15f);
  Signal buzz = Tone(
      0.3f, Wave::Square, [](float) { return 98.0f; },
      [](float t) { return Pluck(t, 0.005f, 0.08f); });
  LowPass(buzz, 900.0f);
  MixInto(s, buzz, 0.5f, 0.0f);
  return Mono(s);
}

}  // namespace audio::fx
