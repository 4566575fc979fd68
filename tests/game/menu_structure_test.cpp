// The menus' structure: the widget lists of both menus, the focus and panel
// each page opens with, the level-grid page, the page helpers, the device
// objects through a device change, the fader, and the video fields.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/menu.h"
#include "support/d3d8_fixture.h"
#include "support/fake_d3d.h"
#include "support/message_boxes.h"
#include "support/run_data.h"
#include "world/draw/sprite_quads.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// A menu of one type on a memory-backed device of the given size. The data
// set is not linked, so every texture keeps an entry without a texture.
class MenuTest : public ::testing::Test {
 protected:
  void Open(int type, UINT width = 640, UINT height = 480) {
    device.params.BackBufferWidth = width;
    device.params.BackBufferHeight = height;
    menu.menu_type = type;
    ASSERT_EQ(menu.InitDeviceObjects(&device), 0);
    ASSERT_EQ(menu.BuildItems(type), 0);
  }
  void TearDown() override {
    menu.DeleteDeviceObjects();
    menu.DestroyItems();
  }
  void SetLevels(int count) { menu.levels.assign(size_t(count), LevelEntry{}); }

  FakeDrawDevice device;
  BoxRecorder boxes;
  Menu menu;
};

struct Listed {
  int kind;
  int page;
};

void ExpectList(const Menu& m, const std::vector<Listed>& want) {
  ASSERT_EQ(m.widgets.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(m.widgets[i]->kind, want[i].kind) << "position " << i;
    EXPECT_EQ(m.widgets[i]->menu_page, want[i].page) << "position " << i;
    EXPECT_EQ(m.widgets[i]->list_index, int(i));
  }
}

TEST_F(MenuTest, MainMenuListsItsTwentyNineWidgetsPageByPage) {
  Open(MENUTYPE_MAIN);
  ExpectList(menu, {{1, 1},  {5, 1},  {3, 1},  {2, 1},  {24, 1}, {39, 1}, {6, 1},  {7, 2},
                    {29, 2}, {30, 2}, {9, 5},  {8, 5},  {10, 3}, {11, 3}, {12, 3}, {13, 3},
                    {19, 3}, {22, 3}, {23, 3}, {14, 3}, {16, 4}, {17, 4}, {18, 4}, {25, 6},
                    {31, 8}, {32, 8}, {33, 8}, {35, 8}, {34, 8}});
  ASSERT_NE(menu.grid_cell, nullptr);
  EXPECT_EQ(menu.grid_cell->kind, BUTTON_GRID_CELL);
  EXPECT_EQ(menu.grid_cell->menu_page, MENUPAGE_GRID);
  for (ScreenSprite* w : menu.widgets) EXPECT_NE(w, menu.grid_cell);

  // Every fixed sprite of the main menu, the fader idle and the page fading in.
  for (Entity* e : std::vector<Entity*>{menu.backdrop, menu.backdrop_light, menu.hero_picture_high,
                                        menu.hero_picture_low, menu.logo_left, menu.logo_right,
                                        menu.panel, menu.picture_256, menu.picture_128,
                                        menu.icon_32, menu.icon_64, menu.fader}) {
    EXPECT_NE(e, nullptr);
  }
  EXPECT_EQ(menu.logo_left->pos.x, -38.0f);
  EXPECT_EQ(menu.logo_right->pos.x, 218.0f);
  EXPECT_EQ(menu.panel->tint, 0x96000000u);
  EXPECT_EQ(menu.current_page, MENUPAGE_MAIN);
  EXPECT_EQ(menu.focused, menu.widgets[0]);
}

