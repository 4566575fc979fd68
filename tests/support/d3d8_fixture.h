// d3d8_fixture.h -- a window with a GL device on it, for the device tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3d8_testing.h"
#include "platform/win32/win32.h"
#include "support/test_window.h"

// A frameless window whose client area is width x height, for a device.
inline HWND OpenD3d8TestWindow(int width, int height) {
  return MakeTestWindow("VekD3d8Test", DefWindowProcA, width, height, kFramelessTestWindow);
}

inline D3DPRESENT_PARAMETERS WindowedParams(HWND window, UINT width, UINT height) {
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = width;
  p.BackBufferHeight = height;
  p.BackBufferFormat = D3DFMT_X8R8G8B8;
  p.BackBufferCount = 1;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.hDeviceWindow = window;
  p.Windowed = TRUE;
  p.EnableAutoDepthStencil = TRUE;
  p.AutoDepthStencilFormat = D3DFMT_D16;
  return p;
}

// A window and a windowed device of width x height (64 x 64 unless a derived
// fixture's constructor says otherwise); the test owns neither beyond it.
class D3d8DeviceTest : public ::testing::Test {
 protected:
  static constexpr UINT kSize = 64;

  void SetUp() override {
    window = OpenD3d8TestWindow(int(width), int(height));
    ASSERT_NE(window, nullptr);
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    params = WindowedParams(window, width, height);
    ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
              D3D_OK);
  }

  void TearDown() override {
    if (device) {
      EXPECT_EQ(device->Release(), 0u) << "the test left device objects alive";
    }
    if (d3d) {
      EXPECT_EQ(d3d->Release(), 0u);
    }
    if (window) DestroyWindow(window);
  }

  D3DCOLOR Pixel(UINT x, UINT y) { return ReadBackBuffer(device, x, y); }

  UINT width = kSize, height = kSize;
  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  D3DPRESENT_PARAMETERS params{};
};
