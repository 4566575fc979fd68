// Hero movement and control: the cell under the cursor, the class of a
// target cell, units entering cells, and the hero's decisions from the mouse
// and the held keys; the goal table of the arrow keys on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "support/fake_time.h"
#include "world/entity/hero_unit.h"
#include "world/rules/held_keys.h"
#include "world/rules/unit_movement.h"

namespace {

struct GoalCase {
  std::vector<int32_t> keys;  // oldest press first
  int columns, rows;          // the goal less the hero's cell
};

TEST(HeldKeysGoal, NewestKeyStepsTwoCellsAndTheKeyBeforeItBends) {
  const int R = DIR_RIGHT, D = DIR_DOWN, L = DIR_LEFT, U = DIR_UP;
  const GoalCase cases[] = {
      {{}, 0, 0},
      {{R}, 2, 0},
      {{D}, 0, 2},
      {{L}, -2, 0},
      {{U}, 0, -2},
      {{D, R}, 2, 2},
      {{U, R}, 2, -2},
      {{L, R}, 2, 0},
      {{R, D}, 2, 2},
      {{L, D}, -2, 2},
      {{U, D}, 0, 2},
      {{D, L}, -2, 2},
      {{U, L}, -2, -2},
      {{R, L}, -2, 0},
      {{R, U}, 2, -2},
      {{L, U}, -2, -2},
      {{D, U}, 0, -2},
      // Only the two newest presses count.
      {{U, L, R, D}, 2, 2},
      {{R, D, L}, -2, 2},
      // A code that is no arrow key leaves the goal on the hero.
      {{DIR_UP_RIGHT}, 0, 0},
      {{R, DIR_DOWN_LEFT}, 0, 0},
      // An older unknown code does not bend the newest key.
      {{DIR_DOWN_LEFT, U}, 0, -2},
  };
  const CellPos cell = {10, 7};
  for (const GoalCase& c : cases) {
    CellPos goal = HeldKeysGoal(c.keys, cell);
    std::string keys;
    for (int32_t k : c.keys) keys += std::to_string(k) + " ";
    EXPECT_EQ(goal.column, cell.column + c.columns) << "keys " << keys;
    EXPECT_EQ(goal.row, cell.row + c.rows) << "keys " << keys;
  }
}

// A GameApp with an open 20 x 12 map, the hero standing on (5, 4) with the
// camera on it, and the app's own cursor; nothing else of the game is set up.
class HeroControlTest : public ::testing::Test {
 protected:
  static constexpr int kCols = 20, kRows = 12;

  void SetUp() override {
    GameClock(GAMECLOCK_START);
    OpenMap();
    app.path_finder.AttachMap(&app.level_map);
    hero.kind = 7;
    hero.attack_range = 8.0f;
    hero.shot_frame = 3;
    hero.tracks_cells = 1;
    hero.bomb_kind = -1;  // no such kind: no bomb can be made
    PlaceHero(5, 4);
    app.hero = &hero;
  }
  void TearDown() override {
    app.hero = nullptr;
    app.game_cursor = &cursor;  // a test may have taken it away
  }

  void OpenMap() {
    LevelMap& map = app.level_map;
    map.cell_cols = kCols;
    map.cell_rows = kRows;
    map.cells.assign(kCols, std::vector<MapCell>(kRows));
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r) map.SetFree(c, r, 1);
    map.SetFree(hero.cell.column, hero.cell.row, 0);
  }
  void PlaceHero(int column, int row) {
    app.level_map.SetFree(hero.cell.column, hero.cell.row, 1);
    hero.cell = hero.target_cell = hero.prev_cell = {column, row};
    hero.pos = hero.target_pos = {column * kCellSize, -row * kCellSize, 0};
    app.level_map.SetFree(column, row, 0);
    app.level_map.camera_centre = {hero.pos.x, hero.pos.y};
  }
  // The cursor over the middle of a cell, and that cell as cursor_cell.
  void PointAt(int column, int row) {
    const Vec2 camera = app.level_map.camera_centre;
    cursor.pos.x = column * kCellSize + 16 - camera.x;
    cursor.pos.y = -row * kCellSize - 16 - camera.y;
    app.UpdateCursorCell();
  }
  // Where the hero's path ends; the hero's own cell when it has none.
  CellPos PathEnd() const {
    if (hero.path.empty()) return hero.cell;
    return {hero.path.back().column, hero.path.back().row};
  }

