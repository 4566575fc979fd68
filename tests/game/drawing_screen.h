// drawing_screen.h -- a play screen on the GL device for the drawing tests:
// a window and device of the given size, the game's screen space and lights,
// and the generated data set's textures in a registry.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/light_module.h"
#include "app/texture_registry.h"
#include "support/d3d8_fixture.h"
#include "platform/d3dx8/d3dx8.h"
#include "world/draw/floor_mesh.h"

struct ScreenSize {
  UINT width, height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline std::string ScreenName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
// The two screens every drawing test runs on.
inline auto GameScreens() { return ::testing::Values(ScreenSize{640, 480}, ScreenSize{1024, 768}); }

inline std::string RunDataPath(const char* relative) {
  const char* run = getenv("VEK_RUN_DIR");
  return run ? std::string(run) + "/data/" + relative : std::string();
}

// The colour (RGB) a texel leaves on a black screen under the play screen's
// alpha test and alpha blending: nothing where it is keyed out.
inline uint32_t OverBlack(uint32_t texel) {
  const uint32_t a = texel >> 24;
  if (a < 8) return 0;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((texel >> shift) & 0xFFu) * a + 127) / 255 << shift;
  return out;
}

// RGB equal within one step a channel (blending rounds).
inline bool NearRgb(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int x = int((a >> shift) & 0xFF), y = int((b >> shift) & 0xFF);
    if (x - y > 1 || y - x > 1) return false;
  }
  return true;
}

// The texels of a texture, ARGB, row by row; its width in `side`.
inline std::vector<uint32_t> TextureTexels(IDirect3DTexture8* texture, UINT* side) {
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  std::vector<uint32_t> out(size_t(desc.Width) * desc.Height);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  for (UINT y = 0; y < desc.Height; ++y)
    for (UINT x = 0; x < desc.Width; ++x)
      out[size_t(y) * desc.Width + x] = reinterpret_cast<const uint32_t*>(
          static_cast<const BYTE*>(locked.pBits) + size_t(y) * UINT(locked.Pitch))[x];
  texture->UnlockRect(0);
  *side = desc.Width;
  return out;
}

// What the floor of a tile grid shows on a W x H screen, from the land
// textures of a registry (256 x 256, 4 x 4 atlas cells of 64 x 64 numbered
// down the columns).
class FloorPicture {
 public:
  FloorPicture(const TileGrid& tiles, TextureRegistry& registry) : tiles_(tiles) {
    for (int32_t id = 1000; id <= 1002; ++id) {
      TextureEntry* entry = registry.FindTexture(id);
      if (entry && entry->texture) atlas_[id - 1000] = TextureTexels(entry->texture, &side_);
    }
  }

  static constexpr uint32_t kOffMap = 0xFF000000u;

  // The RGB at screen pixel (px, py) with the camera at world (cx, cy), both
  // whole: the pixel lies on world x px - W/2 + cx and at the downward
  // distance py - H/2 - cy from the map's top edge. kOffMap off the map.
  uint32_t At(int px, int py, UINT width, UINT height, float cx, float cy) const {
    const int wx = px - int(width / 2) + int(std::floor(cx));
    const int down = py - int(height / 2) - int(std::floor(cy));
    const int cols = int(tiles_.size()), rows = cols ? int(tiles_[0].size()) : 0;
    if (wx < 0 || down < 0 || wx >= cols * 64 || down >= rows * 64) return kOffMap;
    const MapTile& tile = tiles_[size_t(wx / 64)][size_t(down / 64)];
    const std::vector<uint32_t>& texels = atlas_[tile.floor_texture - 1000];
    const int cell = tile.atlas_cell;
    const int u = (cell / 4) * 64 + wx % 64, v = (cell % 4) * 64 + down % 64;
    return OverBlack(texels[size_t(v) * side_ + size_t(u)]);
  }

  bool Loaded() const { return side_ == 256; }

 private:
  const TileGrid& tiles_;
  std::vector<uint32_t> atlas_[3];
  UINT side_ = 0;
};

class DrawingScreen : public D3d8DeviceTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  DrawingScreen() {
    width = GetParam().width;
    height = GetParam().height;
  }

  void SetUp() override {
    if (RunDataPath("").empty()) GTEST_SKIP() << "no generated data set";
    D3d8DeviceTest::SetUp();
    if (HasFatalFailure()) return;
    // As the device objects leave it: screen pixels from the centre, y up,
    // white material and ambient.
    D3DXMATRIX m;
    device->SetTransform(D3DTS_PROJECTION,
                         D3DXMatrixOrthoLH(&m, float(width), float(height), -200.0f, 125.0f));
    device->SetTransform(D3DTS_VIEW, D3DXMatrixIdentity(&m));
    device->SetTransform(D3DTS_WORLD, D3DXMatrixIdentity(&m));
    light.SetDevice(device);
    light.ApplyLighting();
    registry.SetDevice(device);
  }

  void TearDown() override {
    if (device) device->SetTexture(0, nullptr);
    registry.ReleaseTextures();
    D3d8DeviceTest::TearDown();
  }

  // Loads a texture of the data set (path under data/) with the game's
  // alpha format; false when it did not load.
  bool Load(int32_t id, const char* relative) {
    return registry.LoadTexture(id, RunDataPath(relative).c_str()) &&
           registry.FindTexture(id)->texture != nullptr;
  }

  // The texels of a loaded texture; its width in `side`.
  std::vector<uint32_t> Texels(int32_t id, UINT* side) {
    return TextureTexels(registry.FindTexture(id)->texture, side);
  }

  LightModule light;
  TextureRegistry registry;
};
