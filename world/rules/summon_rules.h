// summon_rules.h -- where a summoned monster may appear, and its aura's colour.
#pragma once

#include "platform/d3d8/d3d8.h"
#include "world/level/level_map.h"

// The aura tint of a summoned kind (14, 68-71); false for any other kind.
bool SummonAuraTint(int32_t kind, D3DCOLOR* tint);

// The cell if it is free, else its first free neighbour clockwise from
// up-right; false, with the cell unchanged, when all nine are taken.
bool FindSummonCell(const LevelMap& map, CellPos* cell);
