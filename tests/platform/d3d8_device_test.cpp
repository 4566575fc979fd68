// The 3D object and device: adapter queries, creation, references, loss and
// Reset, states and state blocks, buffer and texture locks.
#include <cstring>
#include <vector>

#include "platform/d3d8/d3d8_testing.h"
#include "platform/win32/win32_testing.h"
#include "support/d3d8_fixture.h"

namespace {

// --- The object -----------------------------------------------------------------

TEST(D3d8Object, OnlyOurSdkVersionMakesAnObject) {
  // Any caller must be ready for a null object here, because a version number that does not match
  // is refused outright.
  EXPECT_EQ(Direct3DCreate8(220), nullptr);
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  // Release returns the references left, so 0 shows that the object is gone. The tests below use
  // the same check to find leaked references.
  EXPECT_EQ(d3d->Release(), 0u);
}

TEST(D3d8Object, OneAdapterNamedAfterTheRendererWithTheThreeSizesInBothDepths) {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  EXPECT_EQ(d3d->GetAdapterCount(), 1u);
  D3DADAPTER_IDENTIFIER8 id{};
  ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
  EXPECT_GT(std::strlen(id.Description), 0u);
  EXPECT_STRNE(id.Description, "OpenGL") << "the renderer string was not read";
  EXPECT_EQ(d3d->GetAdapterIdentifier(1, 0, &id), D3DERR_INVALIDCALL);

  // The vector is sized from the mode count, so the loop asks for the indices 0 to count - 1; the
  // index equal to the count is checked further down as the first one refused.
  std::vector<D3DDISPLAYMODE> modes(d3d->GetAdapterModeCount(0));
  for (UINT i = 0; i < modes.size(); ++i) ASSERT_EQ(d3d->EnumAdapterModes(0, i, &modes[i]), D3D_OK);
  for (D3DFORMAT format : {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8}) {
    for (UINT w : {640u, 800u, 1024u}) {
      // Gives the 4:3 heights: 640 to 480, 800 to 600, 1024 to 768. The search ignores the order
      // of the list and the refresh rates, so further modes may be listed without breaking the
      // test.
      UINT h = w * 3 / 4;
      bool found = false;
      for (const D3DDISPLAYMODE& m : modes)
        found |= m.Width == w && m.Height == h && m.Format == format;
      EXPECT_TRUE(found) << w << "x" << h << " format " << format;
    }
  }
  D3DDISPLAYMODE mode{};
  EXPECT_EQ(d3d->EnumAdapterModes(0, UINT(modes.size()), &mode), D3DERR_INVALIDCALL);
  ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_GT(mode.Width, 0u);
  EXPECT_TRUE(mode.Format == D3DFMT_X8R8G8B8 || mode.Format == D3DFMT_R5G6B5);
  EXPECT_EQ(d3d->Release(), 0u);
}

TEST(D3d8Object, HalHasTransformAndLightingAndRendersWindowedRefIsNotThere) {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  D3DCAPS8 caps{};
  ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
  EXPECT_TRUE(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED);
  EXPECT_GE(caps.MaxTextureWidth, 1024u);
  // The reference device is refused as not available and not as an invalid call, in the capability
  // query, the type check and CreateDevice alike.
  EXPECT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(d3d->Release(), 0u);
}

TEST(D3d8Object, FormatChecksAcceptWhatTheDeviceCanMake) {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  struct TypeCase {
    D3DFORMAT display, back;
    HRESULT result;
  };
  // The back buffer may add an alpha channel to a 32-bit display, but a 16-bit display does not
  // take a 32-bit back buffer. X1R5G5B5 is refused even when both sides agree, so equal formats
  // alone are not enough.
  const TypeCase types[] = {
      {D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3D_OK},
      {D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3D_OK},
      {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3D_OK},
      {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DERR_NOTAVAILABLE},
      {D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5, D3DERR_NOTAVAILABLE},
  };
  for (const TypeCase& c : types)
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, c.display, c.back, FALSE), c.result)
        << c.display << " " << c.back;

  struct FormatCase {
    DWORD usage;
    D3DRESOURCETYPE type;
    D3DFORMAT format;
    HRESULT result;
  };
  // The usage decides as much as the format: A8R8G8B8 is fine for a texture but refused as a depth
  // buffer.
  const FormatCase formats[] = {
      {0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
      {0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4, D3D_OK},
      {0, D3DRTYPE_TEXTURE, D3DFMT_A1R5G5B5, D3D_OK},
      {0, D3DRTYPE_TEXTURE, D3DFMT_R3G3B2, D3DERR_NOTAVAILABLE},
      {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16, D3D_OK},
      {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
      {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_A8R8G8B8, D3DERR_NOTAVAILABLE},
  };
  for (const FormatCase& c : formats)
    EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, c.type, c.format),
              c.result)
        << c.format;
  EXPECT_EQ(
      d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_D16),
      D3D_OK);
  // A colour format is passed where the depth format belongs, so the match fails although display
  // and target agree.
  EXPECT_EQ(
      d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_X8R8G8B8),
      D3DERR_NOTAVAILABLE);
  EXPECT_EQ(d3d->Release(), 0u);
}

