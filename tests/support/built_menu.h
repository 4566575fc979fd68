// built_menu.h -- a menu with its items built on a memory device of 640 x 480,
// for the tests of its navigation. No data folder: the missing textures'
// message boxes are recorded, and the widgets draw untextured.
#pragma once

#include <gtest/gtest.h>

#include "frontend/menu.h"
#include "support/fake_d3d.h"
#include "support/message_boxes.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/draw/widgets/screen_sprite.h"

class BuiltMenu {
 public:
  // An adapter with one device of three modes that can run in a window.
  explicit BuiltMenu(int type = MENUTYPE_MAIN, int level_count = 25) : device(new FakeDrawDevice) {
    device->params.BackBufferWidth = 640;
    device->params.BackBufferHeight = 480;
    adapter.device_count = 1;
    adapter.current_device = 0;
    DeviceInfo& info = adapter.devices[0];
    info.can_window = 1;
    info.mode_count = 3;
    info.current_mode = 0;
    info.windowed = 0;
    menu.menu_type = type;
    EXPECT_EQ(menu.InitDeviceObjects(device), 0);
    EXPECT_EQ(menu.BuildItems(type), 0);
    menu.cursor = &cursor;
    menu.adapter = &adapter;
    menu.levels.resize(level_count);
  }
  ~BuiltMenu() {
    menu.DeleteDeviceObjects();
    menu.DestroyItems();
    device->Release();
  }
  BuiltMenu(const BuiltMenu&) = delete;
  BuiltMenu& operator=(const BuiltMenu&) = delete;

  ScreenSprite* Widget(int kind) const { return menu.FindWidget(kind); }
  // Shows the page and puts the focus on the first widget of the kind.
  void FocusOn(int page, int kind) {
    menu.SetPage(page);
    ScreenSprite* w = kind == BUTTON_GRID_CELL ? menu.grid_cell : menu.FindWidget(kind);
    ASSERT_NE(w, nullptr) << "no widget of kind " << kind;
    menu.MoveFocus(w);
  }
  int FocusKind() const { return menu.focused ? menu.focused->kind : 0; }
  // Puts the cursor at a point in screen pixels (origin top left, y down).
  void CursorAtPixel(float x, float y) {
    cursor.pos.x = x - 320.0f;
    cursor.pos.y = 240.0f - y;
  }

  BoxRecorder boxes;
  FakeDrawDevice* device;
  AdapterInfo adapter{};
  GameCursor cursor;
  Menu menu;
};
