// world_random_testing.cpp -- linked by the tests only.
#include "world/rules/world_random_testing.h"

#include <ctime>

#include "world/rules/world_random_internal.h"

namespace {
int64_t SystemTime() { return static_cast<int64_t>(std::time(nullptr)); }
}  // namespace

void SetWorldTimeSource(int64_t (*source)()) { g_world_time_source = source ? source : SystemTime; }
