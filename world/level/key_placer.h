// key_placer.h -- where a level's keys go, one key at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "world/level/level_map.h"

class Entity;

struct KeySpot {
  int32_t column, row;
  uint8_t hidden;  // inside the holder standing on the cell
};

// While holders are left, each key picks one at random (rand() % count) and
// goes inside it when it is breakable and alone in its cell; otherwise the
// holder is dropped and the next one tried. With none left, a key lies on a
// random free cell: cols x rows draws of (rand() % cols, rand() % rows),
// then the first free cell column by column.
class KeyPlacer {
 public:
  // entities is the live list: a key created between two Next calls counts
  // as another entity on its cell.
  KeyPlacer(const std::vector<Entity*>& entities, const LevelMap& map);

  // False when neither a holder nor a free cell is left.
  bool Next(KeySpot& spot);

 private:
  bool AloneInCell(const Entity* e) const;
  bool RandomFreeCell(KeySpot& spot) const;

  const std::vector<Entity*>& entities_;
  const LevelMap& map_;
  std::vector<Entity*> candidates_;
};
