// level_check.cpp -- level rules: the map as the loader leaves it, then
// walking and bombing from the hero's cell until nothing more opens.
#include "levels/level_check.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <set>

#include "levels/level_objects.h"

namespace {

// The attribute lets the compiler check the arguments against the format. Messages longer than 255
// characters are cut, not overrun.
[[gnu::format(printf, 2, 3)]] void Problem(std::vector<std::string>& problems, const char* fmt,
                                           ...) {
  char msg[256];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(msg, sizeof msg, fmt, ap);
  va_end(ap);
  problems.push_back(msg);
}

// Hit point of an entity for the blast test: its position (column * 32,
// -row * 32) plus centre_offset, lifted by 32 per footprint row less its height.
struct HitShape {
  int centre_x, centre_y, footprint_rows, height;
};
// With one row and a height of 64 the hit point drops 32 units, one cell below the position. This
// shifts the blast's reach by a row in BlastHits.
constexpr HitShape kHeroShape = {16, 0, 1, 64};
constexpr HitShape kHolderShape = {32, 0, 1, 64};  // wall blocks and decorations

// The blast rectangle of a hero bomb (explosion kind 18, 160 x 96) laid on
// cell (bc, br), tested against a target standing on cell (tc, tr).
bool BlastHits(int bc, int br, int tc, int tr, const HitShape& s) {
  // y grows upwards while rows grow downwards, hence the minus signs. For a bomb on (0, 0) the
  // rectangle spans x -64 to 96 and y -64 to 32, edges included. It hits a hero in columns -2 to 2
  // and rows -2 to 1, and a holder, whose centre is 16 further right, in columns -3 to 2. Walls in
  // between give no shelter.
  const int w = 160, h = 96;
  const int bx = bc * 32, by = -br * 32;
  const int left = bx - (w / 2 - 16), top = by + (h / 2 - 16);
  const int hx = tc * 32 + s.centre_x;
  const int hy = -tr * 32 + s.centre_y + 32 * s.footprint_rows - s.height;
  return left <= hx && hx <= left + w && top - h <= hy && hy <= top;
}

// Cells are stored column after column: with h 10, cell (3, 4) is element 34. at() does no range
// check, so callers test In first when a cell may lie outside.
struct Grid {
  int w = 0, h = 0;
  std::vector<int> v;
  Grid(int w_, int h_, int fill) : w(w_), h(h_), v(size_t(w_) * h_, fill) {}
  bool In(int c, int r) const { return c >= 0 && r >= 0 && c < w && r < h; }
  int& at(int c, int r) { return v[size_t(c) * h + r]; }
  int at(int c, int r) const { return v[size_t(c) * h + r]; }
};

// Cells reachable from (c0, r0) over passable cells, four-way, within max_steps
// (negative: no limit). Holds the step count, -1 where unreached.
Grid Reach(const Grid& pass, int c0, int r0, int max_steps) {
  Grid dist(pass.w, pass.h, -1);
  // A start outside the grid leaves everything unreached. The start cell itself is not tested for
  // being passable.
  if (!pass.In(c0, r0)) return dist;
  std::deque<std::pair<int, int>> queue;
  dist.at(c0, r0) = 0;
  queue.push_back({c0, r0});
  const int dc[4] = {1, 0, -1, 0}, dr[4] = {0, 1, 0, -1};
  while (!queue.empty()) {
    auto [c, r] = queue.front();
    queue.pop_front();
    int d = dist.at(c, r);
    // A cell at the limit keeps its step count but is not expanded, so a limit of 4 includes cells
    // exactly 4 steps away.
    if (max_steps >= 0 && d >= max_steps) continue;
    for (int i = 0; i < 4; ++i) {
      int nc = c + dc[i], nr = r + dr[i];
      // The first visit comes by the shortest way, since the queue runs in order of distance. A
      // cell with a count is therefore never queued again.
      if (!pass.In(nc, nr) || !pass.at(nc, nr) || dist.at(nc, nr) >= 0) continue;
      dist.at(nc, nr) = d + 1;
      queue.push_back({nc, nr});
    }
  }
  return dist;
}

// A bomb on (bc, br) leaves the hero a cell outside its blast within reach.
bool HasEscape(const Grid& pass, int bc, int br) {
  // The walk starts on the bomb's cell. In the open, two steps down, three up or three sideways
  // are enough to leave the blast; in a dead end the limit may run out first.
  Grid near = Reach(pass, bc, br, kEscapeSteps);
  for (int c = 0; c < near.w; ++c)
    for (int r = 0; r < near.h; ++r)
      if (near.at(c, r) >= 0 && !BlastHits(bc, br, c, r, kHeroShape)) return true;
  return false;
}

// Names the field that holds the stored byte at offset.
std::string FieldAt(const LevelFile& level, long offset) {
  char buf[128];
  // The stored order is header, tiles, a 4-byte object count, then the object records. Each test
  // below relies on the earlier ones having ruled out smaller offsets.
  const long tiles_end = kLevelHeaderBytes + long(level.tiles.size()) * kMapTileBytes;
  if (offset < 8) return offset < 4 ? "cell columns" : "cell rows";
  if (offset < 363) return "land-set name";
  if (offset < 376) return "music name";
  if (offset < 380) return "unused header field";
  if (offset < 384) return "level colour";
  if (offset < kLevelHeaderBytes) return "respawn delay";
  if (offset < tiles_end) {
    long i = (offset - kLevelHeaderBytes) / kMapTileBytes;
    // CheckStorage asks for names before it has checked the map size, so a row count of 0 must not
    // reach the division.
    int rows = level.TileRows() > 0 ? level.TileRows() : 1;
    // Tiles are stored column by column: with 10 rows, tile 34 is (3, 4).
    snprintf(buf, sizeof buf, "tile (%ld, %ld)", i / rows, i % rows);
    return buf;
  }
  if (offset < tiles_end + 4) return "object count";
  long i = (offset - tiles_end - 4) / kLevelObjectBytes;
  snprintf(buf, sizeof buf, "object record %ld", i);
  return buf;
}

// The cell is the record's position with its fraction cut off. An object's index in the census
// list is its identity in the owner grid, the holder list and the broken flags, so that list must
// keep its order.
struct Object {
  const ObjectInfo* info;
  int c, r;
};

// The stored form: no 0x1A byte, even sizes within the limits, a full tile
// grid of known textures. False when the rest cannot be checked.
bool CheckStorage(const LevelFile& level, std::vector<std::string>& problems) {
  const int W = level.header.cell_cols, H = level.header.cell_rows;
  // The search runs over the encoded bytes, not the fields, because any part of a number or name
  // can happen to hold that byte. It comes first so that it is reported even when the size is
  // wrong.
  long eof = FindEofChar(EncodeLevel(level));
  if (eof >= 0)
    Problem(problems, "a 0x1A byte at offset %ld (%s) would end the file", eof,
            FieldAt(level, eof).c_str());
  // A tile covers 2 x 2 cells, so an odd count would leave cells without a whole tile. Checking
  // stops here because the later steps index by these sizes.
  if (W < 2 || H < 2 || W % 2 || H % 2 || W > kMaxLevelCells || H > kMaxLevelCells) {
    Problem(problems, "the map is %d x %d cells: both must be even, 2 to %d", W, H, kMaxLevelCells);
    return false;
  }
  // Too many tiles is only reported: the grids still fit the map, so the remaining checks can run.
  if (long(W / 2) * (H / 2) > kMaxFloorTiles)
    Problem(problems, "%d x %d tiles exceed the floor mesh's %d", W / 2, H / 2, kMaxFloorTiles);
  // LoadMap looks up a tile for each cell, so a grid of another size would be read out of range.
  if (level.tiles.size() != size_t(level.TileCols()) * size_t(level.TileRows())) {
    Problem(problems, "the tile grid does not match the map size");
    return false;
  }
  for (int tc = 0; tc < level.TileCols(); ++tc)
    for (int tr = 0; tr < level.TileRows(); ++tr) {
      const MapTile& t = level.Tile(tc, tr);
      if (t.free > 1 || t.floor_texture < 1000 || t.floor_texture > 1002 || t.atlas_cell < 0 ||
          t.atlas_cell > 15)
        Problem(problems, "tile (%d, %d) has free %d, texture %d, atlas cell %d", tc, tr, t.free,
                t.floor_texture, t.atlas_cell);
    }
  return true;
}

// The objects the loader makes, inside the map, and their counts.
struct Census {
  std::vector<Object> objects;
  int heroes = 0, gates = 0, keys = 0, summoners = 0;
};

// Sorts out records that cannot be placed and counts the rest. Records with an unknown code or a
// position outside the map are reported and left out, so they add nothing to the counts.
void TakeCensus(const LevelFile& level, Census& census, std::vector<std::string>& problems) {
  const int W = level.header.cell_cols, H = level.header.cell_rows;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObjectRecord& rec = level.objects[i];
    if (rec.kind == 0) continue;  // the skipped code that pads the count
    const ObjectInfo* info = FindObject(rec.kind);
    if (!info) {
      Problem(problems, "object %zu: code %d is not one the loader makes", i, rec.kind);
      continue;
    }
    // Tested before the cast to int: NaN has no integer value, and -0.5 would be cut to 0 and pass
    // as inside.
    if (!std::isfinite(rec.column) || !std::isfinite(rec.row) || rec.column < 0 || rec.row < 0 ||
        rec.column >= float(W) || rec.row >= float(H)) {
      Problem(problems, "%s at (%g, %g) lies outside the map", info->name, rec.column, rec.row);
      continue;
    }
    census.objects.push_back({info, int(rec.column), int(rec.row)});
    switch (info->cls) {
      case ObjectClass::Hero: ++census.heroes; break;
      case ObjectClass::Gate: ++census.gates; break;
      case ObjectClass::KeyMark: ++census.keys; break;
      case ObjectClass::Summoner: ++census.summoners; break;
      case ObjectClass::NoSummoner:
        // Record order matters: the same code placed before the summoner raises no problem.
        if (census.summoners)
          Problem(problems, "summoner.none after a summoner takes the boss away");
        break;
      default: break;
    }
  }
  if (census.heroes != 1) Problem(problems, "%d heroes, one needed", census.heroes);
  if (census.gates != 1) Problem(problems, "%d gates, one needed", census.gates);
  if (census.keys < 1 || census.keys > 4)
    Problem(problems, "%d key marks, 1 to 4 needed", census.keys);
  if (census.summoners > 1)
    Problem(problems, "%d summoners, at most one allowed", census.summoners);
}

