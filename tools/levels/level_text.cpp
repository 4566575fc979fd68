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

// Compiles a text map into a level record in four steps that must run in order. ParseSource splits
// the text into header values, legend and raw rows; ReadCells turns the rows into a ground type
// per cell and a list of placed objects; BuildTiles folds each 2 x 2 cells into one tile;
// EmitObjects writes the object records. The steps share Source and Cells, and a Parser that
// carries the current line number into error messages. The first error ends the compile.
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

// The position is in cells, not tiles: the left cell of a two-cell object, the bottom-left one of
// the gate.
struct Placed {
  const ObjectInfo* object;
  int column, row;
};

struct Parser {
  std::string& error;
  int line_no = 0;

  // Returns false so that a caller can report and leave in one statement. line_no must be set
  // before the call. The format attribute counts the hidden this as argument 1, hence 2 and 3.
  // Messages longer than 255 characters are cut.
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
  // The test includes start == size, so text that ends in a newline yields one more, empty line.
  // That line is harmless after the map, where blank lines are skipped.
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
  // With no blank in the line sp is npos, and substr then takes the whole line as the key.
  size_t sp = line.find_first_of(" \t");
  key = line.substr(0, sp);
  value = sp == std::string::npos ? "" : Trim(line.substr(sp));
}

int FloorVariant(art::Rng& rng) {
  // Rolls 0-59 pick variants 0-3, 60-91 pick 4-11 and the rest 12-15, so the last four are the
  // rarest. Each path makes exactly two draws, which keeps later tiles in step with the generator.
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
    // Goes ahead of the summoners in group 4, because this object clears the boss and would
    // otherwise undo one already made.
    case ObjectClass::NoSummoner: return 3;
    case ObjectClass::Monster:
    case ObjectClass::SmallMonster:
    case ObjectClass::Turret:
    case ObjectClass::Summoner: return 4;
    case ObjectClass::KeyMark: return 5;
    case ObjectClass::Gate: return 6;
    case ObjectClass::Hero: return 7;
  }
  // Equal to kEmitGroups and so past the last pass of EmitObjects: a class without a case above
  // would be dropped from the file silently.
  return 8;
}
// Must stay one above the highest group number in EmitGroup.
constexpr int kEmitGroups = 8;

// Tests each of the four bytes on its own: 26 (0x1A) and 282 (0x11A) match, 27 does not. Starting
// from 26 objects, EmitObjects therefore adds one padding record and stops at 27.
bool HasEofByte(uint32_t v) {
  for (int i = 0; i < 4; ++i)
    if (((v >> (8 * i)) & 0xFF) == 0x1A) return true;
  return false;
}

struct Source {
  std::string land, music;
  // Zero is a valid colour and a valid delay, so presence needs its own flags; land and music are
  // simply empty when missing.
  bool have_colour = false, have_respawn = false;
  uint32_t colour = 0;
  float respawn = 0;
  std::map<char, LegendEntry> legend;
  std::vector<std::string> rows;
  int first_row_line = 0;  // text line of map row 0
};

// Legend line "<symbol(s)> <object name>".
bool ParseLegendLine(const std::string& key, const std::string& value, Source& src, Parser& p) {
  const ObjectInfo* obj = FindObjectByName(value.c_str());
  if (!obj) return p.Fail("unknown object \"%s\"", value.c_str());
  if (key.size() != (obj->two_wide ? 2u : 1u))
    return p.Fail("\"%s\" takes %d symbol(s)", obj->name, obj->two_wide ? 2 : 1);
  // Bytes above 127 are refused whether char is signed or not: they are either negative or greater
  // than '~'.
  for (char c : key)
    if (IsFixedSymbol(c) || c <= ' ' || c > '~')
      return p.Fail("symbol '%s' is reserved or not printable", key.c_str());
  // Only the left symbol is checked here. The right one could still clash with a later legend
  // line, so ParseSource checks it once the whole text is read.
  if (src.legend.count(key[0])) return p.Fail("symbol '%c' is defined twice", key[0]);
  src.legend[key[0]] = LegendEntry{obj, key.size() == 2 ? key[1] : char(0)};
  return true;
}

