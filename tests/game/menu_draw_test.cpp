// Drawing a menu on the recording device: the frame of each menu, the page
// texts, the video settings' texts, the arrows' visibility and the level grid.
#include <cstdio>
#include <cstring>

#include "game/menu_draw_fixture.h"

namespace {

// The cursor draws unlit, at its position plus half a pixel.
const float kCursorX = 1000.0f;
// BuildMainMenu numbers its tints 1 to 7 and 9 to 0xC, which leaves 8 free for the cursor at its
// place in the order.
const D3DCOLOR kCursorMark = 8;

// The draws by the colour of their tint; the cursor's as kCursorMark.
std::vector<D3DCOLOR> Tints(const MenuDevice& device) {
  // The cursor is told apart by its x, since its tint is not set here; 1000.5 is exact in a float,
  // so the equality is reliable. Masking off the alpha keeps the fader recognisable while its
  // alpha changes.
  std::vector<D3DCOLOR> out;
  for (const MenuDevice::SpriteDraw& s : device.sprites)
    out.push_back(s.x == kCursorX + 0.5f ? kCursorMark : s.tint & 0xFFFFFFu);
  return out;
}

// Finds the first call that matches the whole string. A missing call gives -1, so the checks that
// demand a place after BeginScene fail for it too.
int IndexOf(const std::vector<std::string>& calls, const std::string& call) {
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i] == call) return int(i);
  return -1;
}

// BuildMainMenu is called by the cases and not by SetUp, because the case without a device needs
// none of it.
class MenuFrame : public MenuDrawFixture {
 protected:
  // The fixed sprites of the main menu, told apart by the colour of their tint.
  void BuildMainMenu() {
    // Own hands the object to the fixture, which deletes it in TearDown. Widgets made by AddWidget
    // are deleted through menu.widgets instead, so nothing may be in both lists.
    menu.backdrop = Own(new ScreenLayer);
    menu.backdrop->tint = 0xFF000001;
    menu.backdrop->quad_buffer = &menu.quad_back;
    menu.backdrop_light = Own(new ScreenLayer);
    menu.backdrop_light->tint = 0xFF000002;
    menu.backdrop_light->quad_buffer = &menu.quad_light;
    menu.hero_picture_low = Sprite(0xFF000003, &menu.quad_256);
    menu.hero_picture_high = Sprite(0xFF000004, &menu.quad_256);
    menu.logo_left = Sprite(0xFF000005, &menu.quad_logo);
    menu.logo_right = Sprite(0xFF000006, &menu.quad_logo);
    menu.panel = Sprite(0x96000007, &menu.quad_panel);
    menu.panel->colour_only = 1;
    // Only these four quads get a buffer; the sprites on the other quads are still expected among
    // the draws. A failed ASSERT here leaves only this function, and the calling case carries on.
    for (VertexBufferRef* quad :
         {&menu.quad_back, &menu.quad_light, &menu.quad_panel, &cursor_quad})
      ASSERT_EQ(device.CreateVertexBuffer(96, 0, 0, D3DPOOL_MANAGED, &quad->buffer), S_OK);
    menu.cursor = Own(new GameCursor);
    // Far to the right of everything else in the menu, so that Tints can recognise the cursor by x
    // alone.
    menu.cursor->pos = {kCursorX, 0, 1};
    menu.cursor->quad_buffer = &cursor_quad;
    cursor_texture.texture = new FakeTexture(1, 1, D3DFMT_A8R8G8B8);
    menu.cursor->texture = &cursor_texture;
    // A fader early in a long fade to clear.
    menu.fader = Own(new ScreenLayer);
    menu.fader->kind = kFadeOverlayKind;
    menu.fader->class_flag = 1;
    menu.fader->quad_buffer = &menu.quad_panel;
    menu.fader->tint = 0xFF000009;
    menu.fader->fade_active = 1;
    menu.fader->frame_period = 2.0f;
    // One second into a period of two, so by the time of the draw the alpha should have gone from
    // 255 to about 127.
    menu.fader->last_frame_time = ClockNow() - 1.0f;
    AddWidget(BUTTON_NEW_GAME, MENUPAGE_MAIN, 100, 70)->tint = 0xFF00000A;
    AddWidget(BUTTON_EXIT, MENUPAGE_MAIN, 100, -210)->tint = 0xFF00000B;
    // Sits on another page than the one shown, so 0xC must not appear in any of the expected
    // orders.
    AddWidget(BUTTON_HELP_BACK, MENUPAGE_HELP, 0, -200)->tint = 0xFF00000C;
  }
  // The buffers and the cursor's texture were created here and have to be released here. A case
  // that never called BuildMainMenu has no buffers, hence the null check.
  void TearDown() override {
    for (VertexBufferRef* quad :
         {&menu.quad_back, &menu.quad_light, &menu.quad_panel, &cursor_quad})
      if (quad->buffer) quad->buffer->Release();
    cursor_texture.ReleaseTexture();
    MenuDrawFixture::TearDown();
  }
  VertexBufferRef cursor_quad;
  TextureEntry cursor_texture;
};

