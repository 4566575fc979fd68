// The high-score file as the main menu reads it: the input is "hiscor.dvk"
// in the working folder. A loaded table then takes a new score and a name.
#include <cstring>

#include "fuzz_support.h"
#include "frontend/hiscore_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HiScoreTable table;
  if (!WriteInput(table.path, data, size)) return 0;
  if (!table.LoadScores()) return 0;
  FUZZ_CHECK(table.records.size() == 10);
  for (const HiScoreRecord& r : table.records) {
    FUZZ_CHECK(strnlen(r.name, sizeof r.name) < sizeof r.name);
  }
  table.SortScores();
  table.AddScore(0x7FFFFFFF);
  if (table.BeginNameEntry()) {
    for (int key : {int('A'), 0x08, int(' '), int('9'), 0x2E, int('z')}) table.EditName(key);
    table.EndNameEntry();
  }
  return 0;
}
