// level_map.cpp -- the map grids, built from the head of a level file.
#include "world/level/level_map.h"

#include <cstdio>
#include <cstring>

// Builds the tile grid and the cell grid from a level file that is open at its start. ReadMapFile
// drops the old grids, checks the size in the header, then reads the tiles as one block and
// spreads each tile's free flag over its 2 x 2 cells. On success the file stays open just past the
// tiles, so the caller can go on with the objects and must close it; after a short read or a
// refused size it is already closed.
LevelMap::LevelMap()
    : tile_cols(0), tile_rows(0), level_colour(0xFF000000u), cell_cols(0),
      cell_rows(0), camera_centre{0.0f, 0.0f}, respawn_delay(0.0f) {
  memset(land_set, 0, sizeof land_set);
  snprintf(land_set, sizeof land_set, "%s", "DEFAULT");
  memset(music_name, 0, sizeof music_name);
}

LevelMap::~LevelMap() { FreeMapGrids(); }

// The counts go with the grids, so that nothing walks a grid that is gone.
void LevelMap::FreeMapGrids() {
  cell_cols = cell_rows = tile_cols = tile_rows = 0;
  cells.clear();
  cells.shrink_to_fit();
  tiles.clear();
  tiles.shrink_to_fit();
}

bool LevelMap::ReadMapFile(const char*, CrtFile* file) {
  if (!file) return false;
  FreeMapGrids();

  uint8_t head[kLevelHeaderBytes];
  if (crt_fread(head, kLevelHeaderBytes, 1, file) != 1) {
    crt_fclose(file);
    return false;
  }
  LevelFileHeader h;
  DecodeLevelHeader(head, h);
  if (!LevelSizeLoadable(h.cell_cols, h.cell_rows)) {
    crt_fclose(file);
    return false;
  }
  cell_cols = h.cell_cols;
  cell_rows = h.cell_rows;
  tile_cols = cell_cols / 2;
  tile_rows = cell_rows / 2;
  memset(music_name, 0, sizeof music_name);
  // One byte less than the array is copied over zeros, so the name ends in NUL whatever the field
  // held.
  memcpy(music_name, h.music_name, sizeof music_name - 1);
  memset(land_set, 0, sizeof land_set);
  memcpy(land_set, h.land_set, sizeof land_set - 1);
  level_colour = h.level_colour;
  respawn_delay = h.respawn_delay;

  const size_t tile_bytes = size_t(tile_cols) * size_t(tile_rows) * kMapTileBytes;
  std::vector<uint8_t> stored(tile_bytes);
  // The counts are already set if this read fails, but cells is still empty, so InMap answers
  // false everywhere.
  if (crt_fread(stored.data(), tile_bytes, 1, file) != 1) {
    crt_fclose(file);
    return false;
  }
  tiles.assign(size_t(tile_cols), std::vector<MapTile>(size_t(tile_rows)));
  const uint8_t* at = stored.data();
  for (int c = 0; c < tile_cols; ++c) {
    for (int r = 0; r < tile_rows; ++r) {
      DecodeMapTile(at, tiles[size_t(c)][size_t(r)]);
      at += kMapTileBytes;
    }
  }
  cells.assign(size_t(cell_cols), std::vector<MapCell>(size_t(cell_rows)));
  for (int c = 0; c < cell_cols; ++c) {
    for (int r = 0; r < cell_rows; ++r) {
      // Halving the indices finds the tile: cell (5, 2) takes its flag from tile (2, 1).
      cells[size_t(c)][size_t(r)].free = tiles[size_t(c / 2)][size_t(r / 2)].free;
    }
  }
  return true;
}