TEST(D3d8Letterbox, KeepsTheAspectWithBlackBarsCentred) {
  struct Case {
    UINT w, h;
    int dw, dh;
    ShowRect expected;
  };
  // The smaller of the two scales wins and the space left is halved. For 640x480 in 1920x1080 the
  // scales are 3 and 2.25, so the picture is 1440x1080 and x is (1920 - 1440) / 2 = 240. For
  // 1024x768 in 1280x1024 the scale is 1.25, the height 960 and y 32. A window without size gives
  // an empty rectangle.
  const Case cases[] = {
      {640, 480, 1024, 768, {0, 0, 1024, 768}},
      {640, 480, 1920, 1080, {240, 0, 1440, 1080}},
      {1024, 768, 1280, 1024, {0, 32, 1280, 960}},
      {800, 600, 800, 600, {0, 0, 800, 600}},
      {640, 480, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ShowRect r = LetterboxRect(c.w, c.h, c.dw, c.dh);
    EXPECT_EQ(r.x, c.expected.x) << c.w << " in " << c.dw;
    EXPECT_EQ(r.y, c.expected.y) << c.w << " in " << c.dw;
    EXPECT_EQ(r.width, c.expected.width) << c.w << " in " << c.dw;
    EXPECT_EQ(r.height, c.expected.height) << c.w << " in " << c.dw;
  }
}

// --- Creation ---------------------------------------------------------------------

class D3d8Creation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The size matters later: a device created with a zero back-buffer size has to come out at
    // 64x48.
    window = OpenD3d8TestWindow(64, 48);
    ASSERT_NE(window, nullptr);
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
  }
  void TearDown() override {
    // A test must release its devices before it ends. The count of 0 checks that the fixture's
    // reference was the last one, and the window goes only after the object.
    EXPECT_EQ(d3d->Release(), 0u);
    DestroyWindow(window);
  }
  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
};

TEST_F(D3d8Creation, RefusesWhatItCannotMake) {
  // Each row spoils one thing in parameters that otherwise work, so a refusal has a single cause.
  // The lambdas capture nothing, which lets them be stored as plain function pointers.
  struct Case {
    const char* what;
    void (*change)(D3DPRESENT_PARAMETERS*);
    DWORD behaviour;
    HRESULT result;
  };
  const Case cases[] = {
      {"unlisted fullscreen mode",
       [](D3DPRESENT_PARAMETERS* p) {
         p->Windowed = FALSE;
         p->BackBufferWidth = 1280;
         p->BackBufferHeight = 1024;
       },
       D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DERR_INVALIDCALL},
      {"depth format",
       [](D3DPRESENT_PARAMETERS* p) { p->AutoDepthStencilFormat = D3DFMT_A8R8G8B8; },
       D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DERR_INVALIDCALL},
      {"back-buffer format",
       [](D3DPRESENT_PARAMETERS* p) { p->BackBufferFormat = D3DFMT_A4R4G4B4; },
       D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DERR_INVALIDCALL},
      {"no window", [](D3DPRESENT_PARAMETERS* p) { p->hDeviceWindow = nullptr; },
       D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DERR_INVALIDCALL},
      {"two vertex processings", [](D3DPRESENT_PARAMETERS*) {},
       D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING,
       D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) {
    D3DPRESENT_PARAMETERS p = WindowedParams(window, 64, 48);
    c.change(&p);
    // Starts as a pointer that is not null, so the check below proves that a failed CreateDevice
    // writes null into it.
    IDirect3DDevice8* device = reinterpret_cast<IDirect3DDevice8*>(1);
    // Read after the change, so the "no window" row passes null both as the focus window and as
    // the device window. With the focus window still set, the row would test something else.
    HWND focus = p.hDeviceWindow;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, focus, c.behaviour, &p, &device), c.result)
        << c.what;
    EXPECT_EQ(device, nullptr) << c.what;
  }
  // The parameters are good this time; only the device type is at fault, and that gives a
  // different error from the rows above.
  D3DPRESENT_PARAMETERS p = WindowedParams(window, 64, 48);
  IDirect3DDevice8* device = nullptr;
  EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_REF, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p,
                              &device),
            D3DERR_NOTAVAILABLE);
}

