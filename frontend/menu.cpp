// menu.cpp -- the menu's life: construction and destruction.
#include "frontend/menu.h"

Menu::Menu()
    : chosen_control_mode(1), device(nullptr), screen_width(0.0f), screen_height(0.0f),
      backdrop(nullptr), backdrop_light(nullptr), hero_picture_high(nullptr),
      hero_picture_low(nullptr), logo_left(nullptr), logo_right(nullptr), panel(nullptr),
      grid_cell(nullptr), picture_256(nullptr), picture_128(nullptr), icon_32(nullptr),
      icon_64(nullptr), font(nullptr), adapter(nullptr), mode_index(0), windowed(0),
      cursor(nullptr), light_module(nullptr), last_help_page(10), help_page(0),
      current_page(MENUPAGE_MAIN), focused(nullptr), grid_page(0), last_grid_page(1),
      fade_colour(0), fader(nullptr), selected_level(-1), levels_done(0), menu_type(0) {}

// The widgets themselves are deleted by DestroyItems; the holders never
// release their buffers.
Menu::~Menu() {}

// Until the page logic lands: only the page changes.
bool Menu::SetPage(int page) {
  current_page = page;
  return true;
}
