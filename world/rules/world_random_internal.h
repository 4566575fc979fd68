// world_random_internal.h -- what the world's testing hooks reach into.
#pragma once

#include <cstdint>

// The source behind WorldTime; time(0) unless a test replaced it.
extern int64_t (*g_world_time_source)();