// SetUp has already used the device and then cleared its record, so an empty list means that
// DrawMenu itself called nothing. The expected value is E_FAIL.
TEST_F(MenuFrame, WithoutADeviceNeitherMenuDrawsAnything) {
  for (int type : {MENUTYPE_MAIN, MENUTYPE_GAME}) {
    menu.menu_type = type;
    menu.device = nullptr;
    EXPECT_EQ(menu.DrawMenu(), HRESULT(0x80004005)) << type;
  }
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(MenuFrame, TheMainMenuOwnsTheFrameAndDrawsInItsOrder) {
  BuildMainMenu();
  // Called after building, so it both changes the back buffer size and drops whatever was recorded
  // during the setup. The two checks after the draw show that DrawMenu takes its screen size from
  // the back buffer.
  Open(800, 600, MENUTYPE_MAIN);
  EXPECT_EQ(menu.DrawMenu(), 0);
  EXPECT_EQ(menu.screen_width, 800.0f);
  EXPECT_EQ(menu.screen_height, 600.0f);

  // Backdrop, light, hero low and high, logo left and right, panel, the
  // visible widgets of the page in list order, cursor, fader.
  const std::vector<D3DCOLOR> order = {1, 2, 3, 4, 5, 6, 7, 0xA, 0xB, 8, 9};
  EXPECT_EQ(Tints(device), order);
  const std::vector<std::string>& calls = device.calls;
  // MenuDevice writes a clear as its flags followed by its colour. Requiring clear to be at least
  // 0 and below begin also proves that both calls were made.
  const int clear = IndexOf(calls, "Clear 3 0"), begin = IndexOf(calls, "BeginScene");
  EXPECT_TRUE(clear >= 0 && clear < begin);
  EXPECT_EQ(calls.back(), "EndScene");
  for (const char* state :
       {"SetRenderState 7 0", "SetRenderState 14 0", "SetTextureStageState 0 1 4",
        "SetTextureStageState 0 2 2", "SetTextureStageState 0 3 0", "SetTextureStageState 0 4 4"}) {
    // IndexOf gives the first occurrence, so a state set before the scene began would fail even if
    // it were set again later.
    const int at = IndexOf(calls, state);
    EXPECT_GT(at, begin) << state;
  }
  EXPECT_EQ(menu.fader->fade_done, 0);
  // Animated before it was drawn: about halfway.
  EXPECT_NEAR(double(menu.fader->tint >> 24), 127.0, 20.0);

  // A hidden panel, a hidden widget and a finished fade are left out.
  device.Forget();
  menu.panel->hidden = 1;
  // The first widget in the list is the new game button, so 0xA disappears along with the panel's
  // 7 and the fader's 9.
  menu.widgets[0]->hidden = 1;
  menu.fader->fade_done = 1;
  EXPECT_EQ(menu.DrawMenu(), 0);
  EXPECT_EQ(Tints(device), (std::vector<D3DCOLOR>{1, 2, 3, 4, 5, 6, 0xB, 8}));
}

// With BeginScene failing, the fader's 9 is the only draw left. DrawMenu still returns 0 and still
// ends with EndScene, so the fade goes on although the picture is missing.
TEST_F(MenuFrame, AFailedSceneStillRunsTheFadeAndEndsTheScene) {
  BuildMainMenu();
  device.begin_result = E_FAIL;
  EXPECT_EQ(menu.DrawMenu(), 0);
  EXPECT_EQ(Tints(device), std::vector<D3DCOLOR>{9});
  EXPECT_EQ(device.calls.back(), "EndScene");
}

// The backdrop, hero pictures, logo and fader all exist here, so their absence from the draws is
// due to menu_type alone.
TEST_F(MenuFrame, TheInGameMenuDrawsOverTheWorldWithItsPanelOnEveryPage) {
  BuildMainMenu();
  menu.menu_type = MENUTYPE_GAME;
  // The main menu would leave a hidden panel out; the in-game menu is expected to draw its 7
  // regardless of the flag.
  menu.panel->hidden = 1;
  EXPECT_EQ(menu.DrawMenu(), 0);
  // Only the panel, the page's widgets and the cursor: no scene, no clear,
  // no fade, no states of its own.
  EXPECT_EQ(Tints(device), (std::vector<D3DCOLOR>{7, 0xA, 0xB, 8}));
  for (const std::string& call : device.calls) {
    // rfind with position 0 matches only at the start of the string, so this rules out a clear
    // with any flags or colour.
    EXPECT_NE(call.rfind("Clear", 0), 0u) << call;
    EXPECT_NE(call, "BeginScene");
    EXPECT_NE(call, "EndScene");
  }
}

// Adds nothing to the fixture; it only gives the text cases a suite name of their own.
class MenuTexts : public MenuDrawFixture {};

TEST_F(MenuTexts, TheMainPageShowsTheVersionInTheCorner) {
  menu.current_page = MENUPAGE_MAIN;
  menu.DrawMenu();
  const std::vector<PrintedText> printed = Printed();
  const PrintedText* v = FindPrinted(printed, "v 1.01");
  ASSERT_NE(v, nullptr);
  // The text is placed from the bottom right corner: 640 - 50 = 590 across and 480 - 30 = 450
  // down.
  EXPECT_EQ(v->x, 640.0f - 50);
  EXPECT_EQ(v->y, 480.0f - 30);
  EXPECT_EQ(v->colour, 0xFFFFFF00u);
}

TEST_F(MenuTexts, TheHighScoreRowsKeepTheirColoursByPosition) {
  menu.current_page = MENUPAGE_HISCORES;
  HiScoreTable& t = menu.scores;
  ASSERT_EQ(t.records.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    snprintf(t.records[i].name, sizeof t.records[i].name, "P%d", i);
    t.records[i].score = 1000 - i;
  }
  // The name is printed as it stands, trailing underscore included, and the row keeps the colour
  // of its position.
  snprintf(t.records[4].name, sizeof t.records[4].name, "ANNA_");  // being entered
  menu.DrawMenu();
  const std::vector<PrintedText> printed = Printed();

  const PrintedText* title = FindPrinted(printed, "HIGH SCORES");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, CentredX(320, "HIGH SCORES"));
  EXPECT_EQ(title->y, 240.0f - 135);

  const D3DCOLOR colours[10] = {0xFFFFFF00, 0xFFCDCDFF, 0xFFFF7D00, 0xFF00FF00, 0xFFFF4632,
                                0xFFFF96FF, 0xFF50FFB4, 0xFF00FFFF, 0xFFFF75AA, 0xFFFAD9F8};
  // One title, then ten rows of rank, name and score, in that order. Row 4, for example, is at 13,
  // 14 and 15. The ASSERT keeps the indexing below within the list.
  ASSERT_EQ(printed.size(), 1u + 30u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const PrintedText& rank = printed[1 + 3 * i];
    const PrintedText& name = printed[2 + 3 * i];
    const PrintedText& score = printed[3 + 3 * i];
    EXPECT_EQ(rank.text, std::to_string(i + 1));
    EXPECT_EQ(name.text, i == 4 ? "ANNA_" : "P" + std::to_string(i));
    EXPECT_EQ(score.text, std::to_string(1000 - i));
    // Rows are 20 apart: row 0 is at 140 and row 9 at 320.
    const float y = 240.0f - 100 + 20.0f * float(i);
    EXPECT_EQ(rank.x, 320.0f - 180);
    EXPECT_EQ(name.x, 320.0f - 130);
    EXPECT_EQ(score.x, 320.0f + 160);
    for (const PrintedText* p : {&rank, &name, &score}) {
      EXPECT_EQ(p->y, y);
      EXPECT_EQ(p->colour, colours[i]);
    }
  }
}

