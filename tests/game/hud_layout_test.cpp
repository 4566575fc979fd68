// The play screen's widgets as the application makes them: where the HUD
// pictures stand at 640x480 and 1024x768, what they start as, and the cursor
// the application is built with.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "support/fake_time.h"

namespace {

// The HUD pieces are made for a given screen size with no device set, and their positions, sizes
// and starting state are compared with fixed values. The origin is the screen's centre with y up,
// so a piece near an edge moves with the size: hud_el1 stands 64 in from the right and bottom
// edges, at 320 - 64 = 256 and -240 + 64 = -176. The getters read whatever pointer the application
// holds at the time of the check.
struct Placement {
  const char* piece;
  std::function<Entity*(GameApp&)> get;
  float x, y;
};

const std::vector<Placement> k640x480 = {
    {"hud_el1", [](GameApp& a) { return a.hud_el1; }, 256, -176},
    {"hud_scores", [](GameApp& a) { return a.hud_scores; }, -240, -192},
    {"hud_lev_logo", [](GameApp& a) { return a.hud_lev_logo; }, 0, 208},
    {"hud_hbord", [](GameApp& a) { return a.hud_hbord; }, 0, -232},
    {"hud_vbord", [](GameApp& a) { return a.hud_vbord; }, 312, 0},
    {"hud_bar", [](GameApp& a) { return a.hud_bar; }, 297.5f, -171},
    {"hud_message_band", [](GameApp& a) { return a.hud_message_band; }, 0, 170},
    {"hud_gp_ico", [](GameApp& a) { return a.hud_gp_ico; }, 312, 0},
};

const std::vector<Placement> k1024x768 = {
    {"hud_el1", [](GameApp& a) { return a.hud_el1; }, 448, -320},
    {"hud_scores", [](GameApp& a) { return a.hud_scores; }, -432, -336},
    {"hud_bar", [](GameApp& a) { return a.hud_bar; }, 489.5f, -315},
    {"hud_hbord", [](GameApp& a) { return a.hud_hbord; }, 0, -376},
    {"hud_lev_logo", [](GameApp& a) { return a.hud_lev_logo; }, 0, 352},
};

// A null piece ends only this helper: the failure is recorded, the rest of the list goes unchecked
// and the calling test runs on.
void ExpectPlaced(GameApp& app, const std::vector<Placement>& placements) {
  for (const Placement& p : placements) {
    Entity* e = p.get(app);
    ASSERT_NE(e, nullptr) << p.piece;
    EXPECT_FLOAT_EQ(e->pos.x, p.x) << p.piece;
    EXPECT_FLOAT_EQ(e->pos.y, p.y) << p.piece;
  }
}

class HudLayout : public ::testing::Test {
 protected:
  // The size has to be set first, because CreateHudPanel sizes the border strips from it and
  // LayoutHud does not correct them.
  void MakePanel(float w, float h) {
    app.screen_width = w;
    app.screen_height = h;
    app.CreateHudPanel();
    app.LayoutHud();
  }
  FakeTime time;
  GameApp app;
};

TEST_F(HudLayout, PiecesStandWhereTheScreenSizePutsThem) {
  MakePanel(640, 480);
  ExpectPlaced(app, k640x480);
  MakePanel(1024, 768);
  ExpectPlaced(app, k1024x768);
  // After the second MakePanel the horizontal strip spans the new width and the vertical one the
  // new height.
  EXPECT_FLOAT_EQ(app.hud_hbord->sprite_size.x, 1024);
  EXPECT_FLOAT_EQ(app.hud_vbord->sprite_size.y, 768);
  EXPECT_EQ(app.hud_hbord->quad_buffer, &app.sprite_quads[20]);
  EXPECT_EQ(app.hud_vbord->quad_buffer, &app.sprite_quads[19]);
}

TEST_F(HudLayout, LayoutFollowsANewScreenSizeForThePiecesThatDependOnIt) {
  MakePanel(640, 480);
  app.screen_width = 1024;
  app.screen_height = 768;
  app.LayoutHud();
  // Row 3, hud_hbord, is left out because LayoutHud does not move it: it stays at -240 + 8 = -232
  // instead of going to -376.
  ExpectPlaced(app, {k1024x768[0], k1024x768[1], k1024x768[2], k1024x768[4]});
  // The strips keep the size they were made with until the next device.
  EXPECT_FLOAT_EQ(app.hud_hbord->pos.y, -232);

  // Pieces that do not exist are left out.
  app.DeleteScreenWidgets();
  app.LayoutHud();
  EXPECT_EQ(app.hud_el1, nullptr);
}

TEST_F(HudLayout, PiecesStartWithTheirLooks) {
  MakePanel(640, 480);
  // Hidden until the game shows them: the bonus timer, the face and the bar.
  Entity* shown[] = {app.hud_el1,     app.hud_scores, app.hud_lev_logo, app.hud_hbord,
                     app.hud_vbord,   app.hud_cbord,  app.hud_key_el,   app.hud_gp_ico,
                     app.hud_heart,   app.end_picture, app.hud_message_band};
  for (Entity* e : shown) EXPECT_EQ(e->hidden, 0) << e->texture_id;
  // A braced list needs one element type, hence the casts to Entity*.
  for (Entity* e : {static_cast<Entity*>(app.hud_btimer), static_cast<Entity*>(app.hud_face),
                    static_cast<Entity*>(app.hud_bar)})
    EXPECT_EQ(e->hidden, 1) << e->texture_id;

  EXPECT_FLOAT_EQ(app.hud_lev_logo->scale.x, 2.0f);
  EXPECT_FLOAT_EQ(app.hud_key_el->scale.x, 1.5f);
  EXPECT_EQ(app.hud_face->state, FACE_IDLE);
  EXPECT_EQ(app.hud_face->last_frame, 10u);
  EXPECT_EQ(app.hud_face->quad_buffer, &app.sprite_quads[3]);
  EXPECT_EQ(app.hud_bar->tint, 0xFFFF1E1Eu);
  EXPECT_EQ(app.hud_bar->percent, 100);
  // Half-transparent blue: the top byte is alpha, 0x80 of 0xFF.
  EXPECT_EQ(app.hud_message_band->tint, 0x800000FFu);
  // The picture has its registry from the start but no texture yet; the fade overlay below has no
  // registry at all.
  EXPECT_EQ(app.end_picture->texture, nullptr);
  EXPECT_EQ(app.end_picture->registry, &app.texture_registry);

  app.CreateOverlay();
  EXPECT_EQ(app.fade_overlay->kind, kFadeOverlayKind);
  EXPECT_EQ(app.fade_overlay->registry, nullptr);
  EXPECT_EQ(app.fade_overlay->quad_buffer, &app.sprite_quads[27]);
  EXPECT_FLOAT_EQ(app.fade_overlay->frame_period, 5.1f);
  app.CreateLightLayer(10001);
  EXPECT_EQ(app.light_layer->class_flag, 1);
  EXPECT_EQ(app.light_layer->additive, 1);
  EXPECT_FLOAT_EQ(app.light_layer->frame_period, 0.012f);
}

// No panel is made here, so the constructor alone has to supply the cursor, with its quad slot
// already set.
TEST_F(HudLayout, TheCursorIsBuiltWithTheApplicationAndWaitsForItsTexture) {
  GameCursor* cursor = app.game_cursor;
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->state, CURSOR_AIM_MISSED);
  EXPECT_FLOAT_EQ(cursor->sprite_size.x, 32);
  EXPECT_FLOAT_EQ(cursor->sprite_size.y, 32);
  EXPECT_EQ(cursor->texture_id, 10500);
  EXPECT_EQ(cursor->last_frame, 7u);
  EXPECT_EQ(cursor->quad_buffer, &app.sprite_quads[11]);
  EXPECT_EQ(cursor->texture, nullptr);
}

}  // namespace
