// fake_d3d.h -- a scripted 3D object and a recording device for tests of the
// application frame: no GL, every call answered from a script.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"

// A scripted adapter: its display modes, which formats the checks accept,
// and its caps per device type.
struct FakeAdapter {
  std::string description = "Fake Adapter";
  D3DDISPLAYMODE desktop = {1280, 1024, 60, D3DFMT_X8R8G8B8};
  std::vector<D3DDISPLAYMODE> modes;
  std::vector<D3DFORMAT> hal_formats;  // CheckDeviceType accepts these (HAL)
  std::vector<D3DFORMAT> ref_formats;  // ... and these (REF)
  std::vector<D3DFORMAT> depth_formats = {D3DFMT_D16, D3DFMT_D24X8};
  DWORD hal_devcaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  DWORD hal_caps2 = D3DCAPS2_CANRENDERWINDOWED;
  DWORD ref_devcaps = 0;
  DWORD ref_caps2 = D3DCAPS2_CANRENDERWINDOWED;
};

class FakeDevice;

class FakeD3D : public IDirect3D8 {
 public:
  std::vector<FakeAdapter> adapters;
  std::vector<std::string> calls;  // "CheckDepthStencilMatch 80", ...
  HRESULT create_result = S_OK;
  std::vector<HRESULT> create_script;  // answered front to back before create_result
  FakeDevice* last_device = nullptr;
  ULONG refs = 1;

  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  UINT GetAdapterCount() override { return static_cast<UINT>(adapters.size()); }
  HRESULT GetAdapterIdentifier(UINT a, DWORD, D3DADAPTER_IDENTIFIER8* id) override;
  UINT GetAdapterModeCount(UINT a) override { return static_cast<UINT>(adapters[a].modes.size()); }
  HRESULT EnumAdapterModes(UINT a, UINT m, D3DDISPLAYMODE* out) override {
    *out = adapters[a].modes[m];
    return S_OK;
  }
  HRESULT GetAdapterDisplayMode(UINT a, D3DDISPLAYMODE* mode) override {
    *mode = adapters[a].desktop;
    return S_OK;
  }
  HRESULT CheckDeviceType(UINT a, D3DDEVTYPE type, D3DFORMAT display, D3DFORMAT, BOOL) override;
  HRESULT CheckDeviceFormat(UINT a, D3DDEVTYPE type, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                            D3DFORMAT check) override;
  HRESULT CheckDepthStencilMatch(UINT a, D3DDEVTYPE, D3DFORMAT, D3DFORMAT,
                                 D3DFORMAT depth) override;
  HRESULT GetDeviceCaps(UINT a, D3DDEVTYPE type, D3DCAPS8* caps) override;
  HRESULT CreateDevice(UINT a, D3DDEVTYPE type, HWND, DWORD behaviour,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override;
};

// Records what the frame asks of it; TestCooperativeLevel and Reset answer
// from the script.
class FakeDevice : public IDirect3DDevice8 {
 public:
  std::vector<HRESULT> cooperative_script;  // consumed front to back; then S_OK
  HRESULT reset_result = S_OK;
  int presents = 0;
  int resets = 0;
  int clears = 0;
  ULONG refs = 1;
  ULONG extra_refs_on_release = 0;  // pretend resources are still alive
  D3DPRESENT_PARAMETERS params = {};
  D3DCAPS8 caps = {};