TEST_F(MenuTest, GameMenuListsThirteenWidgetsAndNoMainMenuSprites) {
  Open(MENUTYPE_GAME);
  ExpectList(menu, {{27, 7},
                    {3, 7},
                    {10, 7},
                    {11, 7},
                    {12, 7},
                    {13, 7},
                    {19, 7},
                    {22, 7},
                    {23, 7},
                    {26, 7},
                    {28, 2},
                    {29, 2},
                    {30, 2}});
  EXPECT_EQ(menu.backdrop, nullptr);
  EXPECT_EQ(menu.logo_left, nullptr);
  EXPECT_EQ(menu.grid_cell, nullptr);
  ASSERT_NE(menu.panel, nullptr);
  EXPECT_EQ(menu.panel->tint, 0x64000000u);
  EXPECT_EQ(menu.panel->hidden, 1);
  EXPECT_NE(menu.picture_256, nullptr);
  EXPECT_NE(menu.fader, nullptr);
  EXPECT_EQ(menu.current_page, MENUPAGE_GAMEOPTIONS);
  EXPECT_EQ(menu.focused->kind, BUTTON_LEAVE_GAME);
  // The in-game menu has neither the backdrop's nor the logo's quad.
  EXPECT_EQ(menu.quad_back.buffer, nullptr);
  EXPECT_EQ(menu.quad_logo.buffer, nullptr);
  EXPECT_NE(menu.quad_button.buffer, nullptr);
}

TEST_F(MenuTest, WithoutADeviceNothingIsBuiltAndTheTypeIsKept) {
  EXPECT_EQ(menu.BuildItems(MENUTYPE_MAIN), E_FAIL);
  EXPECT_EQ(menu.menu_type, MENUTYPE_MAIN);
  EXPECT_TRUE(menu.widgets.empty());
  EXPECT_EQ(menu.panel, nullptr);
  EXPECT_EQ(menu.InitDeviceObjects(nullptr), E_FAIL);
  EXPECT_EQ(menu.DeleteDeviceObjects(), E_FAIL);
  EXPECT_EQ(menu.LoadMenuTextures(), E_FAIL);
}

// A second build or device set-up replaces the first: the list keeps its
// invariants and the registry holds each texture once.
TEST_F(MenuTest, BuildingOrSettingUpAgainReplacesTheOldItems) {
  Open(MENUTYPE_MAIN);
  const size_t textures = menu.menu_textures.Count();
  ASSERT_EQ(menu.BuildItems(MENUTYPE_MAIN), 0);
  ASSERT_EQ(menu.widgets.size(), 29u);
  for (size_t i = 0; i < menu.widgets.size(); ++i) EXPECT_EQ(menu.widgets[i]->list_index, int(i));
  ASSERT_EQ(menu.InitDeviceObjects(&device), 0);
  EXPECT_EQ(menu.menu_textures.Count(), textures);
  EXPECT_NE(menu.widgets[0]->texture, nullptr);
}

// Each page opens with the focus and the panel the player expects there.
TEST_F(MenuTest, EachPageOpensWithItsFocusAndPanel) {
  Open(MENUTYPE_MAIN);
  const struct {
    int page;
    int focus_kind;
    uint8_t panel_hidden;
  } pages[] = {
      {MENUPAGE_HELP, BUTTON_HELP_BACK, 0},
      {MENUPAGE_OPTIONS, BUTTON_SOUND_KNOB, 0},
      {MENUPAGE_EXITCONFIRM, BUTTON_NO, 1},
      {MENUPAGE_HISCORES, BUTTON_HISCORES_BACK, 0},
      {MENUPAGE_CONTROLMODE, BUTTON_KEYBOARD_MODE, 0},
      {MENUPAGE_MAIN, BUTTON_NEW_GAME, 1},
  };
  for (const auto& p : pages) {
    ScreenSprite* before = menu.focused;
    menu.help_page = 5;
    EXPECT_TRUE(menu.SetPage(p.page));
    ASSERT_NE(menu.focused, nullptr);
    EXPECT_EQ(menu.focused->kind, p.focus_kind) << "page " << p.page;
    EXPECT_EQ(menu.focused->tint, 0xFF00FF00u) << "page " << p.page;
    if (before != menu.focused) {
      EXPECT_EQ(before->tint, 0xFFFFFFFFu) << "page " << p.page;
    }
    EXPECT_EQ(menu.panel->hidden, p.panel_hidden) << "page " << p.page;
    EXPECT_EQ(menu.help_page, p.page == MENUPAGE_HELP ? 0 : 5);
  }
  // Page 0 has no widget of the list: no focus is taken.
  EXPECT_FALSE(menu.SetPage(MENUPAGE_GRID));
}

