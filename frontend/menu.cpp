// menu.cpp -- the menu's life, its pages and the page helpers.
#include "frontend/menu.h"

#include "app/control_mode.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

const D3DCOLOR kPlainTint = 0xFFFFFFFFu;
const D3DCOLOR kFocusTint = 0xFF00FF00u;

}  // namespace

// No widget has the focus yet, although the main page is current; SetPage gives the first one.
Menu::Menu()
    : chosen_control_mode(CONTROL_KEYBOARD), device(nullptr), screen_width(0.0f),
      screen_height(0.0f), backdrop(nullptr), backdrop_light(nullptr), hero_picture_high(nullptr),
      hero_picture_low(nullptr), logo_left(nullptr), logo_right(nullptr), panel(nullptr),
      grid_cell(nullptr), picture_256(nullptr), picture_128(nullptr), icon_32(nullptr),
      icon_64(nullptr), font(nullptr), adapter(nullptr), mode_index(0), windowed(0),
      cursor(nullptr), light_module(nullptr), last_help_page(10), help_page(0),
      current_page(MENUPAGE_MAIN), focused(nullptr), grid_page(0), last_grid_page(1),
      fade_colour(0), fader(nullptr), selected_level(-1), levels_done(0), menu_type(0) {}

// The widgets themselves are deleted by DestroyItems; the holders never
// release their buffers.
Menu::~Menu() {}

// Returns false when the page has no selectable widget. By then the page and the panel have
// already changed, and focused still points to the old widget, without its highlight.
bool Menu::SetPage(int page) {
  current_page = page;
  // Must happen before focused changes, or the old widget would stay green.
  if (focused) focused->tint = kPlainTint;

  switch (page) {
    case MENUPAGE_MAIN:
    case MENUPAGE_EXITCONFIRM:
      if (panel) panel->hidden = 1;
      break;
    case MENUPAGE_HELP:
      if (panel) panel->hidden = 0;
      help_page = 0;
      break;
    case MENUPAGE_OPTIONS:
      LoadVideoFields();
      if (panel) panel->hidden = 0;
      break;
    case MENUPAGE_LEVELSELECT:
    case MENUPAGE_HISCORES:
    case MENUPAGE_CONTROLMODE:
      if (panel) panel->hidden = 0;
      break;
    default: break;
  }

  // The level grid takes the focus as a whole, so the search for a selectable widget below is
  // skipped.
  if (page == MENUPAGE_LEVELSELECT) {
    selected_level = 0;
    grid_page = 0;
    last_grid_page = LastGridPage();
    UpdateGridArrows();
    focused = grid_cell;  // the grid drawing colours it
    return true;
  }

  ScreenSprite* first = FirstOnPage(page);
  if (!first) return false;
  // Relies on a page's widgets standing next to each other in the list, with list_index equal to
  // their position: a first index of 5 and four widgets give 5 to 8.
  const int end = first->list_index + CountOnPage(page);
  for (int i = first->list_index; i < end && i < int(widgets.size()); ++i) {
    if (widgets[i]->selectable) {  // a hidden one may take it here
      focused = widgets[i];
      focused->tint = kFocusTint;
      return true;
    }
  }
  return false;
}

// Moves on from from_index without wrapping round, so nullptr means there is nothing further that
// way. Unlike SetPage, it passes over hidden widgets.
ScreenSprite* Menu::NextSelectable(int page, int from_index, bool forward) {
  ScreenSprite* first_widget = FirstOnPage(page);
  if (!first_widget) return nullptr;
  const int first = first_widget->list_index;
  const int last = first + CountOnPage(page) - 1;
  const int step = forward ? 1 : -1;
  int i = from_index + step;
  // A start outside the page is pulled to its near end only when moving towards it. On positions 5
  // to 8, going forward from 2 starts at 5, while going backward from 2 finds nothing.
  if (i < first) i = forward ? first : i;  // only the page's own positions are scanned
  if (i > last) i = forward ? i : last;
  for (; i >= first && i <= last && i < int(widgets.size()); i += step) {
    ScreenSprite* w = widgets[i];
    if (w->selectable && !w->hidden) return w;
  }
  return nullptr;
}

// Hidden and unselectable widgets count too, since the callers use the number as the length of the
// page's run.
int Menu::CountOnPage(int page) const {
  int count = 0;
  for (const ScreenSprite* w : widgets) {
    if (w->menu_page == page) ++count;
  }
  return count;
}

ScreenSprite* Menu::FirstOnPage(int page) const {
  for (ScreenSprite* w : widgets) {
    if (w->menu_page == page) return w;
  }
  return nullptr;
}

// The first match in list order wins if several widgets share a kind; nullptr if there is none.
ScreenSprite* Menu::FindWidget(int kind) const {
  for (ScreenSprite* w : widgets) {
    if (w->kind == kind) return w;
  }
  return nullptr;
}
