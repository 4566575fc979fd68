// synth.h -- sound synthesis for the data generator: mono float signals at
// one fixed rate, oscillators, noise, envelopes, filters and mixing.
//
// Everything is deterministic: noise comes from art::Rng with a fixed seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "artlib/rng.h"

namespace audio {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

// Mono samples in [-1, 1] at kRate.
using Signal = std::vector<float>;
// One Signal per channel, all of one length.
using Channels = std::vector<Signal>;

int SampleCount(float seconds);
inline float TimeAt(int i) { return float(i) / float(kRate); }

enum class Wave { Sine, Triangle, Saw, Square };

// Phase accumulator. Next(hz) returns the wave at the current phase, then
// advances it; saw and square edges are smoothed (polyBLEP) against aliasing.
struct Oscillator {
  Wave wave = Wave::Sine;
  double phase = 0.0;
  float Next(float hz);
};

// White noise in [-1, 1).
float WhiteNoise(art::Rng& rng);

// Topology-preserving state-variable filter; cutoff and Q may change per sample.
struct Svf {
  float ic1 = 0.0f;
  float ic2 = 0.0f;
  struct Out {
    float low;
    float band;
    float high;
  };
  Out Run(float x, float cutoff_hz, float q);
};

// One-pole smoothing filter.
struct OnePole {
  float z = 0.0f;
  float Low(float x, float cutoff_hz);
  float High(float x, float cutoff_hz) { return x - Low(x, cutoff_hz); }
};

// Linear rise over `attack`, then exponential fall with time constant `decay`.
float Pluck(float t, float attack, float decay);
// Linear attack, linear decay to `sustain`, hold until `release_at`, linear release.
float Adsr(float t, float attack, float decay, float sustain, float release_at, float release);
// Exponential glide from `from` to `to` over `duration`, then held at `to`.
float Glide(float from, float to, float t, float duration);
// 0 outside [start, end], a smooth bump (raised cosine) inside.
float Bump(float t, float start, float end);

// Runs the signal through a one-pole low-pass filter in place.
void LowPass(Signal& s, float cutoff_hz);
// Adds src * gain into dst starting at `at` seconds; grows dst when needed.
void MixInto(Signal& dst, const Signal& src, float gain, float at);
float PeakOf(const Signal& s);
float PeakOf(const Channels& c);
// Scales every channel together so the loudest sample reaches `peak`.
void Normalize(Channels& c, float peak);
// Short linear fades at both ends so no sound starts or stops with a click.
void SoftenEdges(Signal& s, float fade_in, float fade_out);

// The signal followed by `repeats` copies, `delay` apart, each `feedback`
// times quieter than the one before.
Signal Echo(const Signal& s, float delay, float feedback, int repeats);

// Renders n samples of f(i).
template <class F>
Signal Render(float seconds, F&& f) {
  Signal s(size_t(SampleCount(seconds)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = f(TimeAt(int(i)));
  return s;
}

// A tone whose frequency and amplitude follow functions of time.
template <class Hz, class Amp>
Signal Tone(float seconds, Wave wave, Hz&& hz, Amp&& amp) {
  Oscillator osc{wave};
  return Render(seconds, [&](float t) { return osc.Next(hz(t)) * amp(t); });
}

enum class Band { Low, Mid, High };

// Filtered white noise; cutoff and amplitude follow functions of time.
template <class Cut, class Amp>
Signal Noise(float seconds, art::Rng& rng, Band band, float q, Cut&& cutoff, Amp&& amp) {
  Svf f;
  return Render(seconds, [&](float t) {
    Svf::Out o = f.Run(WhiteNoise(rng), cutoff(t), q);
    float v = band == Band::Low ? o.low : band == Band::Mid ? o.band : o.high;
    return v * amp(t);
  });
}

// Inharmonic struck-metal tone (a small bell or a coin).
Signal Bell(float seconds, float hz, float decay);
// A pitch-dropping sine thump (kick drums, impacts).
Signal Thump(float seconds, float hz_from, float hz_to, float sweep, float decay);

}  // namespace audio
