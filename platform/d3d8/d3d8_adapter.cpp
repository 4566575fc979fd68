// d3d8_adapter.cpp -- the modes, formats and capabilities of our adapter.
#include "platform/d3d8/d3d8_adapter.h"

#include <SDL.h>

#include <cstdio>

#include "platform/d3d8/d3d8_gl.h"
#include "platform/internal/sdl_bridge.h"

namespace {

// Describes the single adapter offered through Direct3D 8 by combining fixed tables with what SDL
// and OpenGL report. The mode functions start from the desktop mode, add a fixed set of sizes, and
// check requested modes against that list, while the format predicates answer from constants
// alone. GL facts come from a short-lived hidden window and are cached on first use, and the
// capability filler takes its texture limit from them. When SDL or GL gives no answer, built-in
// defaults stand in, so callers get no error signal.
const UINT kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}};
const D3DFORMAT kDisplayFormats[] = {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8};

void CopyText(char* out, size_t size, const char* text) {
  // Cuts long text to size - 1 characters and still terminates it. The null check matters because
  // glGetString can return null, which %s must not receive.
  std::snprintf(out, size, "%s", text ? text : "");
}

AdapterFacts Probe() {
  AdapterFacts facts{};
  CopyText(facts.renderer, sizeof facts.renderer, "OpenGL");
  // These defaults survive every early return, and version stays an empty string from the zero
  // initialisation.
  facts.max_texture_size = 2048;
  if (!SdlEnsureVideo()) return facts;
  // Remembered because SDL_GL_CreateContext makes the scratch context current in place of the
  // caller's.
  SDL_Window* old_window = SDL_GL_GetCurrentWindow();
  SDL_GLContext old_context = SDL_GL_GetCurrentContext();
  // SDL reads these attributes when the window and context are created, so they must be set first.
  // They are global and remain set after this function returns.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return facts;
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
    CopyText(facts.renderer, sizeof facts.renderer,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    CopyText(facts.version, sizeof facts.version,
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // size stays 0 if the query writes nothing, which keeps the 2048 default.
    if (size > 0) facts.max_texture_size = DWORD(size);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(window);
  // Deleting the scratch context leaves none current, so the caller's GL calls would fail without
  // this.
  if (old_context) SDL_GL_MakeCurrent(old_window, old_context);
  return facts;
}

}  // namespace

D3DDISPLAYMODE DesktopMode() {
  D3DDISPLAYMODE mode{1024, 768, 60, D3DFMT_X8R8G8B8};
  SDL_DisplayMode sdl{};
  if (SdlEnsureVideo() && SDL_GetDesktopDisplayMode(0, &sdl) == 0 && sdl.w > 0 && sdl.h > 0) {
    mode.Width = UINT(sdl.w);
    mode.Height = UINT(sdl.h);
    // SDL reports 0 for an unknown refresh rate.
    mode.RefreshRate = sdl.refresh_rate > 0 ? UINT(sdl.refresh_rate) : 60;
    mode.Format = SDL_BITSPERPIXEL(sdl.format) > 16 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
  }
  return mode;
}

std::vector<D3DDISPLAYMODE> AdapterModes() {
  D3DDISPLAYMODE desktop = DesktopMode();
  std::vector<D3DDISPLAYMODE> modes;
  bool desktop_listed = false;
  for (D3DFORMAT format : kDisplayFormats) {
    for (const auto& size : kSizes) {
      modes.push_back({size[0], size[1], desktop.RefreshRate, format});
      // Refresh rate needs no comparison, since each entry already carries the desktop's. A
      // 1920x1080 desktop matches nothing and becomes a seventh mode; 1024x768 in X8R8G8B8 leaves
      // six.
      if (size[0] == desktop.Width && size[1] == desktop.Height && format == desktop.Format)
        desktop_listed = true;
    }
  }
  if (!desktop_listed) modes.push_back(desktop);
  return modes;
}

bool IsDisplayFormat(D3DFORMAT format) {
  return format == D3DFMT_R5G6B5 || format == D3DFMT_X8R8G8B8;
}

bool IsBackBufferFormat(D3DFORMAT display, D3DFORMAT back_buffer) {
  if (!IsDisplayFormat(display)) return false;
  // Alpha is accepted only in the back buffer of an X8R8G8B8 display; R5G6B5 pairs only with
  // itself.
  return back_buffer == display || (display == D3DFMT_X8R8G8B8 && back_buffer == D3DFMT_A8R8G8B8);
}

bool IsDepthFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D15S1:
    case D3DFMT_D24X8:
    case D3DFMT_D24S8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D32: return true;
    default: return false;
  }
}

// Rebuilds the list on each call, so the answer follows a change of desktop mode.
bool IsListedMode(UINT width, UINT height, D3DFORMAT format) {
  for (const D3DDISPLAYMODE& mode : AdapterModes())
    if (mode.Width == width && mode.Height == height && mode.Format == format) return true;
  return false;
}

const AdapterFacts& ProbeAdapter() {
  // Initialised once, so fallback values from a failed first probe also last until exit.
  static const AdapterFacts facts = Probe();
  return facts;
}

void FillDeviceCaps(D3DCAPS8* caps) {
  *caps = {};
  caps->DeviceType = D3DDEVTYPE_HAL;
  caps->AdapterOrdinal = D3DADAPTER_DEFAULT;
  caps->Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_DYNAMICTEXTURES;
  caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
  caps->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY |
                  D3DDEVCAPS_TLVERTEXVIDEOMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                  D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_DRAWPRIMITIVES2 |
                  D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWTRANSFORMANDLIGHT |
                  D3DDEVCAPS_HWRASTERIZATION;
  caps->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW |
                            D3DPMISCCAPS_CULLCCW | D3DPMISCCAPS_COLORWRITEENABLE;
  caps->ZCmpCaps = D3DPCMPCAPS_ALL;
  caps->AlphaCmpCaps = D3DPCMPCAPS_ALL;
  caps->SrcBlendCaps = D3DPBLENDCAPS_ALL;
  caps->DestBlendCaps = D3DPBLENDCAPS_ALL;
  caps->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
  caps->TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR |
                            D3DPTFILTERCAPS_MIPFPOINT | D3DPTFILTERCAPS_MIPFLINEAR |
                            D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
  caps->TextureAddressCaps =
      D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP;
  // The first call here may run the probe, which briefly switches the current GL context.
  caps->MaxTextureWidth = caps->MaxTextureHeight = ProbeAdapter().max_texture_size;
  caps->TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 |
                        D3DTEXOPCAPS_MODULATE;
  caps->MaxTextureBlendStages = 2;
  caps->MaxSimultaneousTextures = 2;
  caps->MaxActiveLights = 8;
  caps->MaxPrimitiveCount = 0xFFFFF;
  // Limits indices to what 16 bits can hold.
  caps->MaxVertexIndex = 0xFFFF;
  caps->MaxStreams = 1;
  caps->MaxStreamStride = 255;
}
