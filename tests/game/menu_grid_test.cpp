// The mouse hit test and the level grid at 640 x 480: cells under the
// cursor, the keyboard ring through cells and arrows, locked cells and the
// last grid page.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/menu.h"
#include "support/built_menu.h"

namespace {

const D3DCOLOR kWhite = 0xFFFFFFFFu;
const D3DCOLOR kGreen = 0xFF00FF00u;

// A grid menu on page 4 at grid page `page`, its arrows shown as the page says.
struct GridMenu {
  GridMenu(int level_count, int page) : built(MENUTYPE_MAIN, level_count) {
    built.menu.SetPage(MENUPAGE_LEVELSELECT);
    built.menu.last_grid_page = built.menu.LastGridPage();
    built.menu.grid_page = page;
    built.menu.UpdateGridArrows();
  }
  BuiltMenu built;
};

// ---- the mouse on the grid ----

struct CellAt {
  float x, y;  // screen pixels
  int level;   // -1: a miss
};

// The grid's top-left corner is at (130, 30); cells are 64 wide, 15 apart.
TEST(GridMouse, CellsUnderTheCursorWithTheGapsCountingLeftAndUp) {
  const CellAt cells[] = {
      {162, 62, 0},   {130, 30, 0},   {200, 62, 0},   // centre, corner, gap to the right
      {209, 62, 1},   {162, 100, 0},  {162, 109, 5},  // next cell, gap below, next row
      {320, 299, 17}, {510, 410, 24}, {129, 62, -1},  // a middle cell, the far corner
      {511, 410, -1}, {510, 411, -1}, {162, 29, -1},
  };
  for (const CellAt& c : cells) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    GridMenu grid(25, 0);
    Menu& menu = grid.built.menu;
    menu.MoveFocus(grid.built.Widget(BUTTON_GRID_BACK));
    grid.built.CursorAtPixel(c.x, c.y);
    EXPECT_EQ(menu.GridNavigate(true, true), c.level >= 0 ? 1 : 0);
    EXPECT_EQ(menu.selected_level, c.level);
    EXPECT_EQ(menu.focused, c.level >= 0 ? menu.grid_cell : grid.built.Widget(BUTTON_GRID_BACK));
    EXPECT_EQ(grid.built.Widget(BUTTON_GRID_BACK)->tint, c.level >= 0 ? kWhite : kGreen);
  }
}

TEST(GridMouse, AMissKeepsTheLevelOnlyWhileTheGridHasTheFocus) {
  GridMenu grid(25, 0);
  Menu& menu = grid.built.menu;
  menu.selected_level = 7;
  grid.built.CursorAtPixel(10, 10);
  EXPECT_EQ(menu.GridNavigate(true, true), 0);
  EXPECT_EQ(menu.selected_level, 7);
  menu.MoveFocus(grid.built.Widget(BUTTON_GRID_BACK));
  menu.selected_level = 7;
  EXPECT_EQ(menu.GridNavigate(true, true), 0);
  EXPECT_EQ(menu.selected_level, -1);
}

TEST(GridMouse, ShortPagesAreHitOnlyWhereTheirCellsAre) {
  struct Case {
    int levels;
    CellAt at;
  };
  const Case cases[] = {
      {26, {162, 62, 25}},
      {26, {241, 62, -1}},  // one cell
      {28, {320, 62, 27}},
      {28, {162, 141, -1}},  // one row of three
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.levels << " levels at (" << c.at.x << ", " << c.at.y << ")");
    GridMenu grid(c.levels, 1);
    grid.built.menu.MoveFocus(grid.built.Widget(BUTTON_GRID_BACK));
    grid.built.CursorAtPixel(c.at.x, c.at.y);
    grid.built.menu.GridNavigate(true, true);
    EXPECT_EQ(grid.built.menu.selected_level, c.at.level);
  }
}

// ---- the keyboard ring ----

// "L<n>" for the grid at level n, else the focused arrow or button.
std::string Where(const Menu& menu) {
  if (menu.focused == menu.grid_cell) return "L" + std::to_string(menu.selected_level);
  std::string name = "?";
  switch (menu.focused ? menu.focused->kind : 0) {
    case BUTTON_GRID_BACK: name = "back"; break;
    case BUTTON_GRID_PREV: name = "prev"; break;
    case BUTTON_GRID_NEXT: name = "next"; break;
  }
  // Off the grid no level is chosen.
  return menu.selected_level == -1 ? name : name + "+L" + std::to_string(menu.selected_level);
}

struct Ring {
  int levels;
  int page;
  int start;  // level on the grid
  bool forward;
  std::vector<std::string> stops;
};

