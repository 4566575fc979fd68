// sheet.h -- drawing whole sprite sheets frame by frame.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>

#include "artlib/draw.h"
#include "artlib/pixels.h"

namespace sprites {

// 64 x 64 frames, 4 x 4, numbered down the columns (256 x 256).
inline art::FrameGrid Grid64x16() { return {64, 64, 4, 4, true}; }
// 64 x 64 frames, 2 columns x 4 rows, numbered down the columns (128 x 256).
inline art::FrameGrid Grid64x8() { return {64, 64, 2, 4, true}; }
// 32 x 32 frames, 8 columns x 4 rows, numbered down the columns (256 x 128).
inline art::FrameGrid Grid32x32() { return {32, 32, 8, 4, true}; }
// 32 x 32 frames, 2 x 2, numbered down the columns (64 x 64).
inline art::FrameGrid Grid32x4() { return {32, 32, 2, 2, true}; }
// 32 x 32 frames, 4 x 4, numbered down the columns (128 x 128).
inline art::FrameGrid Grid32x16() { return {32, 32, 4, 4, true}; }
// 128 x 128 frames, 4 x 4, numbered down the columns (512 x 512).
inline art::FrameGrid Grid128x16() { return {128, 128, 4, 4, true}; }

// Draws frames 0 .. count - 1 (all when count < 0), each clipped to its cell
// with the origin at the cell's top-left corner.
art::Pixels DrawSheet(const art::FrameGrid& grid, const std::function<void(cairo_t*, int)>& frame,
                      int count = -1);

// Applies the colour-key rule (art::KeyOnBlack) to the cells of the listed
// frames only; the rest stay as drawn. For sheets that mix keyed sprites with
// additive ones, stored as Store::AdditiveBmp afterwards.
void KeyFrames(art::Pixels& pixels, const art::FrameGrid& grid, std::initializer_list<int> frames,
               int min_level);

// One picture of the given size.
art::Pixels DrawPicture(int width, int height, const std::function<void(cairo_t*)>& draw);

}  // namespace sprites
