// The world's random source replays the C library's sequence and range, and
// its time can be fixed by a test.
#include <cstdlib>

#include <gtest/gtest.h>

#include "world/rules/world_random.h"
#include "world/rules/world_random_testing.h"

TEST(WorldRandom, SameSequenceAsTheCLibraryForEverySeed) {
  for (unsigned seed : {0u, 1u, 2u, 42u, 12345u, 4294967295u}) {
    srand(seed);
    WorldSrand(seed);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(WorldRand(), rand()) << "seed " << seed << " value " << i;
    }
  }
  static_assert(kWorldRandMax == RAND_MAX, "same range as rand()");
}

TEST(WorldRandom, ReseedingRestartsTheSequence) {
  WorldSrand(7);
  int a = WorldRand(), b = WorldRand();
  WorldSrand(7);
  EXPECT_EQ(WorldRand(), a);
  EXPECT_EQ(WorldRand(), b);
}

TEST(WorldRandom, TimeComesFromTheInstalledSource) {
  SetWorldTimeSource([]() -> int64_t { return 1234; });
  EXPECT_EQ(WorldTime(), 1234);
  SetWorldTimeSource(nullptr);
  EXPECT_GT(WorldTime(), 1600000000);
}
