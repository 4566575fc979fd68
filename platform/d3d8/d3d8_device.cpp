// d3d8_device.cpp -- the GL device's life: creation on a window, present
// parameters, loss and Reset, scenes, Clear, Present and resource creation.
#include "platform/d3d8/d3d8_device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/d3d8/d3d8_adapter.h"
#include "platform/d3d8/d3d8_gl.h"
#include "platform/d3d8/d3d8_resources.h"
#include "platform/internal/sdl_bridge.h"

namespace {

// What GetAvailableTextureMem counts down from.
constexpr size_t kTextureMemoryBudget = size_t(256) << 20;

// Checks present parameters for the window and fills in what a windowed
// device may leave out, as Direct3D does.
HRESULT CompletePresentParameters(D3DPRESENT_PARAMETERS* p, SDL_Window* window) {
  // The caller's structure is completed in place, so after success it shows the sizes, format and
  // count in use. A count of 0 becomes 1, and more than 3 is refused.
  if (p->BackBufferCount > 3) return D3DERR_INVALIDCALL;
  if (p->BackBufferCount == 0) p->BackBufferCount = 1;
  if (p->MultiSampleType != D3DMULTISAMPLE_NONE) return D3DERR_INVALIDCALL;
  if (p->SwapEffect < D3DSWAPEFFECT_DISCARD || p->SwapEffect > D3DSWAPEFFECT_COPY_VSYNC)
    return D3DERR_INVALIDCALL;
  if (p->Windowed) {
    if (p->BackBufferWidth == 0 || p->BackBufferHeight == 0) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      // Width and height are filled separately, so a caller may give just one of them. The floor
      // of 1 keeps a window that reports size 0 from asking for an empty back buffer.
      if (p->BackBufferWidth == 0) p->BackBufferWidth = UINT(std::max(w, 1));
      if (p->BackBufferHeight == 0) p->BackBufferHeight = UINT(std::max(h, 1));
    }
    if (p->BackBufferFormat == D3DFMT_UNKNOWN) p->BackBufferFormat = DesktopMode().Format;
    if (!IsBackBufferFormat(D3DFMT_X8R8G8B8, p->BackBufferFormat) &&
        !IsBackBufferFormat(D3DFMT_R5G6B5, p->BackBufferFormat))
      return D3DERR_INVALIDCALL;
  } else {
    // Display modes are listed without alpha, so a back buffer in A8R8G8B8 is looked up as
    // X8R8G8B8. Nothing is filled in for fullscreen: size and format must match a listed mode as
    // given.
    D3DFORMAT display =
        p->BackBufferFormat == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8 : p->BackBufferFormat;
    if (!IsListedMode(p->BackBufferWidth, p->BackBufferHeight, display)) return D3DERR_INVALIDCALL;
  }
  if (p->EnableAutoDepthStencil && !IsDepthFormat(p->AutoDepthStencilFormat))
    return D3DERR_INVALIDCALL;
  return D3D_OK;
}

// The GL the device needs: 2.1 with framebuffer objects.
bool GlIsUsable() {
  // Needs a current context, which SDL_GL_CreateContext leaves behind in Create; without one the
  // version string is null.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return false;
  int major = 0, minor = 0;
  if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  if (major < 2 || (major == 2 && minor < 1)) return false;
  // Framebuffer objects are core from GL 3.0, so the extension matters only for 2.x. "4.6" passes
  // here, "2.1" passes only with the extension, and "2.0" has already failed.
  if (major >= 3) return true;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

}  // namespace

// Checks come first and the context second; the device object is made only once the GL has proved
// usable. Up to that point a failure must delete the context by hand; afterwards the device's
// destructor does it.
HRESULT GlDevice::Create(IDirect3D8* d3d, HWND focus_window, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* params, GlDevice** out) {
  DWORD processing =
      behaviour & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                   D3DCREATE_MIXED_VERTEXPROCESSING);
  // Exactly one processing flag must be set. Software and hardware together equal none of the
  // three values and are refused.
  if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
      processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
      processing != D3DCREATE_MIXED_VERTEXPROCESSING)
    return D3DERR_INVALIDCALL;
  HWND device_window = params->hDeviceWindow ? params->hDeviceWindow : focus_window;
  SDL_Window* window = SdlWindowOf(device_window);
  if (!window) return D3DERR_INVALIDCALL;
  HRESULT hr = CompletePresentParameters(params, window);
  if (FAILED(hr)) return hr;

  // SDL reads these attributes when it creates the context, so they must be set before that call.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return D3DERR_NOTAVAILABLE;
  if (!GlIsUsable()) {
    SDL_GL_DeleteContext(context);
    return D3DERR_NOTAVAILABLE;
  }
  GlDevice* device = new GlDevice(d3d, window, device_window);
  // Stored before ApplyPresentParameters, so that Release on failure finds the context and deletes
  // it.
  device->context_ = context;
  hr = device->ApplyPresentParameters(params);
  if (FAILED(hr)) {
    device->Release();
    return hr;
  }
  *out = device;
  return D3D_OK;
}

