// cell_rules.cpp -- who blocks map cells, and the tick's writes of their free flags.
#include "world/rules/cell_rules.h"

#include <cmath>

bool HoldsCells(const Entity& e) {
  if (e.passes_cells) return false;
  return e.tracks_cells || e.base_ai_kind != AI_NONE || e.breakable;
}

void SettleArrivedCells(Entity& e, LevelMap& map) {
  // Freeing comes before blocking: when prev_cell and cell are the same, the second write wins and
  // the cell stays blocked. In the other order the unit would free the ground it stands on.
  map.SetFree(e.prev_cell.column, e.prev_cell.row, 1);
  map.SetFree(e.cell.column, e.cell.row, 0);
  e.prev_cell = e.cell;
}

void WriteFootprintCells(const Entity& e, LevelMap& map, uint8_t free) {
  for (int r = 0; r < e.footprint.h; ++r)
    for (int c = 0; c < e.footprint.w; ++c) map.SetFree(e.cell.column + c, e.cell.row + r, free);
}

float CellDistance(const CellPos& a, const CellPos& b) {
  // A diagonal neighbour is about 1.41 cells away, so a range of 1 reaches straight neighbours but
  // not diagonal ones.
  const float dc = static_cast<float>(a.column - b.column);
  const float dr = static_cast<float>(a.row - b.row);
  return sqrtf(dc * dc + dr * dr);
}

bool SameCell(const CellPos& a, const CellPos& b) { return a.column == b.column && a.row == b.row; }
