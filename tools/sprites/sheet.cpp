/*
 * Runs drawing callbacks on a cairo canvas and hands back the pixels. Sheets are painted cell by
 * cell in frame order, single pictures in one go, and KeyFrames can rework chosen cells of a sheet
 * afterwards.
 */
#include "sprites/sheet.h"

namespace sprites {

art::Pixels DrawSheet(const art::FrameGrid& grid, const std::function<void(cairo_t*, int)>& frame,
                      int count) {
  art::Canvas canvas(grid.width(), grid.height());
  int n = count < 0 ? grid.count() : count;
  for (int i = 0; i < n; ++i)
    art::DrawFrame(canvas.cr(), grid, i, [&](cairo_t* cr) { frame(cr, i); });
  return canvas.pixels();
}

void KeyFrames(art::Pixels& pixels, const art::FrameGrid& grid, std::initializer_list<int> frames,
               int min_level) {
  for (int f : frames) {
    // KeyOnBlack takes a whole image, so the cell is copied out, keyed alone and put back in
    // place.
    art::Pixels cell(grid.frame_w, grid.frame_h);
    for (int y = 0; y < grid.frame_h; ++y)
      for (int x = 0; x < grid.frame_w; ++x)
        cell.at(x, y) = pixels.at(grid.x(f) + x, grid.y(f) + y);
    art::KeyOnBlack(cell, min_level);
    art::Blit(pixels, cell, grid.x(f), grid.y(f));
  }
}

art::Pixels DrawPicture(int width, int height, const std::function<void(cairo_t*)>& draw) {
  art::Canvas canvas(width, height);
  cairo_save(canvas.cr());
  draw(canvas.cr());
  cairo_restore(canvas.cr());
  return canvas.pixels();
}

}  // namespace sprites
