// FindPath on a 64x64 map: open from corner to corner, and in a maze whose
// goal is walled off, so that the search spends its whole budget of
// expansions. Times are microseconds per search.
#include <benchmark/benchmark.h>

#include <vector>

#include "world/entity/entity.h"
#include "world/level/level_map.h"
#include "world/rules/path_finder.h"

namespace {

constexpr int kSide = 64;

void OpenMap(LevelMap& map) {
  map.cell_cols = map.cell_rows = kSide;
  map.cells.assign(kSide, std::vector<MapCell>(kSide));
  for (int c = 0; c < kSide; ++c)
    for (int r = 0; r < kSide; ++r) map.SetFree(c, r, 1);
}

// Walls on every other row, each with one gap that alternates between the
// left and the right end, so the way down zigzags; the goal sits in a closed
// box in the middle.
void MazeMap(LevelMap& map) {
  OpenMap(map);
  for (int r = 1; r < kSide; r += 2)
    for (int c = 0; c < kSide; ++c) {
      const int gap = (r / 2) % 2 ? 0 : kSide - 1;
      if (c != gap) map.SetFree(c, r, 0);
    }
  for (int c = 29; c <= 35; ++c)
    for (int r = 29; r <= 35; ++r) map.SetFree(c, r, c == 32 && r == 32 ? 1 : 0);
}

void RunSearches(benchmark::State& state, LevelMap& map, CellPos from, CellPos to,
                 bool expect_found) {
  PathFinder finder;
  finder.AttachMap(&map);
  Entity unit;
  bool found = false;
  for (auto _ : state) {
    unit.cell = from;
    found = finder.FindPath(&unit, to.column, to.row);
    benchmark::DoNotOptimize(unit.path.data());
  }
  if (found != expect_found) state.SkipWithError("the search gave the wrong answer");
}

void BM_FindPathOpen(benchmark::State& state) {
  LevelMap map;
  OpenMap(map);
  RunSearches(state, map, {0, 0}, {kSide - 1, kSide - 1}, true);
}

void BM_FindPathMazeUnreachable(benchmark::State& state) {
  LevelMap map;
  MazeMap(map);
  RunSearches(state, map, {0, 0}, {32, 32}, false);
}

}  // namespace

BENCHMARK(BM_FindPathOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathMazeUnreachable)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