GlDevice::GlDevice(IDirect3D8* d3d, SDL_Window* window, HWND device_window)
    : d3d_(d3d), window_(window), device_window_(device_window) {
  d3d_->AddRef();
  // The observer holds a bare pointer to the device, which is why the destructor removes it before
  // anything else.
  SdlAddEventObserver(&GlDevice::OnSdlEvent, this);
}

GlDevice::~GlDevice() {
  SdlRemoveEventObserver(&GlDevice::OnSdlEvent, this);
  // The window may have been destroyed before the device. Asking the bridge whether the handle
  // still maps to the same window avoids passing a stale window_ to SDL.
  bool window_alive = SdlWindowOf(device_window_) == window_;
  if (context_) {
    if (window_alive && MakeCurrent()) {
      // GL objects are deleted while their context still exists and is current. If it can't be
      // made current, these steps are skipped and only the context is deleted.
      pipeline_.Shutdown();
      back_buffer_.Destroy();
    }
    SDL_GL_DeleteContext(context_);
  }
  // params_ starts zeroed and so counts as fullscreen. A device whose first ApplyPresentParameters
  // failed after entering fullscreen therefore leaves it here too.
  if (window_alive && !params_.Windowed) fullscreen_.Leave(window_);
  d3d_->Release();
}

// Cheap when the context is already current, as no window lookup is made then. SDL_GL_MakeCurrent
// returns 0 on success.
bool GlDevice::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() == context_) return true;
  if (SdlWindowOf(device_window_) != window_) return false;
  return SDL_GL_MakeCurrent(window_, context_) == 0;
}

