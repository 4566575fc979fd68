// d3d8_device.h -- the GL device behind IDirect3DDevice8. Private to
// platform/d3d8/.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3d8_fullscreen.h"
#include "platform/d3d8/d3d8_pacing.h"
#include "platform/d3d8/d3d8_pipeline.h"
#include "platform/d3d8/d3d8_state.h"
#include "platform/d3d8/d3d8_target.h"
#include "platform/internal/ref_counted.h"

// A reference-counted device that keeps Direct3D state in state_ and turns it into GL work through
// pipeline_. Set calls store a value and raise dirty bits in the pipeline; while a state block
// records, they write to the block instead. GL work needs the context current, so entry points
// that issue GL calls go through MakeCurrent first. Window events move coop_ away from Ok, and a
// successful Reset brings it back. Resources and live state blocks hold references, so the device
// outlives them.
class GlDevice final : public RefCounted<IDirect3DDevice8> {
 public:
  // Creates the GL context on the window and the back buffer; `params` is
  // validated and completed (sizes and format of a window, buffer count).
  static HRESULT Create(IDirect3D8* d3d, HWND focus_window, DWORD behaviour,
                        D3DPRESENT_PARAMETERS* params, GlDevice** out);

  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  HRESULT GetDirect3D(IDirect3D8** d3d) override;
  HRESULT GetDeviceCaps(D3DCAPS8* caps) override;
  HRESULT GetDisplayMode(D3DDISPLAYMODE* mode) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
  // Fails for any non-null argument: only a whole frame to the device's own window can be shown.
  HRESULT Present(const RECT* source, const RECT* dest, HWND override_window,
                  const RGNDATA* dirty) override;
  HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) override;

  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, IDirect3DTexture8** texture) override;
  // The three Create calls share one helper, which sets the output pointer to null before trying,
  // so a failed call leaves no stale pointer behind.
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** buffer) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer8** buffer) override;

  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                DWORD stencil) override;

  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL8* material) override;
  HRESULT GetMaterial(D3DMATERIAL8* material) override;
  HRESULT SetLight(DWORD index, const D3DLIGHT8* light) override;
  HRESULT GetLight(DWORD index, D3DLIGHT8* light) override;
  HRESULT LightEnable(DWORD index, BOOL enable) override;
  HRESULT GetLightEnable(DWORD index, BOOL* enable) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;

  // Between these two calls the Set methods leave the device's state alone, and the Get methods
  // still report the device's values, not the recorded ones.
  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(DWORD* token) override;
  HRESULT ApplyStateBlock(DWORD token) override;
  HRESULT CaptureStateBlock(DWORD token) override;
  HRESULT DeleteStateBlock(DWORD token) override;

  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;

  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT min_index, UINT vertex_count,
                               UINT start_index, UINT primitive_count) override;

  // Takes a vertex format code only; one that LayoutOf finds invalid is refused.
  HRESULT SetVertexShader(DWORD fvf) override;
  HRESULT GetVertexShader(DWORD* fvf) override;
  // Stream 0 is the only one accepted.
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
  HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer, UINT* stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT base_vertex) override;
  HRESULT GetIndices(IDirect3DIndexBuffer8** buffer, UINT* base_vertex) override;

  // --- For the resources and the test hooks --------------------------------

  // Makes the device's GL context current when it is not; false when its
  // window is gone.
  bool MakeCurrent();
  void Invalidate(uint32_t bits) { pipeline_.Invalidate(bits); }
  // A resource of `bytes` in `pool` starts or ends; each holds a reference.
  void AttachResource(D3DPOOL pool, size_t bytes);
  // Must be given the same pool and byte count as AttachResource, or the counters drift and Reset
  // misjudges what is still alive.
  void DetachResource(D3DPOOL pool, size_t bytes);
  // Drops every binding of a resource that is going away.
  void Forget(const void* resource);

  const BackBuffer& back_buffer() const { return back_buffer_; }
  void SetCooperativeLevel(HRESULT result);
  // Benchmarks time the drawing, not the display: they switch pacing off.
  void SetPacing(bool on) { pacing_ = on; }
  // Reads 0.0 when pacing is off, and also when the present parameters ask for no wait.
  double present_period() const { return pacing_ ? pacer_.period() : 0.0; }

 private:
  // Lost means the fullscreen window is away. NotReset means the device can come back through
  // Reset, or that building the back buffer failed.
  enum class Coop { Ok, Lost, NotReset };

  GlDevice(IDirect3D8* d3d, SDL_Window* window, HWND device_window);
  ~GlDevice() override;

  // May fail halfway, after the window mode and swap interval have changed; coop_ is then
  // NotReset.
  HRESULT ApplyPresentParameters(D3DPRESENT_PARAMETERS* params);
  void ApplyDefaults();
  // Writes to the device even while a block records; callers must check recording() themselves.
  void StoreTransform(int slot, const D3DMATRIX& matrix);
  bool recording() const { return recording_ != nullptr; }
  StateBlock* FindBlock(DWORD token);
  static void OnSdlEvent(const SDL_Event& event, void* user);
  void OnWindowEvent(const SDL_WindowEvent& event);
  HRESULT Draw(D3DPRIMITIVETYPE type, UINT primitive_count, bool indexed, UINT first);

  IDirect3D8* d3d_;
  SDL_Window* window_;
  // Kept beside window_ so that the device can ask whether the handle still belongs to that window
  // before using the pointer.
  HWND device_window_;
  SDL_GLContext context_ = nullptr;
  // The completed parameters of the last successful ApplyPresentParameters, all zero until then.
  D3DPRESENT_PARAMETERS params_{};
  // Checked by Present and Reset; Clear and the resource calls go ahead whatever its value.
  Coop coop_ = Coop::Ok;
  // BeginScene and EndScene must alternate, as neither nests. A successful Reset also ends an open
  // scene.
  bool in_scene_ = false;
  PresentPacer pacer_;
  FullscreenWindow fullscreen_;
  bool pacing_ = true;

  BackBuffer back_buffer_;
  // The destructor's body deletes the context before members are destroyed, so GL clean-up has to
  // happen in Shutdown and not in this member's destructor.
  GlPipeline pipeline_;
  // Texture, stream and index pointers in here are not counted references; Forget keeps them from
  // dangling.
  DeviceState state_{};

  // Non-null exactly while a block records, which is what recording() tests.
  std::unique_ptr<StateBlock> recording_;
  std::vector<std::unique_ptr<StateBlock>> blocks_;  // token n is blocks_[n - 1]

  // Must be 0 for Reset to go ahead.
  int default_pool_resources_ = 0;
  // Sums the sizes from all pools, buffers included, for GetAvailableTextureMem.
  size_t resource_bytes_ = 0;
};
