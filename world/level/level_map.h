// level_map.h -- the playing field: the cell grid, the floor tiles, and what
// the level file says about the level as a whole.
//
// A cell is 32 world units square: the unit of movement, occupation and path
// finding. Its one flag, free, is 1 while the cell is walkable and nobody
// occupies it. Every write of it goes through SetFree, which ignores cells
// outside the map.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/crt/crt_file.h"
#include "platform/d3d8/d3d8.h"
#include "world/level/level_file.h"
#include "world/world_types.h"

struct MapCell {
  uint8_t free = 0;  // 1: walkable and not occupied
};

class LevelMap {
 public:
  LevelMap();
  virtual ~LevelMap();

  // Reads the header and the tiles of an open level file (text mode) and
  // builds both grids; the object count and records are left for the
  // caller. False, with the file closed and no grids, for a null file, a
  // short read or a size the game refuses (LevelSizeLoadable).
  bool ReadMapFile(const char* path, CrtFile* file);
  void FreeMapGrids();

  bool InMap(int column, int row) const {
    return column >= 0 && row >= 0 && column < cell_cols && row < cell_rows && !cells.empty();
  }
  // False outside the map.
  bool IsFree(int column, int row) const {
    return InMap(column, row) && cells[size_t(column)][size_t(row)].free != 0;
  }
  // Does nothing outside the map.
  void SetFree(int column, int row, uint8_t free) {
    if (InMap(column, row)) cells[size_t(column)][size_t(row)].free = free;
  }

  char land_set[100];
  std::vector<std::vector<MapCell>> cells;  // [column][row]
  std::vector<std::vector<MapTile>> tiles;  // [column][row]
  int32_t tile_cols, tile_rows;
  char music_name[13];
  D3DCOLOR level_colour;
  int32_t cell_cols, cell_rows;
  Vec2 camera_centre;  // the view centre in world units
  float respawn_delay;
};
