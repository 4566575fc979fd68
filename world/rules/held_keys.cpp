// held_keys.cpp -- the goal table of the held arrow keys.
#include "world/rules/held_keys.h"

#include "world/entity/entity.h"

namespace {

struct KeyGoal {
  int32_t newest;
  int32_t before;  // -1: any other key, or none
  int32_t columns, rows;
};

// Checked in order: a diagonal pair before the straight step of its key.
const KeyGoal kKeyGoals[] = {
    {DIR_RIGHT, DIR_DOWN, 1, 1}, {DIR_RIGHT, DIR_UP, 1, -1},  {DIR_RIGHT, -1, 1, 0},
    {DIR_DOWN, DIR_RIGHT, 1, 1}, {DIR_DOWN, DIR_LEFT, -1, 1}, {DIR_DOWN, -1, 0, 1},
    {DIR_LEFT, DIR_DOWN, -1, 1}, {DIR_LEFT, DIR_UP, -1, -1},  {DIR_LEFT, -1, -1, 0},
    {DIR_UP, DIR_RIGHT, 1, -1},  {DIR_UP, DIR_LEFT, -1, -1},  {DIR_UP, -1, 0, -1},
};

}  // namespace

CellPos HeldKeysGoal(const std::vector<int32_t>& direction_keys, CellPos cell) {
  if (direction_keys.empty()) return cell;
  const size_t n = direction_keys.size();
  const int32_t newest = direction_keys[n - 1];
  const int32_t before = n >= 2 ? direction_keys[n - 2] : -1;
  for (const KeyGoal& g : kKeyGoals) {
    if (g.newest != newest || (g.before != -1 && g.before != before)) continue;
    return {cell.column + g.columns * kKeyStepCells, cell.row + g.rows * kKeyStepCells};
  }
  return cell;
}