// The first draw has no widgets at all and must print nothing, even though the page is the right
// one.
TEST_F(MenuTexts, TheControlModeTextsNeedTheKeyboardButton) {
  menu.current_page = MENUPAGE_CONTROLMODE;
  menu.DrawMenu();
  EXPECT_TRUE(Printed().empty());

  // This one button brings up both texts, the mouse text as well, although no mouse button is
  // added.
  AddWidget(BUTTON_KEYBOARD_MODE, MENUPAGE_CONTROLMODE, 0, 110);
  device.Forget();
  menu.DrawMenu();
  const std::vector<PrintedText> printed = Printed();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].x, 320.0f - 308);
  EXPECT_EQ(printed[0].y, 240.0f - 76);
  EXPECT_NE(printed[0].text.find("To lay bombs, press spacebar. You can lay bombs while running."),
            std::string::npos);
  EXPECT_EQ(printed[1].x, 320.0f - 308);
  EXPECT_EQ(printed[1].y, 240.0f + 60);
  const std::string& mouse = printed[1].text;
  const std::string last = "\n\nVek is controlled with the mouse.";
  // Stops the case before the subtraction below, which would wrap around for a text shorter than
  // its expected ending.
  ASSERT_GT(mouse.size(), last.size());
  EXPECT_EQ(mouse.substr(mouse.size() - last.size()), last);
  for (const PrintedText& p : printed) EXPECT_EQ(p.colour, 0xFFF0FAB4u);
}

