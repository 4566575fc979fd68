// floor_window.cpp -- the visible window of floor tiles.
#include "world/draw/floor_window.h"

#include <algorithm>
#include <cmath>

namespace {

const float kTileSize = 64.0f;
// Far beyond any map; keeps the conversions to int defined.
const float kCameraLimit = 16777216.0f;

}  // namespace

TileSpan VisibleTileSpan(int tiles, float screen, float camera) {
  if (tiles <= 0) return {0, 0};
  if (kTileSize * static_cast<float>(tiles) <= screen) return {0, tiles};
  camera = std::clamp(camera, -kCameraLimit, kCameraLimit);
  const float half = screen * 0.5f;
  int first = 0;
  int count = static_cast<int>(std::floor(screen / kTileSize)) + 2;
  if (camera > half + kTileSize) {
    first = static_cast<int>(camera - half) / 64;
    if (first + count > tiles) count = tiles - first;
  } else if (camera < half) {
    // Left of (or above) the map's first screenful the window starts at 0
    // and reaches only as far as the screen's far edge.
    count = static_cast<int>((half + camera) / kTileSize + 1.0f);
  }
  count = std::min(count, tiles);
  if (count < 0) count = 0;
  return {first, count};
}
