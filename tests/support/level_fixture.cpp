// level_fixture.cpp -- small level files for the tests.
#include "support/level_fixture.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/crt_file.h"

// Builds level files in memory, stores them through the game's own encoder and file layer, and
// reads raw bytes back. The level form of WriteFixture encodes and hands over to the stream form,
// which makes the folders first.
LevelObjectRecord FixtureObject(int32_t kind, float column, float row) {
  LevelObjectRecord r;
  r.kind = kind;
  r.column = column;
  r.row = row;
  return r;
}

LevelFile FixtureLevel(int cols, int rows, const std::vector<LevelObjectRecord>& objects,
                       const char* land_set) {
  LevelFile lf;
  lf.header.cell_cols = cols;
  lf.header.cell_rows = rows;
  snprintf(lf.header.land_set, sizeof lf.header.land_set, "%s", land_set);
  snprintf(lf.header.music_name, sizeof lf.header.music_name, "1.IT");
  lf.header.level_colour = 0xFF336699u;
  lf.header.respawn_delay = 8.0f;
  // A zero or negative size leaves the tiles empty; cast to size_t, a negative count would ask for
  // a huge array.
  if (cols > 0 && rows > 0) {
    lf.tiles.resize(size_t(lf.TileCols()) * size_t(lf.TileRows()));
    for (MapTile& t : lf.tiles) {
      t.free = 1;
      t.floor_texture = 1000;
    }
  }
  lf.objects = objects;
  return lf;
}

void WriteFixture(const char* path, const std::vector<uint8_t>& stream) {
  MakeFolders(path);
  CrtFile* f = crt_fopen(path, "w");
  if (!f) return;
  if (!stream.empty()) crt_fwrite(stream.data(), 1, stream.size(), f);
  crt_fclose(f);
}

void WriteFixture(const char* path, const LevelFile& level) {
  WriteFixture(path, EncodeLevel(level));
}

void MakeFolders(const char* path) {
  std::string p = path;
  // Errors from mkdir are ignored, so folders that already exist do no harm.
  for (size_t i = p.find('/'); i != std::string::npos; i = p.find('/', i + 1))
    mkdir(p.substr(0, i).c_str(), 0755);
}

std::vector<uint8_t> StoredBytes(const char* path) {
  std::vector<uint8_t> b;
  // A failed read gives an empty result, never part of a file.
  if (!crt_read_all(path, "rb", b)) b.clear();
  return b;
}

FullDisk::FullDisk(const char* path) : temp_(std::string(path) + ".tmp") {
  // symlink fails when the name is taken, so a leftover temporary file goes first.
  remove(temp_.c_str());
  ok_ = symlink("/dev/full", temp_.c_str()) == 0;
}

FullDisk::~FullDisk() { remove(temp_.c_str()); }
