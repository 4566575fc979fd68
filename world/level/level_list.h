// level_list.h -- the levels in playing order and where progress is kept.
#pragma once

#include <cstdint>
#include <string>

// Levels 1..25 are files 0..24; the prize level follows the last.
constexpr int kLevelCount = 25;
constexpr const char* kPrizeLevelPath = "data/levels/prize0.dvk";
// The number of completed levels, an int32 in text mode.
constexpr const char* kProgressPath = "data/default/sl.dvk";

struct LevelEntry {
  virtual ~LevelEntry() {}

  std::string file;
  std::string title = "NONAME";
  uint8_t completed = 0;
};
