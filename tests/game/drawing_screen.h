// drawing_screen.h -- a play screen on the GL device for the drawing tests:
// a window and device of the given size, the game's screen space and lights,
// and the generated data set's textures in a registry.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/light_module.h"
#include "app/texture_registry.h"
#include "support/d3d8_fixture.h"
#include "platform/d3dx8/d3dx8.h"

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

  // The texels of a loaded texture, ARGB, row by row; its width in `side`.
  std::vector<uint32_t> Texels(int32_t id, UINT* side) {
    IDirect3DTexture8* texture = registry.FindTexture(id)->texture;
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

  LightModule light;
  TextureRegistry registry;
};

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