// The help frame of both menus: the arrows by help page and the counter at
// the panel's corner.
TEST_F(MenuTexts, TheHelpArrowsAndCounterFollowTheHelpPage) {
  // Help pages count from 0 to 10 and the counter from 1 to 11, so help page 5 shows as 6/11. The
  // first page hides the arrow back and the last one the arrow forward, in both menus.
  struct Case {
    int type, help_page;
    bool prev_hidden, next_hidden;
    const char* counter;
  };
  const Case cases[] = {
      {MENUTYPE_MAIN, 0, true, false, "1/11"},   {MENUTYPE_MAIN, 5, false, false, "6/11"},
      {MENUTYPE_MAIN, 10, false, true, "11/11"}, {MENUTYPE_GAME, 0, true, false, "1/11"},
      {MENUTYPE_GAME, 10, false, true, "11/11"},
  };
  ScreenSprite* next = AddWidget(BUTTON_HELP_NEXT, MENUPAGE_HELP, 266, -186);
  ScreenSprite* prev = AddWidget(BUTTON_HELP_PREV, MENUPAGE_HELP, 202, -186);
  // The odd size shows that the halves are whole numbers: half of 801 taken as 400.5 would put the
  // counter at 95.5.
  Open(801, 601, MENUTYPE_MAIN);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.help_page);
    menu.menu_type = c.type;
    menu.current_page = MENUPAGE_HELP;
    menu.help_page = c.help_page;
    // Both arrows start each round visible, so an arrow expected to be hidden must have been
    // hidden by this draw.
    next->hidden = prev->hidden = 0;
    device.Forget();
    EXPECT_EQ(menu.DrawMenu(), 0);
    EXPECT_EQ(prev->hidden, c.prev_hidden);
    EXPECT_EQ(next->hidden, c.next_hidden);
    const std::vector<PrintedText> printed = Printed();
    const PrintedText* counter = FindPrinted(printed, c.counter);
    ASSERT_NE(counter, nullptr);
    // Whole halves of an odd screen: 400 - 305, 300 - 225.
    EXPECT_EQ(counter->x, 95.0f);
    EXPECT_EQ(counter->y, 75.0f);
    EXPECT_EQ(counter->colour, 0xFFCDFFFFu);
  }
}

