// A fullscreen device's window where no window manager makes it fullscreen:
// the device covers the display with it itself and puts it back after.
#include "platform/d3d8/d3d8_testing.h"
#include "platform/win32/win32_testing.h"
#include "support/d3d8_fixture.h"

namespace {

// Drives one device through fullscreen creation, mode changes and a return to windowed, reading
// the window's rectangle after each step. SetUp records where the window sits before a device
// exists, and that saved rectangle is the reference for each later windowed check. The test ends
// by releasing the device while still fullscreen, so both Reset and the final Release have to put
// the window back.
class D3d8FullscreenWithoutManager : public ::testing::Test {
 protected:
  void SetUp() override {
    PretendWindowManager(false);
    window = OpenD3d8TestWindow(320, 240);
    ASSERT_NE(window, nullptr);
    PumpMessages();
    // Taken after pumping messages, in screen coordinates and with the frame included, so position
    // and outer size are both compared later.
    GetWindowRect(window, &windowed_rect);
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
  }
  void TearDown() override {
    // Null when the test has already released the device. A live one goes before d3d, since a
    // device holds a reference to its parent and d3d's count would not reach 0.
    if (device) {
      EXPECT_EQ(device->Release(), 0u);
    }
    EXPECT_EQ(d3d->Release(), 0u);
    DestroyWindow(window);
    RestoreWindowManager();
  }

  RECT Rect() {
    PumpMessages();
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }
  void ExpectWindowed(const char* what) {
    RECT r = Rect();
    EXPECT_EQ(r.left, windowed_rect.left) << what;
    EXPECT_EQ(r.top, windowed_rect.top) << what;
    EXPECT_EQ(r.right, windowed_rect.right) << what;
    EXPECT_EQ(r.bottom, windowed_rect.bottom) << what;
  }
  void ExpectCoversTheScreen(const char* what) {
    RECT r = Rect();
    EXPECT_EQ(r.left, 0) << what;
    EXPECT_EQ(r.top, 0) << what;
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN)) << what;
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN)) << what;
  }
  D3DPRESENT_PARAMETERS Fullscreen(UINT width, UINT height) {
    D3DPRESENT_PARAMETERS p = WindowedParams(window, width, height);
    p.Windowed = FALSE;
    return p;
  }

  HWND window = nullptr;
  RECT windowed_rect{};
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
};

TEST_F(D3d8FullscreenWithoutManager, TheDeviceCoversTheScreenAndGivesTheWindowBack) {
  // On a 1024-wide screen, say, a window merely sized to the 800-wide mode would fail the
  // right-edge check.
  ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 800) << "the screen must be larger than the modes";
  D3DPRESENT_PARAMETERS p = Fullscreen(800, 600);
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                              &device),
            D3D_OK);
  ExpectCoversTheScreen("created fullscreen");
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

  // Another mode keeps the screen covered; a window takes its old place.
  p = Fullscreen(640, 480);
  ASSERT_EQ(device->Reset(&p), D3D_OK);
  ExpectCoversTheScreen("reset to another mode");
  D3DPRESENT_PARAMETERS w = WindowedParams(window, 320, 240);
  ASSERT_EQ(device->Reset(&w), D3D_OK);
  ExpectWindowed("reset to windowed");

  p = Fullscreen(1024, 768);
  ASSERT_EQ(device->Reset(&p), D3D_OK);
  ExpectCoversTheScreen("fullscreen again");
  EXPECT_EQ(device->Release(), 0u);
  // Keeps TearDown from releasing it a second time.
  device = nullptr;
  ExpectWindowed("device released");
}

}  // namespace
