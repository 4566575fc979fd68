// menu_items.cpp -- the menu's sprites: the button table, the fixed sprites,
// the fader and the widgets of each menu type.
#include "frontend/menu.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// One row of the button table. The arrows and the accept button answer to
// 32 x 32 while their quad draws them 64 x 64.
struct ButtonRow {
  // The key of the table. FindButton stops at the first match, so a second row of the same kind
  // would have no effect.
  int kind;
  int32_t texture_id;
  // The area that answers to the mouse, which WidgetAt centres on the widget's position. It
  // doesn't set the drawn size; that comes from the quad.
  float width, height;
  // A pointer to a member, because this constant table exists apart from any Menu. CreateWidget
  // applies it to its own Menu to get the real buffer.
  VertexBufferRef Menu::*quad;
  // 0 for the volume bars and the two mode icons, so WidgetAt passes over them. A knob lying on
  // its bar therefore gets the hit although the bar comes earlier in the list.
  uint8_t selectable;
};

// Widgets that look the same still have separate kinds, so that code can tell them apart: all the
// back buttons share texture 30007, and both mode switches share 30017.
const ButtonRow kButtons[] = {
    {BUTTON_NEW_GAME, 30001, 256, 32, &Menu::quad_button, 1},
    {BUTTON_OPTIONS, 30003, 256, 32, &Menu::quad_button, 1},
    {BUTTON_HELP, 30006, 256, 32, &Menu::quad_button, 1},
    {BUTTON_LEVEL_SELECT, 30002, 256, 32, &Menu::quad_button, 1},
    {BUTTON_EXIT, 30005, 256, 32, &Menu::quad_button, 1},
    {BUTTON_HELP_BACK, 30007, 256, 32, &Menu::quad_button, 1},
    {BUTTON_OPTIONS_BACK, 30007, 256, 32, &Menu::quad_button, 1},
    {BUTTON_GRID_BACK, 30007, 256, 32, &Menu::quad_button, 1},
    {BUTTON_HISCORES_BACK, 30007, 256, 32, &Menu::quad_button, 1},
    {BUTTON_GAME_HELP_BACK, 30007, 256, 32, &Menu::quad_button, 1},
    {BUTTON_CONTROL_BACK, 30007, 256, 32, &Menu::quad_button, 1},
    {BUTTON_YES, 30008, 256, 32, &Menu::quad_button, 1},
    {BUTTON_NO, 30009, 256, 32, &Menu::quad_button, 1},
    {BUTTON_SOUND_BAR, 30010, 256, 32, &Menu::quad_button, 0},
    {BUTTON_MUSIC_BAR, 30010, 256, 32, &Menu::quad_button, 0},
    {BUTTON_SOUND_KNOB, 30011, 64, 64, &Menu::quad_64, 1},
    {BUTTON_MUSIC_KNOB, 30025, 64, 64, &Menu::quad_64, 1},
    {BUTTON_GRID_CELL, 30012, 64, 64, &Menu::quad_64, 1},
    {BUTTON_GRID_NEXT, 30014, 32, 32, &Menu::quad_64, 1},
    {BUTTON_GRID_PREV, 30015, 32, 32, &Menu::quad_64, 1},
    {BUTTON_DISPLAY_MODE, 30017, 256, 32, &Menu::quad_button, 1},
    {BUTTON_WINDOW_MODE, 30017, 256, 32, &Menu::quad_button, 1},
    {BUTTON_ACCEPT, 30016, 32, 32, &Menu::quad_64, 1},
    {BUTTON_HISCORES, 30024, 256, 32, &Menu::quad_button, 1},
    {BUTTON_RESUME, 32001, 256, 32, &Menu::quad_button, 1},
    {BUTTON_LEAVE_GAME, 32002, 256, 32, &Menu::quad_button, 1},
    {BUTTON_HELP_NEXT, 30014, 32, 32, &Menu::quad_64, 1},
    {BUTTON_HELP_PREV, 30015, 32, 32, &Menu::quad_64, 1},
    {BUTTON_KEYBOARD_MODE, 30026, 256, 32, &Menu::quad_button, 1},
    {BUTTON_MOUSE_MODE, 30027, 256, 32, &Menu::quad_button, 1},
    {BUTTON_MOUSE_ICON, 30028, 64, 64, &Menu::quad_64, 0},
    {BUTTON_ARROW_ICON, 30029, 64, 64, &Menu::quad_64, 0},
    {BUTTON_CREDITS, 30068, 256, 32, &Menu::quad_button, 1},
};