// Header line "<key> <value>".
bool ParseHeaderLine(const std::string& key, const std::string& value, Source& src, Parser& p) {
  char* end = nullptr;
  if (key == "land") {
    // Strictly less than the field size, which leaves room for the closing zero.
    if (value.empty() || value.size() >= size_t(kLandSetNameBytes))
      return p.Fail("bad land set name");
    src.land = value;
  } else if (key == "music") {
    if (value.empty() || value.size() >= size_t(kMusicNameBytes))
      return p.Fail("the music name takes 1 to 12 characters");
    src.music = value;
  } else if (key == "colour") {
    unsigned long v = strtoul(value.c_str(), &end, 16);
    if (value.size() != 8 || *end) return p.Fail("the colour takes 8 hex digits AARRGGBB");
    src.colour = uint32_t(v);
    src.have_colour = true;
  } else if (key == "respawn") {
    double v = strtod(value.c_str(), &end);
    // The range test is negated as a whole so that a NaN, which strtod accepts as text, fails it
    // too.
    if (value.empty() || *end || !(v >= 0 && v <= 3600)) return p.Fail("bad respawn delay");
    src.respawn = float(v);
    src.have_respawn = true;
  } else {
    return p.Fail("unknown line \"%s %s\"", key.c_str(), value.c_str());
  }
  return true;
}

// Splits the text into header values, the legend and the map rows.
bool ParseSource(const std::string& text, Source& src, Parser& p) {
  enum class Section { Header, Legend, Map, Done } section = Section::Header;
  for (const std::string& raw : SplitLines(text)) {
    ++p.line_no;
    // Map rows are taken before any trimming or comment skipping, since a row may start with '#'
    // as a wall. For the same reason the closing "end" must stand alone, without blanks around it.
    if (section == Section::Map) {
      if (raw == "end") {
        section = Section::Done;
      } else {
        if (src.rows.empty()) src.first_row_line = p.line_no;
        src.rows.push_back(raw);
      }
      continue;
    }
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::string key, value;
    SplitWord(line, key, value);
    // Blank lines and comments were skipped above, so they may still follow the map.
    if (section == Section::Done) return p.Fail("text after the map: \"%s\"", line.c_str());
    if (section == Section::Legend) {
      // Back to the header, so header lines may follow the legend and a second legend block adds
      // to the first.
      if (line == "end")
        section = Section::Header;
      else if (!ParseLegendLine(key, value, src, p))
        return false;
    } else if (line == "legend") {
      section = Section::Legend;
    } else if (line == "map") {
      section = Section::Map;
    } else if (!ParseHeaderLine(key, value, src, p)) {
      return false;
    }
  }
  if (section == Section::Legend) return p.Fail("the legend has no end");
  if (section == Section::Map) return p.Fail("the map has no end");
  if (src.land.empty() || src.music.empty() || !src.have_colour || !src.have_respawn)
    return p.Fail("land, music, colour and respawn are all needed");
  // A right-half symbol is its object's own or one no other object uses.
  for (const auto& [sym, entry] : src.legend)
    if (entry.right && entry.right != sym &&
        (src.legend.count(entry.right) || IsFixedSymbol(entry.right)))
      return p.Fail("right-half symbol of \"%s\" is used elsewhere", entry.object->name);
  return true;
}

struct Cells {
  int w = 0, h = 0;
  std::vector<Ground> ground;  // [c * h + r]
  std::vector<Placed> placed;  // in reading order, the gate last
  // Cells are stored column by column: with h = 10, cell (3, 1) is at index 31. Nothing is
  // range-checked.
  Ground& at(int c, int r) { return ground[size_t(c) * h + r]; }
};