// The cell grid as the loader leaves it, record by record.
struct LoadedMap {
  // floor keeps what the tiles say, while free changes as objects settle. owner holds the index of
  // the object that claimed a cell, and under_holder that of the breakable holder covering it, -1
  // for none. walker marks cells whose occupant can move, so they still count as passable.
  Grid floor, free, owner, under_holder, walker;
  int hero_c = -1, hero_r = -1;
  const Object* gate = nullptr;
  std::vector<int> holders;  // breakable objects, by index
  LoadedMap(int w, int h)
      : floor(w, h, 0), free(w, h, 0), owner(w, h, -1), under_holder(w, h, -1), walker(w, h, 0) {}
};

void LoadMap(const LevelFile& level, const std::vector<Object>& objects, LoadedMap& m,
             std::vector<std::string>& problems) {
  const int W = m.free.w;
  // Halving the cell finds its tile: cells (4, 6) to (5, 7) all read tile (2, 3).
  for (int c = 0; c < W; ++c)
    for (int r = 0; r < m.free.h; ++r)
      m.free.at(c, r) = m.floor.at(c, r) = level.Tile(c / 2, r / 2).free;
  // The first object to claim a cell keeps it; a later one is reported with both positions and
  // changes nothing in owner.
  auto Take = [&](int idx, int c, int r) {
    if (m.owner.at(c, r) >= 0) {
      const Object& a = objects[size_t(idx)];
      const Object& b = objects[size_t(m.owner.at(c, r))];
      Problem(problems, "%s at (%d, %d) overlaps %s at (%d, %d)", a.info->name, a.c, a.r,
              b.info->name, b.c, b.r);
      return;
    }
    m.owner.at(c, r) = idx;
  };
  // Objects settle in record order, and the result depends on it. A pickup listed after its holder
  // finds the cell taken and counts as hidden inside; listed before, it claims the free cell and
  // the holder then overlaps it.
  for (int i = 0; i < int(objects.size()); ++i) {
    const Object& o = objects[size_t(i)];
    const ObjectInfo& info = *o.info;
    if (NeedsFloor(info.cls) && !m.floor.at(o.c, o.r))
      Problem(problems, "%s at (%d, %d) stands on a wall", info.name, o.c, o.r);
    switch (info.cls) {
      case ObjectClass::Hero:
      case ObjectClass::Monster:
      case ObjectClass::Summoner:
      case ObjectClass::Turret:
      case ObjectClass::SmallMonster:
        Take(i, o.c, o.r);
        // A small monster leaves its cell free; the others close it. A turret alone gets no walker
        // mark, so its cell stays shut for the walk.
        m.free.at(o.c, o.r) = info.cls == ObjectClass::SmallMonster;
        m.walker.at(o.c, o.r) = info.cls != ObjectClass::Turret;
        if (info.cls == ObjectClass::Hero) m.hero_c = o.c, m.hero_r = o.r;
        break;
      case ObjectClass::Pickup:
        if (m.free.at(o.c, o.r))
          Take(i, o.c, o.r);
        else if (m.under_holder.at(o.c, o.r) < 0)
          Problem(problems, "%s at (%d, %d) is hidden where nothing breaks open", info.name, o.c,
                  o.r);
        break;
      case ObjectClass::WallBlock:
      case ObjectClass::Decoration:
        // The second column must exist and be floor even for an object that does not block it.
        if (o.c + 1 >= W) {
          Problem(problems, "%s at (%d, %d) reaches past the map's edge", info.name, o.c, o.r);
          break;
        }
        if (!m.floor.at(o.c + 1, o.r))
          Problem(problems, "%s at (%d, %d) reaches into a wall", info.name, o.c, o.r);
        for (int dc = 0; dc < (info.blocks_right ? 2 : 1); ++dc) {
          Take(i, o.c + dc, o.r);
          m.free.at(o.c + dc, o.r) = 0;
          // Marks where a later pickup may hide, and lets a two-cell holder be found from either
          // half.
          if (info.breakable) m.under_holder.at(o.c + dc, o.r) = i;
        }
        if (info.breakable) m.holders.push_back(i);
        break;
      case ObjectClass::Gate:
        // The footprint runs up and to the right: a gate at (10, 5) covers columns 10 to 13 and
        // rows 4 and 5.
        if (o.r < 1 || o.c + 3 >= W) {
          Problem(problems, "the gate at (%d, %d) needs row 1 or below and 3 columns to its right",
                  o.c, o.r);
          break;
        }
        for (int dr = 0; dr < 2; ++dr)
          for (int dc = 0; dc < 4; ++dc) {
            Take(i, o.c + dc, o.r - dr);
            m.free.at(o.c + dc, o.r - dr) = 0;
          }
        // Set only when the footprint fits, so CheckLevel skips the approach test for a gate
        // already reported. It points into the objects vector, which must not be changed
        // afterwards.
        m.gate = &o;
        break;
      default: break;  // fires, glow lights, key marks and 81 mark no cell
    }
  }
}

