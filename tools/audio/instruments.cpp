/*
 * Synthesises a song's nine instruments and appends them to a module. Struck sounds are rendered
 * whole and wrapped by OneShot, while bass, pad and lead are first described as lists of partials,
 * which RenderPeriodic sums and Looped wraps with loop points. Both routes end in ToPcm, which
 * scales and rounds to 16 bits, and both set the play rate that puts note C-5 on middle C. The
 * random draws come from the caller's generator, so the order in which the sounds are built
 * affects how they turn out.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr double kMiddleC = 261.6256;  // pitch of note C-5

// A partial with a whole number of cycles per second, so the one-second
// loop that follows the attack repeats it without a seam. Its amplitude
// moves from `bright` at the start to `steady` by the end of the attack.
struct Partial {
  int hz;
  float steady;
  float bright;
  int phase;  // start offset, in samples of one cycle table of kRate entries
};

// Built once, on the first call. It holds one cycle in kRate entries, so stepping by `hz` entries
// a sample gives `hz` cycles a second and is back at its starting entry after kRate samples.
const std::vector<float>& SineTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(kRate);
    for (int i = 0; i < kRate; ++i) t[size_t(i)] = float(std::sin(2.0 * M_PI * i / kRate));
    return t;
  }();
  return table;
}

// Returns the attack followed by exactly one second of steady tone. Each phase must lie in
// 0..kRate-1, because it indexes the table before the first wrap.
Signal RenderPeriodic(const std::vector<Partial>& partials, int attack_samples) {
  const std::vector<float>& sine = SineTable();
  Signal s(size_t(attack_samples + kRate), 0.0f);
  for (const Partial& p : partials) {
    int64_t index = p.phase;
    for (size_t i = 0; i < s.size(); ++i) {
      float amp = p.steady;
      if (int(i) < attack_samples) {
        // Falls from 1 to 0 over the attack and is squared, so the extra brightness goes quickly
        // at first: halfway through, a quarter is left. From the loop start on, the amplitude is
        // constant, which the seamless loop needs. With an attack of 0 this branch is never
        // entered, so nothing divides by zero.
        float w = 1.0f - float(i) / float(attack_samples);
        amp += (p.bright - p.steady) * w * w;
      }
      s[i] += amp * sine[size_t(index)];
      index = (index + p.hz) % kRate;
    }
  }
  return s;
}

// Gain of a gentle low-pass: about 0.71 at the cutoff and 0.24 at twice the cutoff.
float Rolloff(float hz, float cutoff) {
  float x = hz / cutoff;
  return 1.0f / std::sqrt(1.0f + x * x * x * x);
}

// Harmonics of one oscillator mixing a saw (share `saw`) with a pulse of
// width `pulse`, each partial rolled off at the steady and bright cutoffs.
void AddOscillator(std::vector<Partial>* out, int f0, float saw, float pulse, float cutoff,
                   float bright_cutoff, float gain, int phase) {
  // Stops at 0.45 of the sample rate, below the half where partials would fold back as false
  // tones. `f0` must be positive or the loop does not end.
  for (int k = 1; f0 * k < int(0.45f * kRate); ++k) {
    float hz = float(f0 * k);
    // With a pulse width of 0.5 the sine is practically zero for even k, leaving the odd harmonics
    // of a square wave; k = 3 gives about -0.21.
    float a =
        saw / float(k) + (1.0f - saw) * 2.0f * std::sin(kPi * float(k) * pulse) / (kPi * float(k));
    float steady = gain * a * Rolloff(hz, cutoff);
    float bright = gain * a * Rolloff(hz, bright_cutoff);
    // Inaudible partials are skipped to save rendering time. Both levels are tested so that a
    // partial heard only in the bright attack survives.
    if (std::fabs(steady) < 1e-4f && std::fabs(bright) < 1e-4f) continue;
    // Harmonic k is shifted k times as far as the fundamental, so the waveform keeps its shape and
    // only starts at another point. The product is 64-bit because a large phase times k could
    // overflow an int.
    out->push_back({f0 * k, steady, bright, int((int64_t(phase) * k) % kRate)});
  }
}

// Each sound is normalised by itself, so the balance between instruments has to come from their
// volumes. A value of 0.95 becomes 31129; the cast does not clamp.
std::vector<int16_t> ToPcm(Signal s) {
  Channels c{std::move(s)};
  Normalize(c, 0.95f);
  std::vector<int16_t> pcm(c[0].size());
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(std::lround(c[0][i] * 32767.0f));
  return pcm;
}

ItSample OneShot(const char* name, Signal s, double base_hz) {
  SoftenEdges(s, 0.0f, 0.005f);
  ItSample out;
  out.name = name;
  out.pcm = ToPcm(std::move(s));
  // The rate at which C-5 sounds at middle C. A sound rendered at that pitch plays at kRate, and
  // the bell, rendered an octave higher, at half of it.
  out.c5_speed = uint32_t(std::lround(kRate * kMiddleC / base_hz));
  return out;
}

ItSample Looped(const char* name, const std::vector<Partial>& partials, float attack, int f0) {
  int a = SampleCount(attack);
  ItSample out;
  out.name = name;
  out.pcm = ToPcm(RenderPeriodic(partials, a));
  // `f0` is a whole number of hertz for the loop's sake, and the rate makes up the difference: the
  // bass at 65 Hz gets about 4.025 times kRate.
  out.c5_speed = uint32_t(std::lround(kRate * kMiddleC / f0));
  out.loop = true;
  out.loop_begin = uint32_t(a);
  out.loop_end = uint32_t(a + kRate);
  return out;
}

Signal Kick(const InstrumentStyle& st, art::Rng& rng) {
  Signal s = Thump(0.45f, 170.0f, st.kick_hz, 0.07f, 0.16f);
  Signal click = Noise(
      0.012f, rng, Band::High, 0.7f, [](float) { return 3000.0f; },
      [](float t) { return Pluck(t, 0.0005f, 0.003f); });
  MixInto(s, click, 0.5f, 0.0f);
  return s;
}

Signal Snare(const InstrumentStyle& st, art::Rng& rng) {
  Signal s = Thump(0.3f, st.snare_tone * 1.6f, st.snare_tone, 0.03f, 0.07f);
  for (float& v : s) v *= 0.6f;
  Signal rattle = Noise(
      0.3f, rng, Band::Mid, 0.8f, [](float) { return 4500.0f; },
      [](float t) { return Pluck(t, 0.001f, 0.09f); });
  MixInto(s, rattle, 1.0f, 0.0f);
  return s;
}

Signal Cymbal(art::Rng& rng, float seconds, float cutoff, float decay) {
  return Noise(
      seconds, rng, Band::High, 0.9f, [&](float) { return cutoff; },
      [&](float t) { return Pluck(t, 0.0008f, decay); });
}

// Two-operator FM bell at C-6.
Signal FmBell(float ratio) {
  const float hz = 2.0f * float(kMiddleC);
  // The modulation index decays from 2.5 towards 0.3, so the strike is rich and the tail nearly
  // pure. A ratio of 3.5 puts overtones off the harmonic series, for instance at 2.5 and 4.5 times
  // the pitch.
  return Render(1.6f, [&](float t) {
    float index = 2.2f * std::exp(-t / 0.25f) + 0.3f;
    float mod = std::sin(2.0f * kPi * hz * ratio * t);
    return std::sin(2.0f * kPi * hz * t + index * mod) * Pluck(t, 0.002f, 0.45f);
  });
}

ItInstrument Instrument(const char* name, int sample, ItNna nna, uint8_t volume,
                        std::vector<ItEnvelopeNode> envelope = {}, int sustain = -1,
                        uint16_t fadeout = 0) {
  ItInstrument ins;
  ins.name = name;
  ins.sample = sample;
  ins.nna = nna;
  ins.global_volume = volume;
  ins.volume_envelope = std::move(envelope);
  ins.sustain_node = sustain;
  ins.fadeout = fadeout;
  return ins;
}

}  // namespace

void AddInstruments(const InstrumentStyle& st, art::Rng& rng, ItModule* m) {
  // The sample is stored first, so the new count is its 1-based number and replaces the 0 given in
  // the calls below. Those calls must keep the order of InstrumentSlot, since patterns refer to
  // instruments by position.
  auto add = [&](ItSample sample, ItInstrument ins) {
    m->samples.push_back(std::move(sample));
    ins.sample = int(m->samples.size());
    m->instruments.push_back(std::move(ins));
  };

  add(OneShot("kick", Kick(st, rng), kMiddleC), Instrument("kick", 0, ItNna::Cut, 128));
  add(OneShot("snare", Snare(st, rng), kMiddleC), Instrument("snare", 0, ItNna::Cut, 128));
  add(OneShot("hat", Cymbal(rng, 0.12f, 7500.0f, 0.022f), kMiddleC),
      Instrument("hat", 0, ItNna::Cut, 64));
  add(OneShot("open hat", Cymbal(rng, 0.5f, 6500.0f, 0.14f), kMiddleC),
      Instrument("open hat", 0, ItNna::Cut, 44));
  // Continue lets a crash ring on under the next note, where the other drums cut their previous
  // hit.
  add(OneShot("crash", Cymbal(rng, 1.8f, 4200.0f, 0.55f), kMiddleC),
      Instrument("crash", 0, ItNna::Continue, 48));

  const int bass_hz = 65;  // about C-3
  std::vector<Partial> bass;
  AddOscillator(&bass, bass_hz, st.bass_saw, 0.5f, st.bass_cutoff, st.bass_cutoff * 3.0f, 1.0f, 0);
  // Node 2 is held at 44 while the note lasts; after note-off the level falls to 0 within 4 ticks,
  // from tick 14 to 18.
  add(Looped("bass", bass, 0.18f, bass_hz),
      Instrument("bass", 0, ItNna::NoteOff, 80, {{0, 0}, {64, 1}, {44, 14}, {0, 18}}, 2));

  const int pad_hz = 262;  // about C-5
  std::vector<Partial> pad;
  // Three saws, at 261, 262 and 263 Hz for a detune of 1, each with a random phase so that they do
  // not start aligned. Whole-hertz offsets let their beating repeat exactly with the loop.
  for (int v = -1; v <= 1; ++v)
    AddOscillator(&pad, pad_hz + v * st.pad_detune, 1.0f, 0.5f, st.pad_cutoff, st.pad_cutoff * 1.5f,
                  1.0f, rng.Int(0, kRate - 1));
  add(Looped("pad", pad, 0.3f, pad_hz),
      Instrument("pad", 0, ItNna::NoteOff, 60, {{0, 0}, {64, 30}, {54, 60}, {0, 110}}, 2, 32));

  const int lead_hz = 523;  // about C-6
  std::vector<Partial> lead;
  AddOscillator(&lead, lead_hz, 0.15f, st.lead_pulse, st.lead_cutoff, st.lead_cutoff * 2.0f, 1.0f,
                0);
  // A quieter copy 1 Hz higher beats once a second, which fits the one-second loop.
  AddOscillator(&lead, lead_hz + 1, 0.15f, st.lead_pulse, st.lead_cutoff, st.lead_cutoff * 2.0f,
                0.4f, rng.Int(0, kRate - 1));
  ItSample lead_sample = Looped("lead", lead, 0.12f, lead_hz);
  lead_sample.vibrato_speed = 8;
  lead_sample.vibrato_depth = 6;
  lead_sample.vibrato_sweep = 16;
  add(std::move(lead_sample),
      Instrument("lead", 0, ItNna::NoteOff, 100, {{0, 0}, {64, 2}, {46, 24}, {0, 34}}, 2, 48));

  add(OneShot("bell", FmBell(st.bell_hz_ratio), 2.0 * kMiddleC),
      Instrument("bell", 0, ItNna::Fade, 60, {}, -1, 24));
}

}  // namespace audio
