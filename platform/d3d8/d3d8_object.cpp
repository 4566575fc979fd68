// d3d8_object.cpp -- the Direct3D object: adapter queries and device creation.
#include <cstdio>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3d8_adapter.h"
#include "platform/d3d8/d3d8_device.h"
#include "platform/d3d8/d3d8_faults.h"
#include "platform/d3d8/d3d8_resources.h"
#include "platform/internal/ref_counted.h"

CreateDeviceFault g_create_device_fault;

namespace {

// Takes one injected failure when there is one left.
bool TakeCreateFault(HRESULT* result) {
  // A failed compare_exchange_weak reloads left, so the loop retries with the current count and
  // two threads cannot take the same fault. With a count of 2, two calls succeed (2 to 1, 1 to 0)
  // and the third returns false.
  int left = g_create_device_fault.count.load();
  while (left > 0 && !g_create_device_fault.count.compare_exchange_weak(left, left - 1)) {
  }
  if (left <= 0) return false;
  *result = g_create_device_fault.result.load();
  return true;
}

class GlDirect3D final : public RefCounted<IDirect3D8> {
 public:
  // There is a single adapter, so 0 is the only valid index. The other methods treat any other
  // number as a bad call, or as having no modes.
  UINT GetAdapterCount() override { return 1; }

  HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* id) override {
    if (adapter != 0 || !id) return D3DERR_INVALIDCALL;
    *id = {};
    const AdapterFacts& facts = ProbeAdapter();
    // snprintf cuts a long string to the field's size and still terminates it. Fields not written
    // here stay zero from the reset above.
    std::snprintf(id->Driver, sizeof id->Driver, "OpenGL %s", facts.version);
    std::snprintf(id->Description, sizeof id->Description, "%s", facts.renderer);
    return D3D_OK;
  }

  UINT GetAdapterModeCount(UINT adapter) override {
    return adapter == 0 ? UINT(AdapterModes().size()) : 0;
  }

  HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) override {
    if (adapter != 0 || !out) return D3DERR_INVALIDCALL;
    // The mode list is fetched anew on each call, so the index is checked against this copy rather
    // than against an earlier GetAdapterModeCount.
    std::vector<D3DDISPLAYMODE> modes = AdapterModes();
    if (mode >= modes.size()) return D3DERR_INVALIDCALL;
    *out = modes[mode];
    return D3D_OK;
  }

  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
    if (adapter != 0 || !mode) return D3DERR_INVALIDCALL;
    *mode = DesktopMode();
    return D3D_OK;
  }

  HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT display_format,
                          D3DFORMAT back_buffer_format, BOOL) override {
    if (adapter != 0) return D3DERR_INVALIDCALL;
    // A wrong adapter is an invalid call, while a device type or format that is not supported is
    // reported as not available. The other queries below keep the same distinction.
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    return IsBackBufferFormat(display_format, back_buffer_format) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }

  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format, DWORD usage,
                            D3DRESOURCETYPE resource_type, D3DFORMAT check_format) override {
    if (adapter != 0) return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    if (!IsDisplayFormat(adapter_format)) return D3DERR_NOTAVAILABLE;
    bool ok = false;
    // The order of the tests matters: a usage with both the depth and the render target bits is
    // judged as depth only. Any combination that no branch accepts, such as a plain surface
    // without usage bits, leaves ok false.
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
      ok = resource_type == D3DRTYPE_SURFACE && IsDepthFormat(check_format);
    } else if (usage & D3DUSAGE_RENDERTARGET) {
      ok = resource_type == D3DRTYPE_SURFACE && IsBackBufferFormat(adapter_format, check_format);
    } else if (resource_type == D3DRTYPE_TEXTURE) {
      // A texture may carry no usage bit except D3DUSAGE_DYNAMIC, and its format needs an entry in
      // the texel format table.
      ok = (usage & ~D3DUSAGE_DYNAMIC) == 0 && TexelFormatOf(check_format) != nullptr;
    }
    return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
  }

  HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                 D3DFORMAT render_target_format, D3DFORMAT depth_format) override {
    if (adapter != 0) return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    bool ok =
        IsBackBufferFormat(adapter_format, render_target_format) && IsDepthFormat(depth_format);
    return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
  }

  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override {
    if (adapter != 0 || !caps) return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    FillDeviceCaps(caps);
    return D3D_OK;
  }

  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus_window, DWORD behaviour,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override {
    // Once the out pointer is known to be usable it is cleared, so the failures after that leave
    // the caller with null rather than a stale pointer.
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != 0 || !params) return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    HRESULT fault = D3D_OK;
    // An injected fault is taken only after the argument checks above have passed, so a call with
    // bad arguments does not use one up. It comes before GlDevice::Create, so no device work has
    // begun.
    if (TakeCreateFault(&fault)) return fault;
    GlDevice* created = nullptr;
    // The device goes into a local first and reaches the caller only on success.
    HRESULT hr = GlDevice::Create(this, focus_window, behaviour, params, &created);
    if (FAILED(hr)) return hr;
    *device = created;
    return D3D_OK;
  }

 private:
  // Being private, the destructor keeps outside code from deleting the object directly; its
  // lifetime is left to the reference count in the base class.
  ~GlDirect3D() override = default;
};

}  // namespace

IDirect3D8* Direct3DCreate8(UINT sdk_version) {
  // A caller built against another SDK version gets null, not an object, and has to test for it.
  if (sdk_version != D3D_SDK_VERSION) return nullptr;
  return new GlDirect3D();
}
