// unit_movement.h -- what the movement rules share: standing on a cell and
// the classes of a target cell.
#pragma once

#include "world/entity/entity.h"

// Where a target cell lies for a unit: near enough to lay a bomb, within
// attack range, or beyond it.
enum TargetClass {
  TARGET_OUT_OF_RANGE = 0,
  TARGET_IN_RANGE = 2,
  TARGET_NEAR = 3,  // the unit's own cell or one of its eight neighbours
};

// A unit stands on its cell when pos equals target_pos exactly.
inline bool StandsOnCell(const Entity& unit) {
  return unit.pos.x == unit.target_pos.x && unit.pos.y == unit.target_pos.y &&
         unit.pos.z == unit.target_pos.z;
}