// Breakable holders alone in their cell: where the keys may go.
std::vector<int> KeyCandidates(const std::vector<Object>& objects,
                               const std::vector<int>& holders) {
  std::vector<int> out;
  for (int h : holders) {
    bool alone = true;
    for (int j = 0; j < int(objects.size()) && alone; ++j) {
      ObjectClass cls = objects[size_t(j)].info->cls;
      // Key marks and summoner.none take up no cell, so they do not spoil a holder. Anything else
      // with the same position does, such as a pickup hidden there. Positions alone are compared,
      // so an object in a holder's right half does not count.
      if (j == h || cls == ObjectClass::KeyMark || cls == ObjectClass::NoSummoner) continue;
      alone = objects[size_t(j)].c != objects[size_t(h)].c ||
              objects[size_t(j)].r != objects[size_t(h)].r;
    }
    if (alone) out.push_back(h);
  }
  return out;
}

// Walks from the hero and bombs every holder it can, until nothing more
// opens. Returns the cells reached; broken marks the holders bombed open.
Grid WalkAndBomb(const std::vector<Object>& objects, const LoadedMap& m,
                 std::vector<bool>& broken) {
  Grid pass(m.free.w, m.free.h, 0);
  // Cells held by walkers are open here, so a monster in a corridor does not cut off what lies
  // behind it.
  for (size_t k = 0; k < pass.v.size(); ++k) pass.v[k] = m.free.v[k] || m.walker.v[k];
  broken.assign(objects.size(), false);
  Grid reach = Reach(pass, m.hero_c, m.hero_r, -1);
  // Opening one holder may give access to the next, so passes repeat until one opens nothing. This
  // must end, because each further pass needs a newly broken holder and none is ever mended.
  for (bool opened = true; opened;) {
    opened = false;
    for (int h : m.holders) {
      if (broken[size_t(h)]) continue;
      const Object& o = objects[size_t(h)];
      bool done = false;
      // The window is wider than the blast needs: a bomb can hit from columns o.c - 2 to o.c + 3
      // and rows o.r - 1 to o.r + 2. If the blast grows, the window must still cover it.
      for (int bc = o.c - 4; bc <= o.c + 5 && !done; ++bc)
        for (int br = o.r - 4; br <= o.r + 4 && !done; ++br)
          done = reach.In(bc, br) && reach.at(bc, br) >= 0 &&
                 BlastHits(bc, br, o.c, o.r, kHolderShape) && HasEscape(pass, bc, br);
      if (!done) continue;
      broken[size_t(h)] = opened = true;
      // The right-hand cell opens only if this holder claimed it; otherwise it belongs to the
      // floor, a wall or another object.
      for (int dc = 0; dc < 2; ++dc)
        if (m.owner.In(o.c + dc, o.r) && m.owner.at(o.c + dc, o.r) == h) pass.at(o.c + dc, o.r) = 1;
    }
    // Later holders in the same pass see the opened cells when an escape is sought, but the cells
    // to bomb from are refreshed only here.
    if (opened) reach = Reach(pass, m.hero_c, m.hero_r, -1);
  }
  return reach;
}

}  // namespace

