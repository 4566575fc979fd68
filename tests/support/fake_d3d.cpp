// fake_d3d.cpp -- the scripted 3D object and recording device.
#include "support/fake_d3d.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Linear search, so an empty list accepts nothing: StandardAdapter leaves ref_formats empty, and
// CheckDeviceType then refuses each display format for REF.
bool Has(const std::vector<D3DFORMAT>& v, D3DFORMAT f) {
  return std::find(v.begin(), v.end(), f) != v.end();
}

// The back buffer handed out by GetBackBuffer. It holds its own copy of the description and starts
// with one reference, which belongs to the caller; the last Release deletes it.
class FakeSurface : public IDirect3DSurface8 {
 public:
  explicit FakeSurface(const D3DSURFACE_DESC& d) : desc(d) {}
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    // The count is kept in a local because refs no longer exists once the object has deleted
    // itself.
    ULONG r = --refs;
    if (r == 0) delete this;
    return r;
  }
  HRESULT GetDevice(IDirect3DDevice8**) override { return E_NOTIMPL; }
  HRESULT GetDesc(D3DSURFACE_DESC* d) override {
    *d = desc;
    return S_OK;
  }
  D3DSURFACE_DESC desc;
  ULONG refs = 1;
};

}  // namespace

HRESULT FakeD3D::GetAdapterIdentifier(UINT a, DWORD, D3DADAPTER_IDENTIFIER8* id) {
  memset(id, 0, sizeof *id);
  snprintf(id->Description, sizeof id->Description, "%s", adapters[a].description.c_str());
  return S_OK;
}

// Only the display format decides; the back-buffer format and the windowed flag are ignored. Any
// type other than HAL is answered from ref_formats.
HRESULT FakeD3D::CheckDeviceType(UINT a, D3DDEVTYPE type, D3DFORMAT display, D3DFORMAT, BOOL) {
  const FakeAdapter& ad = adapters[a];
  return Has(type == D3DDEVTYPE_HAL ? ad.hal_formats : ad.ref_formats, display)
             ? S_OK
             : D3DERR_NOTAVAILABLE;
}

// The call is recorded before it is answered, so refused formats show up in calls too. Only
// depth-stencil usage is checked against the adapter's list; any other usage succeeds.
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

// Answers from the same depth_formats as CheckDeviceFormat, whatever the display and target
// formats are, so the two checks agree on a depth format.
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
  // With create_script {D3DERR_NOTAVAILABLE, S_OK} the first call fails, the second makes a
  // device, and from the third on create_result decides. A failed call leaves *device and
  // last_device as they were.
  HRESULT r = create_result;
  if (!create_script.empty()) {
    r = create_script.front();
    create_script.erase(create_script.begin());
  }
  if (FAILED(r)) return r;
  FakeDevice* d = new FakeDevice;
  d->params = *params;
  d->caps.DeviceType = type;
  // Kept without a reference of its own: the single one goes to the caller, so last_device is
  // usable only until the caller's last Release.
  last_device = d;
  *device = d;
  return S_OK;
}

ULONG FakeDevice::Release() {
  ULONG r = --refs;
  if (r == 0) {
    // Read before the delete, since the member goes with the object. With a value of 2 the last
    // Release reports 2 references left although the device is gone.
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
  // A refused reset is counted but keeps the old parameters, so GetBackBuffer and GetViewport go
  // on reporting the old size.
  if (SUCCEEDED(reset_result)) params = *p;
  return reset_result;
}

// Makes a new surface at each call, described by the current params; the caller has to release it.
HRESULT FakeDevice::GetBackBuffer(UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface) {
  D3DSURFACE_DESC d = {};
  d.Format = params.BackBufferFormat;
  d.Width = params.BackBufferWidth;
  d.Height = params.BackBufferHeight;
  *surface = new FakeSurface(d);
  return S_OK;
}

// Spans the whole back buffer with the full depth range; SetViewport stores nothing, so it doesn't
// change this answer.
HRESULT FakeDevice::GetViewport(D3DVIEWPORT8* v) {
  v->X = 0;
  v->Y = 0;
  v->Width = params.BackBufferWidth;
  v->Height = params.BackBufferHeight;
  v->MinZ = 0.0f;
  v->MaxZ = 1.0f;
  return S_OK;
}

// Gives 2 formats x 5 sizes x 2 rates = 20 modes, with the sizes deliberately out of order. Depth
// formats and caps stay at FakeAdapter's defaults.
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

// --- Memory-backed resources and the drawing device ---------------------------

namespace {

UINT FakeTexelBytes(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8 ? 4 : 2; }

// A negative b or c counts as absent, so ("SetRenderState", 27, 1) gives "SetRenderState 27 1".
// The long long parameters keep a DWORD of 0xFFFFFFFF positive: it prints as 4294967295 and isn't
// dropped.
std::string CallText(const char* name, long long a, long long b = -1, long long c = -1) {
  char line[96];
  if (c >= 0)
    snprintf(line, sizeof line, "%s %lld %lld %lld", name, a, b, c);
  else if (b >= 0)
    snprintf(line, sizeof line, "%s %lld %lld", name, a, b);
  else
    snprintf(line, sizeof line, "%s %lld", name, a);
  return line;
}

}  // namespace

// The size of texels uses pitch, so pitch must stay declared before it in the class. A 64 x 32
// A8R8G8B8 texture gets a pitch of 256 and 8192 zeroed bytes.
FakeTexture::FakeTexture(UINT w, UINT h, D3DFORMAT f)
    : width(w), height(h), format(f), pitch(INT(w * FakeTexelBytes(f))),
      texels(size_t(pitch) * h, 0) {}

ULONG FakeTexture::Release() {
  ULONG r = --refs;
  if (r == 0) delete this;
  return r;
}

HRESULT FakeTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* d) {
  if (level != 0 || !d) return D3DERR_INVALIDCALL;
  *d = {};
  d->Format = format;
  d->Type = D3DRTYPE_TEXTURE;
  d->Pool = D3DPOOL_MANAGED;
  d->Width = width;
  d->Height = height;
  d->Size = UINT(texels.size());
  return S_OK;
}

