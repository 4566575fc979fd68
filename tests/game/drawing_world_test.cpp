// The play screen in the running game on the offscreen driver, windowed at
// 640x480 and fullscreen at 1024x768, with the generated data set: the
// caption until the level starts, then the floor of level 0 around the hero
// with the hero over it, read back; and the floor mesh across device resets,
// re-creations and level clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/game_app.h"
#include "game/drawing_screen.h"
#include "platform/d3d8/d3d8_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"
#include "support/message_boxes.h"
#include "world/draw/draw_states.h"
#include "world/entity/hero_unit.h"

namespace {

class PlayScreen : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    const std::string data = RunDataPath("");
    if (data.empty()) GTEST_SKIP() << "no generated data set";
    unlink("data");
    ASSERT_EQ(symlink(data.c_str(), "data"), 0);
    remove("hiscor.dvk");
    const ScreenSize size = GetParam();
    // A window is always 640x480; the larger screen is a fullscreen mode.
    FILE* ini = fopen("vek.ini", "wb");
    fprintf(ini, "[SCREEN]\nSCREEN_W=%u\nSCREEN_H=%u\nWINDOWED=%d\nDEPTH=32\n", size.width,
            size.height, size.width == 640 ? 1 : 0);
    fclose(ini);
    app = new GameApp;
    ASSERT_EQ(app->CreateApp(GetModuleHandleA(nullptr)), 0);
    app->SetGameState(GAMESTATE_MAINMENU);
    ASSERT_EQ(app->screen_width, float(size.width));
    // Level 0 as a new game starts it: the loading screen, then the level.
    app->current_level = 0;
    app->SetGameState(GAMESTATE_LOADING);
    for (int i = 0; i < 100 && app->game_state != GAMESTATE_PLAYING; ++i) Turn();
    ASSERT_EQ(app->game_state, GAMESTATE_PLAYING);
    ASSERT_NE(app->hero, nullptr);
  }

  void TearDown() override {
    if (!app) return;
    if (app->window) SendMessageA(app->window, WM_CLOSE, 0, 0);
    while (Turn()) {
    }
    delete app;
    unlink("data");
  }

  bool Turn(int ms = 16) { return TurnGame(app, time, ms); }

  D3DCOLOR Rgb(int x, int y) { return ReadBackBuffer(app->device, UINT(x), UINT(y)) & 0xFFFFFFu; }

  // Whether screen pixel (x, y) lies on an entity of the layers: its sprite's
  // box around its place on the screen, two pixels wider each way.
  bool OnEntity(int x, int y) {
    for (const std::vector<Entity*>* layer : {&app->solid_layer, &app->blend_layer})
      for (const Entity* e : *layer) {
        const float cx = app->screen_width / 2 + e->pos.x - e->view_shift.x + e->centre_offset.x;
        const float cy = app->screen_height / 2 - (e->pos.y - e->view_shift.y + e->centre_offset.y);
        const float hw = (e->sprite_size.x > 0 ? e->sprite_size.x : 64) / 2 + 2;
        const float hh = (e->sprite_size.y > 0 ? e->sprite_size.y : 64) / 2 + 2;
        if (std::fabs(float(x) - cx) <= hw && std::fabs(float(y) - cy) <= hh) return true;
      }
    return false;
  }

  // A pixel of the last frame, and whether the HUD covers it.
  struct Sample {
    int x, y;
    uint32_t rgb;
    bool hud;
  };

  // The last frame's pixels on a grid of steps dx, dy. The HUD is then drawn
  // alone at the same instant over a colour it never leaves, so the pixels
  // it covers are known; that draw replaces the frame in the back buffer.
  std::vector<Sample> Samples(int dx, int dy) {
    const int w = int(app->screen_width), h = int(app->screen_height);
    std::vector<Sample> samples;
    for (int y = 0; y < h; y += dy)
      for (int x = 0; x < w; x += dx) samples.push_back({x, y, Rgb(x, y), false});
    const D3DCOLOR untouched = 0x00010203u;
    IDirect3DDevice8* device = app->device;
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, untouched, 1.0f, 0);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    SetWorldStartStates(device);
    SetTextureFilters(device, true);
    EXPECT_EQ(app->DrawHud(), 0);
    device->EndScene();
    for (Sample& s : samples) s.hud = Rgb(s.x, s.y) != untouched;
    return samples;
  }

  // Pixels on a grid, off the entities of the layers and the HUD, that differ
  // from the floor around the camera; off the map the backdrop must show (not
  // black), or black without one.
  int WrongFloorPixels(const FloorPicture& floor) {
    const UINT w = UINT(app->screen_width), h = UINT(app->screen_height);
    const Vec2 camera = app->level_map.camera_centre;
    const bool backdrop = app->back_layer != nullptr;
    int wrong = 0, hud = 0;
    for (const Sample& s : Samples(7, 5)) {
      if (OnEntity(s.x, s.y)) continue;
      if (s.hud) {
        ++hud;
        continue;
      }
      uint32_t want = floor.At(s.x, s.y, w, h, camera.x, camera.y);
      bool right = false;
      if (want != FloorPicture::kOffMap) {
        right = NearRgb(s.rgb, want);
      } else if (backdrop) {
        right = s.rgb != 0;
      } else {
        right = s.rgb == (want = 0);
      }
      if (!right && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << s.x << "," << s.y << std::hex << " is " << s.rgb << " want "
                      << want;
    }
    // The HUD's frame and panels stand over the world while they exist.
    if (app->hud_hbord) {
      EXPECT_GT(hud, int(w + h) / 7) << "the HUD covers its part of the screen";
    }
    return wrong;
  }

  FakeTime time;
  BoxRecorder boxes;
  GameApp* app = nullptr;
};