TEST_F(D3d8Creation, WindowedTakesTheClientSizeAndDesktopFormatWhenLeftOpen) {
  // Zero sizes, an unknown format and a count of 0 are left for CreateDevice to fill in. It writes
  // its choices back into p, so the caller's structure is changed by the call.
  D3DPRESENT_PARAMETERS p = WindowedParams(window, 0, 0);
  p.BackBufferFormat = D3DFMT_UNKNOWN;
  p.BackBufferCount = 0;
  IDirect3DDevice8* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p,
                              &device),
            D3D_OK);
  D3DDISPLAYMODE desktop{};
  d3d->GetAdapterDisplayMode(0, &desktop);
  EXPECT_EQ(p.BackBufferWidth, 64u);
  EXPECT_EQ(p.BackBufferHeight, 48u);
  EXPECT_EQ(p.BackBufferFormat, desktop.Format);
  EXPECT_EQ(p.BackBufferCount, 1u);
  IDirect3DSurface8* back = nullptr;
  // The surface and the viewport are asked as well, so the sizes written to p are shown to be
  // those the device really uses.
  ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(back->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 64u);
  EXPECT_EQ(desc.Height, 48u);
  // The count drops to 0 although the back buffer lives on in the device, as the Present below
  // shows. A 0 here means that the caller holds no more references, not that the buffer is gone.
  EXPECT_EQ(back->Release(), 0u);
  D3DVIEWPORT8 vp{};
  ASSERT_EQ(device->GetViewport(&vp), D3D_OK);
  EXPECT_EQ(vp.Width, 64u);
  EXPECT_EQ(vp.Height, 48u);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device->Release(), 0u);
}

// ZENABLE starts on only with an automatic depth buffer, and a reset keeps to that.
TEST_F(D3d8Creation, DepthTestingStartsOnlyWithADepthBuffer) {
  for (BOOL depth : {FALSE, TRUE}) {
    D3DPRESENT_PARAMETERS p = WindowedParams(window, 64, 48);
    p.EnableAutoDepthStencil = depth;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                                &device),
              D3D_OK);
    // Neither FALSE nor TRUE, so a GetRenderState that wrote nothing would be noticed.
    DWORD z = 2;
    device->GetRenderState(D3DRS_ZENABLE, &z);
    EXPECT_EQ(z, DWORD(depth)) << "depth buffer " << depth;
    // Set to the opposite of the expected value, so the Reset has to change it and cannot pass by
    // leaving it alone.
    device->SetRenderState(D3DRS_ZENABLE, !depth);
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    device->GetRenderState(D3DRS_ZENABLE, &z);
    EXPECT_EQ(z, DWORD(depth)) << "after a reset, depth buffer " << depth;
    // Clearing a depth buffer that does not exist is an error and not silently ignored, so callers
    // must leave the flag out when they made none.
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0),
              depth ? D3D_OK : D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Release(), 0u);
  }
}

// Every listed mode works fullscreen, whatever the desktop is.
TEST_F(D3d8Creation, EveryListedModeDrawsFullscreen) {
  std::vector<D3DDISPLAYMODE> modes(d3d->GetAdapterModeCount(0));
  for (UINT i = 0; i < modes.size(); ++i) d3d->EnumAdapterModes(0, i, &modes[i]);
  for (const D3DDISPLAYMODE& mode : modes) {
    D3DPRESENT_PARAMETERS p = WindowedParams(window, mode.Width, mode.Height);
    p.Windowed = FALSE;
    // The back buffer takes the format of the listed mode itself, so both the 16-bit and the
    // 32-bit modes are tried.
    p.BackBufferFormat = mode.Format;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                                &device),
              D3D_OK)
        << mode.Width << "x" << mode.Height << " " << mode.Format;
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0),
              D3D_OK);
    // The pixel at the bottom right shows that the clear reached the full size of the mode. Pure
    // red reads back unchanged from a 16-bit buffer too, as its channels are either full or zero.
    EXPECT_EQ(ReadBackBuffer(device, mode.Width - 1, mode.Height - 1), 0xFFFF0000u) << mode.Width;
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    D3DDISPLAYMODE shown{};
    ASSERT_EQ(device->GetDisplayMode(&shown), D3D_OK);
    EXPECT_EQ(shown.Width, mode.Width);
    // Each device must be gone before the next one is made, since they all use the same window.
    EXPECT_EQ(device->Release(), 0u);
  }
}

// --- References -------------------------------------------------------------------

