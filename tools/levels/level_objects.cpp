// level_objects.cpp -- the table of object codes.
#include "levels/level_objects.h"

#include <cstring>

namespace {

using C = ObjectClass;

// Ties the object codes of a level file to their legend word, class and footprint, and answers
// lookups over that fixed table. The text map compiler looks an object up by word while it reads
// the legend, and by code for the hero, key and gate symbols. It keeps the returned pointers,
// which works because the table is constant and stays in place for the whole run. Both lookups
// take the first match, so codes and words must stay unique. In the rows, a breakable object also
// blocks its right cell, and an object that blocks its right cell is also two wide.
const ObjectInfo kObjects[] = {
    {7, "hero", C::Hero, false, false, false},
    {12, "golem", C::Monster, false, false, false},
    {13, "priest", C::Monster, false, false, false},
    {14, "scarab", C::Monster, false, false, false},
    {33, "treasure", C::Pickup, false, false, false},
    {34, "xrays", C::Pickup, false, false, false},
    {35, "stop", C::Pickup, false, false, false},
    {36, "immortal", C::Pickup, false, false, false},
    {37, "fury", C::Pickup, false, false, false},
    {38, "ghost", C::Pickup, false, false, false},
    {39, "midas", C::Pickup, false, false, false},
    {40, "random", C::Pickup, false, false, false},
    {41, "key", C::KeyMark, false, false, false},
    {42, "gate", C::Gate, false, false, false},
    {56, "weapon.freeze", C::Pickup, false, false, false},
    {57, "weapon.toxin", C::Pickup, false, false, false},
    {58, "weapon.midas", C::Pickup, false, false, false},
    {59, "weapon.hazard", C::Pickup, false, false, false},
    {60, "amoeba", C::SmallMonster, false, false, false},
    {61, "health15", C::Pickup, false, false, false},
    {62, "health30", C::Pickup, false, false, false},
    {63, "health50", C::Pickup, false, false, false},
    {64, "life", C::Pickup, false, false, false},
    {68, "bomber", C::Monster, false, false, false},
    {69, "bomber.freeze", C::Monster, false, false, false},
    {70, "bomber.poison", C::Monster, false, false, false},
    {71, "boss", C::Summoner, false, false, false},
    {76, "golem.poison", C::Monster, false, false, false},
    {77, "golem.freeze", C::Monster, false, false, false},
    {78, "priest.poison", C::Monster, false, false, false},
    {79, "priest.freeze", C::Monster, false, false, false},
    {80, "summoner.poison", C::Summoner, false, false, false},
    {81, "summoner.none", C::NoSummoner, false, false, false},
    {85, "scarab.fast", C::Monster, false, false, false},
    {86, "scarab.strong", C::Monster, false, false, false},
    {87, "golem.strong", C::Monster, false, false, false},
    {88, "golem.fast", C::Monster, false, false, false},
    {89, "priest.fast", C::Monster, false, false, false},
    {90, "priest.strong", C::Monster, false, false, false},
    {91, "megabomb", C::Pickup, false, false, false},
    {92, "kamikaze", C::SmallMonster, false, false, false},
    {93, "skull", C::SmallMonster, false, false, false},
    {94, "antihero", C::Monster, false, false, false},
    {95, "fire.white", C::Fire, false, false, false},
    {96, "fire.red", C::Fire, false, false, false},
    {97, "fire.orange", C::Fire, false, false, false},
    {98, "fire.green", C::Fire, false, false, false},
    {99, "fire.blue", C::Fire, false, false, false},
    {100, "fire.purple", C::Fire, false, false, false},
    {101, "glow.white", C::GlowLight, false, false, false},
    {102, "glow.red", C::GlowLight, false, false, false},
    {103, "glow.orange", C::GlowLight, false, false, false},
    {104, "glow.green", C::GlowLight, false, false, false},
    {105, "glow.blue", C::GlowLight, false, false, false},
    {106, "glow.purple", C::GlowLight, false, false, false},
    // Objects of the objects sheet, frames 0-15: 0-3 and 8-11 break, 4-7
    // block only their left cell, 12-15 are solid.
    {114, "barrels", C::Decoration, true, true, true},
    {115, "crates", C::Decoration, true, true, true},
    {116, "amphoras", C::Decoration, true, true, true},
    {117, "sacks", C::Decoration, true, true, true},
    {118, "bones", C::Decoration, true, false, false},
    {119, "fern", C::Decoration, true, false, false},
    {120, "mushrooms", C::Decoration, true, false, false},
    {121, "candles", C::Decoration, true, false, false},
    {122, "table", C::Decoration, true, true, true},
    {123, "bookcase", C::Decoration, true, true, true},
    {124, "firewood", C::Decoration, true, true, true},
    {125, "barricade", C::Decoration, true, true, true},
    {126, "statue", C::Decoration, true, true, false},
    {127, "column", C::Decoration, true, true, false},
    {128, "boulders", C::Decoration, true, true, false},
    {129, "runestone", C::Decoration, true, true, false},
    {130, "turret", C::Turret, false, false, false},
    {131, "turret.dark", C::Turret, false, false, false},
    // Wall blocks, named by their frame in the land set's walls sheet.
    {132, "block1", C::WallBlock, true, true, true},
    {133, "block5", C::WallBlock, true, true, true},
    {134, "block0", C::WallBlock, true, true, true},
    {135, "block4", C::WallBlock, true, true, true},
    {136, "block2", C::WallBlock, true, true, true},
    {137, "block6", C::WallBlock, true, true, true},
    {151, "bomber.super", C::Monster, false, false, false},
};

// Derived from the array, so a new row is counted without a second edit. It must stay next to the
// array itself, since sizeof on a pointer to it would give a wrong count.
constexpr int kObjectCount = int(sizeof kObjects / sizeof kObjects[0]);

}  // namespace

const ObjectInfo* FindObject(int kind) {
  // A plain scan, so the lookup does not depend on the row order. ReadCells asks for codes 7, 41
  // and 42 without a null check, so those three rows must stay in the table.
  for (const ObjectInfo& o : kObjects)
    if (o.kind == kind) return &o;
  return nullptr;
}

// The whole word must match, case included: "bomber" finds code 68 and not 69 "bomber.freeze". The
// name must not be null, because strcmp reads it at once.
const ObjectInfo* FindObjectByName(const char* name) {
  for (const ObjectInfo& o : kObjects)
    if (strcmp(o.name, name) == 0) return &o;
  return nullptr;
}

// Hands out the table itself, not a copy, so the caller must not free it. The count is written
// unconditionally and needs a valid pointer.
const ObjectInfo* AllObjects(int* count) {
  *count = kObjectCount;
  return kObjects;
}

bool NeedsFloor(ObjectClass cls) {
  // Written as a list of exceptions, so a class added to the enum counts as needing a floor until
  // it is named here.
  return cls != C::Gate && cls != C::Fire && cls != C::GlowLight && cls != C::KeyMark;
}

bool IsMovingUnit(ObjectClass cls) {
  // Written as a list of members, so a new class counts as not moving until it is added. A turret
  // stays out because it never leaves its cell, and NoSummoner because it makes no unit.
  return cls == C::Hero || cls == C::Monster || cls == C::SmallMonster || cls == C::Summoner;
}