class VideoTexts : public MenuDrawFixture {
 protected:
  // The base SetUp goes first, since it opens the device and the font. The list holds two modes,
  // so valid indices are 0 and 1.
  void SetUp() override {
    MenuDrawFixture::SetUp();
    snprintf(adapter.identifier.Description, sizeof adapter.identifier.Description, "Test GL");
    adapter.device_count = 1;
    adapter.current_device = 0;
    DeviceInfo& d = adapter.devices[0];
    d.mode_count = 2;
    // The colour format supplies the last number of the mode text: 16 for this mode and 32 for the
    // next one.
    d.modes[0] = {640, 480, D3DFMT_R5G6B5, 0, D3DFMT_D16};
    d.modes[1] = {800, 600, D3DFMT_X8R8G8B8, 0, D3DFMT_D16};
    menu.adapter = &adapter;
    menu.current_page = MENUPAGE_OPTIONS;
    // The texts are placed from the y of these two widgets, so the page needs them even though
    // only texts are checked.
    AddWidget(BUTTON_DISPLAY_MODE, MENUPAGE_OPTIONS, 0, -50);
    AddWidget(BUTTON_WINDOW_MODE, MENUPAGE_OPTIONS, 0, -90);
  }
  AdapterInfo adapter{};
};

TEST_F(VideoTexts, EachMenuPlacesAndColoursTheModeTexts) {
  struct Case {
    int type, mode;
    uint8_t windowed;
    const char* mode_text;
    D3DCOLOR mode_colour;
    const char* window_text;
  };
  const Case cases[] = {
      {MENUTYPE_MAIN, 1, 0, "800 x 600 x 32", 0xFFFFFF00, "Fullscreen Mode"},
      {MENUTYPE_MAIN, 0, 1, "640 x 480 x 16", 0xFF9B9B9B, "Use Desktop Window"},
      {MENUTYPE_GAME, 1, 0, "800 x 600 x 32", 0xFFFFFF00, "Fullscreen Mode"},
      {MENUTYPE_GAME, 0, 1, "640 x 480 x 16", 0xC89B9B00, "Use Desktop Window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.mode_text);
    menu.menu_type = c.type;
    menu.current_page = c.type == MENUTYPE_MAIN ? MENUPAGE_OPTIONS : MENUPAGE_GAMEOPTIONS;
    // The same two widgets serve both menus, so they are moved to whichever options page the round
    // shows.
    for (ScreenSprite* w : menu.widgets) w->menu_page = menu.current_page;
    menu.mode_index = c.mode;
    menu.windowed = c.windowed;
    device.Forget();
    menu.DrawMenu();
    const std::vector<PrintedText> printed = Printed();
    ASSERT_EQ(printed.size(), 3u);
    // The order of printing is fixed: adapter name, display mode, window mode.
    const PrintedText &name = printed[0], &mode = printed[1], &window = printed[2];
    EXPECT_EQ(name.text, "Test GL");
    EXPECT_EQ(mode.text, c.mode_text);
    EXPECT_EQ(window.text, c.window_text);
    EXPECT_EQ(name.colour, 0xFFCDFFFFu);
    EXPECT_EQ(mode.colour, c.mode_colour);
    EXPECT_EQ(window.colour, 0xFFFFFF00u);
    // Below each widget: y = H/2 - its y - 40, - 6 and - 10.
    EXPECT_EQ(name.y, 240.0f + 50 - 40);
    EXPECT_EQ(mode.y, 240.0f + 50 - 6);
    EXPECT_EQ(window.y, 240.0f + 90 - 10);
    const float length = float(strlen(c.mode_text)), window_length = float(strlen(c.window_text));
    if (c.type == MENUTYPE_MAIN) {
      // The main menu centres each text on 320 by its measured width in the font.
      EXPECT_EQ(name.x, CentredX(320, "Test GL"));
      EXPECT_EQ(mode.x, CentredX(320, c.mode_text));
      EXPECT_EQ(window.x, CentredX(320, c.window_text));
    } else {
      // The in-game menu centres by a fixed width per character instead: 8 for the name and the
      // mode, 12 for the window text. "Test GL" has 7 characters, giving (640 - 56) / 2 = 292;
      // "800 x 600 x 32" has 14, giving 264 + 10 = 274; "Fullscreen Mode" has 15, giving 230 + 23
      // = 253.
      EXPECT_EQ(name.x, (640.0f - 8 * 7) / 2);
      EXPECT_EQ(mode.x, (640.0f - 8 * length) / 2 + 10);
      EXPECT_EQ(window.x, (640.0f - 12 * window_length) / 2 + 23);
    }
  }
}

TEST_F(VideoTexts, NoAdapterOrAModeOutsideTheListShowsNoModeText) {
  struct Case {
    bool adapter;
    int mode;
    size_t texts;
  };
  // Without an adapter nothing is printed. With one, an index outside the two modes drops only the
  // mode text and keeps the adapter name and the window text; 2 is the first index past the list.
  const Case cases[] = {{false, 0, 0}, {true, 2, 2}, {true, -1, 2}, {true, 1000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.adapter << " " << c.mode);
    menu.adapter = c.adapter ? &adapter : nullptr;
    menu.mode_index = c.mode;
    device.Forget();
    EXPECT_EQ(menu.DrawMenu(), 0);
    const std::vector<PrintedText> printed = Printed();
    ASSERT_EQ(printed.size(), c.texts);
    if (c.texts) {
      EXPECT_EQ(printed[0].text, "Test GL");
    }
  }
}

class LevelGrid : public MenuDrawFixture {
 protected:
  void SetUp() override {
    MenuDrawFixture::SetUp();
    // A single sprite stands for all cells: it is drawn once per level at changing places and is
    // not in menu.widgets, so the fixture owns it separately.
    menu.grid_cell = Sprite(0xFFFFFFFF, &menu.quad_64);
    menu.grid_cell->kind = BUTTON_GRID_CELL;
    next = AddWidget(BUTTON_GRID_NEXT, MENUPAGE_LEVELSELECT, 256, -176);
    prev = AddWidget(BUTTON_GRID_PREV, MENUPAGE_LEVELSELECT, 192, -176);
    AddWidget(BUTTON_GRID_BACK, MENUPAGE_LEVELSELECT, 0, -200);
    menu.current_page = MENUPAGE_LEVELSELECT;
    // Focus on this sprite means the grid as a whole has the focus; which cell is meant is up to
    // selected_level.
    menu.focused = menu.grid_cell;
  }
  // Replaces the whole list with default entries, since the cases only need the number of levels.
  void Levels(int count) { menu.levels.assign(size_t(count), LevelEntry{}); }
  // The cell draws: those at the grid's places, in draw order.
  std::vector<MenuDevice::SpriteDraw> Cells() const {
    // Cells lie between -158 and 158 across and from 178 down to -138. The arrows at y -176 and
    // the back button at y -200 are below that, so position alone separates them from the cells.
    std::vector<MenuDevice::SpriteDraw> out;
    for (const MenuDevice::SpriteDraw& s : device.sprites)
      if (s.x >= -158 && s.x <= 158 && s.y <= 178 && s.y >= 178 - 4 * 79) out.push_back(s);
    return out;
  }
  ScreenSprite *next = nullptr, *prev = nullptr;
};

TEST_F(LevelGrid, CellsAreNumberedPlacedAndColouredByWhatIsOpen) {
  Levels(30);
  // Three finished levels open cells 0 to 3: those three and the one after them.
  menu.levels_done = 3;
  menu.selected_level = 7;  // locked, yet green while the grid has the focus
  menu.DrawMenu();
  const std::vector<MenuDevice::SpriteDraw> cells = Cells();
  const std::vector<PrintedText> printed = Printed();
  ASSERT_EQ(cells.size(), 25u);
  ASSERT_EQ(printed.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    // Five cells to a row, 79 apart, filled from the top left with y pointing up. Cell 7 is in
    // column 2 of row 1, at x 0 and y 99, and its number is printed at 330 and 153 on the screen,
    // where y points down.
    const float x = float(-158 + 79 * (i % 5)), y = float(178 - 79 * (i / 5));
    EXPECT_EQ(cells[i].x, x);
    EXPECT_EQ(cells[i].y, y);
    // The selection is tested first, so green wins over the colour of a locked cell.
    const D3DCOLOR tint = i == 7 ? 0xFF00FF00 : i <= 3 ? 0xFFFFFFFF : 0x80808080;
    EXPECT_EQ(cells[i].tint, tint);
    EXPECT_EQ(printed[i].text, std::to_string(i + 1));
    EXPECT_EQ(printed[i].x, 320 + x + 10);
    EXPECT_EQ(printed[i].y, 240 - y + 12);
    EXPECT_EQ(printed[i].colour, 0xFFFF1E00u);
  }

  // Without the focus the selected cell shows what it is; the last grid
  // page holds the five levels left.
  menu.focused = next;
  // A grid page holds 25 levels, so page 1 starts at level 26 and 30 levels leave five for it. All
  // of them are past the open ones.
  menu.grid_page = 1;
  device.Forget();
  menu.DrawMenu();
  const std::vector<PrintedText> last = Printed();
  ASSERT_EQ(last.size(), 5u);
  EXPECT_EQ(last[0].text, "26");
  EXPECT_EQ(last[4].text, "30");
  for (const MenuDevice::SpriteDraw& c : Cells()) EXPECT_EQ(c.tint, 0x80808080u);

  // Back to the page with the selected cell, which must now be coloured as locked because the
  // focus is on an arrow.
  menu.grid_page = 0;
  device.Forget();
  menu.DrawMenu();
  EXPECT_EQ(Cells()[7].tint, 0x80808080u);
}

// The arrow back shows on every grid page but the first. The arrow forward needs more levels than
// the pages so far can hold: on page 1 that is 50, so 50 levels hide it and 51 show it. An empty
// list hides both.
TEST_F(LevelGrid, TheArrowsShowOnlyWhereAnotherPageOfLevelsExists) {
  struct Case {
    int levels, grid_page;
    bool prev_hidden, next_hidden;
  };
  const Case cases[] = {
      {25, 0, true, true},  {26, 0, true, false},  {26, 1, false, true},
      {50, 1, false, true}, {51, 1, false, false}, {0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.levels << " levels, grid page " << c.grid_page);
    Levels(c.levels);
    // The hidden flags are not reset between rounds, so the draw must clear them as well as set
    // them: the second round needs the arrow forward that the first one has hidden.
    menu.grid_page = c.grid_page;
    menu.DrawMenu();
    EXPECT_EQ(prev->hidden, c.prev_hidden);
    EXPECT_EQ(next->hidden, c.next_hidden);
  }
}

TEST_F(LevelGrid, WithoutFontOrCellTheGridDrawsNothing) {
  Levels(10);
  for (bool font_missing : {true, false}) {
    SCOPED_TRACE(font_missing);
    // Remembered so that it can be put back after the round; each round has only one of the two
    // pieces missing.
    ScreenSprite* cell = menu.grid_cell;
    if (font_missing)
      menu.font = nullptr;
    else
      menu.grid_cell = nullptr;
    device.Forget();
    // Called directly, because DrawMenu would also draw the arrows and the back button and the
    // record would not stay empty.
    EXPECT_EQ(menu.RenderLevelGrid(), 0);
    EXPECT_TRUE(device.calls.empty());
    menu.font = &font;
    menu.grid_cell = cell;
  }
}

}  // namespace
