// The path finder on small grids drawn as text: found paths, walled-off
// goals and their fallback cells, the expansion budget, the cases in which
// no search runs, and the random straight walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "world/entity/entity.h"
#include "world/level/level_map.h"
#include "world/rules/path_finder.h"
#include "world/rules/world_random.h"

namespace {

// '.' free, '#' blocked; 'S' the unit's cell and 'G' the goal, both free
// unless written as 's' or 'g' (occupied).
struct Grid {
  LevelMap map;
  CellPos start = {0, 0}, goal = {0, 0};

  explicit Grid(const std::vector<std::string>& rows) {
    map.cell_rows = static_cast<int32_t>(rows.size());
    map.cell_cols = static_cast<int32_t>(rows[0].size());
    map.cells.assign(size_t(map.cell_cols), std::vector<MapCell>(size_t(map.cell_rows)));
    for (int r = 0; r < map.cell_rows; ++r)
      for (int c = 0; c < map.cell_cols; ++c) {
        const char ch = rows[size_t(r)][size_t(c)];
        map.SetFree(c, r, ch == '.' || ch == 'S' || ch == 'G');
        if (ch == 'S' || ch == 's') start = {c, r};
        if (ch == 'G' || ch == 'g') goal = {c, r};
      }
  }
};

// A path that no search writes, to see that a failed one leaves it.
const std::vector<PathStep> kOldPath = {{9, 9, DIR_UP}};
const CellPos kOldFallback = {-5, -5};

struct Walker : Entity {
  explicit Walker(CellPos at) {
    cell = at;
    path = kOldPath;
    fallback_cell = kOldFallback;
  }
};

void ExpectPath(const std::vector<PathStep>& got, const std::vector<PathStep>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].column, want[i].column) << "step " << i;
    EXPECT_EQ(got[i].row, want[i].row) << "step " << i;
    EXPECT_EQ(got[i].direction, want[i].direction) << "step " << i;
  }
}

void ExpectCell(CellPos got, CellPos want) {
  EXPECT_EQ(got.column, want.column);
  EXPECT_EQ(got.row, want.row);
}

TEST(FindPath, FoundPathsStepFromTheStartToTheGoal) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<PathStep> path;
  };
  const Case cases[] = {
      {"open: the nearest neighbour first, diagonals included",
       {"S....",
        ".....",
        "...G."},
       {{1, 1, DIR_DOWN_RIGHT}, {2, 2, DIR_DOWN_RIGHT}, {3, 2, DIR_RIGHT}}},
      {"a diagonal between two walls",
       {"S##",
        "#.G"},
       {{1, 1, DIR_DOWN_RIGHT}, {2, 1, DIR_RIGHT}}},
      {"around a wall, rows growing downward",
       {"..G",
        ".##",
        ".S."},
       {{0, 1, DIR_UP_LEFT}, {1, 0, DIR_UP_RIGHT}, {2, 0, DIR_RIGHT}}},
      {"an occupied goal",
       {"S.g"},
       {{1, 0, DIR_RIGHT}, {2, 0, DIR_RIGHT}}},
      {"an occupied start",
       {"s.G"},
       {{1, 0, DIR_RIGHT}, {2, 0, DIR_RIGHT}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid grid(c.rows);
    PathFinder finder;
    ASSERT_TRUE(finder.AttachMap(&grid.map));
    Walker unit(grid.start);
    EXPECT_TRUE(finder.FindPath(&unit, grid.goal.column, grid.goal.row));
    ExpectPath(unit.path, c.path);
    // Every search that runs writes the fallback, a cell it reached.
    EXPECT_TRUE(grid.map.InMap(unit.fallback_cell.column, unit.fallback_cell.row));
  }
}

TEST(FindPath, WalledOffGoalKeepsThePathAndFallsBackToTheNearestReachedCell) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    CellPos fallback;
  };
  const Case cases[] = {
      // The start lies as far from the goal as (0, 0) and does not replace it;
      // of the ring cells 2 from the goal the first one reached does.
      {"a ring around the goal",
       {".....",
        ".###.",
        ".#G#.",
        ".###.",
        "S...."},
       {2, 4}},
      // (0, 0) lies 2 from the goal, every cell the unit can reach at least 5.
      {"the map corner nearer than every reached cell",
       {".####...",
        "#####.S.",
        "G####..."},
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid grid(c.rows);
    PathFinder finder;
    finder.AttachMap(&grid.map);
    Walker unit(grid.start);
    EXPECT_FALSE(finder.FindPath(&unit, grid.goal.column, grid.goal.row));
    ExpectPath(unit.path, kOldPath);
    ExpectCell(unit.fallback_cell, c.fallback);
  }
}