TEST(GridKeys, TheRingSkipsHiddenArrows) {
  const Ring rings[] = {
      // 25 levels: no arrow at all.
      {25, 0, 23, true, {"L24", "back", "L0", "L1"}},
      {25, 0, 1, false, {"L0", "back", "L24"}},
      // Three pages: no previous page on the first, no next on the last.
      {60, 0, 24, true, {"back", "next", "L0"}},
      {60, 0, 0, false, {"next", "back", "L24"}},
      {60, 1, 49, true, {"back", "prev", "next", "L25"}},
      {60, 1, 25, false, {"next", "prev", "back", "L49"}},
      {60, 2, 58, true, {"L59", "back", "prev", "L50"}},
      {60, 2, 50, false, {"prev", "back", "L59"}},
  };
  for (const Ring& r : rings) {
    SCOPED_TRACE(testing::Message() << r.levels << " levels, grid page " << r.page << ", from L"
                                    << r.start << (r.forward ? " right" : " left"));
    GridMenu grid(r.levels, r.page);
    Menu& menu = grid.built.menu;
    menu.selected_level = r.start;
    std::vector<std::string> seen;
    for (size_t i = 0; i < r.stops.size(); ++i) {
      EXPECT_EQ(menu.HandleAction(r.forward ? MENUACTION_RIGHT : MENUACTION_LEFT),
                MENUCOMMAND_NONE);
      seen.push_back(Where(menu));
    }
    EXPECT_EQ(seen, r.stops);
  }
}

TEST(GridKeys, TheFocusColoursFollowTheRing) {
  GridMenu grid(60, 1);
  Menu& menu = grid.built.menu;
  menu.selected_level = 49;
  menu.HandleAction(MENUACTION_RIGHT);
  EXPECT_EQ(grid.built.Widget(BUTTON_GRID_BACK)->tint, kGreen);
  menu.HandleAction(MENUACTION_RIGHT);
  EXPECT_EQ(grid.built.Widget(BUTTON_GRID_BACK)->tint, kWhite);
  EXPECT_EQ(grid.built.Widget(BUTTON_GRID_PREV)->tint, kGreen);
  // Any other widget with the focus gives it back to the grid.
  menu.MoveFocus(grid.built.Widget(BUTTON_NEW_GAME));
  EXPECT_EQ(menu.GridNavigate(false, true), 1);
  EXPECT_EQ(menu.focused, menu.grid_cell);
}

// ---- choosing a level ----

struct Pick {
  int levels_done;
  int selected;
  int page_after;
};

TEST(GridCells, OnlyAnOpenLevelOfTheListIsStarted) {
  const Pick picks[] = {
      {3, 0, MENUPAGE_CONTROLMODE},   {3, 3, MENUPAGE_CONTROLMODE},    // done and the next one
      {3, 4, MENUPAGE_LEVELSELECT},                                    // locked
      {30, 24, MENUPAGE_CONTROLMODE}, {30, 25, MENUPAGE_LEVELSELECT},  // past the list
      {30, -1, MENUPAGE_LEVELSELECT},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(testing::Message() << "done " << p.levels_done << ", level " << p.selected);
    GridMenu grid(25, 0);
    Menu& menu = grid.built.menu;
    menu.levels_done = p.levels_done;
    menu.selected_level = p.selected;
    EXPECT_EQ(menu.HandleAction(MENUACTION_ACTIVATE), MENUCOMMAND_NONE);
    EXPECT_EQ(menu.current_page, p.page_after);
    EXPECT_EQ(menu.selected_level, p.selected);
  }
}

// ---- grid pages ----

TEST(GridPages, TheLastPageHoldsLevelsAndTheArrowsFollow) {
  struct Case {
    int levels;
    int last_page;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels");
    BuiltMenu built(MENUTYPE_MAIN, c.levels);
    Menu& menu = built.menu;
    built.FocusOn(MENUPAGE_MAIN, BUTTON_LEVEL_SELECT);
    menu.HandleAction(MENUACTION_ACTIVATE);
    EXPECT_EQ(menu.last_grid_page, c.last_page);
    ScreenSprite* next = built.Widget(BUTTON_GRID_NEXT);
    ScreenSprite* prev = built.Widget(BUTTON_GRID_PREV);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(menu.GridPage(true));
      EXPECT_LE(menu.grid_page, c.last_page);
      EXPECT_EQ(next->hidden, menu.grid_page == c.last_page ? 1 : 0);
      EXPECT_EQ(prev->hidden, menu.grid_page == 0 ? 1 : 0);
    }
    EXPECT_EQ(menu.grid_page, c.last_page);
    for (int i = 0; i < 4; ++i) menu.GridPage(false);
    EXPECT_EQ(menu.grid_page, 0);
    EXPECT_EQ(prev->hidden, 1);
  }
}

TEST(GridPages, AStaleLastPageNeverOpensAnEmptyPage) {
  BuiltMenu built(MENUTYPE_MAIN, 25);
  Menu& menu = built.menu;
  menu.SetPage(MENUPAGE_LEVELSELECT);
  menu.last_grid_page = 1;  // what 25 div 25 gave
  menu.MoveFocus(built.Widget(BUTTON_GRID_NEXT));
  menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(menu.grid_page, 0);
  EXPECT_EQ(built.Widget(BUTTON_GRID_NEXT)->hidden, 1);
}