// Null for a kind without a row, which CreateWidget passes on by creating nothing.
const ButtonRow* FindButton(int kind) {
  for (const ButtonRow& row : kButtons) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// A widget of a page's list, at (x, y).
struct WidgetRow {
  int kind;
  int page;
  float x, y;
};

// Rows are created in this order, which gives each widget its list_index and the order in which
// WidgetAt tests them; of two overlapping selectable widgets on a page, the earlier row wins. The
// grid cell isn't listed, as BuildItems creates it apart.
const WidgetRow kMainWidgets[] = {
    {BUTTON_NEW_GAME, MENUPAGE_MAIN, 100, 70},
    {BUTTON_LEVEL_SELECT, MENUPAGE_MAIN, 100, 30},
    {BUTTON_HELP, MENUPAGE_MAIN, 100, -10},
    {BUTTON_OPTIONS, MENUPAGE_MAIN, 100, -50},
    {BUTTON_HISCORES, MENUPAGE_MAIN, 100, -90},
    {BUTTON_CREDITS, MENUPAGE_MAIN, 100, -130},
    {BUTTON_EXIT, MENUPAGE_MAIN, 100, -210},
    {BUTTON_HELP_BACK, MENUPAGE_HELP, 0, -200},
    {BUTTON_HELP_NEXT, MENUPAGE_HELP, 266, -186},
    {BUTTON_HELP_PREV, MENUPAGE_HELP, 202, -186},
    {BUTTON_NO, MENUPAGE_EXITCONFIRM, 20, 16},
    {BUTTON_YES, MENUPAGE_EXITCONFIRM, 20, -16},
    {BUTTON_SOUND_BAR, MENUPAGE_OPTIONS, 0, 100},
    {BUTTON_SOUND_KNOB, MENUPAGE_OPTIONS, -112, 100},
    {BUTTON_MUSIC_BAR, MENUPAGE_OPTIONS, 0, 30},
    {BUTTON_MUSIC_KNOB, MENUPAGE_OPTIONS, -112, 30},
    {BUTTON_DISPLAY_MODE, MENUPAGE_OPTIONS, 0, -50},
    {BUTTON_WINDOW_MODE, MENUPAGE_OPTIONS, 0, -90},
    {BUTTON_ACCEPT, MENUPAGE_OPTIONS, 0, -140},
    {BUTTON_OPTIONS_BACK, MENUPAGE_OPTIONS, 0, -200},
    {BUTTON_GRID_NEXT, MENUPAGE_LEVELSELECT, 0, 0},  // placed by PlaceGridArrows
    {BUTTON_GRID_PREV, MENUPAGE_LEVELSELECT, 0, 0},
    {BUTTON_GRID_BACK, MENUPAGE_LEVELSELECT, 0, -200},
    {BUTTON_HISCORES_BACK, MENUPAGE_HISCORES, 0, -200},
    {BUTTON_KEYBOARD_MODE, MENUPAGE_CONTROLMODE, 0, 110},
    {BUTTON_MOUSE_MODE, MENUPAGE_CONTROLMODE, 0, -30},
    {BUTTON_CONTROL_BACK, MENUPAGE_CONTROLMODE, 0, -200},
    {BUTTON_ARROW_ICON, MENUPAGE_CONTROLMODE, 180, 110},
    {BUTTON_MOUSE_ICON, MENUPAGE_CONTROLMODE, 180, -30},
};

// The help page here has the same arrows as in the main menu but a back button of another kind, so
// the two ways back can be told apart.
const WidgetRow kGameWidgets[] = {
    {BUTTON_LEAVE_GAME, MENUPAGE_GAMEOPTIONS, 0, 210},
    {BUTTON_HELP, MENUPAGE_GAMEOPTIONS, 0, 170},
    {BUTTON_SOUND_BAR, MENUPAGE_GAMEOPTIONS, 0, 105},
    {BUTTON_SOUND_KNOB, MENUPAGE_GAMEOPTIONS, -112, 105},
    {BUTTON_MUSIC_BAR, MENUPAGE_GAMEOPTIONS, 0, 35},
    {BUTTON_MUSIC_KNOB, MENUPAGE_GAMEOPTIONS, -112, 35},
    {BUTTON_DISPLAY_MODE, MENUPAGE_GAMEOPTIONS, 0, -38},
    {BUTTON_WINDOW_MODE, MENUPAGE_GAMEOPTIONS, 0, -80},
    {BUTTON_ACCEPT, MENUPAGE_GAMEOPTIONS, 0, -135},
    {BUTTON_RESUME, MENUPAGE_GAMEOPTIONS, 0, -200},
    {BUTTON_GAME_HELP_BACK, MENUPAGE_HELP, 0, -200},
    {BUTTON_HELP_NEXT, MENUPAGE_HELP, 266, -186},
    {BUTTON_HELP_PREV, MENUPAGE_HELP, 202, -186},
};

const D3DCOLOR kWhite = 0xFFFFFFFFu;

// A new sprite of class T in slot: size, quad and, when texture_id is not 0,
// the texture looked up in registry.
template <class T>
T* MakeSprite(T*& slot, TextureRegistry* registry, int32_t texture_id, float w, float h,
              VertexBufferRef* quad, float x, float y) {
  // The old sprite goes first, so the slot must hold null or a sprite it owns. Deleting null does
  // nothing.
  delete slot;
  slot = new T;
  slot->registry = registry;
  slot->texture_id = texture_id;
  // A sprite may have a registry but no texture yet: the picture holders pass id 0 and get theirs
  // at draw time. The panel and the fader pass neither.
  if (registry && texture_id != 0) slot->texture = registry->FindTexture(texture_id);
  slot->sprite_size = Vec2{w, h};
  // Only the address of the Menu's buffer reference is kept, so the sprite must not outlive the
  // Menu.
  slot->quad_buffer = quad;
  slot->pos = Vec3{x, y, 1.0f};
  slot->tint = kWhite;
  return slot;
}

template <class T>
void DeleteSprite(T*& slot) {
  // Clearing the slot makes a second call harmless and lets null checks elsewhere see that the
  // sprite is gone.
  delete slot;
  slot = nullptr;
}

void MakeBackdrop(Menu& m) {
  ScreenLayer* back =
      MakeSprite(m.backdrop, &m.menu_textures, 30000, 2, 2, &m.quad_back, 0.0f, 0.0f);
  back->kind = 1;
  // Replaces the white that MakeSprite sets, so it has to come after that call.
  back->tint = 0xFF4E78FFu;
  ScreenLayer* light =
      MakeSprite(m.backdrop_light, &m.menu_textures, 30023, 2, 2, &m.quad_light, 0.0f, 0.0f);
  light->kind = 1;
  light->additive = 1;
  light->class_flag = 1;  // scrolls along v
  light->scroll_axis = 0;
  light->frame_period = 0.012f;
}

void MakeMainPictures(Menu& m) {
  TextureRegistry* r = &m.menu_textures;
  // The two halves are 256 high and their centres 256 apart, at -120 and 136, so they meet at y =
  // 8.
  MakeSprite(m.hero_picture_low, r, 30019, 256, 256, &m.quad_256, -170, -120);
  MakeSprite(m.hero_picture_high, r, 30018, 256, 256, &m.quad_256, -170, 136);
  // Each half is 256 wide and centred 128 to one side of x = 90: the right one covers 90 to 346,
  // the left one -166 to 90, and they join without a gap.
  MakeSprite(m.logo_right, r, 30021, 256, 128, &m.quad_logo, 90 + 256 / 2, 170);
  MakeSprite(m.logo_left, r, 30020, 256, 128, &m.quad_logo, 90 - 256 / 2, 170);
}

// The top byte of tint is the opacity: 0x96 is 150 of 255, about 59 percent, for the main menu,
// and 0x64 is 100, about 39 percent, for the game menu.
void MakePanel(Menu& m, D3DCOLOR tint, uint8_t hidden) {
  ScreenSprite* panel = MakeSprite(m.panel, nullptr, 0, 620, 460, &m.quad_panel, 0, 0);
  panel->colour_only = 1;
  panel->tint = tint;
  panel->hidden = hidden;
}

// Untextured: the help pages texture and place them while drawing.
void MakePictureHolders(Menu& m) {
  TextureRegistry* r = &m.menu_textures;
  MakeSprite(m.icon_32, r, 0, 32, 32, &m.quad_32, 0, 0);
  MakeSprite(m.icon_64, r, 0, 32, 32, &m.quad_64, 0, 0);  // drawn 64 x 64
  MakeSprite(m.picture_128, r, 0, 128, 128, &m.quad_128, 0, 0);
  MakeSprite(m.picture_256, r, 0, 256, 256, &m.quad_256, 0, 0);
}

// Idle (done) until StartMenuFade starts it.
void MakeFader(Menu& m) {
  ScreenLayer* fader = MakeSprite(m.fader, nullptr, 0, 2, 2, &m.quad_panel, 0, 0);
  fader->kind = kFadeOverlayKind;
  fader->frame_period = 5.1f;
  fader->class_flag = 1;
  fader->fade_done = 1;
}

template <size_t N>
void MakeWidgets(Menu& m, const WidgetRow (&rows)[N]) {
  for (const WidgetRow& row : rows) {
    // The list's size before the call is the new widget's own position in it. A kind without a
    // table row adds nothing, so the indices still run without gaps.
    m.CreateWidget(row.kind, row.page, int(m.widgets.size()), row.x, row.y);
  }
}

}  // namespace