TEST_F(D3d8DeviceTest, ReleaseCountsTheObjectsMadeWithTheDevice) {
  IDirect3DTexture8* texture = nullptr;
  IDirect3DVertexBuffer8* vb = nullptr;
  IDirect3DIndexBuffer8* ib = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  ASSERT_EQ(device->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &vb),
            D3D_OK);
  ASSERT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_SYSTEMMEM, &ib), D3D_OK);
  // Between Begin and End the calls go into the block and not to the device, which is why the
  // texture and the stream are set a second time afterwards.
  ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
  device->SetTexture(0, texture);
  device->SetStreamSource(0, vb, 24);
  DWORD block = 0;
  ASSERT_EQ(device->EndStateBlock(&block), D3D_OK);
  device->SetTexture(0, texture);
  device->SetStreamSource(0, vb, 24);
  device->SetIndices(ib, 0);

  EXPECT_EQ(device->AddRef(), 6u);  // ours, three resources, one block, this one
  EXPECT_EQ(device->Release(), 5u);
  EXPECT_EQ(texture->Release(), 0u);  // binding keeps no reference
  EXPECT_EQ(vb->Release(), 0u);
  EXPECT_EQ(ib->Release(), 0u);
  // Not null at the start, so the null read back must come from GetTexture.
  IDirect3DBaseTexture8* bound = reinterpret_cast<IDirect3DBaseTexture8*>(1);
  ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
  EXPECT_EQ(bound, nullptr) << "a released texture stays bound";
  // The block still names the texture and the vertex buffer released above. Applying it succeeds
  // and binds nothing, so a block must drop its entries when a resource dies or it would bind
  // freed memory.
  ASSERT_EQ(device->ApplyStateBlock(block), D3D_OK);  // its texture and stream are gone too
  ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
  EXPECT_EQ(bound, nullptr);
  // The three resources have given up their references. Left are the test's own, the one of the
  // state block and this one.
  EXPECT_EQ(device->AddRef(), 3u);
  EXPECT_EQ(device->Release(), 2u);
  EXPECT_EQ(device->DeleteStateBlock(block), D3D_OK);
  // A handle is dead after its first delete, and using it again is reported as an error.
  EXPECT_EQ(device->DeleteStateBlock(block), D3DERR_INVALIDCALL);
}

TEST_F(D3d8DeviceTest, ResourcesKeepAReleasedDeviceAliveUntilTheyGo) {
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  // The test gives up its only reference, but the texture holds another, so the device pointer
  // stays usable until the texture is released.
  EXPECT_EQ(device->Release(), 1u);  // the 0x8200000A case
  IDirect3DDevice8* owner = nullptr;
  ASSERT_EQ(texture->GetDevice(&owner), D3D_OK);
  EXPECT_EQ(owner, device);
  // GetDevice added a reference of its own. Giving it back leads to 1 again, the one held by the
  // texture.
  EXPECT_EQ(owner->Release(), 1u);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(texture->Release(), 0u);  // and the device with it
  // The device died with its last texture, so the fixture's pointer is cleared to keep it from
  // being used or released again.
  device = nullptr;
}

TEST_F(D3d8DeviceTest, AvailableTextureMemoryFallsByWhatTexturesTake) {
  UINT before = device->GetAvailableTextureMem();
  // At least 16 MB, or 16777216 bytes, must be reported as free.
  EXPECT_GT(before, 16u << 20);
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
            D3D_OK);
  // With a single level at 4 bytes a texel the texture takes 256 * 256 * 4 = 262144 bytes. The
  // count is exact, with nothing added for rounding, and the release gives all of it back at once.
  EXPECT_EQ(device->GetAvailableTextureMem(), before - 256 * 256 * 4);
  texture->Release();
  EXPECT_EQ(device->GetAvailableTextureMem(), before);
}

// --- Loss and Reset -----------------------------------------------------------------

