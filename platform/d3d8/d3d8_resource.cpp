// d3d8_resource.cpp -- what every resource shares: its hold on the device.
#include "platform/d3d8/d3d8_device.h"
#include "platform/d3d8/d3d8_resources.h"

// The pool and byte count are kept because the destructor must detach with the same figures that
// were attached here.
template <class Interface>
DeviceResource<Interface>::DeviceResource(GlDevice* device, D3DPOOL pool, size_t bytes)
    : device_(device), pool_(pool), bytes_(bytes) {
  device_->AttachResource(pool_, bytes_);
}

template <class Interface>
DeviceResource<Interface>::~DeviceResource() {
  // Forget comes first, so bindings to this resource go while its hold on the device still stands;
  // device_ must not be used after the detach.
  device_->Forget(this);
  device_->DetachResource(pool_, bytes_);
}

template <class Interface>
HRESULT DeviceResource<Interface>::GetDevice(IDirect3DDevice8** device) {
  if (!device) return D3DERR_INVALIDCALL;
  // The caller receives its own reference and has to release it.
  device_->AddRef();
  *device = device_;
  return D3D_OK;
}

// The template's members are defined in this source file, so another interface used as a base
// needs its own line here to link.
template class DeviceResource<IDirect3DTexture8>;
template class DeviceResource<IDirect3DVertexBuffer8>;
template class DeviceResource<IDirect3DIndexBuffer8>;

GlSurface::GlSurface(GlDevice* device, const D3DSURFACE_DESC& desc) : device_(device), desc_(desc) {
  device_->AttachResource(desc.Pool, 0);
}

GlSurface::~GlSurface() { device_->DetachResource(desc_.Pool, 0); }

HRESULT GlSurface::GetDevice(IDirect3DDevice8** device) {
  if (!device) return D3DERR_INVALIDCALL;
  device_->AddRef();
  *device = device_;
  return D3D_OK;
}

HRESULT GlSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = desc_;
  return D3D_OK;
}
