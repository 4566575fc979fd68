// world_random.cpp -- an additive-feedback generator with the C library's
// sequence: state of 34 words seeded by 16807 * x mod (2^31 - 1), the first
// 310 outputs dropped, then r[i] = r[i-3] + r[i-31] and the top 31 bits out.
#include "world/rules/world_random.h"

#include <ctime>

#include "world/rules/world_random_internal.h"

namespace {

struct RandomState {
  int32_t r[34];
  int index;  // next slot in the ring of 34
  bool seeded;
};

RandomState g_random;

int64_t SystemTime() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

int64_t (*g_world_time_source)() = SystemTime;

void WorldSrand(uint32_t seed) {
  RandomState& s = g_random;
  if (seed == 0) seed = 1;
  s.r[0] = static_cast<int32_t>(seed);
  for (int i = 1; i < 31; ++i) {
    // 16807 * r[i-1] mod 2147483647 without overflow (Schrage's method).
    int32_t hi = s.r[i - 1] / 127773;
    int32_t lo = s.r[i - 1] % 127773;
    int32_t word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    s.r[i] = word;
  }
  for (int i = 31; i < 34; ++i) s.r[i] = s.r[i - 31];
  s.index = 0;
  s.seeded = true;
  // The C library throws away the first 310 values of a new seed.
  for (int i = 0; i < 310; ++i) WorldRand();
}

int32_t WorldRand() {
  RandomState& s = g_random;
  if (!s.seeded) WorldSrand(1);
  // Ring of 34: slot i holds r[n - 34 + ...]; the newest value is
  // r[n-31] + r[n-3], both still in the ring.
  int n = s.index;
  uint32_t word = static_cast<uint32_t>(s.r[(n + 34 - 31) % 34]) +
                  static_cast<uint32_t>(s.r[(n + 34 - 3) % 34]);
  s.r[n] = static_cast<int32_t>(word);
  s.index = (n + 1) % 34;
  return static_cast<int32_t>(word >> 1);
}

int64_t WorldTime() { return g_world_time_source(); }