// Reads every cell of the map: its ground and the object standing on it.
bool ReadCells(const Source& src, Cells& cells, Parser& p) {
  const std::vector<std::string>& rows = src.rows;
  // The first row sets the width for all. An empty map gives 0 x 0 and fails the size test below.
  const int H = int(rows.size()), W = H ? int(rows[0].size()) : 0;
  p.line_no = src.first_row_line;
  if (W < 2 || H < 2 || W % 2 || H % 2 || W > kMaxLevelCells || H > kMaxLevelCells)
    return p.Fail("the map needs an even width and height (%d x %d)", W, H);
  cells.w = W;
  cells.h = H;
  cells.ground.assign(size_t(W) * H, Ground::Plain);
  std::vector<std::pair<int, int>> gate_cells;
  for (int r = 0; r < H; ++r) {
    p.line_no = src.first_row_line + r;
    if (int(rows[r].size()) != W)
      return p.Fail("row is %d wide, the first %d", int(rows[r].size()), W);
    for (int c = 0; c < W; ++c) {
      char ch = rows[r][size_t(c)];
      // Each continue in this switch moves on to the next column; only legend symbols reach the
      // code after it.
      switch (ch) {
        case kWall: cells.at(c, r) = Ground::Wall; continue;
        case kFloor: cells.at(c, r) = Ground::Plain; continue;
        case kPaved: cells.at(c, r) = Ground::Paved; continue;
        case kHero:
          cells.at(c, r) = Ground::Object;
          cells.placed.push_back({FindObject(7), c, r});
          continue;
        case kKey:
          cells.at(c, r) = Ground::Object;
          cells.placed.push_back({FindObject(41), c, r});
          continue;
        case kGate:
          // Neutral leaves the choice of wall or floor to the other cells of the tile.
          cells.at(c, r) = Ground::Neutral;
          gate_cells.push_back({c, r});
          continue;
        default: break;
      }
      auto it = src.legend.find(ch);
      if (it == src.legend.end()) {
        // Searched only to give a clearer message for a right half that stands alone.
        for (const auto& [sym, entry] : src.legend)
          if (entry.right == ch)
            return p.Fail("right half of \"%s\" without its left (column %d)", entry.object->name,
                          c);
        return p.Fail("symbol '%c' is not in the legend (column %d)", ch, c);
      }
      const ObjectInfo* obj = it->second.object;
      bool neutral = obj->cls == ObjectClass::Fire || obj->cls == ObjectClass::GlowLight;
      cells.at(c, r) = neutral ? Ground::Neutral : Ground::Object;
      cells.placed.push_back({obj, c, r});
      if (!obj->two_wide) continue;
      if (c + 1 >= W) return p.Fail("\"%s\" needs its right half inside the map", obj->name);
      char next = rows[r][size_t(c) + 1];
      auto under = src.legend.find(next);
      // The object's own right symbol is tried first. Otherwise a pickup symbol there places two
      // objects: the holder at c and the pickup at c + 1.
      if (next == it->second.right) {
        cells.at(c + 1, r) = Ground::Object;
      } else if (under != src.legend.end() && under->second.object->cls == ObjectClass::Pickup) {
        cells.at(c + 1, r) = Ground::Object;
        cells.placed.push_back({under->second.object, c + 1, r});
      } else {
        return p.Fail("\"%s\" needs its right half or a pickup after it (column %d)", obj->name, c);
      }
      // The right cell is already dealt with; reading it again would place its pickup twice or
      // report a right half without its left.
      ++c;
    }
  }
  // The gate: exactly a 4 x 2 block of 'D', placed at its bottom-left cell.
  if (!gate_cells.empty()) {
    int c0 = W, r0 = H, c1 = -1, r1 = -1;
    for (auto [c, r] : gate_cells) {
      c0 = std::min(c0, c), c1 = std::max(c1, c);
      r0 = std::min(r0, r), r1 = std::max(r1, r);
    }
    p.line_no = src.first_row_line + r0;
    // Each cell is listed once, so 8 cells inside a box of 4 columns and 2 rows must fill it
    // completely.
    if (gate_cells.size() != 8 || c1 - c0 != 3 || r1 - r0 != 1)
      return p.Fail("the gate is one block of 4 x 2 'D' (%d found)", int(gate_cells.size()));
    cells.placed.push_back({FindObject(42), c0, r1});
  }
  return true;
}

