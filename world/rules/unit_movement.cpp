// unit_movement.cpp -- units entering cells, the cell under the cursor and the
// class of a target cell.
#include "world/rules/unit_movement.h"

#include <cmath>
#include <cstdlib>

#include "app/game_app.h"

namespace {

// lo wins over hi, so an empty map gives 0.
int ClampInt(int v, int lo, int hi) {
  if (v > hi) v = hi;
  return v < lo ? lo : v;
}

}  // namespace

bool GameApp::IsCellFree(int column, int row) { return level_map.IsFree(column, row); }

bool GameApp::MoveUnitToCell(Entity* unit, float column, float row) {
  const int c = static_cast<int>(column), r = static_cast<int>(row);
  if (!unit || !IsCellFree(c, r)) return false;
  unit->target_pos.x = column * kCellSize;
  unit->target_pos.y = row * -kCellSize;
  unit->prev_cell = unit->cell;
  unit->target_cell = {c, r};
  // Taken from the start of the move, so that no other unit enters it.
  if (!unit->passes_cells) level_map.SetFree(c, r, 0);
  unit->MoveTo(column, row);
  return true;
}

bool GameApp::UpdateCursorCell() {
  if (!game_cursor) return false;
  const Vec2 camera = level_map.camera_centre;
  // Truncated, then divided toward zero: a cursor just off the top or left
  // edge still reads as row or column 0.
  const int row = static_cast<int>(-camera.y - game_cursor->pos.y) / 32;
  const int column = static_cast<int>(game_cursor->pos.x + camera.x) / 32;
  cursor_cell.column = ClampInt(column, 0, level_map.cell_cols - 1);
  cursor_cell.row = ClampInt(row, 0, level_map.cell_rows - 1);
  return true;
}

int GameApp::ClassifyTargetCell(int column, int row, Entity* unit) {
  if (!unit) return TARGET_OUT_OF_RANGE;
  const int dc = std::abs(unit->cell.column - column);
  const int dr = std::abs(unit->cell.row - row);
  const float d = std::sqrt(static_cast<float>(dc * dc + dr * dr));
  if (d < 2.0f) return TARGET_NEAR;
  if (d > std::trunc(unit->attack_range)) return TARGET_OUT_OF_RANGE;
  unit->aim_cell = {static_cast<float>(column), static_cast<float>(row)};
  return TARGET_IN_RANGE;
}
