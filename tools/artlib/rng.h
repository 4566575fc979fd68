// rng.h -- the generator's own deterministic random numbers.
//
// Same seed, same sequence, on every platform and build: generated data must
// be byte-identical between runs.
#pragma once

#include <cstdint>

namespace art {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t NextU64();
  uint32_t NextU32() { return uint32_t(NextU64() >> 32); }
  // [0, 1)
  double Uniform();
  // [lo, hi)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // [lo, hi], both inclusive. Returns lo when hi < lo.
  int Int(int lo, int hi);
  // True with probability p.
  bool Chance(double p) { return Uniform() < p; }

 private:
  uint64_t state_;
};

// Stable 64-bit seed from a name (FNV-1a), so each picture can own a stream.
uint64_t SeedFrom(const char* name);

}  // namespace art