// The arrows sit in the lower right corner, which depends on the screen size and so can't be in
// the constant table. At 640 by 480 they land at (256, -176) and (192, -176). It must run after
// MakeWidgets, which creates them at (0, 0).
void Menu::PlaceGridArrows() {
  const float W = screen_width, H = screen_height;
  for (ScreenSprite* w : widgets) {
    if (w->kind == BUTTON_GRID_NEXT) w->pos = Vec3{W / 2 - 64, 64 - H / 2, 1.0f};
    if (w->kind == BUTTON_GRID_PREV) w->pos = Vec3{W / 2 - 128, 64 - H / 2, 1.0f};
  }
}

// menu_type is stored even when nothing gets built. Without a device the call fails, and for an
// unknown type it returns 0; in both cases the existing items stay as they are.
HRESULT Menu::BuildItems(int type) {
  menu_type = type;
  if (!device) return E_FAIL;
  if (type != MENUTYPE_MAIN && type != MENUTYPE_GAME) return 0;
  DestroyItems();  // a second build replaces the first rather than leaking it

  if (type == MENUTYPE_MAIN) {
    current_page = MENUPAGE_MAIN;
    MakeBackdrop(*this);
    MakeMainPictures(*this);
    MakePanel(*this, 0x96000000u, 0);
    MakePictureHolders(*this);
    MakeFader(*this);
    // The cell is kept outside the widget list, so WidgetAt can't hit it; GridByMouse does that
    // work. RenderLevelGrid moves this one sprite from cell to cell.
    grid_cell = CreateWidget(BUTTON_GRID_CELL, MENUPAGE_GRID, 0, 0, 0);
    MakeWidgets(*this, kMainWidgets);
    PlaceGridArrows();
    SetPage(MENUPAGE_MAIN);
    StartMenuFade(0, fade_colour, 1.0f);
  } else {
    // The game menu gets no backdrop, main pictures or grid cell; DestroyItems has left those
    // slots null.
    MakeFader(*this);
    MakePanel(*this, 0x64000000u, 1);
    MakeWidgets(*this, kGameWidgets);
    MakePictureHolders(*this);
    SetPage(MENUPAGE_GAMEOPTIONS);
  }
  return 0;
}

