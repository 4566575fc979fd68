// draw.h -- small cairo helpers shared by the texture generators: colours,
// common paths, shaded fills, soft glows, text, and sprite-sheet frames.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace art {

// Colour with components in 0..1.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

// From 0xRRGGBB.
Rgb Hex(uint32_t rgb);
// a + (b - a) * t.
Rgb Mix(Rgb a, Rgb b, double t);
// Towards white (t > 0) or towards black (t < 0), |t| <= 1.
Rgb Shade(Rgb c, double t);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (they add to the current path; the caller fills or strokes).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// xy holds n points as x0, y0, x1, y1, ...; the path is closed.
void PolygonPath(cairo_t* cr, const double* xy, int n);
// Star of `points` tips; rotation in radians, 0 puts a tip straight up.
void StarPath(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points,
              double rotation = 0.0);

// Fills the current path with `fill` and strokes it with `line` (width w);
// the path is consumed.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width, double alpha = 1.0);
// Fills the current path with a ball-like radial gradient lit from the upper
// left (light, base, dark rim) over the circle (cx, cy, r); the path is kept.
void FillShaded(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha = 1.0);
struct ColorStop {
  double offset;
  Rgb color;
};
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1);
// the path is kept.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<ColorStop> stops);
// FillShaded, then strokes the path with `line` (width w); the path is consumed.
void FillShadedStroke(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb line,
                      double width);
// Soft round glow: intensity at the centre, fading smoothly to nothing at
// radius. Drawn with the current operator.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double intensity = 1.0);
// A shaded sphere with a highlight, outlined.
void Ball(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb outline, double line_width);

// Text in the given family ("Liberation Sans", "Liberation Serif", ...),
// centred on (cx, cy) by its ink box. Fills with the current source.
void TextCentered(cairo_t* cr, const char* text, double cx, double cy, double size,
                  bool bold = true, const char* family = "Liberation Sans");
// Adds the text's outline to the path, centred as TextCentered.
void TextPathCentered(cairo_t* cr, const char* text, double cx, double cy, double size,
                      bool bold = true, const char* family = "Liberation Sans");
// Frees the font caches that cairo and fontconfig keep after drawing text, so
// a generator exits clean under LeakSanitizer. Call once, last, when every
// cairo object is gone.
void ReleaseFontCaches();

// Sprite sheet of equal frames. Frame i sits at column i / rows and row
// i % rows when numbered down the columns, else at row i / columns and
// column i % columns.
struct FrameGrid {
  int frame_w;
  int frame_h;
  int columns;
  int rows;
  bool column_order;

  int count() const { return columns * rows; }
  int x(int index) const;
  int y(int index) const;
  int width() const { return frame_w * columns; }
  int height() const { return frame_h * rows; }
};

// Draws one frame: saves the state, translates to the frame's origin and clips
// to it, calls draw(cr), restores.
template <class Fn>
void DrawFrame(cairo_t* cr, const FrameGrid& grid, int index, Fn&& draw) {
  cairo_save(cr);
  cairo_translate(cr, grid.x(index), grid.y(index));
  cairo_rectangle(cr, 0, 0, grid.frame_w, grid.frame_h);
  cairo_clip(cr);
  cairo_new_path(cr);
  draw(cr);
  cairo_restore(cr);
}

}  // namespace art
