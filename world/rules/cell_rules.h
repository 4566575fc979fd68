// cell_rules.h -- who blocks map cells, and the tick's writes of their free flags.
//
// A cell is blocked only by an entity that occupied it, and only that entity
// frees it again: effects, texts, pickups, attached sprites and units that
// pass cells never write a cell.
#pragma once

#include "world/entity/entity.h"
#include "world/level/level_map.h"

// True for the entities that keep the cells under them blocked: units that
// track their cells, monsters (turrets track none) and breakable objects,
// none of them passing cells.
bool HoldsCells(const Entity& e);

// A walking unit that tracks its cells has arrived: the cell it left is free,
// the one it stands on blocked, and the one it left becomes the one it stands
// on, so a unit still walking against a refused move frees nothing again.
void SettleArrivedCells(Entity& e, LevelMap& map);

// The footprint cells from the entity's cell down and right, blocked or freed.
void WriteFootprintCells(const Entity& e, LevelMap& map, uint8_t free);

// Straight-line distance in cells.
float CellDistance(const CellPos& a, const CellPos& b);
bool SameCell(const CellPos& a, const CellPos& b);