// Until the player starts the level only the caption stands, in the level
// colour, on black; once it started the floor lies around the camera on the
// hero, and the hero stands over it at the centre.
TEST_P(PlayScreen, CaptionUntilTheLevelStartsThenFloorAndHero) {
  const int w = int(app->screen_width), h = int(app->screen_height);
  ASSERT_EQ(app->level_started, 0);
  ASSERT_TRUE(Turn());
  const uint32_t colour = app->level_map.level_colour & 0xFFFFFFu;
  int in_colour = 0, outside = 0;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      const uint32_t c = Rgb(x, y);
      const bool caption_rows = y >= h / 2 - 40 && y < h / 2 + 70;
      if (caption_rows)
        in_colour += c == colour;
      else
        outside += c != 0;
    }
  EXPECT_GT(in_colour, 20) << "the caption in the level colour";
  EXPECT_EQ(outside, 0) << "nothing else is drawn";

  app->level_started = 1;
  ASSERT_TRUE(Turn());
  const Vec2 camera = app->level_map.camera_centre;
  EXPECT_EQ(camera.x, std::floor(app->hero->pos.x));
  EXPECT_EQ(camera.y, std::floor(app->hero->pos.y));
  FloorPicture floor(app->level_map.tiles, app->texture_registry);
  ASSERT_TRUE(floor.Loaded());
  EXPECT_EQ(WrongFloorPixels(floor), 0);

  // The hero: texel (i, j) of its frame's cell over the floor, its 64 x 64
  // block at its position less the camera plus its centre offset. (Drawn at
  // its world position: the screen-centred hero stands half a pixel off the
  // texel grid.)
  HeroUnit* hero = app->hero;
  hero->screen_centred = 0;
  // The shadow under it darkens the floor; here the hero's own texels count.
  ASSERT_NE(hero->shadow, nullptr);
  hero->shadow->texture = nullptr;
  ASSERT_TRUE(Turn());
  ASSERT_TRUE(std::count(app->draw_list.begin(), app->draw_list.end(), hero));
  ASSERT_EQ(hero->quad_buffer, &app->sprite_quads[3]);
  UINT side = 0;
  const std::vector<uint32_t> sheet = TextureTexels(hero->texture->texture, &side);
  const int n = hero->first_vertex / 6;
  const Vec2 offset = hero->centre_offset;
  const int left = w / 2 + int(std::floor(hero->pos.x - camera.x + offset.x)) - 32;
  const int top = h / 2 - int(std::floor(hero->pos.y - camera.y + offset.y)) - 32;
  int wrong = 0, shown = 0;
  for (int j = 0; j < 64; ++j)
    for (int i = 0; i < 64; ++i) {
      const uint32_t texel = sheet[size_t(64 * (n % 4) + j) * side + size_t(64 * (n / 4) + i)];
      const uint32_t want = (texel >> 24) >= 8
                                ? OverBlack(texel)
                                : floor.At(left + i, top + j, UINT(w), UINT(h), camera.x, camera.y);
      if (want == FloorPicture::kOffMap) continue;
      shown += (texel >> 24) >= 8;
      if (!NearRgb(Rgb(left + i, top + j), want) && ++wrong <= 3)
        ADD_FAILURE() << "hero texel " << i << "," << j << std::hex << " is "
                      << Rgb(left + i, top + j) << " want " << want;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(shown, 200) << "the hero's frame has a figure";
  EXPECT_EQ(WrongFloorPixels(floor), 0);
}

