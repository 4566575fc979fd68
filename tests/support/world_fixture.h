// world_fixture.h -- the pieces of a bare world the game tests build by hand.
#pragma once

#include <initializer_list>
#include <vector>

#include "app/game_app.h"
#include "world/entity/entity.h"

// A cols x rows map with every cell walkable and free.
inline void OpenTestMap(LevelMap& map, int cols, int rows) {
  map.cell_cols = cols;
  map.cell_rows = rows;
  map.cells.assign(size_t(cols), std::vector<MapCell>(size_t(rows), MapCell{1}));
}

// Registry entries without textures, so that lookups by these ids succeed.
inline void AddTextureEntries(TextureRegistry& registry, std::initializer_list<TextureId> ids) {
  for (TextureId id : ids) {
    TextureEntry* e = new TextureEntry();
    e->id = id;
    registry.entries.push_back(e);
  }
}
inline void AddTextureEntryRange(TextureRegistry& registry, TextureId first, TextureId last) {
  for (TextureId id = first; id <= last; ++id) AddTextureEntries(registry, {id});
}

// Deletes every entity of the level and empties the list.
inline void DeleteEntities(GameApp& app) {
  for (Entity* e : app.entity_list) delete e;
  app.entity_list.clear();
}
