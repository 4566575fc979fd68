// hiscore_table.h -- the ten best scores with their players' names.
//
// "hiscor.dvk" holds exactly ten 28-byte records, highest score first, in the
// C runtime's text mode. Only the first ten records of the table count.
#pragma once

#include <cstdint>
#include <vector>

struct HiScoreRecord {
  char name[24];  // NUL-terminated
  int32_t score;  // little-endian on disk; never negative
};
static_assert(sizeof(HiScoreRecord) == 28, "the record is 28 bytes on disk");

class HiScoreTable {
 public:
  HiScoreTable();
  ~HiScoreTable();

  // Replaces the table by the file's records; true only when ten were read.
  bool LoadScores();
  // Writes the first ten records; true when all ten were written. A failed
  // save leaves the old file as it was.
  bool SaveScores();
  // Appends the ten default records and sorts; always true.
  bool ResetScores();
  void SortScores();
  static bool ByScoreDesc(const HiScoreRecord& a, const HiScoreRecord& b);

  // Inserts a score above the tenth with an empty name; edit_row := its row.
  void AddScore(int score);
  bool BeginNameEntry();
  // One key press (virtual-key code, low byte) on the name being entered.
  bool EditName(int key);
  void EndNameEntry();

  std::vector<HiScoreRecord> records;
  int edit_row;
  int max_name_length;
  uint8_t editing;

  const char* path;  // "hiscor.dvk" in the working directory
};
