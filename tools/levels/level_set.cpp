// level_set.cpp -- level names and file reading for the level tools.
#include "levels/level_set.h"

#include <cstdio>

#include "levels/level_text.h"
#include "platform/crt/crt_file.h"

// Turns level indexes into map and file names, and loads text maps or stored levels from disk for
// the tools. Compiling stops at the first error with one message, while checking gathers its
// problems in a list.
std::string LevelMapName(int index) {
  if (index == kPrizeIndex) return "prize0";
  char name[16];
  snprintf(name, sizeof name, "level%02d", index);
  return name;
}

std::string LevelFileName(int index) {
  if (index == kPrizeIndex) return "prize0.dvk";
  return std::to_string(index) + ".dvk";
}

bool CompileLevelFile(const char* path, const char* seed_name, LevelFile& out, std::string& error) {
  std::vector<uint8_t> text;
  if (!crt_read_all(path, "rb", text)) {
    error = "cannot read the map";
    return false;
  }
  return CompileLevelText(std::string(text.begin(), text.end()), seed_name, out, error);
}

bool ReadLevelForCheck(const char* path, LevelFile& out, std::vector<std::string>& problems) {
  std::vector<uint8_t> stored;
  if (!crt_read_all(path, "rb", stored)) {
    problems.push_back(std::string("cannot read ") + path);
    return false;
  }
  // Searched in the raw bytes before decoding, so the reported offset is a position in the stored
  // file.
  long eof = FindEofChar(stored);
  if (eof >= 0) problems.push_back("the stored file holds 0x1A at offset " + std::to_string(eof));
  std::vector<uint8_t> data = textmode::Decode(stored.data(), stored.size(), false);
  LevelReadStatus status = DecodeLevel(data.data(), data.size(), out);
  if (status != LevelReadStatus::Ok) {
    problems.push_back(std::string("cannot read the level: ") + LevelReadStatusText(status));
    return false;
  }
  // True means only that the level was decoded; a 0x1A found above is still in problems, so a
  // caller must look at both.
  return true;
}