  FakeTime time;
  GameApp app;
  GameCursor& cursor = *app.game_cursor;
  HeroUnit hero;
};

void ExpectCell(CellPos got, CellPos want, const std::string& what = "") {
  EXPECT_EQ(got.column, want.column) << what;
  EXPECT_EQ(got.row, want.row) << what;
}

TEST_F(HeroControlTest, CursorCellTruncatesTowardZeroAndStaysOnTheMap) {
  // Camera on (160, -128): the screen centre lies on the corner of cell (5, 4).
  struct Case {
    float x, y;
    CellPos cell;
  };
  const Case cases[] = {
      {0, 0, {5, 4}},
      {31, -31, {5, 4}},
      {32, -32, {6, 5}},
      {-1, 1, {4, 3}},
      // 10 units left of the map, 12 above it: truncated to column and row 0.
      {-170, 0, {0, 4}},
      {0, 140, {5, 0}},
      {-900, 900, {0, 0}},
      {900, -900, {kCols - 1, kRows - 1}},
      {480, 0, {kCols - 1, 4}},
      {0, -256, {5, kRows - 1}},
  };
  for (const Case& c : cases) {
    cursor.pos.x = c.x;
    cursor.pos.y = c.y;
    EXPECT_TRUE(app.UpdateCursorCell());
    ExpectCell(app.cursor_cell, c.cell, std::to_string(c.x) + ", " + std::to_string(c.y));
  }
  app.game_cursor = nullptr;
  EXPECT_FALSE(app.UpdateCursorCell());
}

TEST_F(HeroControlTest, TargetCellIsNearInRangeOrOutOfRange) {
  hero.attack_range = 5.9f;  // counts as 5
  struct Case {
    int dc, dr;
    int klass;
  };
  const Case cases[] = {
      {0, 0, TARGET_NEAR},         {1, 0, TARGET_NEAR},          {1, 1, TARGET_NEAR},
      {-1, -1, TARGET_NEAR},       {0, -1, TARGET_NEAR},         {-1, 1, TARGET_NEAR},
      {2, 0, TARGET_IN_RANGE},     {5, 0, TARGET_IN_RANGE},      {-3, 4, TARGET_IN_RANGE},
      {5, 1, TARGET_OUT_OF_RANGE}, {0, -6, TARGET_OUT_OF_RANGE},
  };
  for (const Case& c : cases) {
    const CellPos at = {hero.cell.column + c.dc, hero.cell.row + c.dr};
    hero.aim_cell = {-1, -1};
    const std::string what = std::to_string(c.dc) + ", " + std::to_string(c.dr);
    EXPECT_EQ(app.ClassifyTargetCell(at.column, at.row, &hero), c.klass) << what;
    const bool aimed = c.klass == TARGET_IN_RANGE;
    EXPECT_EQ(hero.aim_cell.x, aimed ? float(at.column) : -1.0f) << what;
    EXPECT_EQ(hero.aim_cell.y, aimed ? float(at.row) : -1.0f) << what;
  }
  EXPECT_EQ(app.ClassifyTargetCell(9, 4, nullptr), TARGET_OUT_OF_RANGE);
}

