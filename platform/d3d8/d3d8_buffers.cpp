// d3d8_buffers.cpp -- vertex and index buffers: CPU bytes, GL buffer objects.
#include <algorithm>

#include "platform/d3d8/d3d8_device.h"
#include "platform/d3d8/d3d8_gl.h"
#include "platform/d3d8/d3d8_resources.h"

namespace {

// Buffers up to this size are sent whole at every unlock: a fresh GL store
// never waits for draws still reading the old one.
constexpr UINT kWholeUploadBytes = 4096;

// The usage bits a buffer may carry; ValidBufferRequest refuses a request holding any other bit.
// Of these, only D3DUSAGE_DYNAMIC changes how BufferStore sets up the GL store.
const DWORD kBufferUsages =
    D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC | D3DUSAGE_DONOTCLIP | D3DUSAGE_SOFTWAREPROCESSING;

// Both Create methods call this before they allocate, so BufferStore never holds zero bytes. The
// pool test is an upper bound, which lets through D3DPOOL_SYSTEMMEM and the pools numbered below
// it.
bool ValidBufferRequest(UINT length, DWORD usage, D3DPOOL pool) {
  return length > 0 && (usage & ~kBufferUsages) == 0 && pool <= D3DPOOL_SYSTEMMEM;
}

}  // namespace

// --- Shared storage -------------------------------------------------------------

bool BufferStore::Init(unsigned target, UINT length, DWORD usage) {
  target_ = target;
  bytes_.assign(length, 0);
  gl_usage_ = (usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glGenBuffers(1, &name_);
  glBindBuffer(target_, name_);
  glBufferData(target_, GLsizeiptr(length), bytes_.data(), gl_usage_);
  // Only memory exhaustion counts as failure here. The name has been generated by then, and the
  // caller's Release leads to Destroy, which deletes it.
  return glGetError() != GL_OUT_OF_MEMORY;
}

// Clearing the name makes a second call do nothing. The owning buffer calls this only when
// MakeCurrent succeeds, since the name belongs to that context.
void BufferStore::Destroy() {
  if (name_) glDeleteBuffers(1, &name_);
  name_ = 0;
}

// Hands out a pointer into the CPU copy and makes no GL call; the upload waits for Unlock. The
// pointer relies on bytes_ keeping the size Init gave it. Locks may nest, and each successful one
// needs its own Unlock.
HRESULT BufferStore::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
  if (!data) return D3DERR_INVALIDCALL;
  UINT length = UINT(bytes_.size());
  if (offset > length || (size == 0 && offset == length)) return D3DERR_INVALIDCALL;
  // Size 0 means everything from the offset on: with 100 bytes and offset 40 it becomes 60. Offset
  // 100 would leave nothing and was refused above.
  if (size == 0) size = length - offset;
  // Subtracting is sound because offset is at most length by now, whereas offset + size could wrap
  // around in 32 bits.
  if (size > length - offset) return D3DERR_INVALIDCALL;
  *data = bytes_.data() + offset;
  // A read-only lock leaves the dirty range alone, so it causes no upload by itself.
  if (!(flags & D3DLOCK_READONLY)) {
    if (!dirty_) {
      dirty_begin_ = offset;
      dirty_end_ = offset + size;
    } else {
      // Nested write locks grow one range that covers them all. Locks of bytes 0-16 and 64-80 give
      // 0-80, and the untouched gap is sent too; the end is exclusive.
      dirty_begin_ = std::min(dirty_begin_, offset);
      dirty_end_ = std::max(dirty_end_, offset + size);
    }
    dirty_ = true;
    if (flags & D3DLOCK_DISCARD) discard_ = true;
  }
  ++lock_count_;
  return D3D_OK;
}

