// d3d8_draw.cpp -- the draw calls: checked against their buffers, then drawn
// with the state the pipeline makes.
#include <algorithm>

#include "platform/d3d8/d3d8_device.h"
#include "platform/d3d8/d3d8_gl.h"
#include "platform/d3d8/d3d8_resources.h"

namespace {

// Vertices (or indices) a draw reads; 0 for an unknown primitive type.
uint64_t VerticesOf(D3DPRIMITIVETYPE type, UINT count) {
  switch (type) {
    case D3DPT_POINTLIST: return count;
    // The count is widened to 64 bits before the arithmetic, so a huge primitive count cannot wrap
    // to a small vertex count and slip past the range checks in Draw.
    case D3DPT_LINELIST: return uint64_t(count) * 2;
    case D3DPT_LINESTRIP: return uint64_t(count) + 1;
    case D3DPT_TRIANGLELIST: return uint64_t(count) * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return uint64_t(count) + 2;
    default: return 0;
  }
}

GLenum GlPrimitiveOf(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    // Triangle lists land here. An unknown type would too, but Draw has already refused it because
    // VerticesOf gave 0.
    default: return GL_TRIANGLES;
  }
}

}  // namespace

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) {
  return Draw(type, primitive_count, false, start_vertex);
}

// The vertex range arguments are hints; the indices themselves are checked.
HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT, UINT, UINT start_index,
                                       UINT primitive_count) {
  return Draw(type, primitive_count, true, start_index);
}

HRESULT GlDevice::Draw(D3DPRIMITIVETYPE type, UINT primitive_count, bool indexed, UINT first) {
  if (!in_scene_ || primitive_count == 0) return D3DERR_INVALIDCALL;
  uint64_t count = VerticesOf(type, primitive_count);
  GlVertexBuffer* stream = state_.stream;
  VertexLayout layout = LayoutOf(state_.fvf);
  // A stride smaller than the layout would make one vertex's attributes run into the next, and the
  // last vertex could run past the buffer.
  if (count == 0 || !stream || !layout.valid || state_.stride < UINT(layout.size))
    return D3DERR_INVALIDCALL;
  // Whole vertices only: 100 bytes at a stride of 24 hold 4.
  uint64_t vertices = stream->store().length() / state_.stride;
  size_t offset = 0;
  if (indexed) {
    GlIndexBuffer* indices = state_.indices;
    if (!indices || first + count > indices->index_count()) return D3DERR_INVALIDCALL;
    const uint16_t* index = indices->indices() + first;
    // The highest index decides whether the draw stays inside the stream: with base vertex 100 and
    // highest index 23, at least 124 vertices are needed.
    uint16_t highest = 0;
    for (uint64_t i = 0; i < count; ++i) highest = std::max(highest, index[i]);
    if (uint64_t(state_.base_vertex) + highest >= vertices) return D3DERR_INVALIDCALL;
    // glDrawElements takes no base vertex, so it becomes a byte offset on the attribute pointers:
    // base 100 at stride 24 starts them at 2400.
    offset = size_t(state_.base_vertex) * state_.stride;
  } else if (first + count > vertices) {
    return D3DERR_INVALIDCALL;
  }
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  // This must precede the draw, since it binds the program, the state and the vertex arrays. It
  // does not bind the index buffer, which is done below.
  if (!pipeline_.Prepare(state_, offset)) return D3DERR_DRIVERINTERNALERROR;
  if (indexed) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state_.indices->store().gl_name());
    // With an index buffer bound, the pointer argument is a byte offset into it. Indices are 2
    // bytes wide, so a start index of 6 becomes 12.
    glDrawElements(GlPrimitiveOf(type), GLsizei(count), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(uintptr_t(first) * 2));
  } else {
    glDrawArrays(GlPrimitiveOf(type), GLint(first), GLsizei(count));
  }
  return D3D_OK;
}