TEST_F(D3d8DeviceTest, InjectedLossReportsUntilResetAndResetWaitsForTheWindow) {
  InjectCooperativeLevel(device, D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  // While the device is lost, Reset is refused with the same code. A caller has to wait until
  // TestCooperativeLevel says DEVICENOTRESET before it tries again.
  EXPECT_EQ(device->Reset(&params), D3DERR_DEVICELOST);
  InjectCooperativeLevel(device, D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Present says DEVICELOST in both states, so only TestCooperativeLevel tells whether a Reset can
  // succeed now.
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  // The successful Reset also ends the injected state; the test does not have to set the level
  // back itself.
  ASSERT_EQ(device->Reset(&params), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3d8Creation, FullscreenIsLostWhileItsWindowIsAwayAndNeedsResetAfter) {
  D3DPRESENT_PARAMETERS p = WindowedParams(window, 640, 480);
  p.Windowed = FALSE;
  IDirect3DDevice8* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                              &device),
            D3D_OK);
  // Waiting window messages are handled before the level is read. The loop below does the same
  // after each made-up event, since the device learns of the change through its window.
  PumpMessages();
  ASSERT_EQ(device->TestCooperativeLevel(), D3D_OK);
  // Pairs the event that takes the window away with the one that brings it back, so losing the
  // focus and being minimized go through the same steps.
  struct Away {
    SynthWindowEvent leave, back;
  };
  for (Away away :
       {Away{SYNTH_FOCUS_LOST, SYNTH_FOCUS_GAINED}, Away{SYNTH_MINIMIZE, SYNTH_RESTORE}}) {
    ASSERT_TRUE(SynthWindow(away.leave, window));
    PumpMessages();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    ASSERT_TRUE(SynthWindow(away.back, window));
    PumpMessages();
    // The return of the window does not repair the device; it only moves it from lost to waiting
    // for a Reset.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Leaves the device working again, so the second pair of events starts from the same state as
    // the first.
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  }
  EXPECT_EQ(device->Release(), 0u);
}

TEST_F(D3d8DeviceTest, AWindowedDeviceIsNotLostWithTheFocus) {
  // The same event that loses a fullscreen device in the test above must leave a windowed one
  // alone.
  ASSERT_TRUE(SynthWindow(SYNTH_FOCUS_LOST, window));
  PumpMessages();
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(D3d8DeviceTest, ResetFailsWhileADefaultPoolResourceLivesManagedOnesSurvive) {
  IDirect3DVertexBuffer8* dynamic = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(8400, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0,
                                       D3DPOOL_DEFAULT, &dynamic),
            D3D_OK);
  IDirect3DTexture8* managed = nullptr;
  ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(managed->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // The second texel of the top row, so the pitch is not needed to find it. Its value is looked
  // for again after the Reset.
  static_cast<uint32_t*>(locked.pBits)[1] = 0xFF123456;
  managed->UnlockRect(0);

  // The live buffer in the default pool blocks the Reset. The refusal leaves the device able to
  // try again: once the buffer is released, the same call succeeds.
  EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);
  EXPECT_EQ(dynamic->Release(), 0u);
  ASSERT_EQ(device->Reset(&params), D3D_OK);
  ASSERT_EQ(managed->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[1], 0xFF123456u);
  managed->UnlockRect(0);
  EXPECT_EQ(managed->Release(), 0u);
}

// Render states carry floats as raw bits in a DWORD, so the bits are copied and not converted.
// 0x3F800000 becomes 1.0f, where a cast would give 1065353216.
float AsFloat(DWORD d) {
  float f;
  std::memcpy(&f, &d, sizeof f);
  return f;
}

TEST_F(D3d8DeviceTest, ResetPutsEveryStateBackAtItsDefault) {
  struct RenderCase {
    // The changed value must differ from the default in each row, or the row would pass even if
    // Reset did nothing. The same holds for the stage rows below.
    D3DRENDERSTATETYPE state;
    DWORD changed, default_value;
  };
  const RenderCase render[] = {
      {D3DRS_ZENABLE, FALSE, TRUE},  // on: the device has a depth buffer
      {D3DRS_ZWRITEENABLE, FALSE, TRUE},
      {D3DRS_LIGHTING, FALSE, TRUE},
      {D3DRS_AMBIENT, 0xFFFFFFFF, 0},
      {D3DRS_ALPHABLENDENABLE, TRUE, FALSE},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, D3DBLEND_ZERO},
      {D3DRS_ALPHATESTENABLE, TRUE, FALSE},
      {D3DRS_ALPHAREF, 8, 0},
      {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL, D3DCMP_ALWAYS},
      {D3DRS_CULLMODE, D3DCULL_NONE, D3DCULL_CCW},
      {D3DRS_ZFUNC, D3DCMP_ALWAYS, D3DCMP_LESSEQUAL},
      {D3DRS_TEXTUREFACTOR, 0x80FFFFFF, 0xFFFFFFFF},
      {D3DRS_FILLMODE, D3DFILL_WIREFRAME, D3DFILL_SOLID},
      {D3DRS_STENCILENABLE, TRUE, FALSE},
      {D3DRS_CLIPPING, FALSE, TRUE},
      {D3DRS_FOGENABLE, TRUE, FALSE},
      {D3DRS_COLORVERTEX, FALSE, TRUE},
  };
  struct StageCase {
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD changed, default_value;
  };
  // The two stages do not share all their defaults: stage 0 modulates, while stage 1 is disabled.
  // The texture coordinate index starts as the number of the stage, hence 1 for stage 1.
  const StageCase stages[] = {
      {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTOP_MODULATE},
      {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE, D3DTA_CURRENT},
      {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE, D3DTOP_SELECTARG1},
      {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE},
      {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE},
      {0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR, D3DTA_CURRENT},
      {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR, D3DTEXF_POINT},
      {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR, D3DTEXF_POINT},
      {0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR, D3DTEXF_NONE},
      {0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP},
      {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP},
      {1, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTOP_DISABLE},
      {1, D3DTSS_ALPHAOP, D3DTOP_MODULATE, D3DTOP_DISABLE},
      {1, D3DTSS_MINFILTER, D3DTEXF_LINEAR, D3DTEXF_POINT},
      {1, D3DTSS_TEXCOORDINDEX, 0, 1},
  };
  // All states are changed before the single Reset, so the checks afterwards also show that no
  // state keeps another from being restored.
  for (const RenderCase& c : render) ASSERT_EQ(device->SetRenderState(c.state, c.changed), D3D_OK);
  for (const StageCase& c : stages)
    ASSERT_EQ(device->SetTextureStageState(c.stage, c.type, c.changed), D3D_OK);
  // A scale by 2 on the diagonal, so the 1.0f expected at _11 and _44 after the Reset can only
  // come from a restored identity matrix.
  D3DMATRIX moved = {};
  moved._11 = moved._22 = moved._33 = moved._44 = 2.0f;
  device->SetTransform(D3DTS_WORLD, &moved);
  device->SetTransform(D3DTS_PROJECTION, &moved);
  D3DMATERIAL8 material{};
  material.Diffuse = {1, 1, 1, 1};
  device->SetMaterial(&material);
  // Enabling a light that was never set creates it, so the Reset has a light to remove.
  device->LightEnable(0, TRUE);
  D3DVIEWPORT8 small = {8, 8, 16, 16, 0.0f, 1.0f};
  device->SetViewport(&small);

  ASSERT_EQ(device->Reset(&params), D3D_OK);
  DWORD value = 0;
  for (const RenderCase& c : render) {
    device->GetRenderState(c.state, &value);
    EXPECT_EQ(value, c.default_value) << "render state " << c.state;
  }
  for (const StageCase& c : stages) {
    device->GetTextureStageState(c.stage, c.type, &value);
    EXPECT_EQ(value, c.default_value) << "stage " << c.stage << " state " << c.type;
  }
  // Fog end was not changed above; this checks only that its default is stored as the bits of 1.0f
  // and not as the integer 1.
  device->GetRenderState(D3DRS_FOGEND, &value);
  EXPECT_EQ(AsFloat(value), 1.0f);
  for (D3DTRANSFORMSTATETYPE t : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) {
    D3DMATRIX m{};
    device->GetTransform(t, &m);
    EXPECT_EQ(m._11, 1.0f);
    EXPECT_EQ(m._44, 1.0f);
  }
  // The structure still holds the 1s set before, so the 0 must have been written by GetMaterial.
  device->GetMaterial(&material);
  EXPECT_EQ(material.Diffuse.r, 0.0f);
  BOOL enabled = TRUE;
  // The Reset removes the light itself and does not merely switch it off. Asking for its state is
  // therefore an error, as with an index that was never used.
  EXPECT_EQ(device->GetLightEnable(0, &enabled), D3DERR_INVALIDCALL) << "light 0 survived";
  D3DVIEWPORT8 vp{};
  device->GetViewport(&vp);
  EXPECT_EQ(vp.X, 0u);
  // The viewport covers the whole target again, in place of the 16-wide one at 8, 8 that was set
  // before the Reset.
  EXPECT_EQ(vp.Width, kSize);
  EXPECT_EQ(vp.MaxZ, 1.0f);
}

