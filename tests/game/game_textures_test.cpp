// The play screen's texture table: its ids and paths, and every file of it
// present in the generated data set and loading on the GL device.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/texture_registry.h"
#include "support/d3d8_fixture.h"
#include "support/message_boxes.h"
#include "world/draw/game_textures.h"

namespace {

TEST(GameTextures, NinetyFourRowsWithUniqueIdsUnderTheDefaultTextures) {
  ASSERT_EQ(kGameTextureCount, 94);
  std::set<int32_t> ids;
  std::set<std::string> paths;
  const std::string prefix = "data/default/textures/";
  for (int i = 0; i < kGameTextureCount; ++i) {
    const GameTextureRow& row = kGameTextures[i];
    EXPECT_TRUE(ids.insert(row.id).second) << "id " << row.id << " twice";
    EXPECT_TRUE(paths.insert(row.path).second) << row.path << " twice";
    EXPECT_EQ(std::string(row.path).compare(0, prefix.size(), prefix), 0) << row.path;
    EXPECT_LT(strlen(row.path), 256u) << row.path;
  }
  // The land set's ids come with a level, 3001 is not used.
  for (int32_t id : {1000, 1001, 1002, 2022, 5003, 3001}) EXPECT_EQ(ids.count(id), 0u) << id;
  // A few rows that others rely on.
  const struct {
    int32_t id;
    const char* path;
  } rows[] = {
      {500, "data/default/textures/units/dravonik/hero_up_right.bmp"},
      {5002, "data/default/textures/doors_keys/keys.bmp"},
      {20030, "data/default/textures/units/guns/guns0.bmp"},
      {31011, "data/default/textures/back/GAME_WIN.jpg"},
      {31012, "data/default/textures/gpmenu/gp_ico.bmp"},
  };
  for (const auto& r : rows) {
    const char* path = nullptr;
    for (int i = 0; i < kGameTextureCount; ++i) {
      if (kGameTextures[i].id == r.id) path = kGameTextures[i].path;
    }
    EXPECT_STREQ(path, r.path) << r.id;
  }
}

// Loaded the game's way (its alpha format, no registry device), every id
// resolves to a texture and no box is shown.
TEST_F(D3d8DeviceTest, EveryGameTextureOfTheDataSetLoads) {
  const char* run = getenv("VEK_RUN_DIR");
  const std::string data = run ? std::string(run) + "/data" : "";
  if (data.empty() || access(data.c_str(), F_OK) != 0) GTEST_SKIP() << "no generated data set";
  unlink("data");
  ASSERT_EQ(symlink(data.c_str(), "data"), 0);
  BoxRecorder seen;
  {
    TextureRegistry registry;
    for (int i = 0; i < kGameTextureCount; ++i) {
      const GameTextureRow& row = kGameTextures[i];
      EXPECT_EQ(access(row.path, R_OK), 0) << row.path << " is not in the data set";
      registry.AppendAndLoad(row.id, row.path, D3DFMT_A8R8G8B8, device);
    }
    EXPECT_TRUE(seen.boxes.empty());
    for (int i = 0; i < kGameTextureCount; ++i) {
      TextureEntry* e = registry.FindTexture(kGameTextures[i].id);
      ASSERT_NE(e, nullptr);
      EXPECT_NE(e->texture, nullptr) << e->path;
    }
  }
  unlink("data");
}

}  // namespace
