// The play screen's widgets in the running game on the offscreen driver: made
// with the device objects and made again with a new device, the end screen's
// picture and its "PRESS ANY KEY", and the states going on without a widget.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/game_app.h"
#include "platform/d3d8_debug.h"
#include "platform/synthetic_input.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/message_boxes.h"
#include "support/run_data.h"
#include "world/draw/screen_textures.h"

namespace {

const D3DCOLOR kLostScreen = 0xFF962828u;

class ScreenWidgetsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!LinkRunData()) GTEST_SKIP() << "no generated data set";
    remove("b_log.txt");
    FILE* fp = fopen("vek.ini", "wb");
    fputs("a=640\nb=480\nc=1\nd=32\ne=50\nf=50\n", fp);
    fclose(fp);
    app = new GameApp;
    ASSERT_EQ(app->CreateApp(GetModuleHandleA(nullptr)), 0);
    SynthKeyDown(VK_RETURN);
    for (int i = 0; i < 100 && app->game_state != GAMESTATE_MAINMENU; ++i) Turn();
    SynthKeyUp(VK_RETURN);
    Turn();
    ASSERT_EQ(app->game_state, GAMESTATE_MAINMENU);
  }
  void TearDown() override {
    if (!app) return;
    if (app->window) {
      SendMessageA(app->window, WM_CLOSE, 0, 0);
      while (Turn()) {
      }
    }
    delete app;
  }

  bool Turn(int ms = 16) { return TurnGame(app, time, ms); }

  // Every texel of the loaded texture becomes colour.
  void FillTexture(int32_t id, D3DCOLOR colour) {
    TextureEntry* entry = app->texture_registry.FindTexture(id);
    ASSERT_TRUE(entry && entry->texture);
    D3DSURFACE_DESC desc{};
    entry->texture->GetLevelDesc(0, &desc);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(entry->texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < desc.Height; ++y)
      for (UINT x = 0; x < desc.Width; ++x)
        reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] =
            colour;
    entry->texture->UnlockRect(0);
  }

  // Pixels of the "PRESS ANY KEY" line's box in its yellow.
  int YellowInTextBox() {
    int n = 0;
    for (UINT y = 385; y < 385 + 20; ++y)
      for (UINT x = 242; x < 242 + 13 * 12; ++x) {
        D3DCOLOR p = ReadBackBuffer(app->device, x, y);
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) < 120) ++n;
      }
    return n;
  }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
};

bool HasTexture(const Entity* e) { return e && e->texture && e->texture->texture; }

TEST_F(ScreenWidgetsRun, EveryDeviceBuildsTheWidgetsAndTheCursorLivesOn) {
  GameCursor* cursor = app->game_cursor;
  EXPECT_TRUE(HasTexture(cursor));
  EXPECT_TRUE(HasTexture(app->back_layer));
  EXPECT_TRUE(HasTexture(app->light_layer));
  EXPECT_TRUE(HasTexture(app->hud_el1));
  EXPECT_TRUE(HasTexture(app->hud_face));
  ASSERT_NE(app->fade_overlay, nullptr);
  EXPECT_EQ(app->fade_overlay->texture, nullptr);

  // A new device while a level's colour is held: the backdrop takes it, the
  // widgets are made again and find the new textures, the cursor keeps its
  // look, and an entity of the level only looks its texture up again.
  app->level_map.level_colour = 0xFF336699u;
  cursor->SetState(CURSOR_BOMB);
  Entity* entity = new Entity;
  entity->registry = &app->texture_registry;
  entity->texture_id = TEX_HUD_HEART;
  entity->RestoreTextures();
  entity->state = STATE_WALKING;
  app->entity_list.push_back(entity);
  ASSERT_EQ(app->RecreateDevice3D(), 0);
  EXPECT_EQ(entity->state, STATE_WALKING);
  EXPECT_EQ(entity->texture, app->texture_registry.FindTexture(TEX_HUD_HEART));
  EXPECT_TRUE(HasTexture(entity));
  EXPECT_EQ(app->game_cursor, cursor);
  EXPECT_EQ(cursor->state, CURSOR_BOMB);
  EXPECT_TRUE(HasTexture(cursor));
  ASSERT_NE(app->back_layer, nullptr);
  EXPECT_EQ(app->back_layer->tint, 0xFF336699u);
  EXPECT_TRUE(HasTexture(app->back_layer));
  EXPECT_TRUE(HasTexture(app->hud_hbord));
  EXPECT_FLOAT_EQ(app->hud_el1->pos.x, 256);

  // The closing sequence deletes them all.
  SendMessageA(app->window, WM_CLOSE, 0, 0);
  while (Turn()) {
  }
  EXPECT_EQ(app->game_cursor, nullptr);
  EXPECT_EQ(app->fade_overlay, nullptr);
  EXPECT_EQ(app->hud_el1, nullptr);
  EXPECT_EQ(app->hud_message_band, nullptr);
}