TEST_F(D3d8DeviceTest, LightEnableOnANewIndexGivesTheDefaultWhiteDirectionalLight) {
  // No SetLight comes first. Enabling the index is enough to create a light, which can then be
  // read back with its defaults filled in.
  ASSERT_EQ(device->LightEnable(0, TRUE), D3D_OK);
  D3DLIGHT8 light{};
  ASSERT_EQ(device->GetLight(0, &light), D3D_OK);
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(light.Diffuse.r, 1.0f);
  EXPECT_EQ(light.Direction.z, 1.0f);
  EXPECT_EQ(light.Ambient.r, 0.0f);
  BOOL enabled = FALSE;
  ASSERT_EQ(device->GetLightEnable(0, &enabled), D3D_OK);
  EXPECT_TRUE(enabled);
  // Index 8 is refused, so LightEnable does not create a light for just any number.
  EXPECT_EQ(device->LightEnable(8, TRUE), D3DERR_INVALIDCALL);
}

// --- State blocks ---------------------------------------------------------------------

TEST_F(D3d8DeviceTest, StateBlocksRecordWithoutApplyingThenCaptureAndApply) {
  ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
  // Recording does not nest. The refused call does not end the recording that is open, as the
  // states below still go into the first block.
  EXPECT_EQ(device->BeginStateBlock(), D3DERR_INVALIDCALL);
  device->SetRenderState(D3DRS_ALPHAREF, 8);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  DWORD block = 0;
  ASSERT_EQ(device->EndStateBlock(&block), D3D_OK);
  // A handle is not 0, so a caller can use 0 for "no block"; applying 0 is refused further down.
  ASSERT_NE(block, 0u);
  DWORD value = 0;
  device->GetRenderState(D3DRS_ALPHAREF, &value);
  EXPECT_EQ(value, 0u) << "recording applied the state";

  ASSERT_EQ(device->ApplyStateBlock(block), D3D_OK);
  device->GetRenderState(D3DRS_ALPHAREF, &value);
  EXPECT_EQ(value, 8u);
  device->GetRenderState(D3DRS_CULLMODE, &value);
  EXPECT_EQ(value, DWORD(D3DCULL_NONE));

  // Capture takes the current values of the recorded states only.
  device->SetRenderState(D3DRS_ALPHAREF, 100);
  // The filter is one of the recorded states and its new value has to be captured. The texture
  // factor on the next line is not recorded and has to be passed over.
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678);
  ASSERT_EQ(device->CaptureStateBlock(block), D3D_OK);
  // All three states are moved off the captured values, so what Apply restores can be told from
  // what it leaves alone: the reference goes from 1 back to 100, while the texture factor stays 0.
  device->SetRenderState(D3DRS_ALPHAREF, 1);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  device->SetRenderState(D3DRS_TEXTUREFACTOR, 0);
  ASSERT_EQ(device->ApplyStateBlock(block), D3D_OK);
  device->GetRenderState(D3DRS_ALPHAREF, &value);
  EXPECT_EQ(value, 100u);
  device->GetTextureStageState(0, D3DTSS_MINFILTER, &value);
  EXPECT_EQ(value, DWORD(D3DTEXF_LINEAR));
  device->GetRenderState(D3DRS_TEXTUREFACTOR, &value);
  EXPECT_EQ(value, 0u) << "a state the block did not record was applied";

  // Only one block was made, so the next number belongs to none.
  EXPECT_EQ(device->ApplyStateBlock(block + 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->ApplyStateBlock(0), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DeleteStateBlock(block), D3D_OK);
  EXPECT_EQ(device->ApplyStateBlock(block), D3DERR_INVALIDCALL);
  // No recording is open here, so there is nothing for EndStateBlock to close.
  EXPECT_EQ(device->EndStateBlock(&block), D3DERR_INVALIDCALL);
}

