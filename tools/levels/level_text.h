// level_text.h -- compiles a level's text map into a level file record.
//
// The text format (tools/levels/README.md has the whole of it):
//   # comment                      (outside the map block)
//   land sands                     land set folder under data/
//   music 1.IT                     module under data/default/music/
//   colour FFE8C070                ARGB of the caption and the backdrop
//   respawn 40                     seconds before a dead monster may come back
//   legend                         symbol(s) and object name, one a line
//   s  scarab
//   [] block0                      two symbols: a two-cell object and its right half
//   end
//   map                            one character per cell, every row as wide
//   ####...
//   end
// Fixed symbols: '#' wall, '.' floor, ',' paved floor, '@' hero, 'D' the gate
// (a 4 x 2 block of them), 'k' a key mark. A pickup symbol in the right half
// of a two-cell object lies hidden under it.
#pragma once

#include <string>

#include "world/level/level_file.h"

// Fills out from the text; seed_name picks the floor variations. False with a
// message ("line N: ...") when the text is malformed.
bool CompileLevelText(const std::string& text, const char* seed_name, LevelFile& out,
                      std::string& error);

// Texture ids and atlas rules of the floor tiles.
constexpr int kWallTexture = 1000;   // l001w.bmp: atlas cell = the wall-neighbour mask
constexpr int kFloorTexture = 1001;  // l001u.bmp: plain floor variations
constexpr int kPavedTexture = 1002;  // l002u.bmp: paved floor variations
// Wall-neighbour mask bits of a wall tile's atlas cell (the map edge counts as wall).
constexpr int kWallUp = 1, kWallRight = 2, kWallDown = 4, kWallLeft = 8;
