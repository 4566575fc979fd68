// land_atlas.h -- what the three floor textures of a land set hold, as the
// level compiler chooses them for every map tile.
//
// Each texture is a 4 x 4 atlas of 64 x 64 pictures (one map tile each),
// numbered down the columns: cell a lies in column a / 4, row a % 4. Every
// floor cell fits beside every other floor cell of both floor atlases.
#pragma once

namespace land_atlas {

// "l001w.bmp": the wall tops. A wall tile's cell is the mask of its wall
// neighbours, so walls join into one mass and show an edge, and a front face
// on their lower side, only towards the floor.
constexpr int kWallTexture = 1000;
constexpr int kWallUp = 1, kWallRight = 2, kWallDown = 4, kWallLeft = 8;

// "l001u.bmp": plain floor; "l002u.bmp": paved floor (the second floor of
// the land set). In both, cells 0-3 are the plainest (used most), 4-11 carry
// small details and 12-15 the rare larger ones.
constexpr int kFloorTexture = 1001;
constexpr int kPavedTexture = 1002;

constexpr int kAtlasCells = 16;

}  // namespace land_atlas
