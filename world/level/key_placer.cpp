// key_placer.cpp -- choosing the keys' cells.
#include "world/level/key_placer.h"

#include "world/entity/entity.h"
#include "world/rules/world_random.h"

// Hands out cells for keys one at a time, first inside breakable holders and then on open floor.
// The constructor copies the entity list into candidates_, which Next uses up, while entities_
// stays a reference to the caller's list, so AloneInCell also sees entities added between calls.
// The list and the map must therefore outlive the placer.
KeyPlacer::KeyPlacer(const std::vector<Entity*>& entities, const LevelMap& map)
    : entities_(entities), map_(map), candidates_(entities) {}

bool KeyPlacer::AloneInCell(const Entity* e) const {
  for (const Entity* other : entities_) {
    if (other && other != e && other->cell.column == e->cell.column &&
        other->cell.row == e->cell.row)
      return false;
  }
  return true;
}

// The draws are bounded: a map without a free cell would keep a plain
// search drawing for ever.
bool KeyPlacer::RandomFreeCell(KeySpot& spot) const {
  const int64_t cols = map_.cell_cols, rows = map_.cell_rows;
  if (cols <= 0 || rows <= 0) return false;
  for (int64_t i = 0; i < cols * rows; ++i) {
    const int32_t column = WorldRand() % int32_t(cols);
    const int32_t row = WorldRand() % int32_t(rows);
    if (map_.IsFree(column, row)) {
      spot = {column, row, 0};
      return true;
    }
  }
  // Random draws can miss: a 2 x 2 map gets four, and all may hit taken cells. Only this scan
  // proves that no cell is free.
  for (int32_t column = 0; column < cols; ++column) {
    for (int32_t row = 0; row < rows; ++row) {
      if (map_.IsFree(column, row)) {
        spot = {column, row, 0};
        return true;
      }
    }
  }
  return false;
}

bool KeyPlacer::Next(KeySpot& spot) {
  while (!candidates_.empty()) {
    const size_t k = size_t(WorldRand()) % candidates_.size();
    Entity* e = candidates_[k];
    // Erased before the test, so a rejected entry is never drawn again and the loop ends.
    candidates_.erase(candidates_.begin() + long(k));
    if (e && e->breakable && AloneInCell(e)) {
      spot = {e->cell.column, e->cell.row, 1};
      return true;
    }
  }
  return RandomFreeCell(spot);
}
