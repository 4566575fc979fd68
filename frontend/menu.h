// menu.h -- the menu controller of both menu screens: the main menu (type 4)
// and the in-game menu (type 6).
//
// A menu owns its texture registry, its quad holders, its fixed sprites, the
// button widgets of all its pages, a fader, a copy of the level list and a
// high-score table. Only the main menu's table is loaded, shown and saved.
// Positions are pixels from the screen centre, y up; texts are printed from
// the top-left corner, y down.
//
// The shell builds a menu's items on entering its state (menu_type,
// InitDeviceObjects, fade_colour, BuildItems, then cursor, light_module,
// levels, font, adapter, levels_done) and destroys them on leaving
// (DeleteDeviceObjects, DestroyItems).
#pragma once

#include <vector>

#include "app/app_frame.h"
#include "app/texture_registry.h"
#include "app/vertex_buffer_ref.h"
#include "frontend/hiscore_table.h"
#include "world/level/level_list.h"

class GameCursor;
class LightModule;
class ScreenLayer;
class ScreenSprite;
class TextureFont;

// The menu's type; it equals the game state in which the menu runs.
enum MenuType {
  MENUTYPE_MAIN = 4,
  MENUTYPE_GAME = 6,
};

// The page a menu shows (current_page).
enum MenuPage {
  MENUPAGE_GRID = 0,  // holds only the level-grid cell; never shown
  MENUPAGE_MAIN = 1,
  MENUPAGE_HELP = 2,         // help and credits
  MENUPAGE_OPTIONS = 3,      // volumes and video settings
  MENUPAGE_LEVELSELECT = 4,  // the level grid
  MENUPAGE_EXITCONFIRM = 5,
  MENUPAGE_HISCORES = 6,  // high scores and the name entry
  MENUPAGE_GAMEOPTIONS = 7,
  MENUPAGE_CONTROLMODE = 8,  // mouse or keyboard
};

// A widget's kind: what it is and what activating it does.
enum ButtonKind {
  BUTTON_NEW_GAME = 1,
  BUTTON_OPTIONS = 2,
  BUTTON_HELP = 3,
  BUTTON_LEVEL_SELECT = 5,
  BUTTON_EXIT = 6,
  BUTTON_HELP_BACK = 7,
  BUTTON_YES = 8,
  BUTTON_NO = 9,
  BUTTON_SOUND_BAR = 10,
  BUTTON_SOUND_KNOB = 11,
  BUTTON_MUSIC_BAR = 12,
  BUTTON_MUSIC_KNOB = 13,
  BUTTON_OPTIONS_BACK = 14,
  BUTTON_GRID_CELL = 15,
  BUTTON_GRID_NEXT = 16,
  BUTTON_GRID_PREV = 17,
  BUTTON_GRID_BACK = 18,
  BUTTON_DISPLAY_MODE = 19,
  BUTTON_WINDOW_MODE = 22,
  BUTTON_ACCEPT = 23,
  BUTTON_HISCORES = 24,
  BUTTON_HISCORES_BACK = 25,
  BUTTON_RESUME = 26,
  BUTTON_LEAVE_GAME = 27,
  BUTTON_GAME_HELP_BACK = 28,
  BUTTON_HELP_NEXT = 29,
  BUTTON_HELP_PREV = 30,
  BUTTON_KEYBOARD_MODE = 31,
  BUTTON_MOUSE_MODE = 32,
  BUTTON_CONTROL_BACK = 33,
  BUTTON_MOUSE_ICON = 34,
  BUTTON_ARROW_ICON = 35,
  BUTTON_CREDITS = 39,
};

// What the shell gives HandleAction.
enum MenuAction {
  MENUACTION_UP = 1,
  MENUACTION_DOWN = 2,
  MENUACTION_ACTIVATE = 5,
  MENUACTION_DRAG = 6,  // the focused knob to the cursor
  MENUACTION_LEFT = 7,
  MENUACTION_RIGHT = 8,
  MENUACTION_ESCAPE = 17,  // main menu only
};

// What HandleAction answers; the shell acts on it.
enum MenuCommand {
  MENUCOMMAND_START_GAME = 10,  // at selected_level with chosen_control_mode
  MENUCOMMAND_QUIT = 11,
  MENUCOMMAND_APPLY_VIDEO = 13,  // the current DeviceInfo holds the new mode
  MENUCOMMAND_NONE = 14,
  MENUCOMMAND_RESUME = 15,
  MENUCOMMAND_LEAVE_GAME = 16,
};

// The level grid: 25 levels a page in 5 columns of 64 x 64 cells, 15 apart.
const int kGridLevelsPerPage = 25;
const int kGridColumns = 5;
const int kGridGap = 15;

class Menu {
 public:
  Menu();
  virtual ~Menu();

  // ---- structure (menu.cpp, menu_items.cpp) ----

