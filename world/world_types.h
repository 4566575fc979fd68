// world_types.h -- the small records the world shares: positions, cells, sizes.
#pragma once

#include <cstdint>

// One world unit is 1/32 of a cell: x = column * 32, y = -row * 32.
const float kCellSize = 32.0f;

struct Vec2 {
  float x, y;
};

struct Vec3 {
  float x, y, z;
};

struct CellPos {
  int32_t column, row;
};

struct IntSize {
  int32_t w, h;
};
