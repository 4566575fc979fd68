// floor_mesh.cpp -- building, releasing and drawing the floor mesh.
#include "world/draw/floor_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/d3dx8.h"
#include "world/draw/draw_states.h"

namespace {

const float kTile = 64.0f;
// A tile is two triangles with six vertices of its own, so neighbouring tiles can show different
// atlas cells.
const UINT kQuadBytes = 6 * sizeof(SpriteVertex);  // 144
const UINT kQuadIndexBytes = 6 * sizeof(uint16_t);  // 12
// The floor lies behind every sprite (z 1.0) and the screen layers.
const float kFloorDepth = 115.0f;

// The grid is indexed by column first, then row.
int TileCols(const TileGrid& tiles) { return static_cast<int>(tiles.size()); }
// The first column's length stands for all of them, so the columns must be equally long.
int TileRows(const TileGrid& tiles) {
  return tiles.empty() ? 0 : static_cast<int>(tiles[0].size());
}

}  // namespace

// The comparison must stay strict for std::sort. Only the grouping of equal ids matters to the
// drawing loop.
bool ByFloorTextureDesc(const VisibleTile& a, const VisibleTile& b) {
  return a.texture_id > b.texture_id;
}

// Rows run down the negative y axis: row 2 spans y -128 to -192. Atlas cells are numbered down
// each column of a 4 x 4 grid, so cell 6 has u from 0.25 to 0.5 and v from 0.5 to 0.75. Cells
// outside 0 to 15 would fall outside the texture.
void FloorTileVertices(int column, int row, int cell, SpriteVertex out[6]) {
  const float x0 = kTile * static_cast<float>(column), x1 = x0 + kTile;
  const float y0 = -kTile * static_cast<float>(row), y1 = y0 - kTile;
  const float u0 = static_cast<float>(cell / 4) * 0.25f, u1 = u0 + 0.25f;
  const float v0 = static_cast<float>(cell % 4) * 0.25f, v1 = v0 + 0.25f;
  const D3DCOLOR white = 0xFFFFFFFFu;
  out[0] = {x0, y1, 0.0f, white, u0, v1};
  out[1] = {x0, y0, 0.0f, white, u0, v0};
  out[2] = {x1, y1, 0.0f, white, u1, v1};
  out[3] = {x0, y0, 0.0f, white, u0, v0};
  out[4] = {x1, y0, 0.0f, white, u1, v0};
  out[5] = {x1, y1, 0.0f, white, u1, v1};
}

// The caller's pointers are set to null after the release, so calling this twice is harmless.
void ReleaseFloorBuffers(IDirect3DVertexBuffer8** vertices, IDirect3DIndexBuffer8** indices) {
  if (*vertices) {
    (*vertices)->Release();
    *vertices = nullptr;
  }
  if (*indices) {
    (*indices)->Release();
    *indices = nullptr;
  }
}

HRESULT BuildFloorBuffers(IDirect3DDevice8* device, const TileGrid& tiles,
                          IDirect3DVertexBuffer8** vertices, IDirect3DIndexBuffer8** indices) {
  const int cols = TileCols(tiles), rows = TileRows(tiles);
  if (cols == 0 || rows == 0) return 0;
  ReleaseFloorBuffers(vertices, indices);
  const int n = cols * rows;
  if (n > kMaxFloorTiles) return E_INVALIDARG;

  HRESULT hr = device->CreateVertexBuffer(static_cast<UINT>(n) * kQuadBytes, D3DUSAGE_WRITEONLY,
                                          kSpriteFvf, D3DPOOL_MANAGED, vertices);
  if (FAILED(hr)) {
    *vertices = nullptr;
    return hr;
  }
  BYTE* data = nullptr;
  hr = (*vertices)->Lock(0, 0, &data, D3DLOCK_NOSYSLOCK);
  if (FAILED(hr)) return hr;
  SpriteVertex* v = reinterpret_cast<SpriteVertex*>(data);
  for (int q = 0; q < n; ++q) {
    // Quads are numbered row by row. With 10 columns, quad 23 is column 3, row 2. ListVisibleTiles
    // computes the same number backwards, so the two must change together.
    const int column = q % cols, row = q / cols;
    const MapTile& tile = tiles[size_t(column)][size_t(row)];
    FloorTileVertices(column, row, tile.atlas_cell, v + size_t(q) * 6);
  }
  (*vertices)->Unlock();

  // The buffer has room for every tile but is left unfilled here; DrawFloorTiles writes the
  // indices of the visible tiles on each call.
  hr = device->CreateIndexBuffer(static_cast<UINT>(n) * kQuadIndexBytes, D3DUSAGE_DYNAMIC,
                                 D3DFMT_INDEX16, D3DPOOL_SYSTEMMEM, indices);
  if (FAILED(hr)) {
    *indices = nullptr;
    return hr;
  }
  return 0;
}