  // E_FAIL without a device (only menu_type is recorded); else creates the
  // fixed sprites, the fader and the widgets of the type, and returns 0.
  HRESULT BuildItems(int type);
  // Deletes every widget and the fixed sprites of the type; 0.
  HRESULT DestroyItems();
  HRESULT InitDeviceObjects(IDirect3DDevice8* device);
  HRESULT DeleteDeviceObjects();
  HRESULT LoadMenuTextures();
  // Null for a kind outside the button table. Kind 15 stays out of widgets.
  ScreenSprite* CreateWidget(int kind, int page, int index, float x, float y);
  // A 4-vertex textured quad of width x height, uv (0, 0) top left.
  HRESULT BuildQuadBuffer(VertexBufferRef* holder, float width, float height);

  bool SetPage(int page);
  // The next selectable, visible widget of the page after (or before) the
  // list position from; null at the page's end. Never wraps.
  ScreenSprite* NextSelectable(int page, int from_index, bool forward);
  int CountOnPage(int page) const;
  ScreenSprite* FirstOnPage(int page) const;
  ScreenSprite* FindWidget(int kind) const;
  // mode_index and windowed := those of the current DeviceInfo. True.
  bool LoadVideoFields();
  // direction 1 fades to colour, 0 from colour to clear; 0 seconds only
  // recolours the fader's quad.
  void StartMenuFade(uint8_t direction, D3DCOLOR colour, float seconds);
  // The current DeviceInfo of adapter, or null.
  DeviceInfo* CurrentDevice() const;
  // The grid arrows to the bottom-right corner of the current screen size.
  void PlaceGridArrows();

  // ---- actions and navigation (menu_actions.cpp, menu_slider.cpp, menu_grid.cpp) ----

  // A MenuCommand; 14 with no focus or an unknown action.
  int HandleAction(int action);
  // how 6: x := the cursor's x; else x += dx; then clamped to -112..112.
  bool MoveKnob(int how, float dx);
  // The volume of the focused knob, 0..100.
  int KnobValue() const;
  // A sound or music knob; false for null.
  static bool IsKnob(const ScreenSprite* widget);
  void SetKnobs(int sound_volume, int music_volume);
  // The mouse hit test; true when the cursor is on a widget or grid cell,
  // which then has the focus.
  bool HoverWidget();
  int GridNavigate(bool by_mouse, bool forward);
  bool GridPage(bool forward);
  // The highest grid page that holds levels: max(0, (levels - 1) div 25).
  int LastGridPage() const;
  // Hides the previous-page arrow on grid page 0 and the next-page arrow
  // when no later grid page holds levels.
  void UpdateGridArrows();
  // The selectable, visible widget of the current page under the point
  // (screen-centre pixels, y up), or null; moves no focus.
  ScreenSprite* WidgetAt(float x, float y) const;
  // focused := widget; the old focus turns white and the new one green,
  // except grid_cell, which the grid drawing colours.
  void MoveFocus(ScreenSprite* widget);

  // ---- drawing (menu_draw.cpp, menu_help.cpp) ----

  HRESULT DrawMenu();
  void RenderHelpPage();
  HRESULT RenderLevelGrid();

  // ---- the shell's side (app/menu_mouse.cpp) ----

  // The widget the hover sound last played for; the shell clears it when
  // the items go.
  ScreenSprite* last_hovered = nullptr;

  // ---- data ----

  TextureRegistry menu_textures;
  int chosen_control_mode;  // ControlMode chosen on page 8
  IDirect3DDevice8* device;
  float screen_width, screen_height;

  ScreenLayer* backdrop;  // main menu only
  ScreenLayer* backdrop_light;
  ScreenSprite* hero_picture_high;
  ScreenSprite* hero_picture_low;
  ScreenSprite* logo_left;
  ScreenSprite* logo_right;
  ScreenSprite* panel;        // colour-only, behind the page content
  ScreenSprite* grid_cell;    // main menu only; not in widgets
  ScreenSprite* picture_256;  // holders the help pages texture and place
  ScreenSprite* picture_128;
  ScreenSprite* icon_32;
  ScreenSprite* icon_64;
  std::vector<ScreenSprite*> widgets;  // every page's buttons, page by page

  TextureFont* font;     // lent by the shell
  AdapterInfo* adapter;  // the frame's chosen adapter
  int mode_index;        // display mode being edited
  uint8_t windowed;      // window mode being edited
  GameCursor* cursor;
  LightModule* light_module;
  int last_help_page;  // the credits page
  int help_page;
  int current_page;  // MenuPage
  ScreenSprite* focused;
  int grid_page;
  int last_grid_page;

  VertexBufferRef quad_back;
  VertexBufferRef quad_light;
  VertexBufferRef quad_button;
  VertexBufferRef quad_64;
  VertexBufferRef quad_32;
  VertexBufferRef quad_128;
  VertexBufferRef quad_logo;
  VertexBufferRef quad_256;
  VertexBufferRef quad_panel;

  D3DCOLOR fade_colour;  // the main menu fades in from it
  ScreenLayer* fader;    // kind 74
  int selected_level;
  std::vector<LevelEntry> levels;
  int levels_done;
  HiScoreTable scores;
  int menu_type;  // MenuType
};
