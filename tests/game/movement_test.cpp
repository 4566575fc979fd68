// Hero movement: where the held arrow keys send the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/entity/entity.h"
#include "world/rules/held_keys.h"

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

}  // namespace
