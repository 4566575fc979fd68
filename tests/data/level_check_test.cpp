// The level set and its checker: every generated level passes, small broken
// levels fail for the rule they break, and generation is deterministic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "levels/level_check.h"
#include "levels/level_set.h"
#include "levels/level_text.h"
#include "platform/crt/crt_file.h"

namespace {

std::string Env(const char* name) {
  const char* v = getenv(name);
  return v ? v : "";
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// A two-character symbol such as [] covers two cells of a row, and a pickup sign may replace its
// right half, as in [$, to lie under the object. A new object sign in a fixture map needs a legend
// line here.
const char* kHeader =
    "land sands\nmusic 1.IT\ncolour FFE8C070\nrespawn 60\n"
    "legend\n[] block0\n$ treasure\nB boss\nP summoner.poison\nS] statue\ns scarab\nend\n";

// The map has to end in a newline so that the closing end stands on its own line.
LevelFile Compile(const std::string& map) {
  LevelFile lf;
  std::string error;
  // A fatal assertion does not compile in a function that returns a value, so after a failure the
  // caller goes on with whatever lf holds.
  EXPECT_TRUE(
      CompileLevelText(std::string(kHeader) + "map\n" + map + "end\n", "fixture", lf, error))
      << error;
  return lf;
}

// The top of every fixture: the wall and the gate above row 4.
const std::string kGateRows =
    "################\n"
    "################\n"
    "####DDDD########\n"
    "####DDDD########\n";

// A small level that passes: a key under the block, the gate above.
const std::string kGoodMap = kGateRows +
                             "##..........####\n"
                             "##.@......k.####\n"
                             "##..[$......####\n"
                             "##..........####\n"
                             "################\n"
                             "################\n";

// BrokenRecordsFail edits this same level, so it must pass unedited for those failures to come
// from the edits.
TEST(LevelCheck, SmallFixturePasses) {
  std::vector<std::string> problems;
  EXPECT_TRUE(CheckLevel(Compile(kGoodMap), problems)) << Joined(problems);
}

// Each broken level fails with a problem naming its fault.
TEST(LevelCheck, BrokenFixturesFail) {
  struct Case {
    const char* name;
    std::string map;
    const char* problem;
  };
  // Positions in the messages are (column, row) from 0 and count the four gate rows: the first
  // block is in row 8 of the text after them, 4 + 8 = 12, behind ten wall cells, hence (10, 12).
  // Tiles are two cells high, so each map keeps an even number of rows. The boss B counts as a
  // summoner beside P.
  const Case cases[] = {
      {"key holder walled in",
       kGateRows + "##..........####\n"
                   "##.@......k.####\n"
                   "##..........####\n"
                   "##..........####\n"
                   "################\n"
                   "################\n"
                   "################\n"
                   "################\n"
                   "##########[]####\n"
                   "##########..####\n"
                   "################\n"
                   "################\n",
       "key holder block0 at (10, 12)"},
      {"no way out of the blast",
       kGateRows + "##..........####\n"
                   "##.........k####\n"
                   "##..############\n"
                   "##[]############\n"
                   "##@.############\n"
                   "##..############\n"
                   "################\n"
                   "################\n",
       "key holder block0 at (2, 7) cannot be bombed with a way out"},
      {"two summoners",
       kGateRows + "##..........####\n"
                   "##.@..B..P.k####\n"
                   "##..[]......####\n"
                   "##..........####\n"
                   "################\n"
                   "################\n",
       "2 summoners"},
      {"gate shut off by a wall",
       kGateRows + "################\n"
                   "################\n"
                   "##.@......k.####\n"
                   "##..[]......####\n"
                   "################\n"
                   "################\n",
       "row below the gate"},
      {"a closed pocket",
       kGateRows + "##..........####\n"
                   "##.@......k.####\n"
                   "##..[]......####\n"
                   "##..........####\n"
                   "################\n"
                   "################\n"
                   "##..############\n"
                   "##..############\n",
       "free cells cannot be reached"},
      {"a pickup under a fixed object",
       kGateRows + "##..........####\n"
                   "##.@......k.####\n"
                   "##..[]..S$..####\n"
                   "##..........####\n"
                   "################\n"
                   "################\n",
       "hidden where nothing breaks open"},
      {"five keys",
       kGateRows + "##..........####\n"
                   "##.@..kkkkk.####\n"
                   "##..[]......####\n"
                   "##..........####\n"
                   "################\n"
                   "################\n",
       "5 key marks"},
      {"fewer holders than keys",
       kGateRows + "##..........####\n"
                   "##.@.....kk.####\n"
                   "##..[]......####\n"
                   "##..........####\n"
                   "################\n"
                   "################\n",
       "2 keys to hide but 1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    EXPECT_FALSE(CheckLevel(Compile(c.map), problems)) << c.name;
    // The text is checked as well as the result, because a level refused for some other reason
    // would satisfy the line above.
    EXPECT_NE(Joined(problems).find(c.problem), std::string::npos) << c.name << ":\n"
                                                                   << Joined(problems);
  }
}

// Faults the text format cannot express, made by editing a good level.
TEST(LevelCheck, BrokenRecordsFail) {
  struct Case {
    const char* name;
    void (*edit)(LevelFile&);
    const char* problem;
  };
  // The map is 16 cells wide, so columns run from 0 to 15 and 16.0f is the first value outside. In
  // 0xFF1A2030 the byte 0x1A is the third from the low end, two bytes into a field stored low byte
  // first: offset 382 for a field at 380. The byte matters because the Windows C runtime takes
  // 0x1A as the end of a file read in text mode.
  const Case cases[] = {
      {"gate in row 0",
       [](LevelFile& lf) {
         // Kind 42 is the gate; its column stays 4, where DDDD begins, so the message reads (4,
         // 0).
         for (LevelObjectRecord& o : lf.objects)
           if (o.kind == 42) o.row = 0;
       },
       "the gate at (4, 0) needs row 1"},
      {"0x1A in a stored value", [](LevelFile& lf) { lf.header.level_colour = 0xFF1A2030; },
       "0x1A byte at offset 382 (level colour)"},
      {"0x1A in an object's column",
       [](LevelFile& lf) { lf.objects[0].column = 154.0f; },  // 0x431A0000
       "(object record 0)"},
      {"object outside the map", [](LevelFile& lf) { lf.objects.back().column = 16.0f; },
       "lies outside the map"},
      {"odd width", [](LevelFile& lf) { lf.header.cell_cols = 15; }, "both must be even"},
  };
  for (const Case& c : cases) {
    LevelFile lf = Compile(kGoodMap);
    c.edit(lf);
    std::vector<std::string> problems;
    EXPECT_FALSE(CheckLevel(lf, problems)) << c.name;
    EXPECT_NE(Joined(problems).find(c.problem), std::string::npos) << c.name << ":\n"
                                                                   << Joined(problems);
  }
}

// The count of records is stored in the file too, so 26 records would put a 0x1A byte there even
// if no record held one.
TEST(LevelText, PadsACountThatWouldHold0x1A) {
  // 22 treasures, a block, the key mark, the gate and the hero: 26 = 0x1A
  // records, padded with one of the skipped code.
  std::string wall(30, '#');
  std::string map = wall + "\n" + wall + "\n" + "####DDDD" + std::string(22, '#') + "\n" +
                    "####DDDD" + std::string(22, '#') + "\n" + "##" + std::string(22, '$') +
                    "....##\n" + "##.@..k[]" + std::string(19, '.') + "##\n" + wall + "\n" + wall +
                    "\n";
  LevelFile lf = Compile(map);
  ASSERT_EQ(lf.objects.size(), 27u);
  // One more object in the map would also give 27 records; kind 0 shows that the last one is
  // padding.
  EXPECT_EQ(lf.objects.back().kind, 0);
  std::vector<std::string> problems;
  EXPECT_TRUE(CheckLevel(lf, problems)) << Joined(problems);
  // A negative result means that no 0x1A was found anywhere in the encoded level, not only in the
  // count.
  EXPECT_LT(FindEofChar(EncodeLevel(lf)), 0);
}

TEST(LevelText, RejectsMalformedMaps) {
  struct Case {
    const char* name;
    const char* map;
    const char* error;
  };
  // A tile is two by two cells. In the first map the left tile reads ## over #., three wall cells
  // and one floor cell, and is refused. The last map has seven gate cells where a 4 x 2 block
  // needs eight.
  const Case cases[] = {
      {"wall and floor in one tile", "##..\n#...\n", "mixes wall and floor"},
      {"odd width", "###\n###\n", "even width"},
      {"ragged rows", "####\n##\n", "row is 2 wide"},
      {"unknown symbol", "..\n.?\n", "symbol '?' is not in the legend"},
      {"right half alone", "..]...\n......\n", "without its left"},
      {"left half alone", "....[.\n......\n", "needs its right half"},
      {"gate of the wrong shape", "DDDD\nDDD.\n", "one block of 4 x 2"},
  };
  for (const Case& c : cases) {
    LevelFile lf;
    std::string error;
    EXPECT_FALSE(CompileLevelText(std::string(kHeader) + "map\n" + c.map + "end\n", "x", lf, error))
        << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

// Six by six cells make three by three tiles with one floor tile in the middle. Tile takes the
// column first.
TEST(LevelText, WallTilesCarryTheirNeighbourMask) {
  LevelFile lf = Compile(
      "######\n"
      "######\n"
      "##..##\n"
      "##..##\n"
      "######\n"
      "######\n");
  EXPECT_EQ(lf.Tile(1, 1).free, 1);
  EXPECT_EQ(lf.Tile(1, 1).floor_texture, kFloorTexture);
  // The tile above the floor lacks only the down bit. Its up bit is set although it lies in the
  // top row: beyond the map's edge counts as wall.
  EXPECT_EQ(lf.Tile(1, 0).atlas_cell, kWallUp | kWallRight | kWallLeft);  // floor below
  EXPECT_EQ(lf.Tile(0, 1).atlas_cell, kWallUp | kWallDown | kWallLeft);
  // The corner touches the floor tile only diagonally, and diagonals do not count, so all four
  // bits are set: 1 + 2 + 4 + 8 = 15.
  EXPECT_EQ(lf.Tile(0, 0).atlas_cell, 15);
  EXPECT_EQ(lf.Tile(0, 0).floor_texture, kWallTexture);
}

// The generated set, read back from the run folder.
class GeneratedLevels : public ::testing::Test {
 protected:
  std::string levels = Env("VEK_RUN_DIR") + "/data/levels/";
  std::string maps = Env("VEK_SOURCE_DIR") + "/tools/levels/maps/";
};

TEST_F(GeneratedLevels, EveryLevelAndTheSetPass) {
  std::vector<LevelFile> set(kLevelSetSize);
  for (int i = 0; i < kLevelSetSize; ++i) {
    std::vector<std::string> problems;
    std::string path = levels + LevelFileName(i);
    // Fatal, since the set check after the loop needs all the levels loaded at their own index.
    ASSERT_TRUE(ReadLevelForCheck(path.c_str(), set[size_t(i)], problems))
        << path << Joined(problems);
    EXPECT_TRUE(CheckLevel(set[size_t(i)], problems)) << path << ":\n" << Joined(problems);
    // The same file is read again through ReadLevelFile, to catch one that the checker's reader
    // accepts and this one refuses.
    LevelFile game_view;
    EXPECT_EQ(ReadLevelFile(path.c_str(), game_view), LevelReadStatus::Ok) << path;
  }
  std::vector<std::string> problems;
  EXPECT_TRUE(CheckLevelSet(set, problems)) << Joined(problems);
}

// The land sets and modules the other parts of the data set provide.
TEST_F(GeneratedLevels, NameLandSetsAndMusicThatExist) {
  for (int i = 0; i < kLevelSetSize; ++i) {
    LevelFile lf;
    ASSERT_EQ(ReadLevelFile((levels + LevelFileName(i)).c_str(), lf), LevelReadStatus::Ok);
    const std::string land = lf.header.land_set;
    EXPECT_TRUE(land == "sands" || land == "moss" || land == "frost")
        << LevelFileName(i) << ": " << land;
    // Levels 0-4 "1.IT", 5-9 "2.IT", ... 20-23 "5.IT", the boss "6.IT", the prize "2.IT".
    std::string music = i == kPrizeIndex ? "2.IT"
                        : i == 24        ? "6.IT"
                                         : std::to_string(1 + i / 5) + ".IT";
    // Level 24 needs its own case above because 1 + 24 / 5 is 5 in integer division and would name
    // 5.IT, the module of levels 20-23.
    EXPECT_EQ(std::string(lf.header.music_name), music) << LevelFileName(i);
  }
}

TEST_F(GeneratedLevels, GenerationIsDeterministic) {
  for (int i = 0; i < kLevelSetSize; ++i) {
    std::string source = maps + LevelMapName(i) + ".txt";
    LevelFile a, b;
    std::string error;
    ASSERT_TRUE(CompileLevelFile(source.c_str(), LevelMapName(i).c_str(), a, error)) << error;
    ASSERT_TRUE(CompileLevelFile(source.c_str(), LevelMapName(i).c_str(), b, error)) << error;
    std::vector<uint8_t> bytes = EncodeLevel(a);
    EXPECT_EQ(bytes, EncodeLevel(b)) << source;
    std::vector<uint8_t> stored;
    ASSERT_TRUE(crt_read_all((levels + LevelFileName(i)).c_str(), "rb", stored));
    // The stored file is in text-mode form and was read raw with rb, so the expected bytes pass
    // through textmode::Encode first. A mismatch here while a and b agree means that the file on
    // disk is out of step with its map, the compiler or the encoding.
    EXPECT_EQ(stored, textmode::Encode(bytes.data(), bytes.size())) << LevelFileName(i);
  }
}

}  // namespace
