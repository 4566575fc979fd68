// sprite_quads.h -- the shared quad buffers sprites draw from.
//
// A sheet buffer holds one two-triangle quad (six vertices) per frame, frame n
// from vertex 6n; a single quad holds four vertices for a triangle fan. All
// are centred on the origin, z 1.0, diffuse white.
#pragma once

#include "app/vertex_buffer_ref.h"
#include "platform/d3d8/d3d8.h"

struct SpriteVertex {
  float x, y, z;
  D3DCOLOR diffuse;
  float u, v;
};
static_assert(sizeof(SpriteVertex) == 24, "the sprite vertex is 24 bytes");

struct ColourVertex {
  float x, y, z;
  D3DCOLOR diffuse;
};
static_assert(sizeof(ColourVertex) == 16, "the colour vertex is 16 bytes");

const DWORD kSpriteFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x142
const DWORD kColourFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;                // 0x42
const int kSpriteQuadCount = 29;

// Creates and fills one buffer into out. Sheets: frame j sits in column a and
// row b of the texture, a = j mod du, b = j div dv (row order) or a = j div du,
// b = j mod dv (column order); cells cu x cv. Single quads: u ru-cu..ru,
// v bv-cv..bv. 0, or the failing result of the creation or lock (the holder
// then has no buffer).
HRESULT BuildSpriteQuads(IDirect3DDevice8* device, VertexBufferRef* out, bool sheet, float width,
                         float height, int frames, float cu, float cv, float ru, float bv, int du,
                         int dv, bool column_order);

// A colour quad: four 16-byte vertices, corners (+-w/2, +-h/2), z 1.0.
HRESULT BuildColourQuad(IDirect3DDevice8* device, VertexBufferRef* out, float width, float height,
                        D3DCOLOR colour);

// Entries 1 to 28 of the game's shared quads; entries 19 and 20 follow the
// screen size.
void BuildGameSpriteQuads(IDirect3DDevice8* device, VertexBufferRef quads[kSpriteQuadCount],
                          float screen_width, float screen_height);
// Releases every entry's buffer and clears it.
void ReleaseSpriteQuads(VertexBufferRef quads[kSpriteQuadCount]);
