// d3d8_resources.h -- textures, vertex and index buffers and the back-buffer
// surface of the GL device. Private to platform/d3d8/.
//
// Each resource keeps a CPU copy of its contents (locks hand out pointers into
// it; the locked range is uploaded at unlock), holds one reference on its
// device for as long as it lives, and tells the device when it goes so that
// no binding points at it afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/internal/ref_counted.h"

class GlDevice;

// Device bookkeeping shared by every resource.
template <class Interface>
class DeviceResource : public RefCounted<Interface> {
 public:
  HRESULT GetDevice(IDirect3DDevice8** device) override;

  D3DPOOL pool() const { return pool_; }

 protected:
  DeviceResource(GlDevice* device, D3DPOOL pool, size_t bytes);
  ~DeviceResource() override;

  GlDevice* device_;

 private:
  D3DPOOL pool_;
  size_t bytes_;
};

// GL upload layout of a texture format.
struct TexelFormat {
  D3DFORMAT format;
  int bytes;  // per texel
  unsigned internal_format, data_format, data_type;
};
// Null for a format textures cannot have.
const TexelFormat* TexelFormatOf(D3DFORMAT format);

// Sampler settings as last given to the GL texture object.
struct SamplerState {
  int min_filter, mag_filter, wrap_s, wrap_t;
  int base_level;
  DWORD border;
};

class GlTexture final : public DeviceResource<IDirect3DTexture8> {
 public:
  // Levels 0 make a full chain down to 1x1.
  static HRESULT Create(GlDevice* device, UINT width, UINT height, UINT levels, DWORD usage,
                        D3DFORMAT format, D3DPOOL pool, GlTexture** out);

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return DWORD(levels_.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;

  unsigned gl_name() const { return name_; }
  // Brings the GL object's filters and addressing to a stage's states; the
  // texture must be bound on the active unit.
  void ApplySampler(const DWORD* stage_states);

 private:
  struct Level {
    UINT width, height;
    std::vector<uint8_t> texels;
    bool locked;
    bool read_only;
    RECT dirty;
  };

  GlTexture(GlDevice* device, D3DPOOL pool, size_t bytes, const TexelFormat* format, DWORD usage);
  ~GlTexture() override;
  void Upload(UINT level, const RECT& rect);

  const TexelFormat* format_;
  DWORD usage_;
  std::vector<Level> levels_;
  unsigned name_ = 0;
  SamplerState sampler_{};
};

// The storage both buffer kinds share: bytes, lock ranges, the GL buffer.
class BufferStore {
 public:
  bool Init(unsigned target, UINT length, DWORD usage);
  void Destroy();
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
  HRESULT Unlock();  // uploads what was locked for writing

  unsigned target() const { return target_; }
  unsigned gl_name() const { return name_; }
  UINT length() const { return UINT(bytes_.size()); }
  const uint8_t* bytes() const { return bytes_.data(); }

 private:
  unsigned target_ = 0;
  unsigned name_ = 0;
  unsigned gl_usage_ = 0;
  std::vector<uint8_t> bytes_;
  int lock_count_ = 0;
  bool dirty_ = false;
  bool discard_ = false;
  UINT dirty_begin_ = 0, dirty_end_ = 0;
};

class GlVertexBuffer final : public DeviceResource<IDirect3DVertexBuffer8> {
 public:
  static HRESULT Create(GlDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                        GlVertexBuffer** out);

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

  const BufferStore& store() const { return store_; }

 private:
  GlVertexBuffer(GlDevice* device, D3DPOOL pool, UINT length, DWORD usage, DWORD fvf);
  ~GlVertexBuffer() override;

  BufferStore store_;
  DWORD usage_, fvf_;
};

class GlIndexBuffer final : public DeviceResource<IDirect3DIndexBuffer8> {
 public:
  static HRESULT Create(GlDevice* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        GlIndexBuffer** out);

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

  const BufferStore& store() const { return store_; }
  UINT index_count() const { return store_.length() / 2; }
  const uint16_t* indices() const { return reinterpret_cast<const uint16_t*>(store_.bytes()); }

 private:
  GlIndexBuffer(GlDevice* device, D3DPOOL pool, UINT length, DWORD usage);
  ~GlIndexBuffer() override;

  BufferStore store_;
  DWORD usage_;
};

// The back buffer as GetBackBuffer returns it: its description only.
class GlSurface final : public RefCounted<IDirect3DSurface8> {
 public:
  GlSurface(GlDevice* device, const D3DSURFACE_DESC& desc);

  HRESULT GetDevice(IDirect3DDevice8** device) override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;

 private:
  ~GlSurface() override;

  GlDevice* device_;
  D3DSURFACE_DESC desc_;
};
