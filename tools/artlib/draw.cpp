/*
 * Draws on a cairo context that the caller owns and that carries path, source and line width from
 * one call to the next. Path helpers append shapes, fill helpers paint the path and keep or
 * consume it, while Glow and Ball throw away the current path and start their own. The context
 * still holds the last gradient as its source afterwards, so set a colour before drawing more.
 * FrameGrid turns a frame number into a pixel origin for DrawFrame.
 */
#include "artlib/draw.h"

#include <algorithm>
#include <cmath>

#include <fontconfig/fontconfig.h>

namespace art {

Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(Rgb c, double t) {
  return t >= 0 ? Mix(c, Rgb{1, 1, 1}, std::min(t, 1.0)) : Mix(c, Rgb{0, 0, 0}, std::min(-t, 1.0));
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale has no inverse and would put the whole context into an error state, so a flat
  // ellipse adds nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // The path keeps its shape after the restore, and a later stroke gets an even line width instead
  // of one stretched by rx and ry.
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Corner arcs may not overlap: a 40 x 10 box with radius 8 gets radius 5 and round ends.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, const double* xy, int n) {
  if (n < 2) return;
  cairo_move_to(cr, xy[0], xy[1]);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points,
              double rotation) {
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate at half a tip's spacing; with 5 points the step is 36
    // degrees. Taking off a quarter turn points the first tip up, as y grows downwards.
    double a = rotation - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? r_out : r_in;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width, double alpha) {
  SetColor(cr, fill, alpha);
  cairo_fill_preserve(cr);
  SetColor(cr, line, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void FillShaded(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha) {
  // The light circle is small and off centre but lies inside the outer one, so the gradient covers
  // the whole ball. A radius of 10 puts the light 3.5 left and 4 up.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
  Rgb hi = Shade(base, 0.55), dark = Shade(base, -0.45);
  cairo_pattern_add_color_stop_rgba(p, 0.0, hi.r, hi.g, hi.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1.0, dark.r, dark.g, dark.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<ColorStop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const ColorStop& s : stops)
    cairo_pattern_add_color_stop_rgb(p, s.offset, s.color.r, s.color.g, s.color.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillShadedStroke(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb line,
                      double width) {
  FillShaded(cr, cx, cy, r, base);
  SetColor(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double intensity) {
  if (radius <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  // Smooth falloff (roughly (1 - t^2)^2): soft in the middle, no visible rim.
  for (int i = 0; i <= 8; ++i) {
    double t = i / 8.0;
    // Half way out k is 0.75, so the stop gets 0.5625 of the intensity; at the rim it is 0.
    double k = (1 - t * t);
    cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, intensity * k * k);
  }
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Ball(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb outline, double line_width) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillShaded(cr, cx, cy, r, base);
  SetColor(cr, outline);
  cairo_set_line_width(cr, line_width);
  cairo_stroke(cr);
  // Highlight.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, 0, cx - r * 0.35,
                                                   cy - r * 0.4, r * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  // The stroke above consumed the circle, so it is drawn again to keep the highlight inside the
  // ball.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

void PlaceText(cairo_t* cr, const char* text, double cx, double cy, double size, bool bold,
               const char* family) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // The bearings are the offset from the pen position to the ink box, so taking them off centres
  // the visible ink instead of the advance width or the baseline.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
}

}  // namespace

void TextCentered(cairo_t* cr, const char* text, double cx, double cy, double size, bool bold,
                  const char* family) {
  PlaceText(cr, text, cx, cy, size, bold, family);
  cairo_show_text(cr, text);
}

void TextPathCentered(cairo_t* cr, const char* text, double cx, double cy, double size, bool bold,
                      const char* family) {
  PlaceText(cr, text, cx, cy, size, bold, family);
  cairo_text_path(cr, text);
}

void ReleaseFontCaches() {
  // Cairo goes first because its font caches hold fontconfig objects, which FcFini expects to be
  // released.
  cairo_debug_reset_static_data();
  FcFini();
}

int FrameGrid::x(int index) const {
  // With 4 columns and 2 rows, frame 5 is in column 2 when counted down the columns and in column
  // 1 when counted across.
  int col = column_order ? index / rows : index % columns;
  return col * frame_w;
}

int FrameGrid::y(int index) const {
  int row = column_order ? index % rows : index / columns;
  return row * frame_h;
}

}  // namespace art
