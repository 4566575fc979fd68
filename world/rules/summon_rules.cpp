// summon_rules.cpp -- where a summoned monster may appear, and its aura's colour.
#include "world/rules/summon_rules.h"

namespace {

// Column and row steps of the eight directions, clockwise from up-right.
const int kNeighbourSteps[8][2] = {{1, -1}, {1, 0},  {1, 1},   {0, 1},
                                   {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};

}  // namespace

bool SummonAuraTint(int32_t kind, D3DCOLOR* tint) {
  switch (kind) {
    case 14:
    case 71: *tint = 0xFFFFFFFFu; return true;
    case 68: *tint = 0xFFFFFF00u; return true;
    case 69: *tint = 0xFF327FFFu; return true;
    case 70: *tint = 0xFF00FF00u; return true;
    default: return false;
  }
}

bool FindSummonCell(const LevelMap& map, CellPos* cell) {
  if (map.IsFree(cell->column, cell->row)) return true;
  for (const auto& step : kNeighbourSteps) {
    const CellPos n = {cell->column + step[0], cell->row + step[1]};
    if (map.IsFree(n.column, n.row)) {
      *cell = n;
      return true;
    }
  }
  return false;
}