// The rectangle is ignored: pBits points at the first texel of the texture even when only a part
// is asked for.
HRESULT FakeTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT*, DWORD) {
  if (level != 0 || !locked) return D3DERR_INVALIDCALL;
  locked->Pitch = pitch;
  locked->pBits = texels.data();
  return S_OK;
}

FakeVertexBuffer::FakeVertexBuffer(UINT length, DWORD u, DWORD f, D3DPOOL p)
    : bytes(length, 0), usage(u), fvf(f), pool(p) {}

ULONG FakeVertexBuffer::Release() {
  ULONG r = --refs;
  if (r == 0) delete this;
  return r;
}

HRESULT FakeVertexBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
  // Recorded first, so the flags of a refused lock are kept as well.
  lock_flags.push_back(flags);
  if (fail_locks) return D3DERR_INVALIDCALL;
  // Testing offset first keeps the unsigned subtraction from wrapping. In a buffer of 100 bytes,
  // offset 40 leaves 60, so a size of 70 is refused.
  if (!data || offset > bytes.size() || size > bytes.size() - offset) return D3DERR_INVALIDCALL;
  *data = bytes.data() + offset;
  ++locked;
  return S_OK;
}

// Locks are counted, so each successful Lock needs its own Unlock; one too many fails.
HRESULT FakeVertexBuffer::Unlock() {
  if (locked == 0) return D3DERR_INVALIDCALL;
  --locked;
  return S_OK;
}

HRESULT FakeVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* d) {
  if (!d) return D3DERR_INVALIDCALL;
  *d = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage, pool, UINT(bytes.size()), fvf};
  return S_OK;
}

HRESULT FakeDrawDevice::CreateTexture(UINT w, UINT h, UINT, DWORD, D3DFORMAT f, D3DPOOL,
                                      IDirect3DTexture8** t) {
  calls.push_back(CallText("CreateTexture", w, h, f));
  if (FAILED(create_texture_result)) return create_texture_result;
  *t = new FakeTexture(w, h, f);
  return S_OK;
}

HRESULT FakeDrawDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                           IDirect3DVertexBuffer8** b) {
  calls.push_back(CallText("CreateVertexBuffer", length, usage, pool));
  if (FAILED(create_buffer_result)) return create_buffer_result;
  FakeVertexBuffer* buffer = new FakeVertexBuffer(length, usage, fvf, pool);
  // Copied when the buffer is made: changing fail_vertex_locks later doesn't reach buffers that
  // already exist.
  buffer->fail_locks = fail_vertex_locks;
  *b = buffer;
  return S_OK;
}

HRESULT FakeDrawDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  calls.push_back(CallText("SetRenderState", state, value));
  return S_OK;
}

HRESULT FakeDrawDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                             DWORD value) {
  calls.push_back(CallText("SetTextureStageState", stage, type, value));
  return S_OK;
}

HRESULT FakeDrawDevice::SetTexture(DWORD stage, IDirect3DBaseTexture8* t) {
  // The text tells only whether a texture was set (1) or cleared (0), not which one.
  calls.push_back(CallText("SetTexture", stage, t ? 1 : 0));
  return S_OK;
}

HRESULT FakeDrawDevice::BeginStateBlock() {
  calls.push_back("BeginStateBlock");
  return S_OK;
}

// Counts up before handing out, so the first token is 1. Blocks hold no state; applying or
// capturing one only records the call.
HRESULT FakeDrawDevice::EndStateBlock(DWORD* token) {
  *token = ++next_block;
  calls.push_back(CallText("EndStateBlock", *token));
  return S_OK;
}

HRESULT FakeDrawDevice::ApplyStateBlock(DWORD token) {
  calls.push_back(CallText("ApplyStateBlock", token));
  return S_OK;
}

HRESULT FakeDrawDevice::CaptureStateBlock(DWORD token) {
  calls.push_back(CallText("CaptureStateBlock", token));
  return S_OK;
}

HRESULT FakeDrawDevice::DeleteStateBlock(DWORD token) {
  calls.push_back(CallText("DeleteStateBlock", token));
  return S_OK;
}

HRESULT FakeDrawDevice::SetVertexShader(DWORD fvf) {
  calls.push_back(CallText("SetVertexShader", fvf));
  return S_OK;
}

HRESULT FakeDrawDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
  calls.push_back(CallText("SetStreamSource", stream, stride));
  // Stored without AddRef, so the buffer must stay alive until the last draw that uses it.
  if (stream == 0) stream0 = buffer;
  return S_OK;
}

HRESULT FakeDrawDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) {
  calls.push_back(CallText("DrawPrimitive", type, start, count));
  Draw d{type, start, count, {}};
  // Copies the whole buffer, not just the vertices drawn, so later writes to it don't alter this
  // record. With no buffer on stream 0 the cast gives null and the copy stays empty.
  if (FakeVertexBuffer* b = dynamic_cast<FakeVertexBuffer*>(stream0)) d.stream = b->bytes;
  draws.push_back(d);
  return S_OK;
}

// Matches plain text, in call order: "SetTexture" also finds "SetTextureStageState" calls, while
// "SetTexture " with the trailing space doesn't.
std::vector<std::string> FakeDrawDevice::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  return out;
}