// One tile per 2 x 2 cells: walls carry their neighbour mask, floors a variation.
bool BuildTiles(Cells& cells, const Source& src, const char* seed_name, LevelFile& lf, Parser& p) {
  const int TC = cells.w / 2, TR = cells.h / 2;
  std::vector<uint8_t> is_wall(size_t(TC) * TR), is_paved(size_t(TC) * TR);
  for (int tc = 0; tc < TC; ++tc) {
    for (int tr = 0; tr < TR; ++tr) {
      bool wall = false, plain = false, paved = false, object = false;
      for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 2; ++dr) {
          Ground g = cells.at(tc * 2 + dc, tr * 2 + dr);
          wall |= g == Ground::Wall;
          plain |= g == Ground::Plain;
          paved |= g == Ground::Paved;
          object |= g == Ground::Object;
        }
      p.line_no = src.first_row_line + tr * 2;
      if (wall && (plain || paved || object))
        return p.Fail("the tile at column %d mixes wall and floor", tc * 2);
      if (plain && paved) return p.Fail("the tile at column %d mixes '.' and ','", tc * 2);
      // A tile made up of neutral cells alone, such as one under the gate, becomes wall; a single
      // floor or object cell beside them makes it floor.
      is_wall[size_t(tc) * TR + tr] = wall || !(plain || paved || object);
      is_paved[size_t(tc) * TR + tr] = paved;
    }
  }
  // The bounds come first, so positions off the map never index the array. It reads neighbours on
  // all sides, which is why is_wall is filled in a pass of its own.
  auto WallAt = [&](int tc, int tr) {
    return tc < 0 || tr < 0 || tc >= TC || tr >= TR || is_wall[size_t(tc) * TR + tr];
  };
  // The same seed name and map size give the same variations on every compile.
  art::Rng rng(art::SeedFrom(seed_name ? seed_name : ""));
  lf.tiles.resize(size_t(TC) * TR);
  for (int tc = 0; tc < TC; ++tc) {
    for (int tr = 0; tr < TR; ++tr) {
      MapTile& t = lf.Tile(tc, tr);
      int variant = FloorVariant(rng);  // drawn for every tile so edits stay local
      if (WallAt(tc, tr)) {
        t.free = 0;
        t.floor_texture = kWallTexture;
        // With wall above and to the left only, the mask is 1 + 8 = 9; wall on all four sides
        // gives 15.
        t.atlas_cell = (WallAt(tc, tr - 1) ? kWallUp : 0) | (WallAt(tc + 1, tr) ? kWallRight : 0) |
                       (WallAt(tc, tr + 1) ? kWallDown : 0) | (WallAt(tc - 1, tr) ? kWallLeft : 0);
      } else {
        t.free = 1;
        t.floor_texture = is_paved[size_t(tc) * TR + tr] ? kPavedTexture : kFloorTexture;
        t.atlas_cell = variant;
      }
    }
  }
  return true;
}

// The records, group by group, each group in reading order; a count holding
// 0x1A would end the file early, so it is padded with the skipped code 0.
void EmitObjects(const Cells& cells, LevelFile& lf) {
  // One pass over the whole list per group keeps reading order within a group without sorting.
  for (int group = 0; group < kEmitGroups; ++group) {
    for (const Placed& pl : cells.placed) {
      if (EmitGroup(pl.object->cls) != group) continue;
      LevelObjectRecord rec;
      rec.kind = pl.object->kind;
      rec.column = float(pl.column);
      rec.row = float(pl.row);
      lf.objects.push_back(rec);
    }
  }
  while (HasEofByte(uint32_t(lf.objects.size()))) lf.objects.push_back(LevelObjectRecord());
}

}  // namespace

bool CompileLevelText(const std::string& text, const char* seed_name, LevelFile& out,
                      std::string& error) {
  // Cleared before parsing, so nothing from an earlier level remains. On failure out may be partly
  // filled, and the caller should not use it.
  out = LevelFile();
  Parser p{error};
  Source src;
  Cells cells;
  // ReadCells needs the complete legend and first_row_line, so it runs only after ParseSource has
  // succeeded.
  if (!ParseSource(text, src, p) || !ReadCells(src, cells, p)) return false;
  out.header.cell_cols = cells.w;
  out.header.cell_rows = cells.h;
  snprintf(out.header.land_set, sizeof out.header.land_set, "%s", src.land.c_str());
  snprintf(out.header.music_name, sizeof out.header.music_name, "%s", src.music.c_str());
  out.header.level_colour = src.colour;
  out.header.respawn_delay = src.respawn;
  if (!BuildTiles(cells, src, seed_name, out, p)) return false;
  EmitObjects(cells, out);
  return true;
}