TEST_F(HeroControlTest, MoveToCellTakesTheCellAtOnceOrChangesNothing) {
  app.level_map.SetFree(6, 4, 0);
  const CellPos refused[] = {{-1, 4}, {5, -1}, {kCols, 4}, {5, kRows}, {6, 4}};
  for (const CellPos& at : refused) {
    EXPECT_FALSE(app.MoveUnitToCell(&hero, float(at.column), float(at.row)));
    ExpectCell(hero.target_cell, {5, 4});
    EXPECT_EQ(hero.state, STATE_IDLE);
  }

  ASSERT_TRUE(app.MoveUnitToCell(&hero, 5, 5));
  EXPECT_EQ(hero.target_pos.x, 160.0f);
  EXPECT_EQ(hero.target_pos.y, -160.0f);
  ExpectCell(hero.prev_cell, {5, 4});
  ExpectCell(hero.target_cell, {5, 5});
  ExpectCell(hero.cell, {5, 4});  // until it arrives
  EXPECT_EQ(hero.state, STATE_WALKING);
  EXPECT_FALSE(app.IsCellFree(5, 5));

  // A unit that passes cells leaves the cell free for others.
  Entity ghost;
  ghost.passes_cells = 1;
  ASSERT_TRUE(app.MoveUnitToCell(&ghost, 7, 4));
  EXPECT_TRUE(app.IsCellFree(7, 4));
}

TEST_F(HeroControlTest, StepHeroPathTakesTheNextStepOrPlansAgainTowardTheCursor) {
  PointAt(9, 4);
  hero.path = {{6, 5, DIR_DOWN_RIGHT}, {7, 5, DIR_RIGHT}};
  hero.direction = DIR_UP;

  hero.pos.x += 1;  // between two cells: no step
  EXPECT_FALSE(app.StepHeroPath());
  EXPECT_EQ(hero.path.size(), 2u);
  hero.pos.x -= 1;

  EXPECT_TRUE(app.StepHeroPath());
  ExpectCell(hero.target_cell, {6, 5});
  EXPECT_EQ(hero.direction, DIR_DOWN_RIGHT);
  EXPECT_EQ(cursor.direction, DIR_DOWN_RIGHT);
  ASSERT_EQ(hero.path.size(), 1u);
  EXPECT_FALSE(app.IsCellFree(6, 5));

  // Arrived at (6, 5); the next cell of the path has been taken meanwhile.
  PlaceHero(6, 5);
  hero.state = STATE_IDLE;
  app.level_map.SetFree(7, 5, 0);
  EXPECT_TRUE(app.StepHeroPath());
  ExpectCell(hero.target_cell, {6, 5});  // it plans, it does not move
  ExpectCell(PathEnd(), {9, 4});
}

TEST_F(HeroControlTest, UnreachableCursorCellPlansToTheNearestReachedCell) {
  // A wall across the map, right of the hero.
  for (int r = 0; r < kRows; ++r) app.level_map.SetFree(7, r, 0);
  PointAt(12, 4);
  EXPECT_TRUE(app.SetHeroWalking(1));
  ASSERT_FALSE(hero.path.empty());
  ExpectCell(PathEnd(), {6, 4});
}

TEST_F(HeroControlTest, SetHeroWalkingFollowsTheLeftButton) {
  PointAt(8, 4);
  cursor.pos.x += 3;
  EXPECT_FALSE(app.SetHeroWalking(0));  // no change
  EXPECT_TRUE(app.SetHeroWalking(1));
  EXPECT_EQ(hero.walk_requested, 1);
  EXPECT_EQ(cursor.flight_origin.x, cursor.pos.x);
  EXPECT_EQ(cursor.flight_origin.y, cursor.pos.y);
  ExpectCell(PathEnd(), {8, 4});
  EXPECT_FALSE(app.SetHeroWalking(1));

  EXPECT_TRUE(app.SetHeroWalking(0));
  EXPECT_EQ(hero.walk_requested, 0);

  // Pressed again between two cells: no plan until the hero stands.
  hero.path.clear();
  hero.pos.y -= 5;
  EXPECT_TRUE(app.SetHeroWalking(1));
  EXPECT_TRUE(hero.path.empty());

  app.hero = nullptr;
  EXPECT_FALSE(app.SetHeroWalking(0));
}

