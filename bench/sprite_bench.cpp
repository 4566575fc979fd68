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
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/win32/win32.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kSprite = 64;

struct SpriteVertex {
  float x, y, z;
  D3DCOLOR diffuse;
  float u, v;
};

std::vector<SpriteVertex> SpriteQuad() {
  float h = kSprite / 2.0f;
  D3DCOLOR white = 0xFFFFFFFF;
  return {{-h, -h, 1, white, 0, 1}, {-h, h, 1, white, 0, 0}, {h, -h, 1, white, 1, 1},
          {-h, h, 1, white, 0, 0},  {h, h, 1, white, 1, 0},  {h, -h, 1, white, 1, 1}};
}

// A round sprite: opaque in the middle, fading out, keyed black corners.
std::vector<uint32_t> SpriteTexels() {
  std::vector<uint32_t> texels(kSprite * kSprite);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      uint32_t a = d >= 1.0f ? 0 : uint32_t(255 * (1.0f - d * d));
      texels[y * kSprite + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
    }
  return texels;
}

// Spread over the screen, in screen-centre coordinates, the same every run.
std::vector<std::pair<float, float>> SpritePositions(int count) {
  std::vector<std::pair<float, float>> positions;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < count; ++i)
    positions.emplace_back(float(int(next() % kWidth) - kWidth / 2),
                           float(int(next() % kHeight) - kHeight / 2));
  return positions;
}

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

// --- Plain GL -------------------------------------------------------------------

class PlainPath {
 public:
  bool Open() {
    window_ =
        SDL_CreateWindow("plain", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    SDL_GL_SetSwapInterval(0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GLuint renderbuffers[2];
    glGenRenderbuffers(2, renderbuffers);
    colour_ = renderbuffers[0];
    depth_ = renderbuffers[1];
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);

    std::vector<uint32_t> texels = SpriteTexels();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSprite, kSprite, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    std::vector<SpriteVertex> quad = SpriteQuad();
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quad.size() * sizeof(SpriteVertex)), quad.data(),
                 GL_STATIC_DRAW);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }

  void Close() {
    if (context_) {
      SDL_GL_MakeCurrent(window_, context_);
      glDeleteBuffers(1, &quad_);
      glDeleteTextures(1, &texture_);
      glDeleteRenderbuffers(1, &colour_);
      glDeleteRenderbuffers(1, &depth_);
      glDeleteFramebuffers(1, &framebuffer_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
  }

  void Frame(const std::vector<std::pair<float, float>>& positions) {
    SDL_GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kWidth / 2.0, kWidth / 2.0, -kHeight / 2.0, kHeight / 2.0, -125, 200);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 8.0f / 255.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(SpriteVertex), reinterpret_cast<const void*>(0));
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(SpriteVertex),
                   reinterpret_cast<const void*>(12));
    glTexCoordPointer(2, GL_FLOAT, sizeof(SpriteVertex), reinterpret_cast<const void*>(16));
    for (const auto& [x, y] : positions) {
      glLoadIdentity();
      glTranslatef(x, y, -1.0f);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, kHeight, kWidth, 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    SDL_GL_SwapWindow(window_);
    glFinish();
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, texture_ = 0, quad_ = 0;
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
