// The high-score table and "hiscor.dvk".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "frontend/hiscore_table.h"
#include "platform/crt/crt_file.h"

namespace {

// The tests drive a HiScoreTable through its defaults, loading, saving, score insertion and name
// editing. Records reach the disk through SaveScores or as raw text-mode writes, and are read back
// into a second table, so nothing left in memory can hide a lost byte. A record takes 28 bytes, 24
// of name and 4 of score, and a full table has ten. The tests share one file name, so the fixture
// deletes it before each.
HiScoreRecord Rec(const char* name, int32_t score) {
  HiScoreRecord r;
  memset(&r, 0, sizeof r);
  snprintf(r.name, sizeof r.name, "%s", name);
  r.score = score;
  return r;
}

// Stores records the way the game's C runtime would: text mode, LF -> CR LF.
void WriteFile(const std::vector<HiScoreRecord>& recs) {
  CrtFile* f = crt_fopen("hiscor.dvk", "w");
  ASSERT_NE(f, nullptr);
  for (const HiScoreRecord& r : recs) crt_fwrite(&r, sizeof r, 1, f);
  crt_fclose(f);
}

// Binary mode keeps the CR bytes that text mode added, so this is the size on disk.
size_t FileSize() {
  std::vector<uint8_t> b;
  crt_read_all("hiscor.dvk", "rb", b);
  return b.size();
}

// Scores fall by 10 a row: Ten(1000) runs from P0 with 1000 to P9 with 910.
std::vector<HiScoreRecord> Ten(int32_t top) {
  std::vector<HiScoreRecord> v;
  for (int i = 0; i < 10; ++i) v.push_back(Rec(("P" + std::to_string(i)).c_str(), top - i * 10));
  return v;
}

class HiScoreTest : public ::testing::Test {
 protected:
  void SetUp() override { remove("hiscor.dvk"); }
};

TEST_F(HiScoreTest, DefaultsAreSortedBraveArcheologists) {
  HiScoreTable t;
  ASSERT_EQ(t.records.size(), 10u);
  EXPECT_STREQ(t.records[0].name, "BRAVE ARCHEOLOGIST 1");
  EXPECT_EQ(t.records[0].score, 1000);
  EXPECT_STREQ(t.records[9].name, "BRAVE ARCHEOLOGIST 10");
  EXPECT_EQ(t.records[9].score, 100);
}

TEST_F(HiScoreTest, LoadFileSizes) {
  struct Case {
    int records;
    bool ok;
    size_t table_after_reset;
  };
  // A short file fails to load but leaves its rows in the table, and ResetScores appends the ten
  // defaults after them: 4 + 10 = 14, with 5000 still first. Of twelve rows only ten are kept.
  const Case cases[] = {{10, true, 10}, {12, true, 10}, {4, false, 14}, {0, false, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    std::vector<HiScoreRecord> recs;
    for (int i = 0; i < c.records; ++i) recs.push_back(Rec("X", 5000 - i));
    WriteFile(recs);
    HiScoreTable t;
    EXPECT_EQ(t.LoadScores(), c.ok);
    if (!c.ok) t.ResetScores();
    EXPECT_EQ(t.records.size(), c.table_after_reset);
    EXPECT_EQ(t.records[0].score, c.records ? 5000 : 1000);
  }
  remove("hiscor.dvk");
  // With the file gone, the failed load also drops the ten defaults the constructor made.
  HiScoreTable t;
  EXPECT_FALSE(t.LoadScores());
  EXPECT_TRUE(t.records.empty());
}

// Scores whose bytes hold LF, CR or 0x1A all come back from the file.
TEST_F(HiScoreTest, AwkwardScoreBytesRoundTrip) {
  // The low byte comes first on disk: 282 is 1A 01 00 00, where a plain text-mode read would take
  // the 1A as the end of the file.
  const int32_t scores[] = {0x1A0D0A, 282, 26, 1050, 0x0A, 0x0D0A};
  HiScoreTable t;
  t.records.clear();
  for (int i = 0; i < 10; ++i) t.records.push_back(Rec("NAME", i < 6 ? scores[i] : 1));
  ASSERT_TRUE(t.SaveScores());
  HiScoreTable back;
  ASSERT_TRUE(back.LoadScores());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back.records[i].score, scores[i]) << i;
}

TEST_F(HiScoreTest, LfScoreTakesTwentyNineBytes) {
  HiScoreTable t;
  t.records = Ten(1000);
  t.records[0].score = 0x0A;  // one LF byte: one CR added
  ASSERT_TRUE(t.SaveScores());
  EXPECT_EQ(FileSize(), 281u);
  HiScoreTable back;
  ASSERT_TRUE(back.LoadScores());
  EXPECT_EQ(back.records[0].score, 0x0A);
}

TEST_F(HiScoreTest, SavedNamesAreZeroPaddedAndLoadedNamesEndInside) {
  HiScoreTable t;
  t.records = Ten(1000);
  memset(t.records[0].name, 'Q', sizeof t.records[0].name);  // no NUL at all
  t.records[1].name[10] = 'Z';                               // junk after the NUL of "P1"
  ASSERT_TRUE(t.SaveScores());
  HiScoreTable back;
  ASSERT_TRUE(back.LoadScores());
  // The last of the 24 bytes goes to the terminator, so 23 of the Qs survive.
  EXPECT_EQ(strnlen(back.records[0].name, 24), 23u);
  EXPECT_STREQ(back.records[1].name, "P1");
  for (int i = 3; i < 24; ++i) EXPECT_EQ(back.records[1].name[i], 0) << i;
}

TEST_F(HiScoreTest, FailedSaveKeepsTheOldFile) {
  HiScoreTable t;
  t.records = Ten(900);
  ASSERT_TRUE(t.SaveScores());
  size_t before = FileSize();
  // The next save's writes all fail: the disk is full.
  t.records = Ten(5000);
  remove("hiscor.dvk.tmp");
  // The save writes to hiscor.dvk.tmp first; linked to /dev/full, it opens but has no space for
  // the data.
  ASSERT_EQ(symlink("/dev/full", "hiscor.dvk.tmp"), 0);
  EXPECT_FALSE(t.SaveScores());
  remove("hiscor.dvk.tmp");
  t.path = "no-such-folder/hiscor.dvk";
  EXPECT_FALSE(t.SaveScores());
  HiScoreTable back;
  ASSERT_TRUE(back.LoadScores());
  EXPECT_EQ(FileSize(), before);
  EXPECT_EQ(back.records[0].score, 900);
  HiScoreTable empty;
  empty.records.clear();
  EXPECT_FALSE(empty.SaveScores());
}

TEST_F(HiScoreTest, AddScorePlaces) {
  struct Case {
    int score;
    int row;
    bool enters;
  };
  const Case cases[] = {
      {100, -1, false},  // equal to the tenth
      {101, 9, true},
      {5000, 0, true},
      {550, 5, true},  // between 600 and 500
  };
  for (const Case& c : cases) {
    HiScoreTable t;
    t.edit_row = -1;
    t.AddScore(c.score);
    EXPECT_EQ(t.records.size(), 10u);
    EXPECT_EQ(t.edit_row, c.row) << c.score;
    if (c.enters) {
      EXPECT_EQ(t.records[c.row].score, c.score);
      EXPECT_STREQ(t.records[c.row].name, "");
      // The old tenth, 100, falls off and 200 moves down to row 9, unless the new score took that
      // row itself.
      EXPECT_EQ(t.records[9].score, c.row == 9 ? 101 : 200);
    }
  }
}

TEST_F(HiScoreTest, NameEntry) {
  HiScoreTable t;
  t.AddScore(5000);
  t.BeginNameEntry();
  EXPECT_EQ(t.editing, 1);
  EXPECT_STREQ(t.records[0].name, "_");
  EXPECT_FALSE(t.EditName(0x08));  // only the cursor: nothing to delete
  struct Key {
    int key;
    const char* after;
  };
  // The rows build on one another, each key editing the name the last one left. Esc still returns
  // true, though the text stays the same.
  const Key keys[] = {
      {'A', "A_"},     {'7', "A7_"},  {0x20, "A7 _"},
      {0x2E, "A7_"},   {0x1B, "A7_"},  // Esc: not a name character
      {0x161, "A7a_"},                 // low byte 0x61 (keypad 1)
      {0x70, "A7ap_"},                 // F1
      {0x08, "A7a_"},
  };
  for (const Key& k : keys) {
    EXPECT_TRUE(t.EditName(k.key));
    EXPECT_STREQ(t.records[0].name, k.after) << k.key;
  }
  // Three characters are there already, so only 16 of the 30 fit.
  for (int i = 0; i < 30; ++i) t.EditName('B');
  EXPECT_EQ(strlen(t.records[0].name), 20u);  // 19 characters and the cursor
  t.EndNameEntry();
  EXPECT_EQ(t.editing, 0);
  EXPECT_EQ(strlen(t.records[0].name), 19u);
}

TEST_F(HiScoreTest, EmptyNameIsSaved) {
  HiScoreTable t;
  t.AddScore(5000);
  t.BeginNameEntry();
  // Ending at once strips the cursor and leaves an empty name, which must not stop the save or the
  // load.
  t.EndNameEntry();
  ASSERT_TRUE(t.SaveScores());
  HiScoreTable back;
  ASSERT_TRUE(back.LoadScores());
  EXPECT_STREQ(back.records[0].name, "");
  EXPECT_EQ(back.records[0].score, 5000);
}

}  // namespace
