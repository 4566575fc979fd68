// fake_d3d.h -- a scripted 3D object and a recording device for tests of the
// application frame: no GL, every call answered from a script.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d8.h"

// A scripted adapter: its display modes, which formats the checks accept,
// and its caps per device type.
struct FakeAdapter {
  std::string description = "Fake Adapter";
  D3DDISPLAYMODE desktop = {1280, 1024, 60, D3DFMT_X8R8G8B8};
  std::vector<D3DDISPLAYMODE> modes;
  std::vector<D3DFORMAT> hal_formats;       // CheckDeviceType accepts these (HAL)
  std::vector<D3DFORMAT> ref_formats;       // ... and these (REF)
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
  std::vector<std::string> calls;         // "CheckDepthStencilMatch 80", ...
  HRESULT create_result = S_OK;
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
  HRESULT GetDeviceCaps(D3DCAPS8* c) override { *c = caps; return S_OK; }
  HRESULT GetDisplayMode(D3DDISPLAYMODE*) override { return E_NOTIMPL; }
  HRESULT Reset(D3DPRESENT_PARAMETERS* p) override;
  HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override { ++presents; return S_OK; }
  HRESULT GetBackBuffer(UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface) override;
  HRESULT CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture8**) override { return E_NOTIMPL; }
  HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer8**) override { return E_NOTIMPL; }
  HRESULT CreateIndexBuffer(UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer8**) override { return E_NOTIMPL; }
  HRESULT BeginScene() override { return S_OK; }
  HRESULT EndScene() override { return S_OK; }
  HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { ++clears; return S_OK; }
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
  HRESULT EndStateBlock(DWORD* token) override { *token = 1; return S_OK; }
  HRESULT ApplyStateBlock(DWORD) override { return S_OK; }
  HRESULT CaptureStateBlock(DWORD) override { return S_OK; }
  HRESULT DeleteStateBlock(DWORD) override { return S_OK; }
  HRESULT GetTexture(DWORD, IDirect3DBaseTexture8** t) override { *t = nullptr; return S_OK; }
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

// The usual adapter: 640x480, 800x600 and 1024x768 in R5G6B5 and X8R8G8B8
// (each listed twice, at two refresh rates), plus sizes the game refuses.
FakeAdapter StandardAdapter();
