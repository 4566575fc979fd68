// The floor: which tiles the screen window takes around the camera, and the
// mesh drawn on the GL device with the generated land textures, every pixel
// showing the texel of its tile's atlas cell.
#include <cmath>
#include <memory>

#include "game/drawing_screen.h"
#include "world/draw/draw_states.h"
#include "world/draw/floor_mesh.h"
#include "world/draw/floor_window.h"

namespace {

TEST(FloorWindow, SpansOfColumnsAndRows) {
  struct Case {
    int tiles;
    float screen, camera;
    int first, count;
  } cases[] = {
      // A map no wider than the screen shows whole, wherever the camera is.
      {10, 640, 5000, 0, 10},
      {12, 768, -300, 0, 12},
      // Wider maps: floor(screen / 64) + 2 at most, 12 and 9 at 640 x 480,
      // 18 and 14 at 1024 x 768.
      {40, 640, 1000, 10, 12},
      {40, 480, 1000, 11, 9},
      {40, 1024, 1000, 7, 18},
      {40, 768, 1000, 9, 14},
      // Past the first screenful plus a tile: (400 - 320) div 64.
      {40, 640, 400, 1, 12},
      {40, 640, 384.5f, 1, 12},
      // Between half a screen and one tile more: from column 0.
      {40, 640, 384, 0, 12},
      {40, 640, 380, 0, 12},
      {40, 640, 320, 0, 12},
      // Less than half a screen: only up to the screen's far edge.
      {40, 640, 100, 0, 7},
      {40, 640, 0, 0, 6},
      {40, 640, -300, 0, 1},
      {40, 640, -400, 0, 0},
      // Near the far edge the window is clipped to the map.
      {40, 640, 2460, 33, 7},
      {40, 640, 2560, 35, 5},
      {40, 640, 5000, 73, 0},
      // Just wider than the screen.
      {11, 640, 352, 0, 11},
  };
  for (const Case& c : cases) {
    TileSpan span = VisibleTileSpan(c.tiles, c.screen, c.camera);
    EXPECT_EQ(span.first, c.first)
        << c.tiles << " tiles, screen " << c.screen << ", camera " << c.camera;
    EXPECT_EQ(span.count, c.count)
        << c.tiles << " tiles, screen " << c.screen << ", camera " << c.camera;
  }
}

// The floor of a 40 x 30 tile map on the real device: tile (c, r) takes land
// texture 1000 + (c + 2r) mod 3 and atlas cell (7c + 3r) mod 16, so that
// neighbours differ and every run of textures is drawn.
class FloorOnScreen : public DrawingScreen {
 protected:
  static const int kCols = 40, kRows = 30;

  void SetUp() override {
    DrawingScreen::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Load(1000, "sands/textures/land/l001w.bmp"));
    ASSERT_TRUE(Load(1001, "sands/textures/land/l001u.bmp"));
    ASSERT_TRUE(Load(1002, "sands/textures/land/l002u.bmp"));
    tiles.assign(kCols, std::vector<MapTile>(kRows));
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r) {
        tiles[size_t(c)][size_t(r)].floor_texture = 1000 + (c + 2 * r) % 3;
        tiles[size_t(c)][size_t(r)].atlas_cell = (7 * c + 3 * r) % 16;
      }
    picture = std::make_unique<FloorPicture>(tiles, registry);
    ASSERT_TRUE(picture->Loaded());
  }

  void TearDown() override {
    ReleaseFloorBuffers(&vertices, &indices);
    DrawingScreen::TearDown();
  }

  HRESULT DrawAt(float cx, float cy) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    SetWorldStartStates(device);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    HRESULT hr = DrawFloorTiles(device, registry, tiles, {cx, cy}, float(width), float(height),
                                vertices, indices);
    device->EndScene();
    return hr;
  }

  TileGrid tiles;
  std::unique_ptr<FloorPicture> picture;
  IDirect3DVertexBuffer8* vertices = nullptr;
  IDirect3DIndexBuffer8* indices = nullptr;
};

// At each camera, pixels on a grid that meets every tile at several texels
// show exactly the texel of their tile's cell; off the map the screen stays
// black. Cameras: left of the first screenful, the map's top-left corner
// at the centre, inside, and at the far corner.
TEST_P(FloorOnScreen, EveryPixelShowsTheTexelOfItsTilesAtlasCell) {
  ASSERT_EQ(BuildFloorBuffers(device, tiles, &vertices, &indices), 0);
  ASSERT_NE(vertices, nullptr);
  ASSERT_NE(indices, nullptr);
  const float half_w = float(width) / 2, half_h = float(height) / 2;
  const std::pair<float, float> cameras[] = {
      {0, 0}, {100, -50}, {half_w + 64, -(half_h + 64)}, {1234, -987}, {2560 - 100, -(1920 - 60)}};
  for (auto [cx, cy] : cameras) {
    ASSERT_EQ(DrawAt(cx, cy), 0);
    int wrong = 0, lit = 0;
    for (int py = 0; py < int(height); py += 5)
      for (int px = 0; px < int(width); px += 7) {
        uint32_t want = picture->At(px, py, width, height, cx, cy);
        if (want == FloorPicture::kOffMap) want = 0;
        const uint32_t got = Pixel(UINT(px), UINT(py)) & 0xFFFFFFu;
        lit += want != 0;
        if (!NearRgb(got, want) && ++wrong <= 5)
          ADD_FAILURE() << "camera " << cx << "," << cy << " pixel " << px << "," << py << std::hex
                        << " is " << got << " want " << want;
      }
    EXPECT_EQ(wrong, 0) << "camera " << cx << "," << cy;
    EXPECT_GT(lit, 100) << "camera " << cx << "," << cy;
  }
}

// A grid without tiles leaves the buffers as they were; one of more tiles
// than 16-bit indices reach is refused with no buffers.
TEST_P(FloorOnScreen, EmptyAndOversizedGridsBuildNothing) {
  ASSERT_EQ(BuildFloorBuffers(device, tiles, &vertices, &indices), 0);
  IDirect3DVertexBuffer8* built = vertices;
  EXPECT_EQ(BuildFloorBuffers(device, TileGrid{}, &vertices, &indices), 0);
  EXPECT_EQ(vertices, built);
  TileGrid huge(105, std::vector<MapTile>(105));  // 11025 tiles
  EXPECT_EQ(BuildFloorBuffers(device, huge, &vertices, &indices), E_INVALIDARG);
  EXPECT_EQ(vertices, nullptr);
  EXPECT_EQ(indices, nullptr);
  TileGrid largest(kMaxFloorTiles / 2, std::vector<MapTile>(2));
  EXPECT_EQ(BuildFloorBuffers(device, largest, &vertices, &indices), 0);
  EXPECT_NE(indices, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, FloorOnScreen, GameScreens(), ScreenName);

}  // namespace