// Shared by Create and Reset, with parameters already completed and the context current. Only when
// the back buffer exists are the parameters stored, the device marked Ok and its state set to
// defaults.
HRESULT GlDevice::ApplyPresentParameters(D3DPRESENT_PARAMETERS* params) {
  if (params->Windowed)
    fullscreen_.Leave(window_);
  else
    fullscreen_.Enter(window_);
  // A window presents in step with the display too, as on a composited
  // desktop; only a fullscreen device that asks for it presents at once.
  // Where the swap does not wait (no vertical blank to wait for), the pacer
  // keeps presents to the display's rate.
  bool vsync =
      params->Windowed || params->FullScreen_PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  // A period of 0.0 goes with a swap that does not wait, for a fullscreen device asking for
  // immediate presents.
  pacer_.SetPeriod(vsync ? RefreshPeriodOf(window_) : 0.0);
  D3DFORMAT depth =
      params->EnableAutoDepthStencil ? params->AutoDepthStencilFormat : D3DFMT_UNKNOWN;
  if (!back_buffer_.Create(params->BackBufferWidth, params->BackBufferHeight,
                           params->BackBufferFormat, depth)) {
    // The device stays unusable for Present until a later Reset succeeds; TestCooperativeLevel
    // reports this as D3DERR_DEVICENOTRESET.
    coop_ = Coop::NotReset;
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  params_ = *params;
  coop_ = Coop::Ok;
  in_scene_ = false;
  ApplyDefaults();
  return D3D_OK;
}

void GlDevice::ApplyDefaults() {
  // The defaults depend on the size and depth of the back buffer, so this must follow its
  // creation. A block being recorded is dropped, while finished blocks in blocks_ and their tokens
  // stay.
  ResetDeviceState(&state_, back_buffer_.width(), back_buffer_.height(), back_buffer_.has_depth());
  recording_.reset();
  back_buffer_.Bind();
  pipeline_.Invalidate(kDirtyAll);
}

// --- Loss and Reset ---------------------------------------------------------

void GlDevice::OnSdlEvent(const SDL_Event& event, void* user) {
  if (event.type == SDL_WINDOWEVENT) static_cast<GlDevice*>(user)->OnWindowEvent(event.window);
}

// Only a fullscreen device can be lost, and only through events of its own window.
void GlDevice::OnWindowEvent(const SDL_WindowEvent& event) {
  if (params_.Windowed || event.windowID != SDL_GetWindowID(window_)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST: coop_ = Coop::Lost; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Coming back never returns straight to Ok: a lost device goes to NotReset and needs Reset.
      // Gaining focus while still minimized changes nothing.
      if (coop_ == Coop::Lost && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
        coop_ = Coop::NotReset;
      break;
    default: break;
  }
}

// Puts the device into the state that TestCooperativeLevel would report as this result; any other
// code means Ok.
void GlDevice::SetCooperativeLevel(HRESULT result) {
  if (result == D3DERR_DEVICELOST)
    coop_ = Coop::Lost;
  else if (result == D3DERR_DEVICENOTRESET)
    coop_ = Coop::NotReset;
  else
    coop_ = Coop::Ok;
}

HRESULT GlDevice::TestCooperativeLevel() {
  switch (coop_) {
    case Coop::Lost: return D3DERR_DEVICELOST;
    case Coop::NotReset: return D3DERR_DEVICENOTRESET;
    default: return D3D_OK;
  }
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* params) {
  if (!params) return D3DERR_INVALIDCALL;
  // A lost device can't be reset until a window event, or SetCooperativeLevel, moves it to
  // NotReset. Resetting a device that is Ok is allowed.
  if (coop_ == Coop::Lost) return D3DERR_DEVICELOST;
  // Every resource in D3DPOOL_DEFAULT must be released first; a single one left makes Reset fail
  // before anything changes.
  if (default_pool_resources_ > 0) return D3DERR_INVALIDCALL;
  HRESULT hr = CompletePresentParameters(params, window_);
  if (FAILED(hr)) return hr;
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  return ApplyPresentParameters(params);
}

// --- Frames -----------------------------------------------------------------

HRESULT GlDevice::BeginScene() {
  if (in_scene_) return D3DERR_INVALIDCALL;
  in_scene_ = true;
  return D3D_OK;
}

HRESULT GlDevice::EndScene() {
  if (!in_scene_) return D3DERR_INVALIDCALL;
  in_scene_ = false;
  return D3D_OK;
}

// Alpha goes into the clear colour as well: 0x80FF0000 clears to red 1.0 and alpha 128/255. The
// back buffer's depth is required for either a depth or a stencil clear.
HRESULT GlDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                        DWORD stencil) {
  const DWORD known = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
  if (flags == 0 || (flags & ~known) || (count > 0 && !rects)) return D3DERR_INVALIDCALL;
  if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !back_buffer_.has_depth())
    return D3DERR_INVALIDCALL;
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  back_buffer_.Bind();
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    // glClear obeys the write masks, so they are opened for what is being cleared. Otherwise a
    // draw state with depth writes off would also block the depth clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                 float(color & 0xFF) / 255.0f, float(color >> 24) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    glDepthMask(GL_TRUE);
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_STENCIL) {
    glStencilMask(0xFFFFFFFFu);
    glClearStencil(GLint(stencil));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  // Only the viewport is cleared, or the given rectangles within it.
  const D3DVIEWPORT8& vp = state_.viewport;
  // Right and bottom edges are exclusive. A viewport at 100,50 of size 200x100 gives 100,50 to
  // 300,150, and a rectangle 0,0 to 150,100 is then cut to 100,50 to 150,100.
  D3DRECT whole = {LONG(vp.X), LONG(vp.Y), LONG(vp.X + vp.Width), LONG(vp.Y + vp.Height)};
  if (count == 0) {
    rects = &whole;
    count = 1;
  }
  glEnable(GL_SCISSOR_TEST);
  for (DWORD i = 0; i < count; ++i) {
    LONG x1 = std::max(rects[i].x1, whole.x1), y1 = std::max(rects[i].y1, whole.y1);
    LONG x2 = std::min(rects[i].x2, whole.x2), y2 = std::min(rects[i].y2, whole.y2);
    // A rectangle wholly outside the viewport is skipped; glScissor would raise an error on a
    // negative size.
    if (x2 <= x1 || y2 <= y1) continue;
    glScissor(x1, y1, x2 - x1, y2 - y1);  // rows are stored top first
    glClear(mask);
  }
  glDisable(GL_SCISSOR_TEST);
  // The write masks no longer match what the pipeline last set, so the next draw has to apply
  // depth and raster state again.
  pipeline_.Invalidate(kDirtyDepth | kDirtyRaster);
  return D3D_OK;
}

HRESULT GlDevice::Present(const RECT* source, const RECT* dest, HWND override_window,
                          const RGNDATA* dirty) {
  // Partial presents and another window are not supported, and the scene must have been ended.
  if (source || dest || override_window || dirty || in_scene_) return D3DERR_INVALIDCALL;
  // NotReset is reported as lost here too; TestCooperativeLevel tells the two apart.
  if (coop_ != Coop::Ok) return D3DERR_DEVICELOST;
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  // The wait comes before the frame is shown, so it delays this present and not the one after it.
  if (pacing_) pacer_.WaitForSlot();
  back_buffer_.Show(window_);
  pipeline_.Invalidate(kDirtyRaster);
  return D3D_OK;
}

