// menu_grid_draw.cpp -- the level grid: one cell widget drawn at every cell
// of the current grid page, each with its level number.
#include <cstdio>

#include "app/texture_font.h"
#include "frontend/menu.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

const D3DCOLOR kFocusedCell = 0xFF00FF00;
const D3DCOLOR kOpenCell = 0xFFFFFFFF;
const D3DCOLOR kLockedCell = 0x80808080;
const D3DCOLOR kLevelNumber = 0xFFFF1E00;

}  // namespace

HRESULT Menu::RenderLevelGrid() {
  if (!font || !grid_cell) return 0;
  const int base = kGridLevelsPerPage * grid_page;
  int count = int(levels.size()) - base;
  if (count > kGridLevelsPerPage) count = kGridLevelsPerPage;
  const int step = 64 + kGridGap;
  char number[16];
  for (int i = 0; i < count; ++i) {
    const int level = base + i;
    const float x = float(-158 + step * (i % kGridColumns));
    const float y = float(178 - step * (i / kGridColumns));
    grid_cell->pos.x = x;
    grid_cell->pos.y = y;
    if (focused == grid_cell && selected_level == level) {
      grid_cell->tint = kFocusedCell;  // also on a locked cell
    } else {
      grid_cell->tint = level <= levels_done ? kOpenCell : kLockedCell;
    }
    grid_cell->Render(device, grid_cell->QuadVertices());
    snprintf(number, sizeof number, "%d", level + 1);
    font->PrintText(screen_width / 2 + x + 10, screen_height / 2 - y + 12, kLevelNumber, number, 0);
  }
  return 0;
}
