// floor_window.h -- which floor tiles the screen shows around the camera.
#pragma once

// A run of tile columns or rows: the first one and how many.
struct TileSpan {
  int first;
  int count;
};

// The columns of a map `tiles` wide that a screen `screen` pixels wide shows
// with the camera at world x `camera`; rows alike, with the screen's height
// and the camera's downward distance -y. A map no wider than the screen shows
// whole. The span never runs past the map; count is 0 when nothing shows.
TileSpan VisibleTileSpan(int tiles, float screen, float camera);