HRESULT GlDevice::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  // The index is checked only against the count; every valid index describes the same
  // back_buffer_. Each call makes a new GlSurface.
  if (index >= params_.BackBufferCount || type != D3DBACKBUFFER_TYPE_MONO)
    return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc{};
  desc.Format = params_.BackBufferFormat;
  desc.Type = D3DRTYPE_SURFACE;
  desc.Usage = D3DUSAGE_RENDERTARGET;
  desc.Pool = D3DPOOL_DEFAULT;
  desc.Width = back_buffer_.width();
  desc.Height = back_buffer_.height();
  // Two bytes a pixel for R5G6B5 and four otherwise: 640x480 gives 614400 or 1228800 bytes.
  desc.Size = desc.Width * desc.Height * (params_.BackBufferFormat == D3DFMT_R5G6B5 ? 2 : 4);
  *surface = new GlSurface(this, desc);
  return D3D_OK;
}

// --- Queries ----------------------------------------------------------------

UINT GlDevice::GetAvailableTextureMem() {
  // The test comes before the subtraction because size_t would wrap. With 64 MiB attached 192 MiB
  // remain; at or past the budget the answer is 0.
  return UINT(resource_bytes_ < kTextureMemoryBudget ? kTextureMemoryBudget - resource_bytes_ : 0);
}

HRESULT GlDevice::GetDirect3D(IDirect3D8** d3d) {
  if (!d3d) return D3DERR_INVALIDCALL;
  d3d_->AddRef();
  *d3d = d3d_;
  return D3D_OK;
}

HRESULT GlDevice::GetDeviceCaps(D3DCAPS8* caps) {
  if (!caps) return D3DERR_INVALIDCALL;
  FillDeviceCaps(caps);
  return D3D_OK;
}

HRESULT GlDevice::GetDisplayMode(D3DDISPLAYMODE* mode) {
  if (!mode) return D3DERR_INVALIDCALL;
  *mode = DesktopMode();
  // A fullscreen device reports its own back buffer's size and format over the desktop's, and
  // keeps the remaining fields from DesktopMode.
  if (!params_.Windowed) {
    mode->Width = params_.BackBufferWidth;
    mode->Height = params_.BackBufferHeight;
    mode->Format = params_.BackBufferFormat;
  }
  return D3D_OK;
}

// --- Resources --------------------------------------------------------------

namespace {

// A resource's Create with the context current; *out is null on failure.
template <class Resource, class Interface, class... Args>
HRESULT CreateResource(GlDevice* device, Interface** out, Args... args) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (!device->MakeCurrent()) return D3DERR_INVALIDCALL;
  Resource* made = nullptr;
  // Create fills a pointer to the concrete class, which is then converted to the interface the
  // caller asked for. The arguments are passed on in the order given, so they must match that
  // class's Create.
  HRESULT hr = Resource::Create(device, args..., &made);
  *out = made;
  return hr;
}

}  // namespace

HRESULT GlDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                D3DPOOL pool, IDirect3DTexture8** texture) {
  return CreateResource<GlTexture>(this, texture, width, height, levels, usage, format, pool);
}

HRESULT GlDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer8** buffer) {
  return CreateResource<GlVertexBuffer>(this, buffer, length, usage, fvf, pool);
}

HRESULT GlDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer8** buffer) {
  return CreateResource<GlIndexBuffer>(this, buffer, length, usage, format, pool);
}

void GlDevice::AttachResource(D3DPOOL pool, size_t bytes) {
  AddRef();
  if (pool == D3DPOOL_DEFAULT) ++default_pool_resources_;
  resource_bytes_ += bytes;
}

// The counters are updated before Release because that call may destroy the device; no member may
// be touched after it.
void GlDevice::DetachResource(D3DPOOL pool, size_t bytes) {
  if (pool == D3DPOOL_DEFAULT) --default_pool_resources_;
  resource_bytes_ -= bytes;
  Release();  // may be the last reference
}

// Bindings hold plain pointers without references, so a resource must be cleared from the device
// state, the block being recorded and every stored block. The blocks keep their recorded flags, so
// applying one later binds null in that place.
void GlDevice::Forget(const void* resource) {
  auto clear = [resource](DeviceState& s) {
    for (GlTexture*& t : s.texture)
      if (t == resource) t = nullptr;
    if (s.stream == resource) s.stream = nullptr;
    if (s.indices == resource) s.indices = nullptr;
  };
  clear(state_);
  if (recording_) clear(recording_->values);
  for (auto& block : blocks_)
    if (block) clear(block->values);
  pipeline_.Invalidate(kDirtyTextures | kDirtyProgram | kDirtyStream);
}