TEST(FindPath, GivesUpAfterOneHundredExpansions) {
  // Along a corridor every expansion reaches one more cell: the hundredth
  // expansion reaches cell 100 and no further.
  Grid grid({std::string(120, '.')});
  PathFinder finder;
  finder.AttachMap(&grid.map);

  Walker near({0, 0});
  EXPECT_TRUE(finder.FindPath(&near, 100, 0));
  EXPECT_EQ(near.path.size(), 100u);

  Walker far({0, 0});
  EXPECT_FALSE(finder.FindPath(&far, 101, 0));
  ExpectPath(far.path, kOldPath);
  ExpectCell(far.fallback_cell, {100, 0});
}

TEST(FindPath, NoSearchRunsAndNothingIsWritten) {
  Grid grid({"S..",
             "..."});
  PathFinder attached;
  attached.AttachMap(&grid.map);
  PathFinder never_attached;
  PathFinder freed;
  freed.AttachMap(&grid.map);
  EXPECT_TRUE(freed.FreeGrid());

  struct Case {
    const char* what;
    PathFinder* finder;
    CellPos from, to;
  };
  const Case cases[] = {
      {"start on the goal", &attached, {1, 1}, {1, 1}},
      {"goal left of the grid", &attached, {0, 0}, {-1, 0}},
      {"goal above the grid", &attached, {0, 0}, {0, -1}},
      {"goal right of the grid", &attached, {0, 0}, {3, 0}},
      {"goal below the grid", &attached, {0, 0}, {0, 2}},
      {"start outside the grid", &attached, {5, 0}, {1, 1}},
      {"start with a negative row", &attached, {1, -3}, {1, 1}},
      {"no grid yet", &never_attached, {0, 0}, {2, 1}},
      {"grid freed", &freed, {0, 0}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Walker unit(c.from);
    EXPECT_FALSE(c.finder->FindPath(&unit, c.to.column, c.to.row));
    ExpectPath(unit.path, kOldPath);
    ExpectCell(unit.fallback_cell, kOldFallback);
  }
  EXPECT_FALSE(attached.FindPath(nullptr, 1, 1));
  EXPECT_FALSE(freed.FreeGrid());
}

TEST(FindPath, AttachingAnotherMapSearchesThatMap) {
  Grid wide({"S.......G"});
  Grid small({"S.G"});
  PathFinder finder;
  ASSERT_FALSE(finder.AttachMap(nullptr));
  finder.AttachMap(&small.map);
  finder.AttachMap(&wide.map);
  Walker unit(wide.start);
  EXPECT_TRUE(finder.FindPath(&unit, wide.goal.column, wide.goal.row));
  EXPECT_EQ(unit.path.size(), 8u);
}

// The direction the next RandomWalk after WorldSrand(seed) takes.
int NextWalkDirection(uint32_t seed) {
  WorldSrand(seed);
  const int d = WorldRand() % 8;
  WorldSrand(seed);
  return d;
}

TEST(RandomWalk, WalksUpToEightFreeCellsInOneRandomDirection) {
  const CellPos step[8] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
  for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 12345u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Grid grid(std::vector<std::string>(21, std::string(21, '.')));
    PathFinder finder;
    finder.AttachMap(&grid.map);
    const CellPos centre = {10, 10};

    const int d = NextWalkDirection(seed);
    Walker open(centre);
    EXPECT_TRUE(finder.RandomWalk(&open));
    ASSERT_EQ(open.path.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(open.path[size_t(i)].column, centre.column + step[d].column * (i + 1));
      EXPECT_EQ(open.path[size_t(i)].row, centre.row + step[d].row * (i + 1));
      EXPECT_EQ(open.path[size_t(i)].direction, d);
    }

    // A blocked third cell ends the walk after two.
    grid.map.SetFree(centre.column + step[d].column * 3, centre.row + step[d].row * 3, 0);
    NextWalkDirection(seed);
    Walker short_walk(centre);
    finder.RandomWalk(&short_walk);
    EXPECT_EQ(short_walk.path.size(), 2u);

    // A blocked neighbour gives an empty path, the old one gone.
    grid.map.SetFree(centre.column + step[d].column, centre.row + step[d].row, 0);
    NextWalkDirection(seed);
    Walker blocked(centre);
    EXPECT_TRUE(finder.RandomWalk(&blocked));
    EXPECT_TRUE(blocked.path.empty());
  }
}

TEST(RandomWalk, StopsAtTheMapEdge) {
  Grid grid({"...",
             "...",
             "..."});
  PathFinder finder;
  finder.AttachMap(&grid.map);
  const int d = NextWalkDirection(5);
  Walker unit({1, 1});
  finder.RandomWalk(&unit);
  // From the middle of a 3x3 map every direction leaves after one cell.
  ASSERT_EQ(unit.path.size(), 1u);
  EXPECT_EQ(unit.path[0].direction, d);
}

}  // namespace
