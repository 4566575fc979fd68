// level_text.cpp -- text map to level file record.
#include "levels/level_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "artlib/rng.h"
#include "levels/level_objects.h"

namespace {

constexpr char kWall = '#', kFloor = '.', kPaved = ',', kHero = '@', kGate = 'D', kKey = 'k';

bool IsFixedSymbol(char c) {
  return c == kWall || c == kFloor || c == kPaved || c == kHero || c == kGate || c == kKey;
}

struct LegendEntry {
  const ObjectInfo* object;
  char right;  // the right-half symbol of a two-cell object, else 0
};

// What a cell contributes to its tile's kind.
enum class Ground { Wall, Plain, Paved, Object, Neutral };

struct Placed {
  const ObjectInfo* object;
  int column, row;
};

struct Parser {
  std::string& error;
  int line_no = 0;

  [[gnu::format(printf, 2, 3)]] bool Fail(const char* fmt, ...) {
    char msg[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    error = "line " + std::to_string(line_no) + ": " + msg;
    return false;
  }
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Splits "key value" at the first run of blanks.
void SplitWord(const std::string& line, std::string& key, std::string& value) {
  size_t sp = line.find_first_of(" \t");
  key = line.substr(0, sp);
  value = sp == std::string::npos ? "" : Trim(line.substr(sp));
}

int FloorVariant(art::Rng& rng) {
  int roll = rng.Int(0, 99);
  if (roll < 60) return rng.Int(0, 3);
  if (roll < 92) return rng.Int(4, 11);
  return rng.Int(12, 15);
}

// Emission order: holders first so that pickups under them come out hidden,
// then the rest; units after the pickups so that no unit hides one.
int EmitGroup(ObjectClass cls) {
  switch (cls) {
    case ObjectClass::WallBlock:
    case ObjectClass::Decoration: return 0;
    case ObjectClass::Fire:
    case ObjectClass::GlowLight: return 1;
    case ObjectClass::Pickup: return 2;
    case ObjectClass::NoSummoner: return 3;
    case ObjectClass::Monster:
    case ObjectClass::SmallMonster:
    case ObjectClass::Turret:
    case ObjectClass::Summoner: return 4;
    case ObjectClass::KeyMark: return 5;
    case ObjectClass::Gate: return 6;
    case ObjectClass::Hero: return 7;
  }
  return 8;
}
constexpr int kEmitGroups = 8;

bool HasEofByte(uint32_t v) {
  for (int i = 0; i < 4; ++i)
    if (((v >> (8 * i)) & 0xFF) == 0x1A) return true;
  return false;
}

}  // namespace

bool CompileLevelText(const std::string& text, const char* seed_name, LevelFile& out,
                      std::string& error) {
  out = LevelFile();
  Parser p{error};
  std::map<char, LegendEntry> legend;
  std::vector<std::string> rows;
  std::string land, music;
  bool have_colour = false, have_respawn = false;
  uint32_t colour = 0;
  float respawn = 0;

  enum class Section { Header, Legend, Map, Done } section = Section::Header;
  std::vector<std::string> lines = SplitLines(text);
  int map_first_line = 0;
  for (const std::string& raw : lines) {
    ++p.line_no;
    if (section == Section::Map) {
      if (raw == "end") {
        section = Section::Done;
        continue;
      }
      if (rows.empty()) map_first_line = p.line_no;
      rows.push_back(raw);
      continue;
    }
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::string key, value;
    SplitWord(line, key, value);
    if (section == Section::Legend) {
      if (line == "end") {
        section = Section::Header;
        continue;
      }
      const ObjectInfo* obj = FindObjectByName(value.c_str());
      if (!obj) return p.Fail("unknown object \"%s\"", value.c_str());
      if (key.size() != (obj->two_wide ? 2u : 1u))
        return p.Fail("\"%s\" takes %d symbol(s)", obj->name, obj->two_wide ? 2 : 1);
      for (char c : key)
        if (IsFixedSymbol(c) || c <= ' ' || c > '~')
          return p.Fail("symbol '%s' is reserved or not printable", key.c_str());
      if (legend.count(key[0])) return p.Fail("symbol '%c' is defined twice", key[0]);
      legend[key[0]] = LegendEntry{obj, key.size() == 2 ? key[1] : char(0)};
      continue;
    }
    if (section == Section::Done) return p.Fail("text after the map: \"%s\"", line.c_str());
    if (line == "legend") {
      section = Section::Legend;
    } else if (line == "map") {
      section = Section::Map;
    } else if (key == "land") {
      if (value.empty() || value.size() >= size_t(kLandSetNameBytes)) return p.Fail("bad land set name");
      land = value;
    } else if (key == "music") {
      if (value.empty() || value.size() >= size_t(kMusicNameBytes))
        return p.Fail("the music name takes 1 to 12 characters");
      music = value;
    } else if (key == "colour") {
      char* end = nullptr;
      unsigned long v = strtoul(value.c_str(), &end, 16);
      if (value.size() != 8 || *end) return p.Fail("the colour takes 8 hex digits AARRGGBB");
      colour = uint32_t(v);
      have_colour = true;
    } else if (key == "respawn") {
      char* end = nullptr;
      double v = strtod(value.c_str(), &end);
      if (value.empty() || *end || !(v >= 0 && v <= 3600)) return p.Fail("bad respawn delay");
      respawn = float(v);
      have_respawn = true;
    } else {
      return p.Fail("unknown line \"%s\"", line.c_str());
    }
  }
  if (section == Section::Legend) return p.Fail("the legend has no end");
  if (section == Section::Map) return p.Fail("the map has no end");
  if (land.empty() || music.empty() || !have_colour || !have_respawn)
    return p.Fail("land, music, colour and respawn are all needed");
  // A right-half symbol is its object's own or one no other object uses.
  for (const auto& [sym, entry] : legend)
    if (entry.right && entry.right != sym && (legend.count(entry.right) || IsFixedSymbol(entry.right)))
      return p.Fail("right-half symbol of \"%s\" is used elsewhere", entry.object->name);

  const int H = int(rows.size());
  const int W = H ? int(rows[0].size()) : 0;
  p.line_no = map_first_line;
  if (W < 2 || H < 2 || W % 2 || H % 2 || W > kMaxLevelCells || H > kMaxLevelCells)
    return p.Fail("the map needs an even width and height (%d x %d)", W, H);
  for (int r = 0; r < H; ++r) {
    p.line_no = map_first_line + r;
    if (int(rows[r].size()) != W) return p.Fail("row is %d wide, the first %d", int(rows[r].size()), W);
  }

  // Cells: ground kind and placed objects.
  std::vector<Ground> ground(size_t(W) * H, Ground::Plain);
  auto G = [&](int c, int r) -> Ground& { return ground[size_t(c) * H + r]; };
  std::vector<Placed> placed;
  std::vector<std::pair<int, int>> gate_cells;
  const ObjectInfo* hero = FindObject(7);
  const ObjectInfo* key = FindObject(41);
  const ObjectInfo* gate = FindObject(42);
  for (int r = 0; r < H; ++r) {
    p.line_no = map_first_line + r;
    for (int c = 0; c < W; ++c) {
      char ch = rows[r][size_t(c)];
      switch (ch) {
        case kWall: G(c, r) = Ground::Wall; continue;
        case kFloor: G(c, r) = Ground::Plain; continue;
        case kPaved: G(c, r) = Ground::Paved; continue;
        case kHero: G(c, r) = Ground::Object; placed.push_back({hero, c, r}); continue;
        case kKey: G(c, r) = Ground::Object; placed.push_back({key, c, r}); continue;
        case kGate: G(c, r) = Ground::Neutral; gate_cells.push_back({c, r}); continue;
        default: break;
      }
      auto it = legend.find(ch);
      if (it == legend.end()) {
        for (const auto& [sym, entry] : legend)
          if (entry.right == ch)
            return p.Fail("right half of \"%s\" without its left (column %d)", entry.object->name, c);
        return p.Fail("symbol '%c' is not in the legend (column %d)", ch, c);
      }
      const ObjectInfo* obj = it->second.object;
      bool neutral = obj->cls == ObjectClass::Fire || obj->cls == ObjectClass::GlowLight;
      G(c, r) = neutral ? Ground::Neutral : Ground::Object;
      placed.push_back({obj, c, r});
      if (!obj->two_wide) continue;
      if (c + 1 >= W) return p.Fail("\"%s\" needs its right half inside the map", obj->name);
      char next = rows[r][size_t(c) + 1];
      auto under = legend.find(next);
      if (next == it->second.right) {
        G(c + 1, r) = Ground::Object;
      } else if (under != legend.end() && under->second.object->cls == ObjectClass::Pickup) {
        G(c + 1, r) = Ground::Object;
        placed.push_back({under->second.object, c + 1, r});
      } else {
        return p.Fail("\"%s\" needs its right half or a pickup after it (column %d)", obj->name, c);
      }
      ++c;
    }
  }
  // The gate: exactly a 4 x 2 block of 'D', placed at its bottom-left cell.
  if (!gate_cells.empty()) {
    int c0 = W, r0 = H, c1 = -1, r1 = -1;
    for (auto [c, r] : gate_cells) {
      c0 = std::min(c0, c); c1 = std::max(c1, c);
      r0 = std::min(r0, r); r1 = std::max(r1, r);
    }
    p.line_no = map_first_line + r0;
    if (gate_cells.size() != 8 || c1 - c0 != 3 || r1 - r0 != 1)
      return p.Fail("the gate is one block of 4 x 2 'D' (%d found)", int(gate_cells.size()));
    placed.push_back({gate, c0, r1});
  }

  // Tiles.
  LevelFile& lf = out;
  lf.header.cell_cols = W;
  lf.header.cell_rows = H;
  snprintf(lf.header.land_set, sizeof lf.header.land_set, "%s", land.c_str());
  snprintf(lf.header.music_name, sizeof lf.header.music_name, "%s", music.c_str());
  lf.header.level_colour = colour;
  lf.header.respawn_delay = respawn;
  const int TC = W / 2, TR = H / 2;
  std::vector<uint8_t> is_wall(size_t(TC) * TR);
  std::vector<uint8_t> is_paved(size_t(TC) * TR);
  for (int tc = 0; tc < TC; ++tc) {
    for (int tr = 0; tr < TR; ++tr) {
      bool wall = false, plain = false, paved = false, object = false;
      for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 2; ++dr) {
          Ground g = G(tc * 2 + dc, tr * 2 + dr);
          wall |= g == Ground::Wall;
          plain |= g == Ground::Plain;
          paved |= g == Ground::Paved;
          object |= g == Ground::Object;
        }
      p.line_no = map_first_line + tr * 2;
      if (wall && (plain || paved || object))
        return p.Fail("the tile at column %d mixes wall and floor", tc * 2);
      if (plain && paved) return p.Fail("the tile at column %d mixes '.' and ','", tc * 2);
      is_wall[size_t(tc) * TR + tr] = wall || !(plain || paved || object);
      is_paved[size_t(tc) * TR + tr] = paved;
    }
  }
  auto WallAt = [&](int tc, int tr) {
    return tc < 0 || tr < 0 || tc >= TC || tr >= TR || is_wall[size_t(tc) * TR + tr];
  };
  art::Rng rng(art::SeedFrom(seed_name ? seed_name : ""));
  lf.tiles.resize(size_t(TC) * TR);
  for (int tc = 0; tc < TC; ++tc) {
    for (int tr = 0; tr < TR; ++tr) {
      MapTile& t = lf.Tile(tc, tr);
      int variant = FloorVariant(rng);  // drawn for every tile so edits stay local
      if (WallAt(tc, tr)) {
        t.free = 0;
        t.floor_texture = kWallTexture;
        t.atlas_cell = (WallAt(tc, tr - 1) ? kWallUp : 0) | (WallAt(tc + 1, tr) ? kWallRight : 0) |
                       (WallAt(tc, tr + 1) ? kWallDown : 0) | (WallAt(tc - 1, tr) ? kWallLeft : 0);
      } else {
        t.free = 1;
        t.floor_texture = is_paved[size_t(tc) * TR + tr] ? kPavedTexture : kFloorTexture;
        t.atlas_cell = variant;
      }
    }
  }

  // Objects, group by group, each in reading order.
  for (int group = 0; group < kEmitGroups; ++group) {
    for (const Placed& pl : placed) {
      if (EmitGroup(pl.object->cls) != group) continue;
      LevelObjectRecord rec;
      rec.kind = pl.object->kind;
      rec.column = float(pl.column);
      rec.row = float(pl.row);
      lf.objects.push_back(rec);
    }
  }
  // A count holding 0x1A would end the file early: pad with a skipped code.
  while (HasEofByte(uint32_t(lf.objects.size()))) lf.objects.push_back(LevelObjectRecord());
  return true;
}
