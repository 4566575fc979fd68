// level_file.cpp -- level file codec over the text-mode file layer.
#include "world/level_file.h"

#include <cstring>

#include "platform/crt/crt_file.h"

namespace {

// Bounds-checked little-endian reader over the translated stream.
struct ByteReader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;

  // Subtracting avoids the wrap that pos + n could have. It relies on pos never passing size,
  // which holds while every read is covered by an earlier Has.
  bool Has(size_t n) const { return size - pos >= n; }
  uint32_t U32() {
    // No bounds check here: the caller has asked Has for the whole block. Each byte is widened
    // before its shift, so the top one cannot land in a sign bit. Bytes 84 01 00 00 give 0x184, or
    // 388.
    uint32_t v = uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 |
                 uint32_t(data[pos + 2]) << 16 | uint32_t(data[pos + 3]) << 24;
    pos += 4;
    return v;
  }
  int32_t I32() { return int32_t(U32()); }
  float F32() {
    uint32_t bits = U32();
    float f;
    memcpy(&f, &bits, 4);
    return f;
  }
  void Bytes(void* out, size_t n) {
    memcpy(out, data + pos, n);
    pos += n;
  }
  // A stored string field: copied up to its first NUL, the rest zeroed, the
  // last byte always NUL.
  void String(char* out, size_t n) {
    memset(out, 0, n);
    for (size_t i = 0; i + 1 < n && data[pos + i] != 0; ++i) out[i] = char(data[pos + i]);
    // Moves by the full field width however short the string is, so the next field starts at its
    // fixed offset.
    pos += n;
  }
};

struct ByteWriter {
  std::vector<uint8_t>& out;

  void U32(uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 24));
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void F32(float f) {
    uint32_t bits;
    memcpy(&bits, &f, 4);
    U32(bits);
  }
  void Bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  // Up to the first NUL (at most n - 1 characters), zero-padded to n bytes.
  void String(const char* s, size_t n) {
    // The limit of n - 1 leaves room for at least one zero: "abc" in a 13-byte field becomes 3
    // characters and 10 zeros.
    size_t len = strnlen(s, n - 1);
    Bytes(s, len);
    out.insert(out.end(), n - len, 0);
  }
};

}  // namespace

const char* LevelReadStatusText(LevelReadStatus status) {
  switch (status) {
    case LevelReadStatus::Ok: return "ok";
    case LevelReadStatus::CannotOpen: return "cannot open the file";
    case LevelReadStatus::ShortHeader: return "the header is short";
    case LevelReadStatus::BadSize: return "the map size is out of range";
    case LevelReadStatus::ShortTiles: return "the tiles are short";
    case LevelReadStatus::ShortObjectCount: return "the object count is missing";
    case LevelReadStatus::ShortObjects: return "the object records are short";
  }
  return "unknown";
}

// Works front to back, asking Has once per block before the unchecked reads inside it. Resetting
// out first keeps an earlier level's data from surviving, but a failure leaves whatever was
// decoded before it.
LevelReadStatus DecodeLevel(const uint8_t* data, size_t size, LevelFile& out) {
  out = LevelFile();
  // Null data counts as zero bytes and so ends as ShortHeader.
  ByteReader in{data, data ? size : 0};
  if (!in.Has(kLevelHeaderBytes)) return LevelReadStatus::ShortHeader;
  LevelFileHeader& h = out.header;
  h.cell_cols = in.I32();
  h.cell_rows = in.I32();
  in.String(h.land_set, kLandSetNameBytes);
  in.String(h.music_name, kMusicNameBytes);
  h.unused = in.I32();
  h.level_colour = in.U32();
  h.respawn_delay = in.F32();
  // Must come before the tile count is computed: a negative side would turn into a huge size_t.
  // With both sides at 2048 there are 1024 x 1024 tiles, about 25 million bytes, so the product
  // cannot overflow.
  if (h.cell_cols < 1 || h.cell_rows < 1 || h.cell_cols > kMaxLevelCells ||
      h.cell_rows > kMaxLevelCells)
    return LevelReadStatus::BadSize;

  size_t tile_count = size_t(out.TileCols()) * size_t(out.TileRows());
  if (!in.Has(tile_count * kMapTileBytes)) return LevelReadStatus::ShortTiles;
  out.tiles.resize(tile_count);
  for (MapTile& t : out.tiles) {
    for (float& f : t.unused) f = in.F32();
    in.Bytes(&t.free, 1);
    in.Bytes(t.padding, 3);
    t.floor_texture = in.I32();
    t.atlas_cell = in.I32();
  }

  if (!in.Has(4)) return LevelReadStatus::ShortObjectCount;
  int32_t count = in.I32();
  if (count <= 0) return LevelReadStatus::Ok;
  size_t available = (size - in.pos) / kLevelObjectBytes;
  // The stored count is capped by what the remaining bytes can hold before anything is allocated.
  // A count of 1000 with 70 bytes left gives 3 records and ShortObjects.
  size_t n = size_t(count) < available ? size_t(count) : available;
  out.objects.resize(n);
  for (LevelObjectRecord& o : out.objects) {
    o.kind = in.I32();
    in.Bytes(o.unused, sizeof o.unused);
    o.column = in.F32();
    o.row = in.F32();
  }
  return n == size_t(count) ? LevelReadStatus::Ok : LevelReadStatus::ShortObjects;
}