TEST_F(D3d8DeviceTest, StatesOutOfRangeAreRefused) {
  EXPECT_EQ(device->SetRenderState(D3DRENDERSTATETYPE(300), 1), D3DERR_INVALIDCALL);
  // Only the stages 0 and 1 take states; 2 is the first one past the end.
  EXPECT_EQ(device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(40), 0), D3DERR_INVALIDCALL);
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
  EXPECT_EQ(device->SetTransform(D3DTS_TEXTURE0, &identity), D3DERR_INVALIDCALL);
  // Starts at 32 and is 64 wide and high, so it ends at 96, past the edge of the target. It is
  // refused and not cut to fit.
  D3DVIEWPORT8 outside = {32, 32, 64, 64, 0.0f, 1.0f};
  EXPECT_EQ(device->SetViewport(&outside), D3DERR_INVALIDCALL);
  // A vertex format with a colour but no position cannot place a vertex, so it is refused when it
  // is set and not first at the draw.
  EXPECT_EQ(device->SetVertexShader(D3DFVF_DIFFUSE), D3DERR_INVALIDCALL);
}

// --- Locks ------------------------------------------------------------------------------

TEST_F(D3d8DeviceTest, VertexBufferLocksKeepTheBytesNotWritten) {
  IDirect3DVertexBuffer8* vb = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &vb),
            D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);  // size 0: everything
  std::memset(data, 0x11, 96);
  vb->Unlock();
  // Covers the bytes 24 to 47. The pointer handed out already stands at the offset, so writing
  // starts at its index 0.
  ASSERT_EQ(vb->Lock(24, 24, &data, 0), D3D_OK);
  std::memset(data, 0x22, 24);
  vb->Unlock();
  ASSERT_EQ(vb->Lock(48, 0, &data, D3DLOCK_DISCARD), D3D_OK);  // from 48 to the end
  // Only byte 48 is written although the lock runs to the end. Byte 49 is expected to be 0x11
  // still, so the discard flag must not clear this managed buffer or hand out fresh memory.
  data[0] = 0x33;
  vb->Unlock();
  ASSERT_EQ(vb->Lock(0, 96, &data, D3DLOCK_READONLY), D3D_OK);
  // The bytes on both sides of each border are compared, so a lock that is off by one in offset or
  // size would show.
  EXPECT_EQ(data[0], 0x11);
  EXPECT_EQ(data[23], 0x11);
  EXPECT_EQ(data[24], 0x22);
  EXPECT_EQ(data[47], 0x22);
  EXPECT_EQ(data[48], 0x33);
  EXPECT_EQ(data[49], 0x11);
  vb->Unlock();

  struct Range {
    UINT offset, size;
  };
  // The buffer has 96 bytes. 0+97 is one too long and 90+8 ends at 98. Size 0 means "to the end",
  // but at offset 96 nothing is left, so that is refused as well, as is a start past the end.
  for (Range r : {Range{0, 97}, Range{96, 0}, Range{97, 0}, Range{90, 8}})
    EXPECT_EQ(vb->Lock(r.offset, r.size, &data, 0), D3DERR_INVALIDCALL)
        << r.offset << "+" << r.size;
  // The refused locks must leave no lock open, so an Unlock now has nothing to close and fails.
  EXPECT_EQ(vb->Unlock(), D3DERR_INVALIDCALL);
  D3DVERTEXBUFFER_DESC desc{};
  ASSERT_EQ(vb->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Size, 96u);
  EXPECT_EQ(desc.FVF, 0x142u);
  EXPECT_EQ(vb->Release(), 0u);
}

