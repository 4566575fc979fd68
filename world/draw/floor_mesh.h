// floor_mesh.h -- the floor of a level: one textured quad per floor tile in a
// vertex buffer built once per level and device, and a 16-bit index buffer
// that each draw rewrites with the visible tiles.
//
// Floor quad q is the tile at column q mod C and row q div C (C tile
// columns); its six vertices start at 6q. Tile row r spans world y -64r (top)
// to -64r - 64, column c world x 64c to 64c + 64.
#pragma once

#include <cstdint>
#include <vector>

#include "app/texture_registry.h"
#include "platform/d3d8/d3d8.h"
#include "world/draw/floor_window.h"
#include "world/draw/sprite_quads.h"
#include "world/level/level_file.h"
#include "world/world_types.h"

// [column][row], as the level map holds them.
typedef std::vector<std::vector<MapTile>> TileGrid;

// One floor tile a draw shows.
struct VisibleTile {
  int32_t quad;
  int32_t texture_id;
};

// Larger floor texture id first.
bool ByFloorTextureDesc(const VisibleTile& a, const VisibleTile& b);

// The six vertices of the tile at (column, row) on atlas cell `cell` of its
// 4 x 4 floor atlas, whose cells are numbered down its columns.
void FloorTileVertices(int column, int row, int cell, SpriteVertex out[6]);

// Builds both buffers for the grid, releasing the old ones first. 0 without
// tiles (nothing changes then), else 0 or the first failing device result
// (what was made stays until the next release). A grid of more tiles than
// 16-bit indices address is refused with E_INVALIDARG.
HRESULT BuildFloorBuffers(IDirect3DDevice8* device, const TileGrid& tiles,
                          IDirect3DVertexBuffer8** vertices, IDirect3DIndexBuffer8** indices);
// Releases whichever buffer exists and sets both to null.
void ReleaseFloorBuffers(IDirect3DVertexBuffer8** vertices, IDirect3DIndexBuffer8** indices);

// The tiles of the window, row by row from the top, left to right, sorted by
// ByFloorTextureDesc.
void ListVisibleTiles(const TileGrid& tiles, TileSpan columns, TileSpan rows,
                      std::vector<VisibleTile>& out);

// Draws the visible tiles around `camera` (world x, y) on a screen of that
// size: the index buffer is rewritten with the sorted list, then one indexed
// draw per run of equal texture ids (a texture id the registry lacks keeps
// the texture bound before). Sets the floor's blend, lighting and filter
// states and its world transform. 0, or the failing result of the index lock.
HRESULT DrawFloorTiles(IDirect3DDevice8* device, TextureRegistry& registry, const TileGrid& tiles,
                       Vec2 camera, float screen_width, float screen_height,
                       IDirect3DVertexBuffer8* vertices, IDirect3DIndexBuffer8* indices);
