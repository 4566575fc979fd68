// menu_actions.cpp -- the action handler: the focus walk of each page and
// what activating each button kind does.
#include "app/control_mode.h"
#include "frontend/menu.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// Turns one input action into a focus move, a page change, an edit of a menu setting or a command
// for the shell. HandleAction passes the focused widget to the focus walk, to Sideways or to
// Activate, which chooses by the widget's kind. Video changes are held in mode_index and windowed
// until AcceptVideo copies them into the device record. A game start takes two steps:
// selected_level is settled first, then the control page picks the mode and returns the start
// command.
const D3DCOLOR kWhite = 0xFFFFFFFFu;
const D3DCOLOR kGreen = 0xFF00FF00u;
const D3DCOLOR kModeShown = 0xFFFFFF00u;  // the display-mode widget, window mode on
const D3DCOLOR kModeGrey = 0x9B9B9B00u;   // window mode off

// Up: the previous selectable widget of the page, else the last one of the
// page. Page 0 (the grid) has no widgets.
void FocusBackward(Menu& menu, ScreenSprite* from) {
  const int page = from->menu_page;
  const ScreenSprite* first = menu.FirstOnPage(page);
  if (!first) return;
  ScreenSprite* next = nullptr;
  if (from->list_index > 0) next = menu.NextSelectable(page, from->list_index, false);
  // The wrap starts one past the page's last widget, which relies on a page's widgets being
  // adjacent in the list. With the first at 10 and four on the page, the search starts from 14 and
  // tries 13 first.
  if (!next) next = menu.NextSelectable(page, first->list_index + menu.CountOnPage(page), false);
  if (next) menu.MoveFocus(next);
}

// Down: the next selectable widget of the page, else the first one.
void FocusForward(Menu& menu, ScreenSprite* from) {
  const int page = from->menu_page;
  const ScreenSprite* first = menu.FirstOnPage(page);
  if (!first) return;
  ScreenSprite* next = menu.NextSelectable(page, from->list_index, true);
  // Starting one before the first widget makes that widget itself a candidate; for a page that
  // begins at index 0 the search starts from -1.
  if (!next) next = menu.NextSelectable(page, first->list_index - 1, true);
  if (next) menu.MoveFocus(next);
}

// Left and right: across the help page's buttons, along a knob's bar, or one
// step of the level grid's ring.
void Sideways(Menu& menu, ScreenSprite* f, bool forward) {
  switch (menu.current_page) {
    case MENUPAGE_HELP:
      if (forward) {
        FocusForward(menu, f);
      } else {
        FocusBackward(menu, f);
      }
      break;
    case MENUPAGE_OPTIONS:
    case MENUPAGE_GAMEOPTIONS:
      if (Menu::IsKnob(f)) {
        // MoveKnob adds dx for either of these actions, so the sign of the step gives the
        // direction. At 5 pixels a press, the 224 pixels from -112 to 112 take 45 presses.
        menu.MoveKnob(forward ? MENUACTION_RIGHT : MENUACTION_LEFT, forward ? 5.0f : -5.0f);
      }
      break;
    case MENUPAGE_LEVELSELECT: menu.GridNavigate(false, forward); break;
    default: break;
  }
}

bool InRange(int index, uint32_t count) { return index >= 0 && uint32_t(index) < count; }

// Steps the edited mode and leaves the device record alone. With three modes, 2 becomes 3, fails
// the range test and wraps to 0. In window mode the index stays as it is.
void NextDisplayMode(Menu& menu) {
  const DeviceInfo* info = menu.CurrentDevice();
  if (menu.windowed || !info) return;
  ++menu.mode_index;
  if (!InRange(menu.mode_index, info->mode_count)) menu.mode_index = 0;
}

void ToggleWindowMode(Menu& menu) {
  const DeviceInfo* info = menu.CurrentDevice();
  // A device that can't run in a window keeps its present setting and tint.
  if (!info || !info->can_window) return;
  menu.windowed = menu.windowed ? 0 : 1;
  ScreenSprite* mode = menu.FindWidget(BUTTON_DISPLAY_MODE);
  if (mode) mode->tint = menu.windowed ? kModeShown : kModeGrey;
}

// Writes the edited video settings into the current DeviceInfo; 13 when
// they differ from it, else 14.
int AcceptVideo(Menu& menu) {
  DeviceInfo* info = menu.CurrentDevice();
  // The range test comes before the casts below, so a negative index or an empty mode list ends
  // here with nothing written.
  if (!info || !InRange(menu.mode_index, info->mode_count)) return MENUCOMMAND_NONE;
  // Both flags are compared as true or false, so two different non-zero values count as the same
  // window mode.
  const bool same_window = (menu.windowed != 0) == (info->windowed != 0);
  if (uint32_t(menu.mode_index) == info->current_mode && same_window) return MENUCOMMAND_NONE;
  info->current_mode = uint32_t(menu.mode_index);
  info->windowed = menu.windowed ? 1 : 0;
  return MENUCOMMAND_APPLY_VIDEO;
}

