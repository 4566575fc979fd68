/*
 * Steps a 64-bit state and scrambles it into each result, using fixed-width integer arithmetic, so
 * equal seeds and equal calls give equal values.
 */
#include "artlib/rng.h"

namespace art {

// splitmix64: full period, good enough mixing for art.
uint64_t Rng::NextU64() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::Uniform() { return double(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, since hi - lo can overflow an int.
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
  return int(int64_t(lo) + int64_t(NextU64() % span));
}

uint64_t SeedFrom(const char* name) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const char* p = name; *p; ++p) {
    h ^= uint8_t(*p);
    h *= 0x100000001B3ull;
  }
  return h;
}

}  // namespace art
