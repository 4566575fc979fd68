/*
 * Builds mono sound sample by sample, then shapes whole buffers. The per-sample parts turn a time,
 * frequency or input value into one float. The oscillator and the two filters carry state from
 * call to call, so each sound needs its own object, called once per sample in time order.
 * Envelopes hold no state and depend on the time passed in alone. The buffer functions turn
 * seconds into positions through SampleCount and join, scale or fade finished signals.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

// Rounds to the nearest sample: 0.001 s is 22.05, so 22. Negative times give 0, which keeps the
// casts to size_t elsewhere from wrapping.
int SampleCount(float seconds) { return seconds <= 0.0f ? 0 : int(seconds * kRate + 0.5f); }

// Correction of a unit step at phase 0 for a wave with phase step dt.
static float PolyBlep(double t, double dt) {
  // Just after the step the correction climbs from -1 to 0: with dt 0.1, t 0.05 gives -0.25, and t
  // 0.95 in the branch below gives 0.25. A dt of 0 enters neither branch, so nothing divides by
  // zero.
  if (t < dt) {
    t /= dt;
    return float(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return float(t * t + t + t + 1.0);
  }
  return 0.0f;
}

float Oscillator::Next(float hz) {
  // Half a cycle per sample is the highest frequency the rate can hold. A negative hz becomes 0
  // and leaves the phase where it is.
  double dt = std::clamp(double(hz) / kRate, 0.0, 0.5);
  double p = phase;
  float v = 0.0f;
  switch (wave) {
    case Wave::Sine: v = float(std::sin(2.0 * M_PI * p)); break;
    case Wave::Triangle: v = float(4.0 * std::fabs(p - 0.5) - 1.0); break;
    // The wrap drops from 1 to -1, so the correction is subtracted; at phase 0 the result is -1 +
    // 1 = 0, the middle of the jump.
    case Wave::Saw: v = float(2.0 * p - 1.0) - PolyBlep(p, dt); break;
    case Wave::Square: {
      v = p < 0.5 ? 1.0f : -1.0f;
      v += PolyBlep(p, dt);
      // The falling edge sits at phase 0.5; shifting by half a cycle moves it to 0, where PolyBlep
      // expects a step.
      v -= PolyBlep(std::fmod(p + 0.5, 1.0), dt);
      break;
    }
  }
  phase = std::fmod(p + dt, 1.0);
  return v;
}

float WhiteNoise(art::Rng& rng) { return float(rng.Uniform() * 2.0 - 1.0); }

Svf::Out Svf::Run(float x, float cutoff_hz, float q) {
  // The tangent below grows without bound towards half the rate, so the cutoff stops at 0.45 of
  // it, 9922.5 Hz.
  float fc = std::clamp(cutoff_hz, 10.0f, 0.45f * kRate);
  float g = std::tan(kPi * fc / kRate);
  float k = 1.0f / std::max(q, 0.1f);
  float a1 = 1.0f / (1.0f + g * (g + k));
  float a2 = g * a1;
  float a3 = g * a2;
  float v3 = x - ic2;
  float v1 = a1 * ic1 + a2 * v3;
  float v2 = ic2 + a2 * ic1 + a3 * v3;
  // Both outputs must be worked out from the old states before either state moves on to the next
  // sample.
  ic1 = 2.0f * v1 - ic1;
  ic2 = 2.0f * v2 - ic2;
  return {v2, v1, x - k * v1 - v2};
}

float OnePole::Low(float x, float cutoff_hz) {
  float a = 1.0f - std::exp(-2.0f * kPi * std::max(cutoff_hz, 1.0f) / kRate);
  z += a * (x - z);
  return z;
}

// Both branches give 1 at t == attack, so the peak has no jump. An attack of 0 skips the division;
// decay must be above 0.
float Pluck(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Adsr(float t, float attack, float decay, float sustain, float release_at, float release) {
  if (t < 0.0f) return 0.0f;
  // Time stops at release_at for the level, so a release during the attack fades from the height
  // reached. With attack 0.1, release_at 0.05 and release 0.2, the level is 0.5, and at t 0.15 it
  // has fallen to 0.25.
  float u = std::min(t, release_at);
  float level = u < attack           ? u / attack
                : u < attack + decay ? 1.0f - (1.0f - sustain) * (u - attack) / decay
                                     : sustain;
  if (t <= release_at) return level;
  float k = 1.0f - (t - release_at) / release;
  return k <= 0.0f ? 0.0f : level * k;
}

// Moves by equal ratios: halfway from 200 to 50 is 100. Both ends must be non-zero and of one
// sign; a duration of 0 returns before the division.
float Glide(float from, float to, float t, float duration) {
  if (t >= duration) return to;
  if (t <= 0.0f) return from;
  return from * std::pow(to / from, t / duration);
}

float Bump(float t, float start, float end) {
  if (t <= start || t >= end) return 0.0f;
  float x = (t - start) / (end - start);
  return 0.5f - 0.5f * std::cos(2.0f * kPi * x);
}

void LowPass(Signal& s, float cutoff_hz) {
  OnePole f;
  for (float& v : s) v = f.Low(v, cutoff_hz);
}

// src must be a different signal from dst, since resizing dst would also change the size the loop
// reads.
void MixInto(Signal& dst, const Signal& src, float gain, float at) {
  size_t start = size_t(SampleCount(at));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

float PeakOf(const Signal& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float PeakOf(const Channels& c) {
  float p = 0.0f;
  for (const Signal& s : c) p = std::max(p, PeakOf(s));
  return p;
}

// One gain for all channels keeps their balance. Silence returns early, as there is no peak to
// divide by.
void Normalize(Channels& c, float peak) {
  float p = PeakOf(c);
  if (p <= 0.0f) return;
  for (Signal& s : c)
    for (float& v : s) v *= peak / p;
}

// Fades longer than the signal are cut to its length. Where the two overlap, their factors
// multiply.
void SoftenEdges(Signal& s, float fade_in, float fade_out) {
  size_t n = s.size();
  size_t a = std::min(n, size_t(SampleCount(fade_in)));
  size_t b = std::min(n, size_t(SampleCount(fade_out)));
  for (size_t i = 0; i < a; ++i) s[i] *= float(i) / float(a);
  for (size_t i = 0; i < b; ++i) s[n - 1 - i] *= float(i) / float(b);
}

Signal Echo(const Signal& s, float delay, float feedback, int repeats) {
  Signal out = s;
  float gain = 1.0f;
  for (int r = 1; r <= repeats; ++r) {
    // Each copy comes from the dry input, not from the growing output, so a feedback of 0.5 gives
    // gains 0.5, 0.25, 0.125.
    gain *= feedback;
    MixInto(out, s, gain, delay * float(r));
  }
  return out;
}

Signal Bell(float seconds, float hz, float decay) {
  struct Partial {
    float ratio, amp, decay;
  };
  static const Partial kPartials[] = {{1.0f, 1.0f, 1.0f},
                                      {2.0f, 0.35f, 0.7f},
                                      {2.76f, 0.4f, 0.5f},
                                      {5.4f, 0.2f, 0.3f},
                                      {8.93f, 0.1f, 0.2f}};
  Signal s(size_t(SampleCount(seconds)), 0.0f);
  for (const Partial& p : kPartials) {
    float f = hz * p.ratio;
    // Partials too near half the rate would alias. At hz 2000 the ratio 5.4 lands on 10800 Hz and
    // is left out, while 2.76 stays.
    if (f > 0.45f * kRate) continue;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = TimeAt(int(i));
      s[i] += p.amp * std::sin(2.0f * kPi * f * t) * Pluck(t, 0.002f, decay * p.decay);
    }
  }
  return s;
}

Signal Thump(float seconds, float hz_from, float hz_to, float sweep, float decay) {
  Oscillator osc{Wave::Sine};
  // Render calls this in time order, so the captured oscillator keeps its phase and the falling
  // pitch has no jumps.
  return Render(seconds, [&](float t) {
    return osc.Next(Glide(hz_from, hz_to, t, sweep)) * Pluck(t, 0.002f, decay);
  });
}

}  // namespace audio
