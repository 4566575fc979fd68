// The level's keys: how many are placed, where they hide, and a map with no
// room left for them.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"
#include "world/entity/entity.h"
#include "world/level/key_placer.h"
#include "world/rules/world_random.h"

namespace {

const char* kPath = "data/levels/keys.dvk";

class LevelKeysTest : public ::testing::Test {
 protected:
  // An 8 x 6 level with `keys` key marks; free tiles unless `walls`.
  void LoadLevel(int keys, bool walls = false) {
    LevelFile lf = FixtureLevel(8, 6);
    for (MapTile& t : lf.tiles) t.free = walls ? 0 : 1;
    for (int i = 0; i < keys; ++i) lf.objects.push_back(FixtureObject(41, float(i), 0));
    WriteFixture(kPath, lf);
    ASSERT_TRUE(app.LoadLevelFile(kPath));
  }
  Entity* Add(int column, int row, bool breakable) {
    Entity* e = new Entity;
    e->cell = {column, row};
    e->breakable = breakable;
    app.entity_list.push_back(e);
    return e;
  }
  BoxRecorder boxes;
  GameApp app;
};

TEST_F(LevelKeysTest, TheBossCarriesTheLastKey) {
  struct Case {
    int marks;
    bool boss;
    int placed;
  };
  const Case cases[] = {{3, false, 3}, {3, true, 2}, {1, true, 0}, {0, true, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    LoadLevel(c.marks);
    app.boss = c.boss ? Add(5, 5, false) : nullptr;
    app.keys_in_level = c.marks;  // the load placed them once already
    EXPECT_EQ(app.PlaceKeys(), c.placed) << c.marks << (c.boss ? " with a boss" : "");
    EXPECT_EQ(app.keys_in_level, c.marks);  // every key found a place
  }
}

TEST_F(LevelKeysTest, HiddenOnlyInABreakableHolderAloneInItsCell) {
  LoadLevel(0);
  Add(1, 1, true);  // the one holder that qualifies
  Add(2, 2, true);  // shares its cell
  Add(2, 2, false);
  Add(3, 3, false);  // not breakable
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    WorldSrand(seed);
    KeyPlacer placer(app.entity_list, app.level_map);
    int hidden = 0;
    for (int k = 0; k < 4; ++k) {
      KeySpot spot;
      ASSERT_TRUE(placer.Next(spot));
      if (spot.hidden) {
        ++hidden;
        EXPECT_EQ(spot.column, 1);
        EXPECT_EQ(spot.row, 1);
      } else {
        EXPECT_TRUE(app.level_map.IsFree(spot.column, spot.row));
      }
    }
    EXPECT_EQ(hidden, 1) << "seed " << seed;
  }
}

TEST_F(LevelKeysTest, KeysWithoutRoomAreNotAskedFor) {
  LoadLevel(3, true);  // walls everywhere: the search ends and the keys go
  EXPECT_EQ(app.keys_in_level, 0);

  Entity* gate = Add(0, 1, false);
  app.gate = gate;
  app.keys_in_level = 3;
  gate->keys_left = 3;
  EXPECT_EQ(app.PlaceKeys(), 0);
  EXPECT_EQ(app.keys_in_level, 0);
  EXPECT_EQ(gate->keys_left, 0);

  // One free cell, the last one in order: every key finds it.
  app.level_map.SetFree(7, 5, 1);
  app.keys_in_level = 2;
  gate->keys_left = 1;  // one already taken
  EXPECT_EQ(app.PlaceKeys(), 2);
  EXPECT_EQ(app.keys_in_level, 2);
  EXPECT_EQ(gate->keys_left, 1);
  KeyPlacer placer(app.entity_list, app.level_map);
  KeySpot spot;
  ASSERT_TRUE(placer.Next(spot));
  EXPECT_EQ(spot.column, 7);
  EXPECT_EQ(spot.row, 5);
  EXPECT_EQ(spot.hidden, 0);
}

}  // namespace