// Writes the fields in exactly the order DecodeLevel reads them, so a change to one needs the same
// change in the other.
std::vector<uint8_t> EncodeLevel(const LevelFile& level) {
  std::vector<uint8_t> bytes;
  const LevelFileHeader& h = level.header;
  if (h.cell_cols < 0 || h.cell_rows < 0) return bytes;
  if (level.tiles.size() != size_t(level.TileCols()) * size_t(level.TileRows())) return bytes;
  bytes.reserve(kLevelHeaderBytes + level.tiles.size() * kMapTileBytes + 4 +
                level.objects.size() * kLevelObjectBytes);
  ByteWriter out{bytes};
  out.I32(h.cell_cols);
  out.I32(h.cell_rows);
  out.String(h.land_set, kLandSetNameBytes);
  out.String(h.music_name, kMusicNameBytes);
  out.I32(h.unused);
  out.U32(h.level_colour);
  out.F32(h.respawn_delay);
  for (const MapTile& t : level.tiles) {
    for (float f : t.unused) out.F32(f);
    out.Bytes(&t.free, 1);
    out.Bytes(t.padding, 3);
    out.I32(t.floor_texture);
    out.I32(t.atlas_cell);
  }
  out.I32(int32_t(level.objects.size()));
  for (const LevelObjectRecord& o : level.objects) {
    out.I32(o.kind);
    out.Bytes(o.unused, sizeof o.unused);
    out.F32(o.column);
    out.F32(o.row);
  }
  return bytes;
}

LevelReadStatus ReadLevelFile(const char* path, LevelFile& out) {
  std::vector<uint8_t> data;
  if (!path || !crt_read_all(path, "r", data)) {
    out = LevelFile();
    return LevelReadStatus::CannotOpen;
  }
  return DecodeLevel(data.data(), data.size(), out);
}

bool WriteLevelFile(const char* path, const LevelFile& level) {
  std::vector<uint8_t> bytes = EncodeLevel(level);
  // Empty can only mean that EncodeLevel refused the level, since even one without tiles or
  // objects takes 388 + 4 bytes.
  if (bytes.empty() || FindEofChar(bytes) >= 0 || !path) return false;
  CrtFile* f = crt_fopen(path, "w", CRT_ATOMIC);
  if (!f) return false;
  if (crt_fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    // Abandoned, not closed, so that the partial data does not replace the existing file.
    crt_fabandon(f);
    return false;
  }
  // The close can fail as well, so success is reported only after it.
  return crt_fclose(f) == 0;
}

long FindEofChar(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return -1;
  // Any field can contain this byte, not just text: a count of 26 objects is stored as 1A 00 00
  // 00.
  const void* hit = memchr(bytes.data(), 0x1A, bytes.size());
  return hit ? long(static_cast<const uint8_t*>(hit) - bytes.data()) : -1;
}