// Both spans must lie within the grid, because the tiles are read without a bounds check.
void ListVisibleTiles(const TileGrid& tiles, TileSpan columns, TileSpan rows,
                      std::vector<VisibleTile>& out) {
  out.clear();
  const int cols = TileCols(tiles);
  for (int r = rows.first; r < rows.first + rows.count; ++r) {
    for (int c = columns.first; c < columns.first + columns.count; ++c) {
      out.push_back({r * cols + c, tiles[size_t(c)][size_t(r)].floor_texture});
    }
  }
  // Sorting puts tiles with the same texture side by side, which lets DrawFloorTiles draw each
  // group in one call.
  std::sort(out.begin(), out.end(), ByFloorTextureDesc);
}

HRESULT DrawFloorTiles(IDirect3DDevice8* device, TextureRegistry& registry, const TileGrid& tiles,
                       Vec2 camera, float screen_width, float screen_height,
                       IDirect3DVertexBuffer8* vertices, IDirect3DIndexBuffer8* indices) {
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  SetTextureFilters(device, false);

  const int cols = TileCols(tiles), rows = TileRows(tiles);
  const TileSpan column_span = VisibleTileSpan(cols, screen_width, camera.x);
  // The camera's y is negated because rows count downwards while y grows upwards.
  const TileSpan row_span = VisibleTileSpan(rows, screen_height, -camera.y);
  std::vector<VisibleTile> list;
  ListVisibleTiles(tiles, column_span, row_span, list);
  if (list.empty()) return 0;  // a lock of 0 bytes would take the whole buffer

  BYTE* data = nullptr;
  HRESULT hr = indices->Lock(0, static_cast<UINT>(list.size()) * kQuadIndexBytes, &data,
                             D3DLOCK_DISCARD);
  if (FAILED(hr)) return hr;
  uint16_t* index = reinterpret_cast<uint16_t*>(data);
  for (size_t k = 0; k < list.size(); ++k) {
    // Indices are 16 bits wide, so at six vertices a tile they can address at most 10922 tiles; a
    // larger grid would wrap round to the wrong vertices.
    const uint16_t first = static_cast<uint16_t>(list[k].quad * 6);
    for (uint16_t i = 0; i < 6; ++i) index[k * 6 + i] = static_cast<uint16_t>(first + i);
  }
  indices->Unlock();

  D3DXMATRIX world;
  // Rounding down to whole units keeps the tiles from shimmering as the camera moves, and the half
  // unit lines texels up with pixels as Direct3D 8 expects. A camera x of 10.3 gives -11 - 0.5 =
  // -11.5.
  D3DXMatrixTranslation(&world, std::floor(-camera.x) - 0.5f, std::floor(-camera.y) + 0.5f,
                        kFloorDepth);
  device->SetTransform(D3DTS_WORLD, &world);
  device->SetStreamSource(0, vertices, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  device->SetIndices(indices, 0);

  // A run can use tiles from anywhere in the mesh, so each draw call declares the full vertex
  // range.
  const UINT mesh_vertices = static_cast<UINT>(cols * rows * 6);
  // Each pass draws one run of equal texture ids. For ids 7, 7, 3 the first call starts at index 0
  // with 4 triangles, the second at index 12 with 2.
  for (size_t run = 0; run < list.size();) {
    size_t end = run;
    while (end < list.size() && list[end].texture_id == list[run].texture_id) ++end;
    if (TextureEntry* entry = registry.FindTexture(list[run].texture_id)) {
      device->SetTexture(0, entry->texture);
    }
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, mesh_vertices, static_cast<UINT>(run * 6),
                                 static_cast<UINT>((end - run) * 2));
    run = end;
  }
  return 0;
}