// The floor mesh is the level's and the device's: a reset keeps it (its
// buffers are managed and system memory), a re-creation from the in-game
// menu builds it anew for the level, and clearing the level drops it, after
// which the floor draw fails and the screen shows no floor.
TEST_P(PlayScreen, FloorMeshFollowsResetsRecreationAndTheLevel) {
  app->level_started = 1;
  ASSERT_TRUE(Turn());
  ASSERT_NE(app->floor_vertices, nullptr);
  ASSERT_NE(app->floor_indices, nullptr);
  IDirect3DVertexBuffer8* vertices = app->floor_vertices;
  FloorPicture floor(app->level_map.tiles, app->texture_registry);

  ASSERT_EQ(app->ResetDevice3D(), 0);
  EXPECT_EQ(app->floor_vertices, vertices);
  ASSERT_TRUE(Turn());
  EXPECT_EQ(WrongFloorPixels(floor), 0) << "after a reset";

  app->SetGameState(GAMESTATE_GAMEMENU);
  ASSERT_EQ(app->RecreateDevice3D(), 0);  // fails when a buffer outlived the old device
  ASSERT_NE(app->floor_vertices, nullptr);
  ASSERT_NE(app->floor_indices, nullptr);
  // Back in the game, where the in-game menu's panel no longer covers the floor.
  ASSERT_TRUE(app->SetGameState(GAMESTATE_PLAYING));
  ASSERT_TRUE(Turn());
  FloorPicture reloaded(app->level_map.tiles, app->texture_registry);
  ASSERT_TRUE(reloaded.Loaded());
  EXPECT_EQ(WrongFloorPixels(reloaded), 0) << "after a re-creation";

  app->ClearLevel();
  EXPECT_EQ(app->floor_vertices, nullptr);
  EXPECT_EQ(app->floor_indices, nullptr);
  ASSERT_EQ(app->device->BeginScene(), D3D_OK);
  EXPECT_EQ(app->DrawFloor(), E_FAIL);
  app->device->EndScene();
  EXPECT_EQ(app->BuildFloorMesh(), 0) << "no tiles: nothing to build";
  EXPECT_EQ(app->floor_vertices, nullptr);
}

