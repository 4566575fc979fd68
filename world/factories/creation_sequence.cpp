// creation_sequence.cpp -- what every Create function of the world does the same way.
#include <cstdio>

#include "app/game_app.h"
#include "world/entity/entity.h"

void GameApp::PlaceNewEntity(Entity* e, int32_t kind, const char* name, float column, float row,
                             float z, VertexBufferRef* quads) {
  e->kind = kind;
  snprintf(e->name, sizeof(e->name), "%s", name);
  e->registry = &texture_registry;
  e->quad_buffer = quads;
  e->state = STATE_IDLE;
  e->direction = DIR_UP_RIGHT;
  e->pos = {column * kCellSize, -(row * kCellSize), z};
  e->target_pos = e->pos;
  e->cell = {int32_t(column), int32_t(row)};
  e->target_cell = e->cell;
  e->prev_cell = e->cell;
}

Entity* GameApp::AddNewEntity(Entity* e) {
  // Only an entity that stands in its cells takes them; one that passes cells never writes them.
  if (!e->passes_cells) {
    for (int r = 0; r < e->footprint.h; ++r) {
      for (int c = 0; c < e->footprint.w; ++c) {
        level_map.SetFree(e->cell.column + c, e->cell.row + r, 0);
      }
    }
  }
  entity_list.push_back(e);
  return e;
}
