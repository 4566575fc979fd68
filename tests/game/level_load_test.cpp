// Loading a level file into the world, without a device: the object
// records, the key marks, the refused records, the land set's textures and
// the choice of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "app/game_app.h"
#include "support/level_fixture.h"
#include "support/message_boxes.h"

namespace {

const char* kPath = "data/levels/fixture.dvk";

class LevelLoadTest : public ::testing::Test {
 protected:
  bool Load(const LevelFile& lf) {
    WriteFixture(kPath, lf);
    return app.LoadLevelFile(kPath);
  }
  BoxRecorder boxes;  // no device: every texture load shows its box
  GameApp app;
};

LevelObjectRecord Key(float column, float row) { return FixtureObject(41, column, row); }

TEST_F(LevelLoadTest, NoObjectsLoadsAnEmptyLevel) {
  for (int32_t count : {0, -1, -100000}) {
    LevelFile lf = FixtureLevel(8, 6);
    std::vector<uint8_t> stream = EncodeLevel(lf);
    memcpy(&stream[stream.size() - 4], &count, 4);
    WriteFixture(kPath, stream);
    app.keys_in_level = 3;
    EXPECT_TRUE(app.LoadLevelFile(kPath)) << count;
    EXPECT_EQ(app.hero, nullptr);
    EXPECT_EQ(app.keys_in_level, 0);
    EXPECT_EQ(app.level_map.cell_cols, 8);
  }
}

TEST_F(LevelLoadTest, KeyMarksCountUpToFour) {
  EXPECT_TRUE(Load(FixtureLevel(8, 6, {Key(1, 1), Key(2, 1), Key(3, 1), Key(4, 1), Key(5, 1)})));
  EXPECT_EQ(app.keys_in_level, 4);
  EXPECT_TRUE(Load(FixtureLevel(8, 6, {Key(1, 1), Key(2, 1)})));
  EXPECT_EQ(app.keys_in_level, 2);  // the earlier level's marks are gone
}

TEST_F(LevelLoadTest, RecordsOutsideTheMapAreSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float column, row;
    bool counts;
  };
  // An 8 x 6 map: cells 0..7 x 0..5; the cell is the truncated position.
  const Case cases[] = {
      {0, 0, true},       {7.99f, 5.99f, true}, {-0.5f, 2, true},
      {8, 2, false},      {2, 6, false},        {-1, 2, false},     {2, -1.5f, false},
      {nan, 2, false},    {2, nan, false},      {inf, 2, false},    {2, -inf, false},
      {3e9f, 2, false},   {-3e9f, 2, false},
  };
  for (const Case& c : cases) {
    const LevelObjectRecord hero = FixtureObject(7, c.column, c.row);
    EXPECT_TRUE(Load(FixtureLevel(8, 6, {Key(c.column, c.row), hero})));
    EXPECT_EQ(app.keys_in_level, c.counts ? 1 : 0) << c.column << ", " << c.row;
    EXPECT_EQ(app.hero != nullptr, c.counts) << c.column << ", " << c.row;
    EXPECT_EQ(app.entity_list.empty(), !c.counts);
  }
}

TEST_F(LevelLoadTest, ShortObjectDataFailsAndKeepsWhatWasMade) {
  std::vector<uint8_t> stream = EncodeLevel(FixtureLevel(8, 6, {Key(1, 1), Key(2, 1), Key(3, 1)}));
  stream.resize(stream.size() - 1);
  WriteFixture(kPath, stream);
  EXPECT_FALSE(app.LoadLevelFile(kPath));
  EXPECT_EQ(app.keys_in_level, 2);

  stream = EncodeLevel(FixtureLevel(8, 6));
  stream.resize(stream.size() - 4);  // no object count
  WriteFixture(kPath, stream);
  EXPECT_FALSE(app.LoadLevelFile(kPath));
  EXPECT_FALSE(app.LoadLevelFile("data/levels/missing.dvk"));
  EXPECT_FALSE(app.LoadLevelFile(nullptr));
}

TEST_F(LevelLoadTest, LandTexturesLoadOnlyWhenTheSetChanges) {
  ASSERT_TRUE(Load(FixtureLevel(4, 4, {}, "moss")));
  const int32_t ids[] = {1000, 1001, 1002, 2022, 5003};
  const char* files[] = {"land/l001w.bmp", "land/l001u.bmp", "land/l002u.bmp", "walls/walls.bmp",
                         "walls/doors.bmp"};
  TextureEntry* entries[5];
  for (int i = 0; i < 5; ++i) {
    entries[i] = app.texture_registry.FindTexture(ids[i]);
    ASSERT_NE(entries[i], nullptr) << ids[i];
    EXPECT_EQ(std::string(entries[i]->path), std::string("data/moss/textures/") + files[i]);
  }
  EXPECT_STREQ(app.last_land_set, "moss");
  const size_t count = app.texture_registry.Count();
  const size_t shown = boxes.boxes.size();

  ASSERT_TRUE(Load(FixtureLevel(4, 4, {}, "moss")));
  EXPECT_EQ(boxes.boxes.size(), shown);  // the same set: nothing loads

  ASSERT_TRUE(Load(FixtureLevel(4, 4, {}, "frost")));
  EXPECT_EQ(app.texture_registry.Count(), count);  // the same entries, new paths
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(app.texture_registry.FindTexture(ids[i]), entries[i]);
    EXPECT_EQ(std::string(entries[i]->path), std::string("data/frost/textures/") + files[i]);
  }
}

TEST_F(LevelLoadTest, CurrentLevelOutsideTheListFails) {
  app.LoadLevelList();
  WriteFixture("data/levels/0.dvk", FixtureLevel(4, 4));
  WriteFixture(kPrizeLevelPath, FixtureLevel(6, 4));
  app.game_state = GAMESTATE_LOADING;
  for (int32_t index : {-1, 25, 1000}) {
    app.current_level = index;
    EXPECT_FALSE(app.LoadCurrentLevel()) << index;
    EXPECT_EQ(app.game_state, GAMESTATE_LOADING);
  }
  app.current_level = 0;
  app.level_finished = 1;
  app.back_layer = new ScreenLayer;
  EXPECT_TRUE(app.LoadCurrentLevel());
  EXPECT_EQ(app.game_state, GAMESTATE_PLAYING);
  EXPECT_EQ(app.level_finished, 0);
  EXPECT_EQ(app.level_map.cell_cols, 4);
  EXPECT_EQ(app.back_layer->tint, 0xFF336699u);  // the level's colour
  app.DeleteScreenWidgets();

  app.game_state = GAMESTATE_LOADING;
  app.prize_level = 1;
  app.current_level = 1000;  // not read for the prize level
  EXPECT_TRUE(app.LoadCurrentLevel());
  EXPECT_EQ(app.level_map.cell_cols, 6);
}

}  // namespace
