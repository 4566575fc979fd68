// level_set.h -- the 25 levels and the prize level: their map and file names,
// and reading them from disk for compiling and checking.
#pragma once

#include <string>
#include <vector>

#include "world/level/level_file.h"

// Levels 0..24, then the prize level at index 25.
constexpr int kLevelSetSize = 26;
constexpr int kPrizeIndex = 25;

// "level00" .. "level24", "prize0": the text map's name without ".txt".
std::string LevelMapName(int index);
// "0.dvk" .. "24.dvk", "prize0.dvk".
std::string LevelFileName(int index);

// Reads a text map and compiles it; seed_name picks the floor variations.
bool CompileLevelFile(const char* path, const char* seed_name, LevelFile& out, std::string& error);

// Reads a stored level file for checking: a stored 0x1A byte is reported in
// problems and the file is parsed past it, so that the rest can be checked too.
bool ReadLevelForCheck(const char* path, LevelFile& out, std::vector<std::string>& problems);