// Drawn straight by DrawWorld: the light layer steps its scroll as it is
// drawn; over the world, the cursor in mouse mode only;
// the fade overlay while its fade runs, at the alpha of the moment, opaque
// in the frame that ends it and gone after; the end picture once the game is
// over and the picture has its texture.
TEST_P(PlayScreen, CursorFadeAndEndPictureOverTheWorld) {
  const int w = int(app->screen_width), h = int(app->screen_height);
  app->level_started = 1;
  ASSERT_EQ(app->DrawWorld(), 0);
  FloorPicture floor(app->level_map.tiles, app->texture_registry);
  ASSERT_TRUE(floor.Loaded());
  const Vec2 camera = app->level_map.camera_centre;
  ASSERT_NE(app->light_layer, nullptr);
  const float scroll = app->light_layer->scroll_offset;
  time.AdvanceMs(20);
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_NE(app->light_layer->scroll_offset, scroll);
  // Pixels of the 64 x 64 box at (x, y) that are not the floor.
  auto off_floor = [&](int x0, int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 64; ++y)
      for (int x = x0; x < x0 + 64; ++x)
        n += !NearRgb(Rgb(x, y), floor.At(x, y, UINT(w), UINT(h), camera.x, camera.y));
    return n;
  };
  ASSERT_NE(app->game_cursor, nullptr);
  const int cursor_x = w / 2 + int(app->game_cursor->pos.x) - 32;
  const int cursor_y = h / 2 - int(app->game_cursor->pos.y) - 32;
  app->control_mode = CONTROL_KEYBOARD;
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_EQ(off_floor(cursor_x, cursor_y), 0) << "no cursor in keyboard mode";
  app->control_mode = CONTROL_MOUSE;
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_GT(off_floor(cursor_x, cursor_y), 30) << "the cursor in mouse mode";
  app->control_mode = CONTROL_KEYBOARD;

  app->StartFade(1, 0x00FFFFFFu, 1.0f);
  time.AdvanceMs(500);
  ASSERT_EQ(app->DrawWorld(), 0);
  const uint32_t alpha = app->fade_overlay->tint >> 24;
  EXPECT_NEAR(double(alpha), 127.0, 2.0);
  int wrong = 0;
  for (const Sample& s : Samples(13, 11)) {
    const uint32_t under = floor.At(s.x, s.y, UINT(w), UINT(h), camera.x, camera.y);
    if (under == FloorPicture::kOffMap || s.hud) continue;
    uint32_t want = 0;
    for (int shift = 0; shift < 24; shift += 8)
      want |= ((((under >> shift) & 0xFFu) * (255 - alpha) + 255 * alpha + 127) / 255) << shift;
    if (!NearRgb(s.rgb, want) && ++wrong <= 3)
      ADD_FAILURE() << "pixel " << s.x << "," << s.y << std::hex << " is " << s.rgb << " want "
                    << want;
  }
  EXPECT_EQ(wrong, 0) << "half way to white";
  time.AdvanceMs(600);
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_EQ(app->fade_overlay->fade_done, 1);
  EXPECT_EQ(Rgb(w / 4, h / 4), 0xFFFFFFu) << "the frame that ends the fade is white";
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_EQ(WrongFloorPixels(floor), 0) << "an ended fade is not drawn";

  ASSERT_NE(app->end_picture, nullptr);
  app->end_picture->texture = app->texture_registry.FindTexture(31010);
  ASSERT_NE(app->end_picture->texture, nullptr);
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_EQ(off_floor(w / 2 - 32, h / 2 - 32), 0) << "no end picture while the game goes on";
  app->game_over = 1;
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_GT(off_floor(w / 2 - 32, h / 2 - 32), 1000) << "the end picture once the game is over";
  app->end_picture->texture = nullptr;
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_EQ(off_floor(w / 2 - 32, h / 2 - 32), 0) << "a picture without texture is not drawn";
  app->game_over = 0;
}

// Without a hero the floor stays around the camera it had, and without the
// screen widgets (the layers, the overlay, the end picture) the world is
// drawn on black.
TEST_P(PlayScreen, NoHeroAndNoWidgetsLeaveTheFloorAroundTheLastCamera) {
  app->level_started = 1;
  ASSERT_EQ(app->DrawWorld(), 0);
  const Vec2 camera = app->level_map.camera_centre;
  app->hero->pos.x += 200;  // no longer followed once it is gone
  app->hero = nullptr;
  app->DeleteScreenWidgets();
  app->game_over = 1;
  ASSERT_EQ(app->DrawWorld(), 0);
  EXPECT_EQ(app->level_map.camera_centre.x, camera.x);
  EXPECT_EQ(app->level_map.camera_centre.y, camera.y);
  FloorPicture floor(app->level_map.tiles, app->texture_registry);
  EXPECT_EQ(WrongFloorPixels(floor), 0);
  app->game_over = 0;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayScreen, GameScreens(), ScreenName);

}  // namespace