// Asked to walk to its own cell, no search runs and the hero's fallback cell
// is still the (0, 0) of a new unit: it must not walk toward the corner.
TEST_F(HeroControlTest, NewHeroAskedToWalkToItsOwnCellStaysPut) {
  PointAt(5, 4);
  EXPECT_FALSE(app.SetHeroWalking(1));
  EXPECT_TRUE(hero.path.empty());
  EXPECT_FALSE(app.StepHeroPath());
  EXPECT_TRUE(hero.path.empty());

  // Left at the map's left edge: the goal is clamped onto the hero's cell.
  PlaceHero(0, 6);
  app.PressDirectionKey(DIR_LEFT);
  app.SteerHeroByKeys();
  EXPECT_TRUE(hero.path.empty());
  ExpectCell(hero.target_cell, {0, 6});
}

TEST_F(HeroControlTest, HeldKeysSteerTwoCellsAheadOneStepPerPlan) {
  app.SteerHeroByKeys();
  EXPECT_EQ(hero.walk_requested, 0);
  EXPECT_TRUE(hero.path.empty());

  app.PressDirectionKey(DIR_RIGHT);
  app.SteerHeroByKeys();
  EXPECT_EQ(hero.walk_requested, 1);
  ExpectCell(PathEnd(), {7, 4}, "right");

  // Right still held, down pressed: the diagonal.
  hero.path.clear();
  app.PressDirectionKey(DIR_DOWN);
  app.SteerHeroByKeys();
  ExpectCell(PathEnd(), {7, 6}, "right, then down");

  // The planned path is walked one step, then dropped for a new plan.
  ASSERT_EQ(hero.path.size(), 2u);
  app.SteerHeroByKeys();
  ExpectCell(hero.target_cell, {6, 5});
  EXPECT_EQ(hero.direction, DIR_DOWN_RIGHT);
  EXPECT_TRUE(hero.path.empty());

  // Right released: down alone.
  PlaceHero(6, 5);
  app.ReleaseDirectionKey(DIR_RIGHT);
  app.SteerHeroByKeys();
  ExpectCell(PathEnd(), {6, 7}, "down alone");

  // A key pressed again moves to the end without being held twice.
  app.PressDirectionKey(DIR_LEFT);
  app.PressDirectionKey(DIR_DOWN);
  EXPECT_EQ(app.direction_keys, (std::vector<int32_t>{DIR_LEFT, DIR_DOWN}));

  app.ReleaseDirectionKey(DIR_DOWN);
  EXPECT_EQ(hero.walk_requested, 1);
  app.ReleaseDirectionKey(DIR_LEFT);
  EXPECT_EQ(hero.walk_requested, 0);
}

