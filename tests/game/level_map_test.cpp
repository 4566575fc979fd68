// The map grids as the game reads them from the head of a level file: the
// tiles column by column, the cells under them, and the sizes it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/crt/crt_file.h"
#include "support/level_fixture.h"
#include "world/level/level_map.h"

namespace {

const char* kPath = "map.dvk";

bool Read(LevelMap& map, const std::vector<uint8_t>& stream, int32_t* next = nullptr) {
  WriteFixture(kPath, stream);
  CrtFile* f = crt_fopen(kPath, "r");
  if (!f) return false;
  if (!map.ReadMapFile(kPath, f)) return false;  // closed by the reader
  if (next && crt_fread(next, 4, 1, f) != 1) *next = -12345;
  crt_fclose(f);
  return true;
}

TEST(LevelMap, TilesColumnByColumnAndCellsUnderThem) {
  // 6 x 4 cells: 3 x 2 tiles. Tile (c, r) is free when c != r.
  LevelFile lf = FixtureLevel(6, 4, {FixtureObject(7, 1, 1)});
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 2; ++r) {
      lf.Tile(c, r).free = c != r;
      lf.Tile(c, r).atlas_cell = c * 10 + r;
      lf.Tile(c, r).floor_texture = 1000 + c;
    }
  snprintf(lf.header.music_name, sizeof lf.header.music_name, "3.IT");
  lf.header.level_colour = 0xFF0A0D0Au;  // LF and CR bytes survive the text mode
  lf.header.respawn_delay = 12.5f;

  LevelMap map;
  int32_t count = 0;
  ASSERT_TRUE(Read(map, EncodeLevel(lf), &count));
  EXPECT_EQ(count, 1);  // the reader stops right before the object count
  EXPECT_EQ(map.cell_cols, 6);
  EXPECT_EQ(map.cell_rows, 4);
  EXPECT_EQ(map.tile_cols, 3);
  EXPECT_EQ(map.tile_rows, 2);
  EXPECT_STREQ(map.land_set, "sands");
  EXPECT_STREQ(map.music_name, "3.IT");
  EXPECT_EQ(map.level_colour, 0xFF0A0D0Au);
  EXPECT_EQ(map.respawn_delay, 12.5f);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(map.tiles[c][r].atlas_cell, c * 10 + r);
      EXPECT_EQ(map.tiles[c][r].floor_texture, 1000 + c);
    }
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(map.IsFree(c, r), c / 2 != r / 2) << c << "," << r;
}

TEST(LevelMap, LongNamesAreCut) {
  LevelFile lf = FixtureLevel(2, 2);
  memset(lf.header.land_set, 'a', sizeof lf.header.land_set - 1);
  memset(lf.header.music_name, 'm', sizeof lf.header.music_name - 1);
  LevelMap map;
  ASSERT_TRUE(Read(map, EncodeLevel(lf)));
  EXPECT_EQ(std::string(map.land_set), std::string(99, 'a'));
  EXPECT_EQ(std::string(map.music_name), std::string(12, 'm'));
}

TEST(LevelMap, RefusesSizesTheGameCannotLoad) {
  struct Case {
    int cols, rows;
    bool loads;
  };
  const Case cases[] = {
      {2, 2, true},        {2048, 2, true}, {208, 210, true},  // 104 x 105 = 10920 tiles
      {3, 4, false},       {4, 5, false},   {1, 2, false},     // odd
      {0, 4, false},       {-2, 4, false},  {4, 2050, false},
      {210, 210, false},  // 11025 tiles: more than 16-bit floor indices address
      {2048, 2048, false},
  };
  for (const Case& c : cases) {
    LevelMap map;
    LevelFile lf = FixtureLevel(c.cols, c.rows);
    // Tiles for the truncated halves, so that only the size decides.
    std::vector<uint8_t> stream = EncodeLevel(lf);
    if (stream.empty()) {
      lf.header.cell_cols = lf.header.cell_rows = 2;
      lf.tiles.resize(1);
      stream = EncodeLevel(lf);
      memcpy(&stream[0], &c.cols, 4);
      memcpy(&stream[4], &c.rows, 4);
    }
    EXPECT_EQ(Read(map, stream), c.loads) << c.cols << " x " << c.rows;
    if (!c.loads) {
      EXPECT_TRUE(map.cells.empty());
      EXPECT_FALSE(map.IsFree(0, 0));
    }
  }
}

TEST(LevelMap, ShortFilesFailAndLeaveNoGrids) {
  const std::vector<uint8_t> full = EncodeLevel(FixtureLevel(4, 4));
  for (size_t size : {size_t(0), size_t(387), size_t(388), size_t(388 + 4 * 24 - 1)}) {
    LevelMap map;
    ASSERT_TRUE(Read(map, EncodeLevel(FixtureLevel(2, 2))));  // grids of an earlier level
    EXPECT_FALSE(Read(map, std::vector<uint8_t>(full.begin(), full.begin() + long(size)))) << size;
    EXPECT_TRUE(map.cells.empty());
    EXPECT_TRUE(map.tiles.empty());
  }
  LevelMap map;
  EXPECT_FALSE(map.ReadMapFile(kPath, nullptr));
}

}  // namespace
