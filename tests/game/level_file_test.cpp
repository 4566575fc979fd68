// Level files: the stored layout, the text-mode round trip and the reader's
// defences against short or malformed files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/crt/crt_file.h"
#include "world/level/level_file.h"

namespace {

float FromBits(uint32_t bits) {
  float f;
  memcpy(&f, &bits, 4);
  return f;
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

std::vector<uint8_t> ReadRaw(const char* path) {
  std::vector<uint8_t> out;
  crt_read_all(path, "rb", out);
  return out;
}

void WriteRaw(const char* path, const std::vector<uint8_t>& bytes) {
  FILE* fp = fopen(path, "wb");
  ASSERT_NE(fp, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), fp);
  fclose(fp);
}

// A 10 x 6 level whose numbers are full of LF (0x0A) and CR (0x0D) bytes.
LevelFile CrLfLevel() {
  LevelFile lf;
  lf.header.cell_cols = 10;  // 0x0A
  lf.header.cell_rows = 6;
  snprintf(lf.header.land_set, sizeof lf.header.land_set, "sands");
  snprintf(lf.header.music_name, sizeof lf.header.music_name, "1.IT");
  lf.header.unused = 0x0D0A0D0A;
  lf.header.level_colour = 0xFF0A0D0A;
  lf.header.respawn_delay = FromBits(0x410A0D0D);
  lf.tiles.resize(size_t(lf.TileCols()) * lf.TileRows());
  for (int c = 0; c < lf.TileCols(); ++c)
    for (int r = 0; r < lf.TileRows(); ++r) {
      MapTile& t = lf.Tile(c, r);
      t.free = (c + r) % 2;
      t.floor_texture = 1000 + (c % 3);
      t.atlas_cell = (c * 3 + r) % 2 ? 10 : 13;
      t.unused[0] = FromBits(0x0A0A0D0D);
      t.padding[1] = 0x0D;
    }
  const int kinds[] = {7, 10, 13, 42, 0x0D0A};
  for (int i = 0; i < 5; ++i) {
    LevelObjectRecord o;
    o.kind = kinds[i];
    o.unused[0] = 0x0D;
    o.unused[7] = 0x0A;
    o.column = FromBits(0x400A0D0Au + uint32_t(i) * 0x100u);
    o.row = 10.0f + float(i);
    lf.objects.push_back(o);
  }
  return lf;
}

TEST(LevelFile, StoredLayout) {
  LevelFile lf = CrLfLevel();
  lf.Tile(1, 0).atlas_cell = 7;  // the second tile column starts after all rows of the first
  std::vector<uint8_t> b = EncodeLevel(lf);
  const size_t tiles = size_t(lf.TileCols()) * lf.TileRows();
  ASSERT_EQ(b.size(), 388 + tiles * 24 + 4 + 5 * 20);
  EXPECT_EQ(U32At(b, 0), 10u);
  EXPECT_EQ(U32At(b, 4), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[8])), "sands");
  EXPECT_EQ(b[8 + 354], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[363])), "1.IT");
  EXPECT_EQ(U32At(b, 376), 0x0D0A0D0Au);
  EXPECT_EQ(U32At(b, 380), 0xFF0A0D0Au);
  EXPECT_EQ(U32At(b, 384), 0x410A0D0Du);
  const size_t second_column = 388 + size_t(lf.TileRows()) * 24;
  EXPECT_EQ(U32At(b, second_column + 20), 7u);
  EXPECT_EQ(b[388 + 12], lf.Tile(0, 0).free);
  EXPECT_EQ(U32At(b, 388 + 16), 1000u);
  const size_t objects = 388 + tiles * 24;
  EXPECT_EQ(U32At(b, objects), 5u);
  EXPECT_EQ(U32At(b, objects + 4 + 20), 10u);               // the second record's code
  EXPECT_EQ(U32At(b, objects + 4 + 20 + 16), 0x41300000u);  // its row, 11.0
}

TEST(LevelFile, RoundTripsThroughTextModeWithCrAndLfBytes) {
  const char* path = "crlf.dvk";
  LevelFile lf = CrLfLevel();
  ASSERT_TRUE(WriteLevelFile(path, lf));
  std::vector<uint8_t> logical = EncodeLevel(lf);
  std::vector<uint8_t> stored = ReadRaw(path);
  // Every LF of the level's bytes is stored as CR LF, nothing else changes.
  EXPECT_EQ(stored, textmode::Encode(logical.data(), logical.size()));
  EXPECT_GT(stored.size(), logical.size());

  LevelFile back;
  ASSERT_EQ(ReadLevelFile(path, back), LevelReadStatus::Ok);
  EXPECT_EQ(EncodeLevel(back), logical);
  EXPECT_EQ(back.header.cell_cols, 10);
  EXPECT_EQ(back.header.level_colour, 0xFF0A0D0Au);
  ASSERT_EQ(back.objects.size(), 5u);
  EXPECT_EQ(back.objects[2].kind, 13);
  EXPECT_EQ(back.objects[4].kind, 0x0D0A);
  EXPECT_EQ(back.objects[4].unused[7], 0x0A);
  EXPECT_EQ(back.Tile(2, 1).atlas_cell, lf.Tile(2, 1).atlas_cell);
  remove(path);
}

