// The end of a level: what FinishLevel leads to from an ordinary level, the
// last one and the prize level, the progress it writes, the screen fades it
// starts, and the level clear that follows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "support/fake_time.h"
#include "support/level_fixture.h"
#include "world/entity/entity.h"

namespace {

std::vector<uint8_t> Stored() { return StoredBytes(kProgressPath); }

class LevelEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolders(kProgressPath);
    remove(kProgressPath);
    app.LoadLevelList();
    app.fade_overlay = new ScreenLayer;
    app.fade_overlay->kind = kFadeOverlayKind;
    app.fade_overlay->fade_done = 1;
    app.hud_face = new HudFace;
    app.end_picture = new ScreenSprite;
  }
  void TearDown() override { app.DeleteScreenWidgets(); }

  // levels 0 .. done-1 completed, as the progress file said.
  void Progress(int done) {
    app.levels_done = done;
    for (int i = 0; i < 25; ++i) app.level_list[i].completed = i < done;
  }
  void ExpectFade(D3DCOLOR colour) {
    const ScreenLayer* f = app.fade_overlay;
    EXPECT_EQ(f->fade_in, 1);
    EXPECT_EQ(f->fade_active, 1);
    EXPECT_EQ(f->fade_done, 0);
    EXPECT_EQ(f->fade_alpha, 0.0f);
    EXPECT_EQ(f->tint, colour);
    EXPECT_EQ(f->frame_period, 1.0f);
    EXPECT_EQ(f->last_frame_time, ClockNow());
  }

  FakeTime time;
  GameApp app;
};

TEST_F(LevelEndTest, NextLevelsAndTheProgressFile) {
  struct Case {
    int done, current;
    int done_after, current_after;
    bool prize_after, written;
  };
  const Case cases[] = {
      {3, 3, 4, 4, false, true},       // an ordinary first completion
      {9, 9, 10, 10, false, true},     // 10 is stored as 0D 0A 00 00 00
      {5, 2, 5, 3, false, false},      // replayed: the count and the file stay
      {24, 24, 25, 24, true, true},    // the last: the prize level comes next
      {25, 24, 25, 24, true, false},   // the last, replayed
      {3, 25, 3, 25, false, false},    // outside the list: nothing read or marked
      {3, -1, 3, -1, false, false},
  };
  for (const Case& c : cases) {
    remove(kProgressPath);
    Progress(c.done);
    app.current_level = c.current;
    app.prize_level = 0;
    app.level_finished = 0;
    EXPECT_TRUE(app.FinishLevel());
    const std::string at = std::to_string(c.done) + " at " + std::to_string(c.current);
    EXPECT_EQ(app.levels_done, c.done_after) << at;
    EXPECT_EQ(app.current_level, c.current_after) << at;
    EXPECT_EQ(app.prize_level, c.prize_after) << at;
    EXPECT_EQ(app.level_finished, 1) << at;
    EXPECT_EQ(app.game_won, 0) << at;
    if (c.current >= 0 && c.current < 25) {
      EXPECT_EQ(app.level_list[c.current].completed, 1) << at;
    }
    std::vector<uint8_t> expected;
    if (c.written) {
      expected = {uint8_t(c.done_after), 0, 0, 0};
      if (c.done_after == 10) expected = {0x0D, 0x0A, 0, 0, 0};
    }
    EXPECT_EQ(Stored(), expected) << at;
    ExpectFade(0xFF000000u);  // black, the alpha forced
  }
}

TEST_F(LevelEndTest, PrizeLevelWinsAndLastLifeLoses) {
  Progress(25);
  app.current_level = 24;
  app.prize_level = 1;
  app.SetFrameMoving(0);
  EXPECT_TRUE(app.FinishLevel());
  EXPECT_EQ(app.prize_level, 0);
  EXPECT_EQ(app.game_won, 1);
  EXPECT_EQ(app.level_finished, 0);
  EXPECT_EQ(app.current_level, 24);
  EXPECT_EQ(app.frame_moving, 1);  // the fade runs also after the menu stopped the clock
  EXPECT_EQ(app.end_picture->texture_id, 31011);
  ExpectFade(0xFF0000FFu);
  EXPECT_TRUE(Stored().empty());

  app.game_won = 0;
  app.game_over = 1;
  app.SetFrameMoving(0);
  EXPECT_TRUE(app.FinishLevel());
  EXPECT_EQ(app.game_won, 0);
  EXPECT_EQ(app.frame_moving, 1);
  EXPECT_EQ(app.hud_face->state, FACE_GAME_OVER);
  EXPECT_EQ(app.end_picture->texture_id, 31010);
  ExpectFade(0xFF962828u);
}