TEST_F(ScreenWidgetsRun, TheEndScreenShowsItsPictureAndPressAnyKeyOnceTheFadeIsDone) {
  const D3DCOLOR picture = 0xFF3070B0u;
  FillTexture(TEX_END_GAME_OVER, picture);
  // A lost game: the level end gives the picture and runs its fade, after
  // which the tick shows the end screen.
  app->game_over = 1;
  ASSERT_TRUE(app->FinishLevel());
  for (int i = 0; i < 70; ++i) Turn();
  ASSERT_TRUE(app->SetGameState(GAMESTATE_ENDSCREEN));

  // The first frame ends the overlay's fade toward transparency: the picture
  // shows, centred, 256 x 256; the line waits for the finished fade.
  Turn();
  EXPECT_EQ(app->fade_overlay->fade_done, 1);
  for (auto [x, y] : {std::pair{192u, 112u}, {447u, 112u}, {192u, 367u}, {447u, 367u}})
    EXPECT_EQ(ReadBackBuffer(app->device, x, y), picture) << x << "," << y;
  for (auto [x, y] : {std::pair{191u, 112u}, {448u, 367u}, {192u, 111u}, {447u, 368u}})
    EXPECT_EQ(ReadBackBuffer(app->device, x, y), kLostScreen) << x << "," << y;
  EXPECT_EQ(YellowInTextBox(), 0);
  Turn();
  EXPECT_GT(YellowInTextBox(), 50);

  // A key: the line goes, the screen fades to dark red over a second, and
  // the main menu follows; further keys change nothing.
  SynthKeyDown(VK_SPACE);
  Turn(0);
  const int64_t pressed = time.NowMs();
  SynthKeyUp(VK_SPACE);
  Turn(500);
  EXPECT_EQ(YellowInTextBox(), 0);
  EXPECT_EQ(app->return_to_menu, 1);
  EXPECT_FALSE(app->OnGameKey(VK_SPACE));
  D3DCOLOR half = ReadBackBuffer(app->device, 320, 240);
  EXPECT_NE(half, picture);
  EXPECT_NE(half, kLostScreen);
  for (int i = 0; i < 100 && app->game_state == GAMESTATE_ENDSCREEN; ++i) Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
  EXPECT_GE(time.NowMs() - pressed, 1000);
  EXPECT_LE(time.NowMs() - pressed, 1100);
}

TEST_F(ScreenWidgetsRun, AnEndScreenWithoutItsPictureShowsNeitherPictureNorLine) {
  app->game_over = 1;
  ASSERT_TRUE(app->FinishLevel());
  for (int i = 0; i < 70; ++i) Turn();
  app->end_picture->texture = nullptr;  // as when its file did not load
  ASSERT_TRUE(app->SetGameState(GAMESTATE_ENDSCREEN));
  for (int i = 0; i < 3; ++i) Turn();
  EXPECT_EQ(ReadBackBuffer(app->device, 320, 240), kLostScreen);
  EXPECT_EQ(YellowInTextBox(), 0);
}

// A missing overlay counts as a finished fade, a missing face or end picture
// is left out: the states go on as if they had done their part.
TEST_F(ScreenWidgetsRun, WithoutOverlayFaceOrEndPictureTheStatesGoOn) {
  delete app->fade_overlay;
  app->fade_overlay = nullptr;
  delete app->hud_face;
  app->hud_face = nullptr;
  delete app->end_picture;
  app->end_picture = nullptr;

  ASSERT_TRUE(app->SetGameState(GAMESTATE_LOADING));
  ASSERT_TRUE(app->SetGameState(GAMESTATE_PLAYING));
  ASSERT_TRUE(app->SetGameState(GAMESTATE_GAMEMENU));
  app->return_to_menu = 1;  // as the menu's leave command sets it
  Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
  EXPECT_EQ(app->return_to_menu, 0);

  app->game_won = 1;
  ASSERT_TRUE(app->SetGameState(GAMESTATE_ENDSCREEN));
  Turn();
  EXPECT_EQ(ReadBackBuffer(app->device, 320, 240), 0xFF0000FFu);
  SynthKeyDown(VK_SPACE);
  Turn();
  SynthKeyUp(VK_SPACE);
  Turn();
  EXPECT_EQ(app->game_state, GAMESTATE_MAINMENU);
}

}  // namespace
