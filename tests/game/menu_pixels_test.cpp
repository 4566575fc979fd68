// The main menu built from the generated data set and drawn through our
// Direct3D layer at every screen size the game offers, read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/light_module.h"
#include "frontend/menu.h"
#include "platform/d3dx8/d3dx8.h"
#include "support/d3d8_fixture.h"
#include "support/run_data.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

struct Screen {
  UINT width, height;
};

// A window, a device and the main menu on it, as the shell leaves them.
class MenuScreen {
 public:
  explicit MenuScreen(Screen s) : size(s) {
    window = OpenD3d8TestWindow(int(s.width), int(s.height));
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params = WindowedParams(window, s.width, s.height);
    if (!window || !d3d ||
        d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                          D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device) != D3D_OK)
      return;
    D3DXMATRIX m;
    device->SetTransform(D3DTS_PROJECTION,
                         D3DXMatrixOrthoLH(&m, float(s.width), float(s.height), -200.0f, 125.0f));
    device->SetTransform(D3DTS_VIEW, D3DXMatrixIdentity(&m));
    light.SetDevice(device);
    menu.menu_type = MENUTYPE_MAIN;
    built = menu.InitDeviceObjects(device) == 0 && menu.BuildItems(MENUTYPE_MAIN) == 0;
    menu.light_module = &light;
  }
  ~MenuScreen() {
    menu.DeleteDeviceObjects();
    menu.DestroyItems();
    if (device) {
      device->SetTexture(0, nullptr);
      EXPECT_EQ(device->Release(), 0u) << "the menu left device objects alive";
    }
    if (d3d) d3d->Release();
    if (window) DestroyWindow(window);
  }

  // What is not black inside a rectangle (screen-centre pixels, y up;
  // clipped to the screen): how many pixels, and their bounds.
  struct Lit {
    int count = 0;
    int left = 1 << 20, right = -(1 << 20), top = -(1 << 20), bottom = 1 << 20;
  };
  Lit LitPixels(int left, int top, int right, int bottom) {
    Lit lit;
    const int half_w = int(size.width / 2), half_h = int(size.height / 2);
    for (int y = top; y > bottom; --y)
      for (int x = left; x < right; ++x) {
        const int px = half_w + x, py = half_h - y;
        if (px < 0 || py < 0 || px >= int(size.width) || py >= int(size.height)) continue;
        if ((ReadBackBuffer(device, UINT(px), UINT(py)) & 0xFFFFFFu) == 0) continue;
        ++lit.count;
        lit.left = std::min(lit.left, x);
        lit.right = std::max(lit.right, x);
        lit.top = std::max(lit.top, y);
        lit.bottom = std::min(lit.bottom, y);
      }
    return lit;
  }

  Screen size;
  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  LightModule light;
  Menu menu;
  bool built = false;
};

// The offered modes, the largest first: there the whole title is on screen.
const Screen kScreens[] = {{1024, 768}, {800, 600}, {640, 480}};

// The title alone on black, so every pixel it leaves lit is counted: each
// screen shows as much of it as the largest, to the pixel at its bounds.
// (Sprite edges fall on pixel centres, so single texels at the edges of the
// letters may come out either way; the count is compared within 0.5 %.)
TEST(MenuPixels, TheWholeTitleShowsOnEveryScreen) {
  if (!LinkRunData()) GTEST_SKIP() << "no generated data set";
  MenuScreen::Lit whole;
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height);
    MenuScreen screen(s);
    ASSERT_TRUE(screen.built);
    Menu& m = screen.menu;
    ASSERT_TRUE(m.logo_left && m.logo_left->texture && m.logo_left->texture->texture);
    // Set aside what lies over or under the title; put back before the
    // menu deletes its items.
    ScreenLayer* back = m.backdrop;
    ScreenLayer* light = m.backdrop_light;
    ScreenSprite* high = m.hero_picture_high;
    ScreenSprite* low = m.hero_picture_low;
    m.backdrop = m.backdrop_light = nullptr;
    m.hero_picture_high = m.hero_picture_low = nullptr;
    m.fader->fade_done = 1;
    EXPECT_EQ(m.DrawMenu(), 0);
    m.backdrop = back;
    m.backdrop_light = light;
    m.hero_picture_high = high;
    m.hero_picture_low = low;

    // The two halves: 512 x 128 from (-166, 234) to (346, 106).
    const MenuScreen::Lit lit = screen.LitPixels(-166, 234, 346, 106);
    if (whole.count == 0) {
      whole = lit;
      EXPECT_GT(whole.count, 512 * 128 / 4) << "the title hardly shows";
      continue;
    }
    EXPECT_NEAR(lit.left, whole.left, 1);
    EXPECT_NEAR(lit.right, whole.right, 1) << "the title's right end is cut off";
    EXPECT_NEAR(lit.top, whole.top, 1);
    EXPECT_NEAR(lit.bottom, whole.bottom, 1);
    EXPECT_NEAR(lit.count, whole.count, whole.count / 200);
  }
}

}  // namespace
