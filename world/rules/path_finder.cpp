// path_finder.cpp -- the greedy best-first search and the random straight walk.
#include "world/rules/path_finder.h"

#include <algorithm>
#include <cmath>

#include "world/entity/entity.h"
#include "world/level/level_map.h"
#include "world/rules/world_random.h"

namespace {

// The cell step of each Direction; rows grow downward.
const CellPos kDirectionStep[8] = {{1, -1}, {1, 0},  {1, 1},   {0, 1},
                                   {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};

}  // namespace

PathFinder::PathFinder()
    : map(nullptr), cols(0), rows(0), goal{0, 0}, start{0, 0}, closest{0, 0, 0.0f}, found(0) {}

PathFinder::~PathFinder() { FreeGrid(); }

bool PathFinder::AttachMap(LevelMap* new_map) {
  if (!new_map) return false;
  map = new_map;
  cols = new_map->cell_cols;
  rows = new_map->cell_rows;
  return AllocGrid();
}

bool PathFinder::AllocGrid() {
  FreeGrid();
  if (cols > 0 && rows > 0) {
    scratch.assign(size_t(cols) * size_t(rows), SCRATCH_BLOCKED);
    stamps.assign(scratch.size(), 0);
  }
  search_stamp = 0;
  return true;
}

bool PathFinder::FreeGrid() {
  if (scratch.empty()) return false;
  scratch.clear();
  scratch.shrink_to_fit();
  stamps.clear();
  stamps.shrink_to_fit();
  return true;
}

bool PathFinder::InGrid(int column, int row) const {
  return !scratch.empty() && column >= 0 && row >= 0 && column < cols && row < rows;
}

int32_t& PathFinder::Scratch(int column, int row) {
  const size_t i = size_t(column) * size_t(rows) + size_t(row);
  // A cell not yet touched by this search starts from its map flag.
  if (stamps[i] != search_stamp) {
    stamps[i] = search_stamp;
    const bool in_map = map && size_t(column) < map->cells.size() &&
                        size_t(row) < map->cells[size_t(column)].size();
    scratch[i] =
        in_map && map->cells[size_t(column)][size_t(row)].free ? SCRATCH_OPEN : SCRATCH_BLOCKED;
  }
  return scratch[i];
}

float PathFinder::DistanceToGoal(int column, int row) const {
  const int dc = column - goal.column, dr = row - goal.row;
  return std::sqrt(static_cast<float>(dc * dc + dr * dr));
}

bool PathFinder::FindPath(Entity* unit, int goal_column, int goal_row) {
  if (!unit) return false;
  if (unit->cell.column == goal_column && unit->cell.row == goal_row) return false;
  if (!InGrid(unit->cell.column, unit->cell.row) || !InGrid(goal_column, goal_row)) return false;

  start = unit->cell;
  goal = {goal_column, goal_row};
  // (0, 0), not the start, is the first fallback of every search.
  closest = {0, 0, DistanceToGoal(0, 0)};
  ResetGrid();
  PushOpenNode(start.column, start.row);
  for (int expanded = 0; !open_list.empty() && expanded < kPathExpansionLimit; ++expanded) {
    const OpenNode node = open_list.back();
    open_list.pop_back();
    ExpandNode(node);
    if (found) break;
  }
  if (found) TracePath(unit);
  unit->fallback_cell = {closest.column, closest.row};
  return found != 0;
}

void PathFinder::ResetGrid() {
  // Every cell is read afresh from the map when the search first touches it,
  // so a search costs what it visits, not the whole grid.
  search_stamp += 1;
  if (search_stamp == 0) {
    std::fill(stamps.begin(), stamps.end(), 0u);
    search_stamp = 1;
  }
  Scratch(start.column, start.row) = SCRATCH_START;
  // The goal is reachable even when a unit occupies it.
  Scratch(goal.column, goal.row) = SCRATCH_GOAL;
  found = 0;
  open_list.clear();
}

void PathFinder::PushOpenNode(int column, int row) {
  const OpenNode node = {column, row, DistanceToGoal(column, row)};
  // Nearest last. Going in before every node of equal distance keeps arrival
  // order among them, as a stable sort of the appended list would.
  auto at = std::lower_bound(open_list.begin(), open_list.end(), node.distance,
                             [](const OpenNode& n, float d) { return n.distance > d; });
  open_list.insert(at, node);
  const OpenNode& nearest = open_list.back();
  if (closest.distance > nearest.distance) closest = nearest;
}

void PathFinder::ExpandNode(const OpenNode& node) {
  // No corner test: a diagonal step between two blocked cells is allowed.
  for (int d = 0; d < 8; ++d) {
    const int c = node.column + kDirectionStep[d].column;
    const int r = node.row + kDirectionStep[d].row;
    if (InGrid(c, r) && !VisitCell(c, r, d)) return;
  }
}

bool PathFinder::VisitCell(int column, int row, int direction) {
  int32_t& code = Scratch(column, row);
  if (code == SCRATCH_OPEN) {
    code = direction;
    PushOpenNode(column, row);
  } else if (code == SCRATCH_GOAL) {
    code = direction;
    found = 1;
    return false;
  }
  return true;
}

void PathFinder::TracePath(Entity* unit) {
  unit->path.clear();
  int c = goal.column, r = goal.row;
  // Every reached cell points back to the cell that reached it, so the walk
  // ends at the start.
  for (int code = Scratch(c, r); code != SCRATCH_START; code = Scratch(c, r)) {
    unit->path.push_back({c, r, code});
    c -= kDirectionStep[code].column;
    r -= kDirectionStep[code].row;
  }
  std::reverse(unit->path.begin(), unit->path.end());
}

bool PathFinder::RandomWalk(Entity* unit) {
  if (!unit) return false;
  unit->path.clear();
  const int d = WorldRand() % 8;
  int c = unit->cell.column, r = unit->cell.row;
  for (int i = 0; i < kRandomWalkSteps; ++i) {
    c += kDirectionStep[d].column;
    r += kDirectionStep[d].row;
    if (!map || !map->IsFree(c, r)) break;
    unit->path.push_back({c, r, d});
  }
  return true;
}
