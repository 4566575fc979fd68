// d3d8_letterbox.h -- where Present puts the back buffer in the window.
// Private to platform/d3d8/; the tests see it through d3d8_testing.h.
#pragma once

#include "platform/d3d8/d3d8.h"

// Where a picture of width x height lands in a drawable of the given size:
// as large as fits with its aspect kept, centred (the rest is black bars).
struct ShowRect {
  int x, y, width, height;
};
ShowRect LetterboxRect(UINT width, UINT height, int drawable_width, int drawable_height);
