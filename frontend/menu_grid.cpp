// menu_grid.cpp -- the mouse hit test and the level grid: its cells under
// the cursor, the keyboard ring through cells and buttons, and its pages.
#include "frontend/menu.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// The cells of one grid page as the drawing lays them out.
struct GridShape {
  int base;     // level index of the page's first cell
  int count;    // cells on the page
  int columns;  // at least 1
  int rows;     // full rows, at least 1
};

GridShape ShapeOf(const Menu& menu) {
  GridShape s;
  s.base = kGridLevelsPerPage * menu.grid_page;
  s.count = int(menu.levels.size()) - s.base;
  if (s.count > kGridLevelsPerPage) s.count = kGridLevelsPerPage;
  s.columns = s.count >= kGridColumns ? kGridColumns : (s.count > 0 ? s.count : 1);
  s.rows = s.count / kGridColumns > 0 ? s.count / kGridColumns : 1;
  return s;
}

bool Shown(const ScreenSprite* w) { return w && !w->hidden; }

// The first of the candidates that exists and is shown, or null.
ScreenSprite* FirstShown(ScreenSprite* a, ScreenSprite* b = nullptr, ScreenSprite* c = nullptr) {
  if (Shown(a)) return a;
  if (Shown(b)) return b;
  return Shown(c) ? c : nullptr;
}

// The mouse on the grid: the cell under the cursor, the gap to a cell's
// right and below it counting for that cell.
int GridByMouse(Menu& menu) {
  if (!menu.cursor || !menu.grid_cell) return 0;
  const GridShape s = ShapeOf(menu);
  const float w = menu.grid_cell->sprite_size.x, h = menu.grid_cell->sprite_size.y;
  const int cx = int(menu.screen_width / 2 + menu.cursor->pos.x);
  const int cy = int(menu.screen_height / 2 - menu.cursor->pos.y);
  const float left = menu.screen_width / 2 - (kGridColumns * w + 4 * kGridGap) / 2;
  const float top = menu.screen_height / 2 - ((kGridColumns * h + 4 * kGridGap) / 2 + 20);
  const float right = left + s.columns * w + (s.columns - 1) * kGridGap;
  const float bottom = top + s.rows * h + (s.rows - 1) * kGridGap;
  if (s.count <= 0 || cx < left || cy < top || cx > right || cy > bottom) {
    if (menu.focused != menu.grid_cell) menu.selected_level = -1;
    return 0;
  }
  const int row = int(float(int(cy - top)) / (h + kGridGap));
  const int column = int(float(int(cx - left)) / (w + kGridGap));
  menu.selected_level = s.base + row * s.columns + column;
  menu.MoveFocus(menu.grid_cell);
  return 1;
}

void EnterGrid(Menu& menu, int level) {
  menu.MoveFocus(menu.grid_cell);
  menu.selected_level = level;
}

void LeaveGrid(Menu& menu, ScreenSprite* to) {
  menu.MoveFocus(to);
  menu.selected_level = -1;
}

// One keyboard step round the ring: cells, back, previous page, next page.
// A hidden arrow is skipped.
void GridByKeys(Menu& menu, bool forward) {
  if (!menu.grid_cell) return;
  const GridShape s = ShapeOf(menu);
  const int first = s.base, last = s.base + s.count - 1;
  ScreenSprite* next = menu.FindWidget(BUTTON_GRID_NEXT);
  ScreenSprite* prev = menu.FindWidget(BUTTON_GRID_PREV);
  ScreenSprite* back = menu.FindWidget(BUTTON_GRID_BACK);
  ScreenSprite* f = menu.focused;
  ScreenSprite* to = nullptr;
  if (f == menu.grid_cell) {
    if (forward && menu.selected_level + 1 < s.base + s.count) {
      ++menu.selected_level;
      return;
    }
    if (!forward && menu.selected_level != first) {
      --menu.selected_level;
      return;
    }
    to = forward ? FirstShown(back, prev, next) : FirstShown(next, prev, back);
  } else if (f == back) {
    to = forward ? FirstShown(prev, next) : nullptr;
  } else if (f == prev) {
    to = forward ? FirstShown(next) : FirstShown(back);
  } else if (f == next) {
    to = forward ? nullptr : FirstShown(prev, back);
  } else {
    EnterGrid(menu, first);
    return;
  }
  if (to) {
    LeaveGrid(menu, to);
  } else {
    EnterGrid(menu, forward ? first : last);
  }
}

}  // namespace

ScreenSprite* Menu::WidgetAt(float x, float y) const {
  for (ScreenSprite* w : widgets) {
    if (w->menu_page != current_page || !w->selectable || w->hidden) continue;
    const float width = w->sprite_size.x, height = w->sprite_size.y;
    const float left = w->pos.x - width / 2, top = w->pos.y + height / 2;
    if (left <= x && x <= left + width && top - height <= y && y <= top) return w;
  }
  return nullptr;
}

bool Menu::HoverWidget() {
  if (!cursor) return false;
  if (current_page == MENUPAGE_LEVELSELECT && GridNavigate(true, true)) return true;
  ScreenSprite* hit = WidgetAt(cursor->pos.x, cursor->pos.y);
  if (!hit) return false;
  MoveFocus(hit);
  return true;
}

int Menu::GridNavigate(bool by_mouse, bool forward) {
  if (by_mouse) return GridByMouse(*this);
  GridByKeys(*this, forward);
  return 1;
}

bool Menu::GridPage(bool forward) {
  if (forward) {
    // Never onto a page without levels.
    const bool later = (grid_page + 1) * kGridLevelsPerPage < int(levels.size());
    if (grid_page < last_grid_page && later) ++grid_page;
  } else if (grid_page > 0) {
    --grid_page;
  }
  UpdateGridArrows();
  return true;
}

int Menu::LastGridPage() const {
  const int count = int(levels.size());
  return count > 0 ? (count - 1) / kGridLevelsPerPage : 0;
}

void Menu::UpdateGridArrows() {
  ScreenSprite* prev = FindWidget(BUTTON_GRID_PREV);
  ScreenSprite* next = FindWidget(BUTTON_GRID_NEXT);
  if (prev) prev->hidden = grid_page == 0 ? 1 : 0;
  if (next) next->hidden = (grid_page + 1) * kGridLevelsPerPage < int(levels.size()) ? 0 : 1;
}
