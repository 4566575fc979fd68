// held_keys.h -- where the held arrow keys send the hero in keyboard mode.
#pragma once

#include <cstdint>
#include <vector>

#include "world/world_types.h"

// Cells the hero aims ahead of itself per plan in keyboard mode.
const int kKeyStepCells = 2;

// The goal two cells from cell in the direction of the newest held key
// (direction_keys holds Direction codes 1, 3, 5, 7, newest last). The key
// held just before it bends the goal to the diagonal between the two; any
// other code, or no key, leaves the goal on cell. Not clamped to the map.
CellPos HeldKeysGoal(const std::vector<int32_t>& direction_keys, CellPos cell);
