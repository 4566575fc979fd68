// The HUD pictures as the application makes them, drawn through our Direct3D
// layer on both game screens: each covers exactly the pixels its place and
// size give it.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "drawing_screen.h"
#include "support/fake_time.h"
#include "world/draw/screen_textures.h"

namespace {

const D3DCOLOR kBackground = 0xFF000000u;

// The application's widgets on the play screen's device.
class HudOnScreen : public DrawingScreen {
 protected:
  void SetUp() override {
    DrawingScreen::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    app.screen_width = float(width);
    app.screen_height = float(height);
    BuildGameSpriteQuads(device, app.sprite_quads, app.screen_width, app.screen_height);
  }

  void TearDown() override {
    if (device) device->SetTexture(0, nullptr);
    app.DeleteScreenWidgets();
    ReleaseSpriteQuads(app.sprite_quads);
    app.texture_registry.ReleaseTextures();
    DrawingScreen::TearDown();
  }

  // A 4 x 4 texture of one colour under the id, as the game textures load.
  void SolidTexture(int32_t id, D3DCOLOR colour) {
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] =
            colour;
    texture->UnlockRect(0);
    TextureEntry* entry = new TextureEntry;
    entry->id = id;
    entry->texture = texture;
    app.texture_registry.entries.push_back(entry);
  }

  void Draw(Entity* piece) {
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_TRUE(piece->Render(device, piece->quad_buffer->buffer));
    device->EndScene();
  }

  // Pixels l..r-1 by t..b-1 hold colour at their corners, and the pixels
  // beside those corners on the screen the background.
  void ExpectBox(int l, int t, int r, int b, D3DCOLOR colour) {
    for (auto [x, y] : {std::pair{l, t}, {r - 1, t}, {l, b - 1}, {r - 1, b - 1}})
      EXPECT_EQ(Pixel(UINT(x), UINT(y)), colour) << "inside at " << x << "," << y;
    for (auto [x, y] : {std::pair{l - 1, t}, {l, t - 1}, {r, t}, {r - 1, t - 1}, {l - 1, b - 1},
                        {l, b}, {r, b - 1}, {r - 1, b}}) {
      if (x < 0 || y < 0 || x >= int(width) || y >= int(height)) continue;
      EXPECT_EQ(Pixel(UINT(x), UINT(y)), kBackground) << "outside at " << x << "," << y;
    }
  }

  FakeTime time;
  GameApp app;
};

INSTANTIATE_TEST_SUITE_P(Screens, HudOnScreen, GameScreens(), ScreenName);

TEST_P(HudOnScreen, PicturesCoverThePixelsOfTheirPlaceAndSize) {
  const int W = int(width), H = int(height);
  SolidTexture(TEX_HUD_EL1, 0xFF20C040u);
  SolidTexture(TEX_HUD_LEV_LOGO, 0xFFC04020u);
  SolidTexture(TEX_HUD_SCORES, 0xFF2040C0u);
  app.CreateHudPanel();
  app.LayoutHud();

  // The corner panel fills the bottom-right 128 x 128 of the screen.
  Draw(app.hud_el1);
  ExpectBox(W - 128, H - 128, W, H, 0xFF20C040u);
  // The level caption, 128 wide drawn twice as wide, along the top centre.
  Draw(app.hud_lev_logo);
  ExpectBox(W / 2 - 128, 0, W / 2 + 128, 64, 0xFFC04020u);
  // The score panel, 16 pixels in from the bottom-left corner.
  Draw(app.hud_scores);
  ExpectBox(16, H - 80, 144, H - 16, 0xFF2040C0u);
}

}  // namespace
