// fake_d3d.cpp -- the scripted 3D object and recording device.
#include "support/fake_d3d.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool Has(const std::vector<D3DFORMAT>& v, D3DFORMAT f) {
  return std::find(v.begin(), v.end(), f) != v.end();
}

class FakeSurface : public IDirect3DSurface8 {
 public:
  explicit FakeSurface(const D3DSURFACE_DESC& d) : desc(d) {}
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    ULONG r = --refs;
    if (r == 0) delete this;
    return r;
  }
  HRESULT GetDevice(IDirect3DDevice8**) override { return E_NOTIMPL; }
  HRESULT GetDesc(D3DSURFACE_DESC* d) override { *d = desc; return S_OK; }
  D3DSURFACE_DESC desc;
  ULONG refs = 1;
};

}  // namespace

HRESULT FakeD3D::GetAdapterIdentifier(UINT a, DWORD, D3DADAPTER_IDENTIFIER8* id) {
  memset(id, 0, sizeof *id);
  snprintf(id->Description, sizeof id->Description, "%s", adapters[a].description.c_str());
  return S_OK;
}

HRESULT FakeD3D::CheckDeviceType(UINT a, D3DDEVTYPE type, D3DFORMAT display, D3DFORMAT, BOOL) {
  const FakeAdapter& ad = adapters[a];
  return Has(type == D3DDEVTYPE_HAL ? ad.hal_formats : ad.ref_formats, display)
             ? S_OK
             : D3DERR_NOTAVAILABLE;
}

HRESULT FakeD3D::CheckDeviceFormat(UINT a, D3DDEVTYPE, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                                   D3DFORMAT check) {
  char line[64];
  snprintf(line, sizeof line, "CheckDeviceFormat %d", static_cast<int>(check));
  calls.push_back(line);
  if (usage & D3DUSAGE_DEPTHSTENCIL) {
    return Has(adapters[a].depth_formats, check) ? S_OK : D3DERR_NOTAVAILABLE;
  }
  return S_OK;
}

HRESULT FakeD3D::CheckDepthStencilMatch(UINT a, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT depth) {
  char line[64];
  snprintf(line, sizeof line, "CheckDepthStencilMatch %d", static_cast<int>(depth));
  calls.push_back(line);
  return Has(adapters[a].depth_formats, depth) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeD3D::GetDeviceCaps(UINT a, D3DDEVTYPE type, D3DCAPS8* caps) {
  memset(caps, 0, sizeof *caps);
  caps->DeviceType = type;
  caps->DevCaps = type == D3DDEVTYPE_HAL ? adapters[a].hal_devcaps : adapters[a].ref_devcaps;
  caps->Caps2 = type == D3DDEVTYPE_HAL ? adapters[a].hal_caps2 : adapters[a].ref_caps2;
  return S_OK;
}

HRESULT FakeD3D::CreateDevice(UINT, D3DDEVTYPE type, HWND, DWORD, D3DPRESENT_PARAMETERS* params,
                              IDirect3DDevice8** device) {
  if (FAILED(create_result)) return create_result;
  FakeDevice* d = new FakeDevice;
  d->params = *params;
  d->caps.DeviceType = type;
  last_device = d;
  *device = d;
  return S_OK;
}

ULONG FakeDevice::Release() {
  ULONG r = --refs;
  if (r == 0) {
    ULONG left = extra_refs_on_release;
    delete this;
    return left;
  }
  return r;
}

HRESULT FakeDevice::TestCooperativeLevel() {
  if (cooperative_script.empty()) return S_OK;
  HRESULT r = cooperative_script.front();
  cooperative_script.erase(cooperative_script.begin());
  return r;
}

HRESULT FakeDevice::Reset(D3DPRESENT_PARAMETERS* p) {
  ++resets;
  if (SUCCEEDED(reset_result)) params = *p;
  return reset_result;
}

HRESULT FakeDevice::GetBackBuffer(UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface) {
  D3DSURFACE_DESC d = {};
  d.Format = params.BackBufferFormat;
  d.Width = params.BackBufferWidth;
  d.Height = params.BackBufferHeight;
  *surface = new FakeSurface(d);
  return S_OK;
}

HRESULT FakeDevice::GetViewport(D3DVIEWPORT8* v) {
  v->X = 0;
  v->Y = 0;
  v->Width = params.BackBufferWidth;
  v->Height = params.BackBufferHeight;
  v->MinZ = 0.0f;
  v->MaxZ = 1.0f;
  return S_OK;
}

FakeAdapter StandardAdapter() {
  FakeAdapter a;
  const UINT sizes[][2] = {{1024, 768}, {640, 480}, {800, 600}, {1280, 1024}, {320, 240}};
  for (D3DFORMAT f : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
    for (const auto& s : sizes) {
      for (UINT hz : {60u, 75u}) a.modes.push_back(D3DDISPLAYMODE{s[0], s[1], hz, f});
    }
  }
  a.hal_formats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
  return a;
}