// The grid page focuses the cell at level 0 and sets the last grid page and
// the arrows from the level count: 25 levels fill exactly one grid page.
TEST_F(MenuTest, LevelGridPageFollowsTheNumberOfLevels) {
  Open(MENUTYPE_MAIN);
  ScreenSprite* next = menu.FindWidget(BUTTON_GRID_NEXT);
  ScreenSprite* prev = menu.FindWidget(BUTTON_GRID_PREV);
  const struct {
    int levels;
    int last_grid_page;
    uint8_t next_hidden;
  } cases[] = {{0, 0, 1}, {1, 0, 1}, {25, 0, 1}, {26, 1, 0}, {50, 1, 0}, {51, 2, 0}};
  for (const auto& c : cases) {
    SetLevels(c.levels);
    menu.SetPage(MENUPAGE_MAIN);
    menu.grid_page = 3;
    menu.selected_level = 7;
    next->tint = prev->tint = 0x12345678u;
    EXPECT_TRUE(menu.SetPage(MENUPAGE_LEVELSELECT));
    EXPECT_EQ(menu.focused, menu.grid_cell);
    EXPECT_EQ(menu.selected_level, 0);
    EXPECT_EQ(menu.grid_page, 0);
    EXPECT_EQ(menu.last_grid_page, c.last_grid_page) << c.levels << " levels";
    EXPECT_EQ(prev->hidden, 1) << c.levels << " levels";
    EXPECT_EQ(next->hidden, c.next_hidden) << c.levels << " levels";
    EXPECT_EQ(next->tint, 0x12345678u);
    EXPECT_EQ(menu.panel->hidden, 0);
  }
}

TEST_F(MenuTest, NextSelectableSkipsBarsAndHiddenWidgetsAndStopsAtThePageEnds) {
  Open(MENUTYPE_MAIN);
  ScreenSprite* sound_knob = menu.FindWidget(BUTTON_SOUND_KNOB);
  ScreenSprite* music_knob = menu.FindWidget(BUTTON_MUSIC_KNOB);
  ScreenSprite* display = menu.FindWidget(BUTTON_DISPLAY_MODE);
  ScreenSprite* window = menu.FindWidget(BUTTON_WINDOW_MODE);
  ScreenSprite* back = menu.FindWidget(BUTTON_OPTIONS_BACK);
  const int bar = menu.FindWidget(BUTTON_SOUND_BAR)->list_index;
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_OPTIONS, bar, true), sound_knob);
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_OPTIONS, sound_knob->list_index, true), music_knob);
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_OPTIONS, music_knob->list_index, false), sound_knob);
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_OPTIONS, sound_knob->list_index, false), nullptr);
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_OPTIONS, back->list_index, true), nullptr);
  display->hidden = 1;
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_OPTIONS, music_knob->list_index, true), window);
  // Page 0 (the grid's) has no listed widget; a position of another page
  // never leads into this one's neighbours.
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_GRID, 0, true), nullptr);
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_OPTIONS, -5, true), sound_knob);
  EXPECT_EQ(menu.NextSelectable(MENUPAGE_EXITCONFIRM, 100, false)->kind, BUTTON_YES);

  EXPECT_EQ(menu.CountOnPage(MENUPAGE_OPTIONS), 8);
  EXPECT_EQ(menu.CountOnPage(MENUPAGE_GRID), 0);
  EXPECT_EQ(menu.FirstOnPage(MENUPAGE_HELP)->kind, BUTTON_HELP_BACK);
  EXPECT_EQ(menu.FirstOnPage(MENUPAGE_GAMEOPTIONS), nullptr);
  EXPECT_EQ(menu.FindWidget(BUTTON_RESUME), nullptr);
}

