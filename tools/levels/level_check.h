// level_check.h -- proves a level finishable under the game's rules.
//
// A level passes when: it has one hero and one gate whose 4 x 2 footprint lies
// inside the map and whose approach row can be reached; 1 to 4 key marks; at
// least as many lone breakable holders as keys to hide (a summoner carries the
// last key), every such holder breakable by a hero bomb laid on a reachable
// cell with an escape from the blast, its cell reachable afterwards; every free
// cell and every pickup reachable (walking, and bombing blocks open); at most
// one summoner; every object and footprint inside the map, on floor where the
// object stands on floor, without overlaps; even cell counts within the floor
// mesh limit; and no 0x1A among the stored bytes.
#pragma once

#include <string>
#include <vector>

#include "world/level/level_file.h"

// Appends one line per broken rule to problems; true when there is none.
bool CheckLevel(const LevelFile& level, std::vector<std::string>& problems);

// Rules of the whole set, levels[0..24] then the prize level: every code the
// loader dispatches appears somewhere, and the last level holds the boss.
bool CheckLevelSet(const std::vector<LevelFile>& levels, std::vector<std::string>& problems);

// Steps the hero takes away from its bomb before the blast (a fuse of 1.0 s at
// 150 units a second covers a little over four 32-unit cells).
constexpr int kEscapeSteps = 4;
