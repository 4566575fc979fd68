// vertex_buffer_ref.h -- a shared quad buffer's holder.
#pragma once

#include "platform/d3d8/d3d8.h"

// A holder of one vertex buffer shared by many sprites. The holder never
// releases the buffer: whoever creates it does.
class VertexBufferRef {
 public:
  VertexBufferRef() : buffer(nullptr) {}
  virtual ~VertexBufferRef() {}
  IDirect3DVertexBuffer8* buffer;
};
