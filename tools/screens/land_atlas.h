// land_atlas.h -- what the three floor textures of a land set hold, for the
// level authoring tools that choose a floor picture for every map tile.
//
// Each texture is a 4 x 4 atlas of 64 x 64 pictures (one map tile each),
// numbered down the columns: cell a lies in column a / 4, row a % 4. Every
// cell of an atlas fits beside every other cell of the three atlases.
#pragma once

namespace land_atlas {

// "l001w.bmp": raised wall tops for the tiles that are not walkable. Every
// cell is a wall; cells 0-7 plain, 8-15 weathered or decorated.
constexpr int kWallTexture = 1000;
// "l001u.bmp": plain floor for walkable tiles; all 16 cells are floor.
constexpr int kFloorTexture = 1001;
// "l002u.bmp": floor with details (cracks, pebbles, moss, frost, a mosaic)
// to scatter among the plain floor; all 16 cells are floor.
constexpr int kFloorDetailTexture = 1002;

constexpr int kAtlasCells = 16;

// The land sets the generator draws (folders under data/).
constexpr const char* kLandSets[] = {"sands", "moss", "frost"};

}  // namespace land_atlas