HRESULT BufferStore::Unlock() {
  if (lock_count_ == 0) return D3DERR_INVALIDCALL;
  // Only the last of the nested unlocks uploads, and only if one of the locks was for writing.
  if (--lock_count_ > 0 || !dirty_) return D3D_OK;
  glBindBuffer(target_, name_);
  UINT length = UINT(bytes_.size());
  // A discard or a small buffer gets a new store holding all its bytes. Otherwise only the dirty
  // range goes out: in a 5000-byte buffer with bytes 100 to 200 locked, 100 bytes are sent.
  if (discard_ || length <= kWholeUploadBytes) {
    glBufferData(target_, GLsizeiptr(length), bytes_.data(), gl_usage_);
  } else {
    glBufferSubData(target_, GLintptr(dirty_begin_), GLsizeiptr(dirty_end_ - dirty_begin_),
                    bytes_.data() + dirty_begin_);
  }
  dirty_ = discard_ = false;
  return D3D_OK;
}

// --- Vertex buffers ---------------------------------------------------------------

HRESULT GlVertexBuffer::Create(GlDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               GlVertexBuffer** out) {
  if (!ValidBufferRequest(length, usage, pool)) return D3DERR_INVALIDCALL;
  GlVertexBuffer* buffer = new GlVertexBuffer(device, pool, length, usage, fvf);
  if (!buffer->store_.Init(GL_ARRAY_BUFFER, length, usage)) {
    // Releasing instead of deleting keeps to the reference counting; *out is not written on this
    // path.
    buffer->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  device->Invalidate(kDirtyStream);
  *out = buffer;
  return D3D_OK;
}

GlVertexBuffer::GlVertexBuffer(GlDevice* device, D3DPOOL pool, UINT length, DWORD usage, DWORD fvf)
    : DeviceResource(device, pool, length), usage_(usage), fvf_(fvf) {}

GlVertexBuffer::~GlVertexBuffer() {
  // Without a current context the GL name is left alone, as deleting it could hit another
  // context's buffer of the same number.
  if (device_->MakeCurrent()) store_.Destroy();
}

HRESULT GlVertexBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
  return store_.Lock(offset, size, data, flags);
}

HRESULT GlVertexBuffer::Unlock() {
  // Checked before the store is touched, so a failure here leaves the lock count and the dirty
  // range as they were.
  if (!device_->MakeCurrent()) return D3DERR_INVALIDCALL;
  return store_.Unlock();
}

HRESULT GlVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage_, pool(), store_.length(), fvf_};
  return D3D_OK;
}

// --- Index buffers ----------------------------------------------------------------

HRESULT GlIndexBuffer::Create(GlDevice* device, UINT length, DWORD usage, D3DFORMAT format,
                              D3DPOOL pool, GlIndexBuffer** out) {
  // Only 16-bit indices are taken, so the length must be a whole number of 2-byte entries: 6 bytes
  // hold three indices, 7 are refused.
  if (!ValidBufferRequest(length, usage, pool) || format != D3DFMT_INDEX16 || length % 2 != 0)
    return D3DERR_INVALIDCALL;
  GlIndexBuffer* buffer = new GlIndexBuffer(device, pool, length, usage);
  if (!buffer->store_.Init(GL_ELEMENT_ARRAY_BUFFER, length, usage)) {
    buffer->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *out = buffer;
  return D3D_OK;
}

GlIndexBuffer::GlIndexBuffer(GlDevice* device, D3DPOOL pool, UINT length, DWORD usage)
    : DeviceResource(device, pool, length), usage_(usage) {}

GlIndexBuffer::~GlIndexBuffer() {
  if (device_->MakeCurrent()) store_.Destroy();
}

HRESULT GlIndexBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
  return store_.Lock(offset, size, data, flags);
}

HRESULT GlIndexBuffer::Unlock() {
  if (!device_->MakeCurrent()) return D3DERR_INVALIDCALL;
  return store_.Unlock();
}

HRESULT GlIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_INDEX16, D3DRTYPE_INDEXBUFFER, usage_, pool(), store_.length()};
  return D3D_OK;
}