TEST(LevelFile, WriterRefusesBytesTheReaderWouldStopAt) {
  const char* path = "eof.dvk";
  LevelFile good = CrLfLevel();
  ASSERT_TRUE(WriteLevelFile(path, good));
  LevelFile bad = good;
  bad.header.level_colour = 0xFF1A0000;
  EXPECT_FALSE(WriteLevelFile(path, bad));
  EXPECT_EQ(ReadRaw(path), textmode::Encode(EncodeLevel(good).data(), EncodeLevel(good).size()))
      << "a refused write leaves the old file";
  LevelFile odd_tiles = good;
  odd_tiles.tiles.pop_back();
  EXPECT_TRUE(EncodeLevel(odd_tiles).empty());
  EXPECT_FALSE(WriteLevelFile(path, odd_tiles));
  remove(path);
}

TEST(LevelFile, StoredEofByteEndsTheData) {
  // The reader stops at a stored 0x1A as the game's text-mode read does.
  const char* path = "stored_eof.dvk";
  std::vector<uint8_t> bytes = EncodeLevel(CrLfLevel());
  bytes[388 + 16] = 0x1A;
  WriteRaw(path, bytes);
  LevelFile back;
  EXPECT_EQ(ReadLevelFile(path, back), LevelReadStatus::ShortTiles);
  remove(path);
}

TEST(LevelFile, ReaderRejectsShortAndMalformedData) {
  const std::vector<uint8_t> good = EncodeLevel(CrLfLevel());
  const size_t count_at = good.size() - 4 - 5 * 20;
  auto Cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
  auto WithU32 = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    LevelReadStatus status;
    size_t objects;
  };
  const Case cases[] = {
      {"empty", {}, LevelReadStatus::ShortHeader, 0},
      {"header one byte short", Cut(387), LevelReadStatus::ShortHeader, 0},
      {"zero columns", WithU32(0, 0), LevelReadStatus::BadSize, 0},
      {"negative rows", WithU32(4, uint32_t(-6)), LevelReadStatus::BadSize, 0},
      {"huge map", WithU32(0, 1u << 30), LevelReadStatus::BadSize, 0},
      {"tiles one byte short", Cut(count_at - 1), LevelReadStatus::ShortTiles, 0},
      {"no object count", Cut(count_at), LevelReadStatus::ShortObjectCount, 0},
      {"last record short", Cut(good.size() - 1), LevelReadStatus::ShortObjects, 4},
      {"count beyond the data", WithU32(count_at, 0x7FFFFFFF), LevelReadStatus::ShortObjects, 5},
      {"negative count", WithU32(count_at, uint32_t(-3)), LevelReadStatus::Ok, 0},
      {"zero count", WithU32(count_at, 0), LevelReadStatus::Ok, 0},
      {"fewer records than stored", WithU32(count_at, 2), LevelReadStatus::Ok, 2},
  };
  for (const Case& c : cases) {
    LevelFile out;
    EXPECT_EQ(DecodeLevel(c.bytes.data(), c.bytes.size(), out), c.status) << c.name;
    EXPECT_EQ(out.objects.size(), c.objects) << c.name;
  }
  LevelFile out;
  EXPECT_EQ(ReadLevelFile("no_such_level.dvk", out), LevelReadStatus::CannotOpen);
}

TEST(LevelFile, StringsComeOutTerminated) {
  std::vector<uint8_t> b = EncodeLevel(CrLfLevel());
  memset(&b[8], 'x', 355);               // land set without a NUL
  memcpy(&b[363], "ab\0garbage!!", 13);  // music name with bytes after its NUL
  LevelFile out;
  ASSERT_EQ(DecodeLevel(b.data(), b.size(), out), LevelReadStatus::Ok);
  EXPECT_EQ(strlen(out.header.land_set), 354u);
  EXPECT_STREQ(out.header.music_name, "ab");
  for (int i = 2; i < kMusicNameBytes; ++i) EXPECT_EQ(out.header.music_name[i], 0) << i;
}

}  // namespace
