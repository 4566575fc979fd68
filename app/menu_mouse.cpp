// menu_mouse.cpp -- the mouse on the two menus: the hover sound, clicks and
// the volume knobs' drag.
//
// A click is a press and a release on the same widget (for the level grid,
// the same cell); the release pushes it. A release elsewhere, or on empty
// space, pushes nothing, whatever has the focus. A knob follows the cursor
// only while the press that started on it lasts, and meanwhile the hover
// leaves the focus on it.
#include "app/game_app.h"

namespace {

// What lies under the cursor: a widget of the page, on the level grid the
// grid cell (the hit test then chooses its level), or null.
ScreenSprite* TargetUnderCursor(Menu& menu, const GameCursor& cursor) {
  if (ScreenSprite* w = menu.WidgetAt(cursor.pos.x, cursor.pos.y)) return w;
  if (menu.current_page == MENUPAGE_LEVELSELECT && menu.HoverWidget() &&
      menu.focused == menu.grid_cell)
    return menu.grid_cell;
  return nullptr;
}

}  // namespace

void GameApp::HandleMenuMouse(Menu& menu, bool left_down, bool left_released) {
  if (!game_cursor) return;
  const bool pressed_now = left_down && !left_was_down;
  if (&menu == &main_menu && !MenuFadeDone(menu)) {
    // A press while the menu fades in is a press on nothing; a release
    // there ends it, so that it spoils no click after the fade.
    if (pressed_now) {
      menu_press = MenuPress();
      menu_press.seen = 1;
    }
    if (left_released) menu_press = MenuPress();
    return;
  }

  const bool dragging = left_down && Menu::IsKnob(menu_press.widget);
  if (game_cursor->class_flag && !dragging && menu.HoverWidget() &&
      menu.focused != menu.last_hovered) {
    PlayMenuSample(kMenuSelectSample);
    menu.last_hovered = menu.focused;
  }

  if (pressed_now) {
    menu_press.seen = 1;
    menu_press.widget = TargetUnderCursor(menu, *game_cursor);
    menu_press.level = menu.selected_level;
    // The knob pressed on is the one dragged, even when the keys had moved
    // the focus off it: the hover, held off while it drags, gives it none.
    if (Menu::IsKnob(menu_press.widget) && menu.focused != menu_press.widget) {
      menu.MoveFocus(menu_press.widget);
      menu.last_hovered = menu_press.widget;
    }
  }

  if (left_released) {
    const MenuPress press = menu_press;
    menu_press = MenuPress();
    if (&menu == &main_menu && menu.current_page == MENUPAGE_HISCORES && menu.scores.editing) {
      menu.scores.EndNameEntry();
      menu.scores.SaveScores();
      return;
    }
    ScreenSprite* target = TargetUnderCursor(menu, *game_cursor);
    if (!target) return;
    // A press and its release in one batch reach this frame together; a
    // press held since before this menu state began clicks nothing.
    const bool same_press =
        press.seen ? target == press.widget &&
                         (target != menu.grid_cell || press.level == menu.selected_level)
                   : !left_was_down;
    if (!same_press) return;
    if (menu.focused != target) menu.MoveFocus(target);
    const int command = menu.HandleAction(MENUACTION_ACTIVATE);
    if (!Menu::IsKnob(target)) PlayMenuSample(kMenuPushSample);
    RunMenuCommand(menu, command);
    return;
  }

  if (left_down && Menu::IsKnob(menu_press.widget) && menu.focused == menu_press.widget) {
    menu.HandleAction(MENUACTION_DRAG);
    ApplyKnobVolume(menu);
  }
}