// Also works on a menu that was never built or only partly built, since null slots are simply
// skipped by delete.
HRESULT Menu::DestroyItems() {
  for (ScreenSprite* w : widgets) delete w;
  widgets.clear();
  DeleteSprite(backdrop);
  DeleteSprite(backdrop_light);
  DeleteSprite(hero_picture_high);
  DeleteSprite(hero_picture_low);
  DeleteSprite(logo_left);
  DeleteSprite(logo_right);
  DeleteSprite(panel);
  DeleteSprite(grid_cell);
  DeleteSprite(picture_256);
  DeleteSprite(picture_128);
  DeleteSprite(icon_32);
  DeleteSprite(icon_64);
  DeleteSprite(fader);
  // It pointed at a widget or the grid cell, both deleted above, and would dangle.
  focused = nullptr;
  return 0;
}

// Ordinary widgets are owned by the list and freed by DestroyItems. The grid cell is the
// exception: the caller must store the pointer, or it leaks.
ScreenSprite* Menu::CreateWidget(int kind, int page, int index, float x, float y) {
  const ButtonRow* row = FindButton(kind);
  if (!row) return nullptr;
  ScreenSprite* w = new ScreenSprite;
  w->kind = kind;
  w->menu_page = page;
  w->list_index = index;
  w->pos = Vec3{x, y, 1.0f};
  w->sprite_size = Vec2{row->width, row->height};
  w->selectable = row->selectable;
  w->quad_buffer = &(this->*row->quad);
  w->texture_id = row->texture_id;
  w->texture = menu_textures.FindTexture(row->texture_id);
  w->tint = kWhite;
  // The grid cell keeps the registry too, so that it finds its texture again
  // after a device change.
  w->registry = &menu_textures;
  // Leaving before push_back also keeps DestroyItems from deleting the cell twice, once from the
  // list and once through grid_cell.
  if (kind == BUTTON_GRID_CELL) return w;
  widgets.push_back(w);
  return w;
}
