// world_random.h -- the world's one source of randomness and wall-clock seconds.
//
// Every rand(), srand() and time(0) of the world goes through here, so a test
// can seed it and replay a level exactly. WorldRand has the C library's
// semantics: WorldSrand(s) restarts the same sequence for the same s, values
// run 0..kWorldRandMax, and an unseeded source behaves as seeded with 1.
#pragma once

#include <cstdint>

const int32_t kWorldRandMax = 2147483647;

int32_t WorldRand();
void WorldSrand(uint32_t seed);
// Seconds since the epoch, as time(0); a test may put a fixed clock behind it.
int64_t WorldTime();
