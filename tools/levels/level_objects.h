// level_objects.h -- the object codes a level file may hold, as the level
// loader dispatches them, with the cells each one takes on the map.
#pragma once

enum class ObjectClass {
  Hero,          // 7
  Gate,          // 42: blocks 4 columns x 2 rows, its cell and the row above
  KeyMark,       // 41: one key of the level; no entity, the position is not used
  Monster,       // occupies its cell and moves
  SmallMonster,  // leaves its cell free
  Turret,        // occupies its cell for good
  Summoner,      // 71, 80: becomes the level's boss and carries its last key
  NoSummoner,    // 81: makes nothing and clears the boss
  Pickup,        // leaves its cell free; hidden when the cell is taken
  Fire,          // marks no cell
  GlowLight,     // marks no cell
  WallBlock,     // breakable, blocks its cell and the one to its right
  Decoration,    // see blocks_right and breakable
};

struct ObjectInfo {
  int kind;
  const char* name;  // the word a map legend uses
  ObjectClass cls;
  bool two_wide;      // drawn over its cell and the one to its right
  bool blocks_right;  // also blocks the cell to its right
  bool breakable;     // may hold a hidden key or pickup
};

// Null for a code the loader does not dispatch.
const ObjectInfo* FindObject(int kind);
const ObjectInfo* FindObjectByName(const char* name);
// Every code the loader dispatches, in code order.
const ObjectInfo* AllObjects(int* count);

// True for the classes that stand on a floor tile (everything but the gate,
// fires, glow lights and key marks).
bool NeedsFloor(ObjectClass cls);
// True for units that take a cell and walk away from it.
bool IsMovingUnit(ObjectClass cls);