TEST_F(LevelEndTest, FailedProgressWriteKeepsTheCount) {
  Progress(5);
  ASSERT_TRUE(app.WriteProgress());
  app.current_level = 5;
  {
    FullDisk full(kProgressPath);
    ASSERT_TRUE(full.ok());
    EXPECT_TRUE(app.FinishLevel());
  }
  EXPECT_EQ(app.levels_done, 6);
  EXPECT_EQ(app.level_list[5].completed, 1);
  EXPECT_EQ(app.current_level, 6);
  EXPECT_EQ(Stored(), (std::vector<uint8_t>{5, 0, 0, 0}));
}

TEST_F(LevelEndTest, LeavingFadesToWhite) {
  app.SetFrameMoving(0);
  EXPECT_TRUE(app.LeaveLevel());
  EXPECT_EQ(app.return_to_menu, 1);
  EXPECT_EQ(app.frame_moving, 1);
  ExpectFade(0xFFFFFFFFu);
}

TEST_F(LevelEndTest, StartFadeKeepsTheColourFadingOutAndOnlyZeroesForNoTime) {
  app.StartFade(0, 0x00FF0000u, 2.0f);
  EXPECT_EQ(app.fade_overlay->tint, 0x00FF0000u);
  EXPECT_EQ(app.fade_overlay->fade_in, 0);
  EXPECT_EQ(app.fade_overlay->frame_period, 2.0f);

  app.fade_overlay->fade_alpha = 0.5f;
  app.fade_overlay->fade_done = 1;
  app.StartFade(1, 0x00123456u, 0.0f);
  EXPECT_EQ(app.fade_overlay->fade_alpha, 0.0f);
  EXPECT_EQ(app.fade_overlay->fade_done, 1);  // the earlier fade's state stays
  EXPECT_EQ(app.fade_overlay->tint, 0x00FF0000u);

  app.DeleteScreenWidgets();
  app.StartFade(1, 0xFF000000u, 1.0f);  // no overlay: nothing happens
  EXPECT_TRUE(app.FinishLevel());
}

TEST_F(LevelEndTest, ClearLevelLeavesNoPointerToAnEntity) {
  WriteFixture("data/levels/end.dvk", FixtureLevel(8, 6, {FixtureObject(7, 2, 2),
                                                          FixtureObject(41, 1, 1)}));
  ASSERT_TRUE(app.LoadLevelFile("data/levels/end.dvk"));
  ASSERT_NE(app.hero, nullptr);
  Entity* other = new Entity;
  app.entity_list.push_back(other);
  app.decoy = other;
  app.boss = other;
  app.gate = other;
  app.hidden_bonuses.push_back(other);
  app.draw_list = app.solid_layer = app.blend_layer = app.entity_list;
  app.game_over = 1;
  app.removed_count = 4;
  app.respawn_enabled = 0;
  app.drops_enabled = 0;
  EXPECT_TRUE(app.ClearLevel());
  EXPECT_TRUE(app.entity_list.empty());
  EXPECT_EQ(app.hero, nullptr);
  EXPECT_EQ(app.decoy, nullptr);
  EXPECT_EQ(app.boss, nullptr);
  EXPECT_EQ(app.gate, nullptr);
  EXPECT_TRUE(app.hidden_bonuses.empty());
  EXPECT_TRUE(app.draw_list.empty());
  EXPECT_TRUE(app.solid_layer.empty());
  EXPECT_TRUE(app.blend_layer.empty());
  EXPECT_TRUE(app.level_map.cells.empty());
  EXPECT_EQ(app.keys_in_level, 0);
  EXPECT_EQ(app.game_over, 0);
  EXPECT_EQ(app.removed_count, 0);
  EXPECT_EQ(app.respawn_enabled, 1);
  EXPECT_EQ(app.drops_enabled, 1);
  EXPECT_TRUE(app.ClearLevel());  // an empty level clears too
}

}  // namespace