// A grid cell starts only a level of the list that is open to the player.
bool CellAvailable(const Menu& menu) {
  const int level = menu.selected_level;
  // The bound on levels_done is inclusive: with 3 done, levels 0 to 3 are open. The size test
  // still refuses level 3 when the list holds three levels.
  return level >= 0 && level < int(menu.levels.size()) && level <= menu.levels_done;
}

// Most kinds end in a page change and answer 14; the shell has work to do only when a case returns
// a command of its own. Kinds without a case, such as the bars and knobs, do nothing here.
int Activate(Menu& menu, ScreenSprite* f) {
  switch (f->kind) {
    case BUTTON_NEW_GAME:
      // The start command carries no level, so it must be set before the control page can return
      // it. The grid cell case below keeps the level already selected.
      menu.selected_level = 0;
      menu.SetPage(MENUPAGE_CONTROLMODE);
      break;
    case BUTTON_OPTIONS: menu.SetPage(MENUPAGE_OPTIONS); break;
    case BUTTON_HELP: menu.SetPage(MENUPAGE_HELP); break;
    case BUTTON_LEVEL_SELECT:
      menu.SetPage(MENUPAGE_LEVELSELECT);
      menu.last_grid_page = menu.LastGridPage();
      break;
    case BUTTON_EXIT: menu.SetPage(MENUPAGE_EXITCONFIRM); break;
    case BUTTON_HELP_BACK:
    case BUTTON_NO:
    case BUTTON_OPTIONS_BACK:
    case BUTTON_GRID_BACK:
    case BUTTON_HISCORES_BACK:
    case BUTTON_CONTROL_BACK: menu.SetPage(MENUPAGE_MAIN); break;
    case BUTTON_YES: return MENUCOMMAND_QUIT;
    case BUTTON_GRID_CELL:
      if (CellAvailable(menu)) menu.SetPage(MENUPAGE_CONTROLMODE);
      break;
    case BUTTON_GRID_NEXT: menu.GridPage(true); break;
    case BUTTON_GRID_PREV: menu.GridPage(false); break;
    case BUTTON_DISPLAY_MODE: NextDisplayMode(menu); break;
    case BUTTON_WINDOW_MODE: ToggleWindowMode(menu); break;
    case BUTTON_ACCEPT: return AcceptVideo(menu);
    case BUTTON_HISCORES: menu.SetPage(MENUPAGE_HISCORES); break;
    case BUTTON_RESUME: return MENUCOMMAND_RESUME;
    case BUTTON_LEAVE_GAME: return MENUCOMMAND_LEAVE_GAME;
    case BUTTON_GAME_HELP_BACK: menu.SetPage(MENUPAGE_GAMEOPTIONS); break;
    case BUTTON_HELP_NEXT:
      if (menu.help_page < menu.last_help_page) ++menu.help_page;
      break;
    case BUTTON_HELP_PREV:
      if (menu.help_page > 0) --menu.help_page;
      break;
    case BUTTON_KEYBOARD_MODE:
      // The mode is stored before the return because the shell reads it when it acts on the
      // command.
      menu.chosen_control_mode = CONTROL_KEYBOARD;
      return MENUCOMMAND_START_GAME;
    case BUTTON_MOUSE_MODE: menu.chosen_control_mode = CONTROL_MOUSE; return MENUCOMMAND_START_GAME;
    case BUTTON_CREDITS:
      menu.SetPage(MENUPAGE_HELP);
      // Set after the page change, so that the credits page stands whatever SetPage does to
      // help_page.
      menu.help_page = menu.last_help_page;
      break;
    default: break;
  }
  return MENUCOMMAND_NONE;
}

}  // namespace

void Menu::MoveFocus(ScreenSprite* widget) {
  // White goes on before green, so refocusing the same widget leaves it green. A null widget just
  // clears the focus, after which HandleAction ignores every action.
  if (focused && focused != grid_cell) focused->tint = kWhite;
  focused = widget;
  if (focused && focused != grid_cell) focused->tint = kGreen;
}

int Menu::HandleAction(int action) {
  ScreenSprite* f = focused;
  if (!f) return MENUCOMMAND_NONE;
  switch (action) {
    case MENUACTION_UP:
      // On the help page the sideways actions walk the buttons and Up does nothing, while Down
      // still moves forward.
      if (current_page != MENUPAGE_HELP && current_page != MENUPAGE_LEVELSELECT) {
        FocusBackward(*this, f);
      }
      break;
    case MENUACTION_DOWN: FocusForward(*this, f); break;
    case MENUACTION_ACTIVATE: return Activate(*this, f);
    case MENUACTION_DRAG:
      // The step is 0 because a drag takes the knob's place from the cursor.
      if (IsKnob(f)) MoveKnob(MENUACTION_DRAG, 0.0f);
      break;
    case MENUACTION_LEFT: Sideways(*this, f, false); break;
    case MENUACTION_RIGHT: Sideways(*this, f, true); break;
    case MENUACTION_ESCAPE:
      // Escape on the exit question returns to the main page, as it does from the other pages, so
      // pressing it repeatedly switches between the two.
      SetPage(current_page == MENUPAGE_MAIN ? MENUPAGE_EXITCONFIRM : MENUPAGE_MAIN);
      break;
    default: break;
  }
  return MENUCOMMAND_NONE;
}
