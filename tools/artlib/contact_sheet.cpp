/*
 * Places the pictures in a first pass and paints them in a second, because the canvas can only be
 * created once the total width and height are known. The places vector links the two passes: its
 * index i belongs to entry i. An empty list still gives a small plain sheet, since the width is
 * kept at 64 or more.
 */
#include "artlib/contact_sheet.h"

#include <algorithm>

#include "artlib/image_write.h"

namespace art {

bool WriteContactSheet(const std::string& path, const std::vector<SheetEntry>& entries, int scale,
                       int max_width) {
  const int pad = 8, label_h = 16;
  scale = std::max(1, scale);
  // Layout pass.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = pad, y = pad, row_h = 0, width = 0;
  for (const SheetEntry& e : entries) {
    // Room for the label under small pictures.
    int w = std::max(e.pixels.width * scale, int(e.label.size()) * 6 + 4);
    int h = e.pixels.height * scale + label_h;
    // The test on x lets a picture wider than max_width stand alone in its row and widen the
    // sheet, without an empty row before it. With max_width 100 and widths of 40, the second would
    // need 56 + 40 + 8 = 104 and moves down.
    if (x > pad && x + w + pad > max_width) {
      x = pad;
      y += row_h + pad;
      row_h = 0;
    }
    places.push_back({x, y});
    x += w + pad;
    width = std::max(width, x);
    row_h = std::max(row_h, h);
  }
  int height = y + row_h + pad;
  width = std::max(width, 64);

  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.2);
  cairo_paint(cr);
  for (size_t i = 0; i < entries.size(); ++i) {
    const SheetEntry& e = entries[i];
    int px = places[i].x, py = places[i].y;
    int w = e.pixels.width * scale, h = e.pixels.height * scale;
    // Checkerboard.
    for (int cy = 0; cy < h; cy += 8) {
      for (int cx = 0; cx < w; cx += 8) {
        double g = ((cx / 8 + cy / 8) % 2) ? 0.45 : 0.55;
        cairo_set_source_rgb(cr, g, g, g);
        cairo_rectangle(cr, px + cx, py + cy, std::min(8, w - cx), std::min(8, h - cy));
        cairo_fill(cr);
      }
    }
    cairo_surface_t* s = ToSurface(e.pixels);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    // Drops the scale, so the label is placed and sized in sheet pixels.
    cairo_restore(cr);
    cairo_surface_destroy(s);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, px, py + h + 12);
    cairo_show_text(cr, e.label.c_str());
  }
  return WritePng(path, canvas.pixels());
}

}  // namespace art
