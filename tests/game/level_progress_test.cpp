// The level list and the progress file "data/default/sl.dvk": the stored
// bytes, what reads back, and a write that fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/game_app.h"
#include "support/level_fixture.h"

namespace {

// Drives GameApp's progress calls against a real file and checks both sides: the raw bytes on disk
// and the count in memory. Tests either let WriteProgress produce the file or plant bytes with
// Store, then read back through ReadProgress or LoadLevelList. They share one path, so the fixture
// clears it before each test.
std::vector<uint8_t> Stored() { return StoredBytes(kProgressPath); }

// Binary mode puts the bytes on disk untranslated, so a planted 0x1A or 0x0A arrives as given. A
// failed open ends only this helper; the calling test runs on.
void Store(const std::vector<uint8_t>& raw) {
  MakeFolders(kProgressPath);
  FILE* fp = fopen(kProgressPath, "wb");
  ASSERT_NE(fp, nullptr);
  fwrite(raw.data(), 1, raw.size(), fp);
  fclose(fp);
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolders(kProgressPath);
    remove(kProgressPath);
  }
  GameApp app;
};

TEST_F(ProgressTest, StoredBytesReadBack) {
  struct Case {
    int32_t done;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {10, {0x0D, 0x0A, 0, 0, 0}},  // text mode stores the LF as CR LF
      {25, {25, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    app.levels_done = c.done;
    ASSERT_TRUE(app.WriteProgress());
    EXPECT_EQ(Stored(), c.bytes) << c.done;
    // A fresh object has no count of its own from this test, so a match must come from the file.
    // With 10 stored, levels 0 to 9 read as completed and 10 to 24 do not.
    GameApp back;
    back.LoadLevelList();
    EXPECT_EQ(back.levels_done, c.done);
    // Stops the test before the loop could index past a shorter list.
    ASSERT_EQ(back.level_list.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(back.level_list[i].completed, i < c.done) << i;
  }
}

TEST_F(ProgressTest, ListFilesAndTitles) {
  app.LoadLevelList();
  ASSERT_EQ(app.level_list.size(), 25u);
  EXPECT_EQ(app.level_list[0].file, "data/levels/0.dvk");
  EXPECT_EQ(app.level_list[0].title, "Level 1");
  EXPECT_EQ(app.level_list[24].file, "data/levels/24.dvk");
  EXPECT_EQ(app.level_list[24].title, "Level 25");
}

TEST_F(ProgressTest, OutsideValuesAreClampedAndShortFilesReadZero) {
  struct Case {
    std::vector<uint8_t> raw;
    int32_t before, after;
  };
  const Case cases[] = {
      {{100, 0, 0, 0}, 3, 25},
      {{0xFF, 0xFF, 0xFF, 0x7F}, 3, 25},
      {{0xFB, 0xFF, 0xFF, 0xFF}, 3, 0},  // -5
      {{7, 0}, 3, 0},                    // short
      {{0x1A, 0, 0, 0}, 3, 0},           // 0x1A ends the text: nothing to read
  };
  for (const Case& c : cases) {
    Store(c.raw);
    // The starting 3 differs from both possible results, 0 and 25, so a read that left the count
    // alone would fail here.
    app.levels_done = c.before;
    app.ReadProgress();
    EXPECT_EQ(app.levels_done, c.after) << int(c.raw[0]);
  }
  remove(kProgressPath);
  app.levels_done = 4;
  EXPECT_FALSE(app.ReadProgress());
  EXPECT_EQ(app.levels_done, 4);  // no file: the count stays
}

TEST_F(ProgressTest, FailedWriteKeepsTheFileAndTheCount) {
  app.levels_done = 5;
  ASSERT_TRUE(app.WriteProgress());
  app.levels_done = 6;
  {
    // The inner scope ends this object's life before the stored bytes are checked. Memory holds 6
    // and the file 5, which tells the kept file from a new one.
    FullDisk full(kProgressPath);
    ASSERT_TRUE(full.ok());
    EXPECT_FALSE(app.WriteProgress());
  }
  EXPECT_EQ(app.levels_done, 6);
  EXPECT_EQ(Stored(), (std::vector<uint8_t>{5, 0, 0, 0}));
}

}  // namespace