TEST_F(MenuTest, CreateWidgetFollowsTheButtonTable) {
  Open(MENUTYPE_MAIN);
  const size_t count = menu.widgets.size();
  for (int kind : {0, 4, 20, 21, 36, 40}) {
    EXPECT_EQ(menu.CreateWidget(kind, MENUPAGE_MAIN, int(count), 0, 0), nullptr) << kind;
  }
  EXPECT_EQ(menu.widgets.size(), count);

  const struct {
    int kind;
    float w, h;
    VertexBufferRef* quad;
    uint8_t selectable;
  } rows[] = {
      {BUTTON_GRID_NEXT, 32, 32, &menu.quad_64, 1},
      {BUTTON_ACCEPT, 32, 32, &menu.quad_64, 1},
      {BUTTON_SOUND_BAR, 256, 32, &menu.quad_button, 0},
      {BUTTON_MUSIC_KNOB, 64, 64, &menu.quad_64, 1},
      {BUTTON_MOUSE_ICON, 64, 64, &menu.quad_64, 0},
      {BUTTON_CREDITS, 256, 32, &menu.quad_button, 1},
  };
  for (const auto& r : rows) {
    ScreenSprite* w = menu.FindWidget(r.kind);
    ASSERT_NE(w, nullptr) << r.kind;
    EXPECT_EQ(w->sprite_size.x, r.w) << r.kind;
    EXPECT_EQ(w->sprite_size.y, r.h) << r.kind;
    EXPECT_EQ(w->quad_buffer, r.quad) << r.kind;
    EXPECT_EQ(w->selectable, r.selectable) << r.kind;
    EXPECT_EQ(w->registry, &menu.menu_textures);
    ASSERT_NE(w->texture, nullptr) << r.kind;
    EXPECT_EQ(w->texture->id, w->texture_id);
  }

  // The grid cell is handed back and never listed; the caller owns it.
  ScreenSprite* cell = menu.CreateWidget(BUTTON_GRID_CELL, MENUPAGE_GRID, 0, 0, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(menu.widgets.size(), count);
  EXPECT_EQ(cell->texture_id, 30012);
  delete cell;
}

// A device change keeps the widgets and their page and focus, gives them
// their textures again, and moves the grid arrows to the new corner.
TEST_F(MenuTest, DeviceChangeKeepsTheWidgetsAndRestoresTheirTextures) {
  Open(MENUTYPE_MAIN, 640, 480);
  SetLevels(30);
  menu.SetPage(MENUPAGE_OPTIONS);
  ScreenSprite* focus = menu.focused;
  const std::vector<ScreenSprite*> before = menu.widgets;
  // The help pages point the holders at entries of the registry.
  menu.picture_256->texture = menu.menu_textures.FindTexture(30031);
  menu.icon_32->texture = menu.menu_textures.FindTexture(30060);
  ASSERT_NE(menu.picture_256->texture, nullptr);

  ASSERT_EQ(menu.DeleteDeviceObjects(), 0);
  EXPECT_EQ(menu.device, nullptr);
  EXPECT_EQ(menu.menu_textures.Count(), 0u);
  for (VertexBufferRef* q :
       {&menu.quad_back, &menu.quad_light, &menu.quad_button, &menu.quad_64, &menu.quad_32,
        &menu.quad_128, &menu.quad_logo, &menu.quad_256, &menu.quad_panel}) {
    EXPECT_EQ(q->buffer, nullptr);
  }
  for (Entity* e :
       std::vector<Entity*>{menu.backdrop, menu.logo_left, menu.panel, menu.grid_cell,
                            menu.picture_256, menu.picture_128, menu.icon_32, menu.icon_64}) {
    EXPECT_EQ(e->texture, nullptr);
  }
  for (ScreenSprite* w : menu.widgets) EXPECT_EQ(w->texture, nullptr) << w->kind;

  FakeDrawDevice bigger;
  bigger.params.BackBufferWidth = 1024;
  bigger.params.BackBufferHeight = 768;
  ASSERT_EQ(menu.InitDeviceObjects(&bigger), 0);
  EXPECT_EQ(menu.widgets, before);
  EXPECT_EQ(menu.focused, focus);
  EXPECT_EQ(menu.current_page, MENUPAGE_OPTIONS);
  EXPECT_EQ(menu.screen_width, 1024.0f);
  for (ScreenSprite* w : menu.widgets) {
    ASSERT_NE(w->texture, nullptr) << w->kind;
    EXPECT_EQ(w->texture->id, w->texture_id);
  }
  EXPECT_NE(menu.grid_cell->texture, nullptr);
  EXPECT_NE(menu.backdrop_light->texture, nullptr);
  EXPECT_NE(menu.quad_panel.buffer, nullptr);
  EXPECT_EQ(menu.FindWidget(BUTTON_GRID_NEXT)->pos.x, 1024.0f / 2 - 64);
  EXPECT_EQ(menu.FindWidget(BUTTON_GRID_NEXT)->pos.y, 64 - 768.0f / 2);
  EXPECT_EQ(menu.FindWidget(BUTTON_GRID_PREV)->pos.x, 1024.0f / 2 - 128);
  menu.DeleteDeviceObjects();
}

// The quads hold what the sprites draw: a textured quad from uv (0, 0) at
// the top left, and the panel's colour quad.
TEST_F(MenuTest, QuadsHoldTheirCornersAndColours) {
  Open(MENUTYPE_GAME);
  auto* button = static_cast<FakeVertexBuffer*>(menu.quad_button.buffer);
  ASSERT_EQ(button->bytes.size(), 96u);
  EXPECT_EQ(button->fvf, kSpriteFvf);
  EXPECT_EQ(button->pool, D3DPOOL_MANAGED);
  EXPECT_TRUE(button->usage & D3DUSAGE_WRITEONLY);
  const SpriteVertex* v = reinterpret_cast<const SpriteVertex*>(button->bytes.data());
  const SpriteVertex want[4] = {{-128, 16, 1, 0xFFFFFFFFu, 0, 0},
                                {128, 16, 1, 0xFFFFFFFFu, 1, 0},
                                {128, -16, 1, 0xFFFFFFFFu, 1, 1},
                                {-128, -16, 1, 0xFFFFFFFFu, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::memcmp(&v[i], &want[i], sizeof want[i]), 0) << "corner " << i;
  }
  auto* panel = static_cast<FakeVertexBuffer*>(menu.quad_panel.buffer);
  ASSERT_EQ(panel->bytes.size(), 64u);
  EXPECT_EQ(panel->fvf, kColourFvf);
  const ColourVertex* c = reinterpret_cast<const ColourVertex*>(panel->bytes.data());
  EXPECT_EQ(c[0].x, -310.0f);
  EXPECT_EQ(c[0].y, 230.0f);
  EXPECT_EQ(c[2].x, 310.0f);
  EXPECT_EQ(c[2].y, -230.0f);
  EXPECT_EQ(c[3].diffuse, 0x46FFFFFFu);
}

D3DCOLOR PanelColour(const Menu& m, int vertex) {
  auto* b = static_cast<FakeVertexBuffer*>(m.quad_panel.buffer);
  return reinterpret_cast<const ColourVertex*>(b->bytes.data())[vertex].diffuse;
}

TEST_F(MenuTest, MenuFadeStartsFromItsColourOrOnlyRecolours) {
  Open(MENUTYPE_MAIN);
  // The build fades the main menu in from fade_colour over one second.
  EXPECT_EQ(menu.fader->fade_active, 1);
  EXPECT_EQ(menu.fader->frame_period, 1.0f);

  menu.fader->fade_active = 0;
  menu.fader->fade_done = 1;
  menu.StartMenuFade(1, 0x00FFFFFFu, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PanelColour(menu, i), 0x00FFFFFFu);
  EXPECT_EQ(menu.fader->fade_done, 1);
  EXPECT_EQ(menu.fader->fade_active, 0);

  menu.StartMenuFade(0, 0xFF102030u, 2.0f);
  EXPECT_EQ(PanelColour(menu, 3), 0x00102030u);
  EXPECT_EQ(menu.fader->fade_in, 0);
  EXPECT_EQ(menu.fader->tint, 0xFF102030u);

  menu.StartMenuFade(1, 0x00FFFFFFu, 1.0f);
  EXPECT_EQ(PanelColour(menu, 0), 0x00FFFFFFu);
  EXPECT_EQ(menu.fader->fade_active, 1);
  EXPECT_EQ(menu.fader->fade_done, 0);
  EXPECT_EQ(menu.fader->fade_in, 1);
  EXPECT_EQ(menu.fader->tint, 0xFFFFFFFFu);
  EXPECT_EQ(menu.fader->frame_period, 1.0f);
}

// Without its quad the fade could never be drawn to its end; it counts as
// done at once, also when the quad is lost during a fade.
TEST_F(MenuTest, FaderWithoutAQuadCountsAsDone) {
  device.create_buffer_result = E_OUTOFMEMORY;
  Open(MENUTYPE_MAIN);
  EXPECT_EQ(menu.quad_panel.buffer, nullptr);
  EXPECT_EQ(menu.fader->fade_done, 1);
  EXPECT_EQ(menu.fader->fade_active, 0);

  device.create_buffer_result = S_OK;
  menu.DeleteDeviceObjects();
  ASSERT_EQ(menu.InitDeviceObjects(&device), 0);
  menu.StartMenuFade(1, 0xFFFFFFFFu, 1.0f);
  ASSERT_EQ(menu.fader->fade_active, 1);
  menu.DeleteDeviceObjects();
  device.create_buffer_result = E_OUTOFMEMORY;
  ASSERT_EQ(menu.InitDeviceObjects(&device), 0);
  EXPECT_EQ(menu.fader->fade_done, 1);
  EXPECT_EQ(menu.fader->fade_active, 0);
}

TEST_F(MenuTest, VideoFieldsComeFromTheCurrentDeviceRecordOnly) {
  Open(MENUTYPE_MAIN);
  menu.mode_index = 4;
  menu.windowed = 0;
  EXPECT_TRUE(menu.LoadVideoFields());  // no adapter: nothing to read
  EXPECT_EQ(menu.mode_index, 4);

  AdapterInfo adapter{};
  adapter.device_count = 2;
  adapter.current_device = 1;
  adapter.devices[1].current_mode = 2;
  adapter.devices[1].windowed = 7;
  menu.adapter = &adapter;
  EXPECT_EQ(menu.CurrentDevice(), &adapter.devices[1]);
  menu.SetPage(MENUPAGE_OPTIONS);  // the options page reads them
  EXPECT_EQ(menu.mode_index, 2);
  EXPECT_EQ(menu.windowed, 1);

  menu.mode_index = 9;
  for (uint32_t current : {2u, 5u, 1000u}) {
    adapter.current_device = current;
    EXPECT_EQ(menu.CurrentDevice(), nullptr) << current;
    EXPECT_TRUE(menu.LoadVideoFields());
    EXPECT_EQ(menu.mode_index, 9) << current;
  }
  adapter.device_count = 9;  // more than there are records
  adapter.current_device = 6;
  EXPECT_EQ(menu.CurrentDevice(), nullptr);
}

// On the GL device with the generated data set, every texture both menus
// name loads, and every widget and fixed sprite finds its own.
TEST_F(D3d8DeviceTest, EveryMenuTextureOfTheDataSetLoads) {
  if (!LinkRunData()) GTEST_SKIP() << "no generated data set";
  BoxRecorder seen;
  for (int type : {MENUTYPE_MAIN, MENUTYPE_GAME}) {
    Menu menu;
    menu.menu_type = type;
    ASSERT_EQ(menu.InitDeviceObjects(device), 0);
    ASSERT_EQ(menu.BuildItems(type), 0);
    EXPECT_EQ(menu.menu_textures.Count(), type == MENUTYPE_MAIN ? 62u : 47u);
    for (const TextureEntry* e : menu.menu_textures.entries) {
      EXPECT_NE(e->texture, nullptr) << e->path;
    }
    std::vector<Entity*> textured(menu.widgets.begin(), menu.widgets.end());
    for (Entity* e : std::vector<Entity*>{menu.backdrop, menu.backdrop_light,
                                          menu.hero_picture_high, menu.hero_picture_low,
                                          menu.logo_left, menu.logo_right, menu.grid_cell}) {
      if (e) textured.push_back(e);
    }
    for (Entity* e : textured) {
      ASSERT_NE(e->texture, nullptr) << "texture " << e->texture_id;
      EXPECT_NE(e->texture->texture, nullptr) << e->texture->path;
    }
    menu.DeleteDeviceObjects();
    menu.DestroyItems();
  }
  for (const SeenBox& b : seen.boxes) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
