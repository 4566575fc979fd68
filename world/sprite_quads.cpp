// sprite_quads.cpp -- building the shared quads.
#include "world/sprite_quads.h"

namespace {

// Creates a managed buffer into out and locks all of it. On a failure the
// holder is left without a buffer, so that nothing draws an unfilled quad.
HRESULT CreateLocked(IDirect3DDevice8* device, VertexBufferRef* out, UINT bytes, DWORD usage,
                     DWORD fvf, BYTE** data) {
  // Direct3D keeps a system-memory copy of a managed buffer, so the quads survive a device reset
  // without being rebuilt.
  HRESULT r = device->CreateVertexBuffer(bytes, usage, fvf, D3DPOOL_MANAGED, &out->buffer);
  if (FAILED(r)) {
    out->buffer = nullptr;
    return r;
  }
  r = out->buffer->Lock(0, 0, data, 0);
  if (FAILED(r)) {
    out->buffer->Release();
    out->buffer = nullptr;
  }
  return r;
}

}  // namespace

// Fills out with quads centred on the origin, in one of two layouts. A sheet gets six vertices per
// frame, a triangle list in which frame j starts at vertex j * 6; a single quad gets four corners.
// The new buffer overwrites the pointer in out without releasing an old one, so out must be empty
// on entry.
HRESULT BuildSpriteQuads(IDirect3DDevice8* device, VertexBufferRef* out, bool sheet, float w,
                         float h, int frames, float cu, float cv, float ru, float bv, int du,
                         int dv, bool column_order) {
  if (sheet) {
    // Keeps the divisions below away from zero and the buffer from having no size.
    if (frames <= 0 || du <= 0 || dv <= 0) return E_INVALIDARG;
    BYTE* data = nullptr;
    HRESULT r = CreateLocked(device, out, static_cast<UINT>(frames) * 6 * sizeof(SpriteVertex),
                             D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP, kSpriteFvf, &data);
    if (FAILED(r)) return r;
    SpriteVertex* v = reinterpret_cast<SpriteVertex*>(data);
    for (int j = 0; j < frames; ++j) {
      // Finds column a and row b of frame j. In column order both divisors are the number of rows,
      // in row order the number of columns, which is why one value can serve as du and dv. With 4
      // rows in column order, frame 5 is column 1, row 1; with 8 columns in row order, frame 10 is
      // column 2, row 1.
      int a = column_order ? j / du : j % du;
      int b = column_order ? j % dv : j / dv;
      // With cu = 0.5 and cv = 0.25, column 1, row 1 spans u 0.5 to 1.0 and v 0.25 to 0.5.
      float u1 = cu * (a + 1), u0 = u1 - cu;
      float v1 = cv * (b + 1), v0 = v1 - cv;
      // Two triangles with the same clockwise winding. World y grows upward while v grows
      // downward, so the top corners take v0.
      const SpriteVertex frame[6] = {
          {-w / 2, -h / 2, 1.0f, 0xFFFFFFFFu, u0, v1}, {-w / 2, h / 2, 1.0f, 0xFFFFFFFFu, u0, v0},
          {w / 2, -h / 2, 1.0f, 0xFFFFFFFFu, u1, v1},  {-w / 2, h / 2, 1.0f, 0xFFFFFFFFu, u0, v0},
          {w / 2, h / 2, 1.0f, 0xFFFFFFFFu, u1, v0},   {w / 2, -h / 2, 1.0f, 0xFFFFFFFFu, u1, v1},
      };
      for (int k = 0; k < 6; ++k) v[j * 6 + k] = frame[k];
    }
    out->buffer->Unlock();
    return 0;
  }
  BYTE* data = nullptr;
  HRESULT r =
      CreateLocked(device, out, 4 * sizeof(SpriteVertex), D3DUSAGE_WRITEONLY, kSpriteFvf, &data);
  if (FAILED(r)) return r;
  SpriteVertex* v = reinterpret_cast<SpriteVertex*>(data);
  // Corners run clockwise from the top left, an order that suits a triangle fan. Here ru and bv
  // are the right and bottom edges and cu, cv the extent: ru = 1, cu = 1, bv = 0.5, cv = 0.5 shows
  // the upper half of the texture.
  v[0] = {-w / 2, h / 2, 1.0f, 0xFFFFFFFFu, ru - cu, bv - cv};
  v[1] = {w / 2, h / 2, 1.0f, 0xFFFFFFFFu, ru, bv - cv};
  v[2] = {w / 2, -h / 2, 1.0f, 0xFFFFFFFFu, ru, bv};
  v[3] = {-w / 2, -h / 2, 1.0f, 0xFFFFFFFFu, ru - cu, bv};
  out->buffer->Unlock();
  return 0;
}

// Same corner order as a single sprite quad, but the vertices carry no texture coordinates.
HRESULT BuildColourQuad(IDirect3DDevice8* device, VertexBufferRef* out, float w, float h,
                        D3DCOLOR colour) {
  BYTE* data = nullptr;
  HRESULT r =
      CreateLocked(device, out, 4 * sizeof(ColourVertex), D3DUSAGE_WRITEONLY, kColourFvf, &data);
  if (FAILED(r)) return r;
  ColourVertex* v = reinterpret_cast<ColourVertex*>(data);
  v[0] = {-w / 2, h / 2, 1.0f, colour};
  v[1] = {w / 2, h / 2, 1.0f, colour};
  v[2] = {w / 2, -h / 2, 1.0f, colour};
  v[3] = {-w / 2, -h / 2, 1.0f, colour};
  out->buffer->Unlock();
  return 0;
}

