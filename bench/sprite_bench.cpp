// Sprite drawing through the 3D device against the same sprites in plain GL.
//
// Each frame clears a 1024x768 target and draws N textured, alpha-blended and
// alpha-tested 64x64 quads, one draw call and one world transform each, the
// way the game's layers draw, then shows the frame and waits for it. The
// device path goes through IDirect3DDevice8; the plain path is hand-written
// fixed-function GL 2.1 in a context of its own, with the same vertices,
// texels, states and an off-screen target shown the same way. Both run in
// the same benchmark iteration; the counters give milliseconds per frame of
// each and their ratio (device / plain).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/plain_sprites.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3d8_testing.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/win32/win32.h"

namespace {

using namespace plain_sprites;

LRESULT BenchWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

// --- Through the device ---------------------------------------------------------

class DevicePath {
 public:
  bool Open() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BenchWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VekSpriteBench";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "VekSpriteBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, wc.hInstance, nullptr);
    d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
    if (!window_ || !d3d_) return false;
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kWidth;
    p.BackBufferHeight = kHeight;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = window_;
    p.Windowed = TRUE;
    p.EnableAutoDepthStencil = TRUE;
    p.AutoDepthStencilFormat = D3DFMT_D16;
    if (FAILED(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  &p, &device_)))
      return false;
    SetPresentPacing(device_, false);  // the drawing is timed, not the display
    std::vector<uint32_t> texels = SpriteTexels();
    if (FAILED(device_->CreateTexture(kSprite, kSprite, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                      &texture_)))
      return false;
    D3DLOCKED_RECT locked{};
    texture_->LockRect(0, &locked, nullptr, 0);
    for (int y = 0; y < kSprite; ++y)
      std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &texels[y * kSprite],
                  kSprite * 4);
    texture_->UnlockRect(0);
    std::vector<SpriteVertex> quad = SpriteQuad();
    if (FAILED(device_->CreateVertexBuffer(UINT(quad.size() * sizeof(SpriteVertex)),
                                           D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &quad_)))
      return false;
    BYTE* data = nullptr;
    quad_->Lock(0, 0, &data, 0);
    std::memcpy(data, quad.data(), quad.size() * sizeof(SpriteVertex));
    quad_->Unlock();
    return true;
  }

  void Close() {
    if (quad_) quad_->Release();
    if (texture_) texture_->Release();
    if (device_) device_->Release();
    if (d3d_) d3d_->Release();
    if (window_) DestroyWindow(window_);
  }

  void Frame(const std::vector<std::pair<float, float>>& positions) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device_->BeginScene();
    D3DXMATRIX m;
    device_->SetTransform(D3DTS_PROJECTION, D3DXMatrixOrthoLH(&m, kWidth, kHeight, -200, 125));
    device_->SetTransform(D3DTS_VIEW, D3DXMatrixIdentity(&m));
    device_->SetRenderState(D3DRS_ZENABLE, FALSE);
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device_->SetRenderState(D3DRS_ALPHAREF, 8);
    device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device_->SetVertexShader(0x142);
    device_->SetTexture(0, texture_);
    device_->SetStreamSource(0, quad_, sizeof(SpriteVertex));
    for (const auto& [x, y] : positions) {
      device_->SetTransform(D3DTS_WORLD, D3DXMatrixTranslation(&m, x - 0.5f, y + 0.5f, 1.0f));
      device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
    }
    device_->EndScene();
    device_->Present(nullptr, nullptr, nullptr, nullptr);
    glFinish();  // the device's context is current after Present
  }

 private:
  HWND window_ = nullptr;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  IDirect3DTexture8* texture_ = nullptr;
  IDirect3DVertexBuffer8* quad_ = nullptr;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_SpriteFrame(benchmark::State& state) {
  DevicePath device;
  PlainPath plain;
  if (!device.Open() || !plain.Open()) {
    state.SkipWithError("no GL device");
    device.Close();
    plain.Close();
    return;
  }
  std::vector<std::pair<float, float>> positions = SpritePositions(int(state.range(0)));
  device.Frame(positions);  // programs and textures are made in the first frame
  plain.Frame(positions);
  double device_ms = 0, plain_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    device.Frame(positions);
    auto t1 = std::chrono::steady_clock::now();
    plain.Frame(positions);
    auto t2 = std::chrono::steady_clock::now();
    device_ms += Milliseconds(t1 - t0);
    plain_ms += Milliseconds(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  double frames = double(state.iterations());
  state.counters["device_ms"] = device_ms / frames;
  state.counters["plain_gl_ms"] = plain_ms / frames;
  state.counters["ratio"] = plain_ms > 0 ? device_ms / plain_ms : 0;
  plain.Close();
  device.Close();
}

BENCHMARK(BM_SpriteFrame)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Without a display the offscreen driver still gives GL.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