TEST_F(D3d8DeviceTest, TextureLocksHandOutRowsAPitchApartAndKeepTheRest) {
  struct Case {
    D3DFORMAT format;
    INT pitch;
  };
  // The pitch is the width of 8 times the bytes of a texel: 8 * 4 = 32 for the 32-bit format and 8
  // * 2 = 16 for the 16-bit ones.
  for (Case c : {Case{D3DFMT_A8R8G8B8, 32}, Case{D3DFMT_A4R4G4B4, 16}, Case{D3DFMT_A1R5G5B5, 16}}) {
    IDirect3DTexture8* texture = nullptr;
    // A level count of 0 asks for the full chain down to 1x1.
    ASSERT_EQ(device->CreateTexture(8, 4, 0, 0, c.format, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 4u);  // 8x4, 4x2, 2x1, 1x1
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(2, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 2u);
    EXPECT_EQ(desc.Height, 1u);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, c.pitch);
    // Fills all four rows with a byte that is not 0, so that the single byte cleared below can be
    // found.
    std::memset(locked.pBits, 0xAB, size_t(c.pitch) * 4);
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked twice";
    texture->UnlockRect(0);
    // Left, top, right, bottom, with right and bottom outside the area. The pointer stands at
    // texel 2 of row 1: byte 32 + 2 * 4 = 40 in the 32-bit format, 16 + 2 * 2 = 20 in the 16-bit
    // ones.
    RECT inner = {2, 1, 4, 3};
    ASSERT_EQ(texture->LockRect(0, &locked, &inner, 0), D3D_OK);
    std::memset(locked.pBits, 0, 1);
    texture->UnlockRect(0);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const BYTE* bytes = static_cast<const BYTE*>(locked.pBits);
    // Bytes in one texel: 32 / 8 = 4 or 16 / 8 = 2.
    int texel = c.pitch / 8;
    EXPECT_EQ(bytes[c.pitch * 1 + 2 * texel], 0) << c.format;
    // The byte just before the cleared one and the one a row below must be untouched. In the
    // 32-bit format these are the bytes 39 and 72.
    EXPECT_EQ(bytes[c.pitch * 1 + 2 * texel - 1], 0xAB) << c.format;
    EXPECT_EQ(bytes[c.pitch * 2 + 2 * texel], 0xAB) << c.format;
    texture->UnlockRect(0);
    // The right edge of 9 passes the width of 8. The area is refused as a whole and not cut to
    // fit.
    RECT outside = {6, 0, 9, 1};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    // The four levels are 0 to 3, so 4 is the first that does not exist.
    EXPECT_EQ(texture->LockRect(4, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->Release(), 0u);
  }
  IDirect3DTexture8* texture = nullptr;
  // CreateTexture calls an unusable format an invalid call, where CheckDeviceFormat says not
  // available. Callers that want to tell the two apart must ask CheckDeviceFormat first.
  EXPECT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_R3G3B2, D3DPOOL_MANAGED, &texture),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CreateTexture(0, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
            D3DERR_INVALIDCALL);
}

}  // namespace
