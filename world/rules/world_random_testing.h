// world_random_testing.h -- test hooks of the world's random source.
#pragma once

#include <cstdint>

// Puts source behind WorldTime; null restores time(0).
void SetWorldTimeSource(int64_t (*source)());
