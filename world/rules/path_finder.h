// path_finder.h -- cell paths for walking units on the level map.
//
// FindPath is a greedy best-first search: the open list is kept sorted by
// straight-line distance to the goal, each taken cell offers its eight
// neighbours in Direction order, no path cost is counted, and the search
// gives up after 100 expansions. Every search that runs also reports the
// reached cell nearest to the goal in the unit's fallback_cell. Main thread
// only; one instance per game, attached to each new level's map.
#pragma once

#include <cstdint>
#include <vector>

#include "world/world_types.h"

class Entity;
class LevelMap;

// Expansions one search may make before it gives up.
const int kPathExpansionLimit = 100;
// Cells one RandomWalk may plan.
const int kRandomWalkSteps = 8;

// Search state of one cell.
enum ScratchCode {
  // 0..7: reached, holding the Direction by which it was first reached.
  SCRATCH_OPEN = 8,  // free and not yet reached
  SCRATCH_BLOCKED = 9,
  SCRATCH_GOAL = 10,
  SCRATCH_START = 11,
};

struct OpenNode {
  int32_t column;
  int32_t row;
  float distance;  // to the goal
};

class PathFinder {
 public:
  PathFinder();
  virtual ~PathFinder();

  // Searches map (not owned) from now on, with a grid of its size. False for
  // a null map.
  bool AttachMap(LevelMap* map);
  bool AllocGrid();
  // False when there is no grid.
  bool FreeGrid();

  // True when a path to (goal_column, goal_row) was found and written into
  // the unit's path; on failure the path is left as it was. Every search
  // that runs sets the unit's fallback_cell to the reached cell nearest to
  // the goal, (0, 0) when none is nearer. No search runs, and nothing is
  // written, for a null unit, a unit already on the goal, no grid, or a
  // start or goal outside the grid.
  bool FindPath(Entity* unit, int goal_column, int goal_row);
  // Replaces the unit's path by up to 8 free cells in one random direction;
  // the path may be empty. True.
  bool RandomWalk(Entity* unit);

  // Fields, in the order the rules refer to them.
  LevelMap* map;
  std::vector<OpenNode> open_list;  // sorted by distance, nearest last
  std::vector<int32_t> scratch;     // ScratchCode per cell, [column * rows + row]
  int32_t cols, rows;
  CellPos goal;
  CellPos start;
  OpenNode closest;  // nearest to the goal seen in this search
  uint8_t found;

 private:
  bool InGrid(int column, int row) const;
  int32_t& Scratch(int column, int row);
  float DistanceToGoal(int column, int row) const;
  void ResetGrid();
  void PushOpenNode(int column, int row);
  void ExpandNode(const OpenNode& node);
  // False once the goal is reached: the expansion ends there.
  bool VisitCell(int column, int row, int direction);
  void TracePath(Entity* unit);

  std::vector<uint32_t> stamps;  // per cell: the search that last set its scratch code
  uint32_t search_stamp = 0;
};
