// level_file.h -- the level file: header, floor tiles and object records.
//
// A level file is stored in text mode (platform/crt_file.h): a written LF is
// stored as CR LF and a 0x1A byte ends the data on reading. The layout below is
// that of the translated byte stream, all numbers little-endian:
//   1. the 388-byte header (LevelFileHeader);
//   2. (cell_cols / 2) x (cell_rows / 2) MapTile records of 24 bytes, column by
//      column: every row of tile column 0, then column 1, ...;
//   3. an int32 object count N and N LevelObjectRecords of 20 bytes.
// Nothing after the last record is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kLevelHeaderBytes = 388;
constexpr int kMapTileBytes = 24;
constexpr int kLevelObjectBytes = 20;
constexpr int kLandSetNameBytes = 355;  // NUL included
constexpr int kMusicNameBytes = 13;     // NUL included: at most 12 characters
// Largest map side the reader accepts, in cells.
constexpr int kMaxLevelCells = 2048;
// The floor mesh addresses at most this many tiles with 16-bit indices.
constexpr int kMaxFloorTiles = 10922;

// Header, 388 bytes: offsets 0, 4, 8, 363, 376, 380, 384.
struct LevelFileHeader {
  int32_t cell_cols = 0;                  // W
  int32_t cell_rows = 0;                  // H
  char land_set[kLandSetNameBytes] = {};  // folder under "data/"; always NUL-terminated
  char music_name[kMusicNameBytes] = {};  // under "data/default/music/"; always NUL-terminated
  int32_t unused = 0;                     // not used by the game
  uint32_t level_colour = 0;              // ARGB
  float respawn_delay = 0;                // seconds
};

// One floor tile: 2 x 2 cells, 64 x 64 world units.
struct MapTile {
  float unused[3] = {};
  uint8_t free = 0;  // 1: the tile's four cells are walkable; 0: wall
  uint8_t padding[3] = {};
  int32_t floor_texture = 0;  // TextureId 1000, 1001 or 1002
  int32_t atlas_cell = 0;     // 0..15 of the texture's 4 x 4 atlas
};

// One placed object.
struct LevelObjectRecord {
  int32_t kind = 0;        // the object code (EntityKind)
  uint8_t unused[8] = {};  // not read
  float column = 0;        // in cells
  float row = 0;
};

struct LevelFile {
  LevelFileHeader header;
  std::vector<MapTile> tiles;  // TileCols() x TileRows(), tile (c, r) at [c * TileRows() + r]
  std::vector<LevelObjectRecord> objects;

  int TileCols() const { return header.cell_cols / 2; }
  int TileRows() const { return header.cell_rows / 2; }
  // Caller keeps 0 <= c < TileCols(), 0 <= r < TileRows().
  MapTile& Tile(int c, int r) { return tiles[size_t(c) * size_t(TileRows()) + size_t(r)]; }
  const MapTile& Tile(int c, int r) const {
    return tiles[size_t(c) * size_t(TileRows()) + size_t(r)];
  }
};

enum class LevelReadStatus {
  Ok,
  CannotOpen,
  ShortHeader,
  BadSize,  // cell counts below 1 or above kMaxLevelCells
  ShortTiles,
  ShortObjectCount,
  ShortObjects,  // out.objects holds the records read before the data ended
};

const char* LevelReadStatusText(LevelReadStatus status);

// Parses a translated byte stream. Never reads past size; strings come out
// NUL-terminated with the bytes after the first NUL zeroed. A count N <= 0
// gives no objects. On ShortObjects the complete records stay in out.objects.
LevelReadStatus DecodeLevel(const uint8_t* data, size_t size, LevelFile& out);

// The translated byte stream of a level; empty when tiles does not hold
// TileCols() x TileRows() records or a cell count is negative.
std::vector<uint8_t> EncodeLevel(const LevelFile& level);

// Reads a level file in text mode.
LevelReadStatus ReadLevelFile(const char* path, LevelFile& out);

// Writes a level file in text mode, replacing the file only on success.
// False when the level cannot be encoded or its bytes hold 0x1A (the reader
// would stop there), or on a write error.
bool WriteLevelFile(const char* path, const LevelFile& level);

// Offset of the first 0x1A byte, or -1.
long FindEofChar(const std::vector<uint8_t>& bytes);