TEST(GridPages, PageArrowsLeaveTheLevelAndFocusAlone) {
  GridMenu grid(60, 0);
  Menu& menu = grid.built.menu;
  ScreenSprite* next = grid.built.Widget(BUTTON_GRID_NEXT);
  menu.MoveFocus(next);
  menu.selected_level = -1;
  menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(menu.grid_page, 1);
  menu.MoveFocus(grid.built.Widget(BUTTON_GRID_PREV));
  menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(menu.grid_page, 0);
  EXPECT_EQ(menu.focused, grid.built.Widget(BUTTON_GRID_PREV));
  EXPECT_EQ(menu.selected_level, -1);
}

// ---- the hit test of the widgets ----

struct Point {
  float x, y;  // screen-centre pixels, y up
  int kind;    // 0: nothing
};

TEST(MenuHitTest, WidgetBoxesWithTheirEdges) {
  // Page 3: the knobs at (-112, 100) and (-112, 30) are 64 x 64, the accept
  // button at (0, -140) reacts to 32 x 32, the back button at (0, -200) is
  // 256 x 32, and the bars are never hit.
  const Point points[] = {
      {-112, 100, BUTTON_SOUND_KNOB},
      {-80, 132, BUTTON_SOUND_KNOB},
      {-79.5f, 100, 0},
      {100, 100, 0},
      {16, -140, BUTTON_ACCEPT},
      {16.5f, -140, 0},
      {0, -124, BUTTON_ACCEPT},
      {0, -156.5f, 0},
      {-128, -216, BUTTON_OPTIONS_BACK},
      {128, -184, BUTTON_OPTIONS_BACK},
      {128.5f, -200, 0},
      {250, 0, 0},
  };
  BuiltMenu built;
  built.menu.SetPage(MENUPAGE_OPTIONS);
  for (const Point& p : points) {
    const ScreenSprite* hit = built.menu.WidgetAt(p.x, p.y);
    EXPECT_EQ(hit ? hit->kind : 0, p.kind) << "(" << p.x << ", " << p.y << ")";
  }
}

TEST(MenuHitTest, OnlyShownWidgetsOfTheCurrentPage) {
  BuiltMenu built;
  Menu& menu = built.menu;
  menu.SetPage(MENUPAGE_MAIN);
  EXPECT_EQ(menu.WidgetAt(100, 70), built.Widget(BUTTON_NEW_GAME));
  built.Widget(BUTTON_NEW_GAME)->hidden = 1;
  EXPECT_EQ(menu.WidgetAt(100, 70), nullptr);
  EXPECT_EQ(menu.WidgetAt(100, -130), built.Widget(BUTTON_CREDITS));
  menu.SetPage(MENUPAGE_EXITCONFIRM);
  EXPECT_EQ(menu.WidgetAt(100, -130), nullptr);
  EXPECT_EQ(menu.WidgetAt(20, 16), built.Widget(BUTTON_NO));
}

TEST(MenuHitTest, HoverMovesTheFocusOnlyOnAHit) {
  BuiltMenu built;
  Menu& menu = built.menu;
  built.FocusOn(MENUPAGE_MAIN, BUTTON_EXIT);
  built.cursor.pos = {100, 70, 0};
  EXPECT_TRUE(menu.HoverWidget());
  EXPECT_EQ(built.FocusKind(), BUTTON_NEW_GAME);
  EXPECT_EQ(built.Widget(BUTTON_NEW_GAME)->tint, kGreen);
  EXPECT_EQ(built.Widget(BUTTON_EXIT)->tint, kWhite);
  // Empty space: the focus stays where it was.
  built.cursor.pos = {-250, 0, 0};
  EXPECT_FALSE(menu.HoverWidget());
  EXPECT_EQ(built.FocusKind(), BUTTON_NEW_GAME);
  menu.cursor = nullptr;
  EXPECT_FALSE(menu.HoverWidget());
}

TEST(MenuHitTest, OnTheLevelPageTheGridComesFirst) {
  GridMenu grid(25, 0);
  Menu& menu = grid.built.menu;
  menu.MoveFocus(grid.built.Widget(BUTTON_GRID_BACK));
  grid.built.CursorAtPixel(162 + 79, 62);
  EXPECT_TRUE(menu.HoverWidget());
  EXPECT_EQ(menu.focused, menu.grid_cell);
  EXPECT_EQ(menu.selected_level, 1);
  grid.built.cursor.pos = {0, -200, 0};
  EXPECT_TRUE(menu.HoverWidget());
  EXPECT_EQ(grid.built.FocusKind(), BUTTON_GRID_BACK);
  // Off the grid the next hover clears the level.
  EXPECT_TRUE(menu.HoverWidget());
  EXPECT_EQ(menu.selected_level, -1);
}

}  // namespace