namespace {

// One row of the table below, with entry as the index into quads. Single quads ignore frames,
// divisor and column_order; sheets ignore ru and bv.
struct QuadSpec {
  int entry;
  bool sheet;
  float w, h;
  int frames;
  float cu, cv;  // cell size (sheets) or u/v extent (single quads)
  float ru, bv;  // right u and bottom v of a single quad
  int divisor;   // du = dv
  bool column_order;
};

// Sizes 0 stand for the screen's height (entry 19) and width (entry 20).
const QuadSpec kQuads[] = {
    {1, false, 2, 2, 0, 1.0f, 0.5f, 1.0f, 0.5f, 0, false},
    {2, false, 2, 2, 0, 1.0f, 0.5f, 1.0f, 0.5f, 0, false},
    {3, true, 64, 64, 16, 0.25f, 0.25f, 0, 0, 4, true},
    {4, true, 64, 64, 8, 0.5f, 0.25f, 0, 0, 4, true},
    {5, true, 32, 32, 32, 0.125f, 0.25f, 0, 0, 4, true},
    {6, false, 32, 64, 0, 1, 1, 1, 1, 0, false},
    {7, false, 64, 64, 0, 1, 1, 1, 1, 0, false},
    {8, false, 64, 96, 0, 1, 1, 1, 1, 0, false},
    {9, true, 32, 32, 8, 0.125f, 1.0f, 0, 0, 8, false},
    {10, true, 32, 32, 4, 0.5f, 0.5f, 0, 0, 2, true},
    {11, true, 32, 32, 32, 0.125f, 0.25f, 0, 0, 8, false},
    {12, false, 64, 32, 0, 1, 1, 1, 1, 0, false},
    {13, false, 160, 96, 0, 1, 1, 1, 1, 0, false},
    {14, true, 128, 128, 16, 0.25f, 0.25f, 0, 0, 4, true},
    {15, true, 32, 32, 16, 0.25f, 0.25f, 0, 0, 4, true},
    {16, true, 128, 128, 2, 1.0f, 0.5f, 0, 0, 2, true},
    {17, false, 128, 128, 0, 1, 1, 1, 1, 0, false},
    {18, false, 128, 64, 0, 1, 1, 1, 1, 0, false},
    {19, false, 16, 0, 0, 1, 1, 1, 1, 0, false},
    {20, false, 0, 16, 0, 1, 1, 1, 1, 0, false},
    {21, false, 32, 32, 0, 1, 1, 1, 1, 0, false},
    {22, false, 16, 16, 0, 1, 1, 1, 1, 0, false},
    {23, false, 64, 64, 0, 1, 1, 1, 1, 0, false},
    {24, false, 30, 49, 0, 1, 1, 1, 1, 0, false},
    {25, false, 256, 256, 0, 1, 1, 1, 1, 0, false},
    {26, false, 256, 20, 0, 1, 1, 1, 1, 0, false},
    {28, true, 64, 64, 8, 0.5f, 0.25f, 0, 0, 4, true},
};

}  // namespace

// Builds every entry of the table, then the plain colour quad. Results are not passed on: an entry
// that fails is left with a null buffer and the rest are still built, so users must check the
// buffer. The holders must be empty beforehand, as after ReleaseSpriteQuads.
void BuildGameSpriteQuads(IDirect3DDevice8* device, VertexBufferRef quads[kSpriteQuadCount],
                          float screen_width, float screen_height) {
  for (const QuadSpec& q : kQuads) {
    float w = q.w > 0 ? q.w : screen_width;
    float h = q.h > 0 ? q.h : screen_height;
    BuildSpriteQuads(device, &quads[q.entry], q.sheet, w, h, q.frames, q.cu, q.cv, q.ru, q.bv,
                     q.divisor, q.divisor, q.column_order);
  }
  // The boss bar's band: its four corners tinted.
  if (quads[26].buffer) {
    BYTE* data = nullptr;
    if (SUCCEEDED(quads[26].buffer->Lock(0, 0, &data, 0))) {
      SpriteVertex* v = reinterpret_cast<SpriteVertex*>(data);
      // Overwrites only the white diffuse written by BuildSpriteQuads; positions and texture
      // coordinates stay. The colour is ARGB: red with alpha 128 of 255.
      for (int i = 0; i < 4; ++i) v[i].diffuse = 0x80FF0000u;
      quads[26].buffer->Unlock();
    }
  }
  // Entry 27 has no row in kQuads because its vertex format differs.
  BuildColourQuad(device, &quads[27], 64, 64, 0xFFFFFFFFu);
}

void ReleaseSpriteQuads(VertexBufferRef quads[kSpriteQuadCount]) {
  for (int i = 0; i < kSpriteQuadCount; ++i) {
    if (quads[i].buffer) {
      quads[i].buffer->Release();
      // Nulling the pointer makes a second call harmless and leaves the holder ready for a
      // rebuild.
      quads[i].buffer = nullptr;
    }
  }
}
