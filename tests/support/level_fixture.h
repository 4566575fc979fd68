// level_fixture.h -- small level files written the way the game stores them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/level/level_file.h"

LevelObjectRecord FixtureObject(int32_t kind, float column, float row);

// A cols x rows level of the given land set, every tile free and on texture
// 1000, holding the objects.
LevelFile FixtureLevel(int cols, int rows, const std::vector<LevelObjectRecord>& objects = {},
                       const char* land_set = "sands");

// Stores a translated stream in text mode, so that it reads back as given;
// the level form also stores sizes the game refuses.
void WriteFixture(const char* path, const std::vector<uint8_t>& stream);
void WriteFixture(const char* path, const LevelFile& level);

// Makes every folder of the path's directory part ("a/b/c.dvk" makes a/ and a/b/).
void MakeFolders(const char* path);

// The stored bytes of a file; empty when there is none.
std::vector<uint8_t> StoredBytes(const char* path);

// While it lives, an atomic save of the path fails on every write, as on a
// full disk: the save's temporary file is /dev/full.
class FullDisk {
 public:
  explicit FullDisk(const char* path);
  ~FullDisk();
  bool ok() const { return ok_; }

 private:
  std::string temp_;
  bool ok_;
};