  ULONG AddRef() override { return ++refs; }
  ULONG Release() override;
  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override { return 64u << 20; }
  HRESULT GetDirect3D(IDirect3D8**) override { return E_NOTIMPL; }
  HRESULT GetDeviceCaps(D3DCAPS8* c) override {
    *c = caps;
    return S_OK;
  }
  HRESULT GetDisplayMode(D3DDISPLAYMODE*) override { return E_NOTIMPL; }
  HRESULT Reset(D3DPRESENT_PARAMETERS* p) override;
  HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override {
    ++presents;
    return S_OK;
  }
  HRESULT GetBackBuffer(UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface) override;
  HRESULT CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture8**) override {
    return E_NOTIMPL;
  }
  HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer8**) override {
    return E_NOTIMPL;
  }
  HRESULT CreateIndexBuffer(UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer8**) override {
    return E_NOTIMPL;
  }
  HRESULT BeginScene() override { return S_OK; }
  HRESULT EndScene() override { return S_OK; }
  HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override {
    ++clears;
    return S_OK;
  }
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return S_OK; }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) override { return S_OK; }
  HRESULT SetViewport(const D3DVIEWPORT8*) override { return S_OK; }
  HRESULT GetViewport(D3DVIEWPORT8* v) override;
  HRESULT SetMaterial(const D3DMATERIAL8*) override { return S_OK; }
  HRESULT GetMaterial(D3DMATERIAL8*) override { return S_OK; }
  HRESULT SetLight(DWORD, const D3DLIGHT8*) override { return S_OK; }
  HRESULT GetLight(DWORD, D3DLIGHT8*) override { return S_OK; }
  HRESULT LightEnable(DWORD, BOOL) override { return S_OK; }
  HRESULT GetLightEnable(DWORD, BOOL*) override { return S_OK; }
  HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return S_OK; }
  HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override { return S_OK; }
  HRESULT BeginStateBlock() override { return S_OK; }
  HRESULT EndStateBlock(DWORD* token) override {
    *token = 1;
    return S_OK;
  }
  HRESULT ApplyStateBlock(DWORD) override { return S_OK; }
  HRESULT CaptureStateBlock(DWORD) override { return S_OK; }
  HRESULT DeleteStateBlock(DWORD) override { return S_OK; }
  HRESULT GetTexture(DWORD, IDirect3DBaseTexture8** t) override {
    *t = nullptr;
    return S_OK;
  }
  HRESULT SetTexture(DWORD, IDirect3DBaseTexture8*) override { return S_OK; }
  HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override { return S_OK; }
  HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return S_OK; }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) override { return S_OK; }
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, UINT, UINT, UINT, UINT) override { return S_OK; }
  HRESULT SetVertexShader(DWORD) override { return S_OK; }
  HRESULT GetVertexShader(DWORD*) override { return S_OK; }
  HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer8*, UINT) override { return S_OK; }
  HRESULT GetStreamSource(UINT, IDirect3DVertexBuffer8**, UINT*) override { return S_OK; }
  HRESULT SetIndices(IDirect3DIndexBuffer8*, UINT) override { return S_OK; }
  HRESULT GetIndices(IDirect3DIndexBuffer8**, UINT*) override { return S_OK; }

  ~FakeDevice() override = default;
};

// --- Memory-backed resources and a device that records draws ----------------

// One level of texels in memory, `Pitch` = width x texel size.
class FakeTexture : public IDirect3DTexture8 {
 public:
  FakeTexture(UINT width, UINT height, D3DFORMAT format);
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice8**) override { return E_NOTIMPL; }
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT*, DWORD) override;
  HRESULT UnlockRect(UINT) override { return S_OK; }

  UINT width, height;
  D3DFORMAT format;
  INT pitch;
  std::vector<uint8_t> texels;
  ULONG refs = 1;
};

// Bytes in memory; every Lock's flags are kept, and locks fail on request.
class FakeVertexBuffer : public IDirect3DVertexBuffer8 {
 public:
  FakeVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice8**) override { return E_NOTIMPL; }
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

  std::vector<uint8_t> bytes;
  DWORD usage, fvf;
  D3DPOOL pool;
  std::vector<DWORD> lock_flags;
  int locked = 0;
  bool fail_locks = false;
  ULONG refs = 1;
};

// A FakeDevice that makes memory-backed textures and vertex buffers, hands out
// a new state-block token at each EndStateBlock, and records the calls that
// draw or change state as text ("SetRenderState 27 1", "ApplyStateBlock 2",
// "DrawPrimitive 4 0 100", ...) with a copy of stream 0 at every draw.
class FakeDrawDevice : public FakeDevice {
 public:
  struct Draw {
    D3DPRIMITIVETYPE type;
    UINT start, count;
    std::vector<uint8_t> stream;  // stream 0's bytes when the draw was made
  };
  std::vector<std::string> calls;
  std::vector<Draw> draws;
  bool fail_vertex_locks = false;  // given to every buffer it makes
  HRESULT create_texture_result = S_OK;
  HRESULT create_buffer_result = S_OK;
  DWORD next_block = 0;
  IDirect3DVertexBuffer8* stream0 = nullptr;

  HRESULT CreateTexture(UINT w, UINT h, UINT, DWORD, D3DFORMAT f, D3DPOOL,
                        IDirect3DTexture8** t) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** b) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8*) override;
  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(DWORD* token) override;
  HRESULT ApplyStateBlock(DWORD token) override;
  HRESULT CaptureStateBlock(DWORD token) override;
  HRESULT DeleteStateBlock(DWORD token) override;
  HRESULT SetVertexShader(DWORD fvf) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override;
  // The recorded calls that start with prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
};

// The usual adapter: 640x480, 800x600 and 1024x768 in R5G6B5 and X8R8G8B8
// (each listed twice, at two refresh rates), plus sizes the game refuses.
FakeAdapter StandardAdapter();