bool CheckLevel(const LevelFile& level, std::vector<std::string>& problems) {
  // The list may already hold problems from the caller, so the result depends on whether this call
  // added some.
  const size_t first_problem = problems.size();
  if (!CheckStorage(level, problems)) return false;
  Census census;
  TakeCensus(level, census, problems);
  const std::vector<Object>& objects = census.objects;
  LoadedMap m(level.header.cell_cols, level.header.cell_rows);
  LoadMap(level, objects, m, problems);
  // The walk needs a single start. TakeCensus has already reported the wrong count, so the false
  // return has its message.
  if (census.heroes != 1) return false;

  std::vector<int> candidates = KeyCandidates(objects, m.holders);
  // With 3 key marks and a summoner, 2 keys need holders; without one, all 3 do.
  int to_hide = census.keys - (census.summoners > 0 ? 1 : 0);
  if (to_hide > int(candidates.size()))
    Problem(problems, "%d keys to hide but %zu lone breakable holders", to_hide, candidates.size());

  std::vector<bool> broken;
  Grid reach = WalkAndBomb(objects, m, broken);
  auto Reached = [&](int c, int r) { return reach.In(c, r) && reach.at(c, r) >= 0; };
  // A key may land in any candidate, so each must pass, even when there are more candidates than
  // keys.
  for (int h : candidates) {
    const Object& o = objects[size_t(h)];
    if (!broken[size_t(h)])
      Problem(problems, "key holder %s at (%d, %d) cannot be bombed with a way out", o.info->name,
              o.c, o.r);
    else if (!Reached(o.c, o.r))
      Problem(problems, "key holder %s at (%d, %d) breaks but its key cannot be reached",
              o.info->name, o.c, o.r);
  }
  // A gate at (10, 5) is approached from (11, 6) or (12, 6), below its middle two columns; one of
  // them is enough.
  if (m.gate && !(Reached(m.gate->c + 1, m.gate->r + 1) || Reached(m.gate->c + 2, m.gate->r + 1)))
    Problem(problems, "the row below the gate at (%d, %d) cannot be reached", m.gate->c, m.gate->r);
  // A hidden pickup passes too once its holder has been bombed, because the walk then includes the
  // opened cell.
  for (const Object& o : objects)
    if (o.info->cls == ObjectClass::Pickup && !Reached(o.c, o.r))
      Problem(problems, "%s at (%d, %d) cannot be reached", o.info->name, o.c, o.r);
  // Cells are scanned column by column, and the counter rises only for a cell that failed the
  // other tests, so the position kept is the first such cell. One message covers them all.
  int unreached = 0, first_c = 0, first_r = 0;
  for (int c = 0; c < m.free.w; ++c)
    for (int r = 0; r < m.free.h; ++r)
      if ((m.free.at(c, r) || m.walker.at(c, r)) && !Reached(c, r) && unreached++ == 0)
        first_c = c, first_r = r;
  if (unreached)
    Problem(problems, "%d free cells cannot be reached, the first at (%d, %d)", unreached, first_c,
            first_r);
  return problems.size() == first_problem;
}

bool CheckLevelSet(const std::vector<LevelFile>& levels, std::vector<std::string>& problems) {
  const size_t first_problem = problems.size();
  // Codes are gathered from the raw records of all levels, so a code counts as used even where
  // CheckLevel rejects the object.
  std::set<int> seen;
  for (const LevelFile& level : levels)
    for (const LevelObjectRecord& rec : level.objects) seen.insert(rec.kind);
  int count = 0;
  const ObjectInfo* all = AllObjects(&count);
  for (int i = 0; i < count; ++i)
    if (!seen.count(all[i].kind))
      Problem(problems, "no level holds %s (code %d)", all[i].name, all[i].kind);
  // The count is settled first because levels[24] exists only in a full set.
  if (levels.size() != 26) {
    Problem(problems, "%zu levels, 25 and the prize level needed", levels.size());
  } else {
    bool boss = false;
    for (const LevelObjectRecord& rec : levels[24].objects) boss |= rec.kind == 71;
    if (!boss) Problem(problems, "the last level holds no boss");
  }
  return problems.size() == first_problem;
}