TEST_F(HeroControlTest, HeldKeyTowardATakenCellStopsShortOfIt) {
  struct Case {
    const char* what;
    std::vector<CellPos> taken;
    CellPos end;
  };
  const Case cases[] = {
      {"the goal taken", {{7, 4}}, {6, 4}},
      {"the goal and the cell before it taken", {{7, 4}, {6, 4}}, {7, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMap();
    hero.path.clear();
    for (const CellPos& at : c.taken) app.level_map.SetFree(at.column, at.row, 0);
    app.direction_keys = {DIR_RIGHT};
    app.SteerHeroByKeys();
    ExpectCell(PathEnd(), c.end);
  }
}

TEST_F(HeroControlTest, HeldKeysNeverSteerADyingHero) {
  struct Case {
    const char* what;
    uint8_t dying;
    int32_t state;
    bool steps;
  };
  const Case cases[] = {
      {"alive and idle", 0, STATE_IDLE, true},
      {"dying on its cell", 1, STATE_IDLE, false},
      {"playing its death", 0, STATE_EXPIRING, false},
      {"finished", 0, STATE_FINISHED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMap();
    PlaceHero(5, 4);
    hero.path.clear();
    hero.dying = c.dying;
    hero.state = c.state;
    app.direction_keys = {DIR_RIGHT};
    app.SteerHeroByKeys();
    EXPECT_EQ(!hero.path.empty(), c.steps);
    ExpectCell(hero.target_cell, {5, 4});
    EXPECT_EQ(hero.state, c.state);
  }
}

TEST_F(HeroControlTest, AimTurnsTheHeroTowardTheCursorAndChoosesTheAttack) {
  struct Case {
    const char* what;
    int32_t state;
    uint32_t frame;
    CellPos cursor;
    bool result;
    int32_t state_after;
    uint16_t direction_after;
    int32_t look_after;
  };
  const Case cases[] = {
      {"in range: shoot", STATE_IDLE, 0, {10, 4}, true, STATE_SHOOTING, DIR_RIGHT, CURSOR_POINT},
      {"walking, in range", STATE_WALKING, 0, {5, 9}, true, STATE_SHOOTING, DIR_DOWN, CURSOR_POINT},
      {"its own cell: a bomb",
       STATE_IDLE,
       0,
       {5, 4},
       true,
       STATE_BOMBING,
       DIR_DOWN_RIGHT,
       CURSOR_BOMB},
      {"a diagonal neighbour: a bomb",
       STATE_IDLE,
       0,
       {4, 3},
       true,
       STATE_BOMBING,
       DIR_UP_LEFT,
       CURSOR_BOMB},
      {"beyond range: stand",
       STATE_IDLE,
       0,
       {14, 4},
       true,
       STATE_IDLE,
       DIR_RIGHT,
       CURSOR_AIM_MISSED},
      {"mid-shot before the shot frame: no new aim",
       STATE_SHOOTING,
       3,
       {6, 4},
       false,
       STATE_SHOOTING,
       DIR_UP,
       CURSOR_WALK},
      {"the shot gone, near: the shot becomes a bomb",
       STATE_SHOOTING,
       4,
       {6, 4},
       true,
       STATE_BOMBING,
       DIR_RIGHT,
       CURSOR_BOMB},
      {"the shot gone, in range: shooting on",
       STATE_SHOOTING,
       4,
       {5, 9},
       true,
       STATE_SHOOTING,
       DIR_DOWN,
       CURSOR_POINT},
      {"dying: nothing", STATE_EXPIRING, 0, {10, 4}, true, STATE_EXPIRING, DIR_UP, CURSOR_WALK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero.state = c.state;
    hero.frame = c.frame;
    hero.last_frame = 7;
    hero.direction = DIR_UP;
    hero.aim_direction = DIR_UP;
    cursor.SetState(CURSOR_WALK);
    PointAt(c.cursor.column, c.cursor.row);
    EXPECT_EQ(app.AimHeroAtCursor(), c.result);
    EXPECT_EQ(hero.state, c.state_after);
    EXPECT_EQ(hero.direction, c.direction_after);
    EXPECT_EQ(hero.aim_direction, c.direction_after);
    EXPECT_EQ(cursor.state, c.look_after);
  }
  app.game_cursor = nullptr;
  hero.state = STATE_IDLE;
  EXPECT_FALSE(app.AimHeroAtCursor());
}

TEST_F(HeroControlTest, BombsWaitForTheIntervalAndTheLimit) {
  time.Advance(1.0);
  app.FireHeroBomb(&hero);
  const float first = hero.last_bomb_time;
  EXPECT_GT(first, 0.0f);
  // A bomb that was not laid is not counted.
  EXPECT_EQ(hero.bombs_out, 0);

  time.Advance(0.15);  // within bomb_interval (0.2 s)
  app.FireHeroBomb(&hero);
  EXPECT_EQ(hero.last_bomb_time, first);

  time.Advance(0.1);
  app.FireHeroBomb(&hero);
  EXPECT_GT(hero.last_bomb_time, first);

  hero.bombs_out = hero.max_bombs;
  const float before_limit = hero.last_bomb_time;
  time.Advance(5.0);
  app.FireHeroBomb(&hero);
  EXPECT_EQ(hero.last_bomb_time, before_limit);
  EXPECT_EQ(hero.bombs_out, 3);

  app.FireHeroBomb(nullptr);
}

// The Playing step of the mouse dispatch: which hero commands a frame gives.
TEST_F(HeroControlTest, MouseStepInPlayingGivesTheHeroItsCommands) {
  // The app owns its widgets and deletes them.
  app.fade_overlay = new ScreenLayer;
  app.hud_gp_ico = new ScreenSprite;
  ScreenLayer& overlay = *app.fade_overlay;
  ScreenSprite& menu_button = *app.hud_gp_ico;
  menu_button.pos = {280, 200, 0};
  menu_button.sprite_size = {40, 40};
  struct Case {
    const char* what;
    int32_t mode;
    bool fading, hero_present;
    bool left, right, left_released, space;
    Vec2 mouse;  // from the screen centre, y down
    int32_t walk, fire;
    bool planned, bomb_tried;
    int32_t hover;
    int32_t state_after;
  };
  const Vec2 away = {96, 0};
  const Vec2 on_button_edge = {300, -220};
  const int32_t K = CONTROL_KEYBOARD, M = CONTROL_MOUSE, P = GAMESTATE_PLAYING;
  const Case cases[] = {
      {"keys: steer and lay bombs", K, false, true, false, false, false, true, away, 1, 0, true,
       true, 0, P},
      {"keys during a fade: nothing", K, true, true, false, false, false, true, away, 0, 0, false,
       false, 0, P},
      {"keys without a hero", K, false, false, false, false, false, true, away, 0, 0, false, false,
       0, P},
      {"left button: walk", M, false, true, true, false, false, false, away, 1, 0, true, false, 0,
       P},
      {"right button: fire", M, false, true, false, true, false, false, away, 0, 1, false, false, 0,
       P},
      {"buttons during a fade: nothing", M, true, true, true, true, false, false, away, 0, 0, false,
       false, 0, P},
      {"buttons on the menu button: the hero's input stays", M, false, true, true, true, false,
       false, on_button_edge, 0, 0, false, false, GameApp::kHudButtonHovered, P},
      {"a click on the menu button opens the menu", M, false, true, false, false, true, false,
       on_button_edge, 0, 0, false, false, GameApp::kHudButtonHovered, GAMESTATE_GAMEMENU},
      {"buttons without a hero", M, false, false, true, true, false, false, away, 0, 0, false,
       false, 0, P},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMap();
    hero.path.clear();
    hero.walk_requested = hero.fire_requested = 0;
    hero.last_bomb_time = 0;
    time.Advance(1.0);
    app.active = app.ready = 1;
    app.game_state = GAMESTATE_PLAYING;
    app.level_started = 1;
    app.control_mode = c.mode;
    app.hero = c.hero_present ? &hero : nullptr;
    overlay.fade_active = c.fading ? 1 : 0;
    app.direction_keys = {DIR_RIGHT};
    app.key_state[VK_SPACE] = c.space ? 1 : 0;
    app.mouse_input.mouse_x = int32_t(c.mouse.x);
    app.mouse_input.mouse_y = int32_t(c.mouse.y);
    app.mouse_input.left_down = c.left;
    app.mouse_input.right_down = c.right;
    app.mouse_input.left_released = c.left_released;
    // The world tick's cursor cell of the frame before, at the same place.
    cursor.pos = {c.mouse.x, -c.mouse.y, 0};
    app.UpdateCursorCell();
    cursor.SetState(CURSOR_WALK);

    app.HandleMouseInput();
    EXPECT_EQ(hero.walk_requested, c.walk);
    EXPECT_EQ(hero.fire_requested, c.fire);
    EXPECT_EQ(!hero.path.empty(), c.planned);
    EXPECT_EQ(hero.last_bomb_time > 0, c.bomb_tried);
    EXPECT_EQ(app.hud_button_hover, c.hover);
    if (c.hover) {
      EXPECT_EQ(cursor.state, CURSOR_POINT);
      EXPECT_EQ(menu_button.tint, 0xFF00FF00u);
    }
    EXPECT_EQ(app.game_state, c.state_after);
  }
}

}  // namespace
