/*
 * Builds the screen textures' common shapes from cairo paths, gradients and strokes. Most helpers
 * follow one pattern: lay a path, set a gradient or colour, fill while keeping the path, then
 * stroke it, so outlines sit over the fill's edge. The larger pieces save and restore the cairo
 * state around their work, while the small fill and stroke helpers leave their source and line
 * settings behind. Cairo does not count the path as saved state, so helpers that finish a shape
 * use the path up, and those that only add one leave it for the caller.
 */
#include "screens/kit.h"

#include <cmath>

namespace screens {

using art::Rgb;

namespace {

void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.alpha);
}

// Shared by TextWidth and Letter so that measured and drawn text use the same font. It changes the
// context's font, which is why both call it between a save and a restore.
void SelectBold(cairo_t* cr, double size, const char* family) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

}  // namespace

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so ours is dropped at once; without this
  // each call would leak a pattern.
  cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops) {
  // The inner circle has radius 0 at the same centre, so stop 0 is the centre point and stop 1
  // lies at distance r; beyond r the last colour continues.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void Plate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base,
           double alpha) {
  cairo_save(cr);
  art::RoundRectPath(cr, x, y, w, h, radius);
  // The close stops at 0.45 and 0.55 make a visible fold across the middle. For the score plate, y
  // = 3 and h = 58, it falls between about y = 29 and y = 35.
  SetLinear(cr, 0, y, 0, y + h,
            {{0, art::Shade(base, 0.35), alpha},
             {0.45, base, alpha},
             {0.55, art::Shade(base, -0.15), alpha},
             {1, art::Shade(base, -0.45), alpha}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, art::Shade(base, -0.7), alpha);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Light rim along the inside top.
  art::RoundRectPath(cr, x + 2, y + 2, w - 4, h - 4, std::max(0.0, radius - 2));
  // The stroke goes all the way round, but its alpha fades to 0 at half height, so the rim shows
  // only on the upper half.
  SetLinear(cr, 0, y, 0, y + h,
            {{0, art::Shade(base, 0.7), 0.9 * alpha}, {0.5, base, 0.0}, {1, base, 0.0}});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void BevelBlock(cairo_t* cr, double x, double y, double w, double h, double b, Rgb face) {
  cairo_save(cr);
  const double x1 = x + w, y1 = y + h;
  // Top and left bevels, lit.
  double top[] = {x, y, x1, y, x1 - b, y + b, x + b, y + b};
  // The count is in points, not numbers: eight doubles make four corners. The four bevels meet
  // along the corner diagonals, so `b` must stay below half of the shorter side to leave room for
  // the face.
  art::PolygonPath(cr, top, 4);
  art::SetColor(cr, art::Shade(face, 0.35));
  cairo_fill(cr);
  double left[] = {x, y, x + b, y + b, x + b, y1 - b, x, y1};
  art::PolygonPath(cr, left, 4);
  art::SetColor(cr, art::Shade(face, 0.18));
  cairo_fill(cr);
  // Bottom and right bevels, in shade.
  double bottom[] = {x, y1, x + b, y1 - b, x1 - b, y1 - b, x1, y1};
  art::PolygonPath(cr, bottom, 4);
  art::SetColor(cr, art::Shade(face, -0.45));
  cairo_fill(cr);
  double right[] = {x1, y, x1, y1, x1 - b, y1 - b, x1 - b, y + b};
  art::PolygonPath(cr, right, 4);
  art::SetColor(cr, art::Shade(face, -0.3));
  cairo_fill(cr);
  // Face.
  cairo_rectangle(cr, x + b, y + b, w - 2 * b, h - 2 * b);
  SetLinear(cr, x, y, x1, y1, {{0, art::Shade(face, 0.08)}, {1, art::Shade(face, -0.1)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void FillLit(cairo_t* cr, Rgb base, Rgb line, double width, double alpha) {
  double x0, y0, x1, y1;
  // Taken from the path before it is filled, without any line width. The padlock body of the help
  // pages, for example, is lit from (52, 86) to (76, 106).
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  SetLinear(cr, x0, y0, x1, y1,
            {{0, art::Shade(base, 0.3), alpha},
             {0.45, base, alpha},
             {1, art::Shade(base, -0.35), alpha}});
  cairo_fill_preserve(cr);
  if (width > 0) {
    art::SetColor(cr, line, alpha);
    cairo_set_line_width(cr, width);
    // There is no save here, so the round join, line width and source stay set for whatever the
    // caller draws next.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    // With no outline the kept path must be dropped by hand, or the next shape would be added to
    // it.
    cairo_new_path(cr);
  }
}

void StrokeColor(cairo_t* cr, Rgb color, double width) {
  art::SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void OutlinedStroke(cairo_t* cr, double width, Rgb fill, Rgb line, double rim) {
  art::SetColor(cr, line);
  // The rim is shared by both sides: width 10 with rim 3 strokes 13 first, then 10 on top, leaving
  // 1.5 of `line` along each edge.
  cairo_set_line_width(cr, width + rim);
  cairo_stroke_preserve(cr);
  art::SetColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void BeginFigure(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling after translating keeps (cx, cy) in the caller's units. With size 50 at (32, 32), the
  // box corner (50, -50) lands on (57, 7). Line widths shrink too, so 2 becomes 1 pixel. Size must
  // not be 0, since cairo rejects a scale of zero.
  cairo_scale(cr, size / 100.0, size / 100.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// The rectangle should lie inside `src`: the coordinates are passed on without clipping.
art::Pixels Crop(const art::Pixels& src, int x, int y, int w, int h) {
  art::Pixels out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.at(i, j) = src.at(x + i, y + j);
  return out;
}

double TextWidth(cairo_t* cr, const char* text, double size, const char* family) {
  cairo_save(cr);
  SelectBold(cr, size, family);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_restore(cr);
  // This is ink, not advance, so trailing spaces add nothing. Letter's outline reaches a further
  // outline_width beyond it on each side.
  return e.width;
}

void Letter(cairo_t* cr, const char* text, double cx, double cy, const Lettering& s) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SelectBold(cr, s.size, s.family);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Cairo places text by its baseline origin, so the bearings are taken off to centre the ink
  // itself. Ink 40 x 14 with bearings (1, -14), centred on (64, 16), starts at x = 43, y = 23 and
  // covers 44 to 84 across and 9 to 23 down.
  const double x = cx - e.width / 2 - e.x_bearing;
  const double y = cy - e.height / 2 - e.y_bearing;
  const double top = cy - e.height / 2, bottom = cy + e.height / 2;
  if (s.shadow > 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + s.shadow, y + s.shadow);
    cairo_text_path(cr, text);
    art::SetColor(cr, art::Shade(s.outline, -0.5), 0.6);
    cairo_set_line_width(cr, s.outline_width * 2 + 1);
    // Stroke and fill overlap inside the letters, where two layers at 0.6 build up to 0.84, so the
    // shadow is denser in its core than at its rim.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text);
  if (s.outline_width > 0) {
    art::SetColor(cr, s.outline);
    // Doubled because the inner half of the stroke is hidden by the fill that follows; an
    // outline_width of 1.2 strokes 2.4 and shows 1.2.
    cairo_set_line_width(cr, s.outline_width * 2);
    cairo_stroke_preserve(cr);
  }
  SetLinear(cr, 0, top, 0, bottom, {{0, s.top}, {1, s.bottom}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  // Starts at the bottom tip and runs up the left side to the notch, then down the right side with
  // mirrored numbers; a change to one side needs the same change on the other.
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.7, cx - s * 1.0, cy + s * 0.2, cx - s * 0.98,
                 cy - s * 0.3);
  cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.85, cx - s * 0.25, cy - s * 1.0, cx, cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.25, cy - s * 1.0, cx + s * 0.95, cy - s * 0.85, cx + s * 0.98,
                 cy - s * 0.3);
  cairo_curve_to(cr, cx + s * 1.0, cy + s * 0.2, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

void DrawHeart(cairo_t* cr, double cx, double cy, double size, Rgb base) {
  cairo_save(cr);
  cairo_new_path(cr);
  HeartPath(cr, cx, cy, size);
  SetRadial(cr, cx - size * 0.18, cy - size * 0.2, size * 0.75,
            {{0, art::Shade(base, 0.55)}, {0.4, base}, {1, art::Shade(base, -0.55)}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, art::Shade(base, -0.7));
  // The outline scales with the heart, 1.62 at size 27, but stays at least 1 so that small hearts
  // keep a visible edge.
  cairo_set_line_width(cr, std::max(1.0, size * 0.06));
  cairo_stroke(cr);
  // Highlight.
  art::EllipsePath(cr, cx - size * 0.22, cy - size * 0.2, size * 0.12, size * 0.08);
  art::SetColor(cr, Rgb{1, 1, 1}, 0.75);
  cairo_fill(cr);
  cairo_restore(cr);
}

void KeyPath(cairo_t* cr, double cx, double cy, double len, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  const double u = len / 10;  // the key runs from x -5u (bow) to +5u (bit)
  // Bow: a ring.
  cairo_new_sub_path(cr);
  cairo_arc(cr, -3.0 * u, 0, 2.0 * u, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  // Run against the outer circle, so the windings cancel and the ring's middle stays open.
  // Starting a new sub-path avoids a line joining the two circles.
  cairo_arc_negative(cr, -3.0 * u, 0, 0.95 * u, 2 * M_PI, 0);
  // Shank and bit.
  cairo_rectangle(cr, -1.2 * u, -0.45 * u, 6.2 * u, 0.9 * u);
  cairo_rectangle(cr, 3.3 * u, 0.3 * u, 0.7 * u, 1.6 * u);
  cairo_rectangle(cr, 4.3 * u, 0.3 * u, 0.7 * u, 1.2 * u);
  // Only the transform is undone; the points already added keep their turned positions, so the
  // caller can fill in its own coordinates.
  cairo_restore(cr);
}

void DrawKey(cairo_t* cr, double cx, double cy, double len, double angle) {
  cairo_save(cr);
  cairo_new_path(cr);
  // The shank overlaps the ring and the teeth overlap the shank. The winding rule fills those
  // overlaps, where even-odd would cut holes in them.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  KeyPath(cr, cx, cy, len, angle);
  // Set outside the key's rotation, so the light comes from the upper left whatever the angle.
  SetLinear(cr, cx - len / 2, cy - len / 3, cx + len / 2, cy + len / 3,
            {{0, art::Hex(0xFFF3A0)}, {0.5, art::Hex(0xF0B828)}, {1, art::Hex(0xA0660E)}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, art::Hex(0x5A3608));
  cairo_set_line_width(cr, std::max(1.0, len * 0.04));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawBomb(cairo_t* cr, double cx, double cy, double r, Rgb body, double spark) {
  cairo_save(cr);
  // Fuse cap and fuse.
  cairo_rectangle(cr, cx - r * 0.28, cy - r * 1.12, r * 0.56, r * 0.3);
  art::SetColor(cr, art::Shade(body, 0.25));
  cairo_fill_preserve(cr);
  art::SetColor(cr, art::Shade(body, -0.6));
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy - r * 1.1);
  cairo_curve_to(cr, cx + r * 0.1, cy - r * 1.5, cx + r * 0.5, cy - r * 1.45, cx + r * 0.6,
                 cy - r * 1.7);
  art::SetColor(cr, art::Hex(0xC8A060));
  cairo_set_line_width(cr, std::max(1.0, r * 0.12));
  cairo_stroke(cr);
  // Painted after the cap so that it covers the cap's lower part; only the piece above the ball
  // stays visible.
  art::Ball(cr, cx, cy, r, body, art::Shade(body, -0.7), std::max(1.0, r * 0.08));
  // A spark of 0 leaves the fuse unlit; larger values scale glow and star together at the fuse's
  // end. For r = 20 that is 12 right of and 34 above the centre, so leave room above the ball.
  if (spark > 0) {
    art::Glow(cr, cx + r * 0.6, cy - r * 1.7, r * 0.7 * spark, art::Hex(0xFFC040), 0.9);
    Sparkle(cr, cx + r * 0.6, cy - r * 1.7, r * 0.45 * spark, art::Hex(0xFFF0A0));
  }
  cairo_restore(cr);
}

void OvalGlow(cairo_t* cr, double cx, double cy, double radius, double sx, double sy, Rgb color,
              double intensity, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (angle != 0) cairo_rotate(cr, angle);
  // Being the last transform set, the stretch acts first and the turn after it: radius 10 with sx
  // = 2, sy = 1 and a quarter turn gives an oval reaching 10 sideways and 20 up and down.
  cairo_scale(cr, sx, sy);
  art::Glow(cr, 0, 0, radius, color, intensity);
  cairo_restore(cr);
}

void GameTitle(cairo_t* cr, double cx, double name_y, double name_size, double sub_y,
               double sub_size) {
  Lettering name;
  name.size = name_size;
  name.family = "Liberation Serif";
  name.top = art::Hex(0xFFF8C8);
  name.bottom = art::Hex(0xE89020);
  name.outline = art::Hex(0x2A1204);
  // Outline and shadow are fractions of the letter size, so the title keeps its look at any scale:
  // size 40 gives 2.2 and 2.6.
  name.outline_width = name_size * 0.055;
  name.shadow = name_size * 0.065;
  Letter(cr, "VEK BRUND", cx, name_y, name);
  Lettering sub;
  sub.size = sub_size;
  sub.top = art::Hex(0xE8F4FF);
  sub.bottom = art::Hex(0x98B8E0);
  sub.outline = art::Hex(0x0A1020);
  sub.outline_width = sub_size * 0.12;
  sub.shadow = sub_size * 0.1;
  Letter(cr, "AND THE RADEDAZIV OF UL VAROSA", cx, sub_y, sub);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha) {
  cairo_save(cr);
  // The glow goes down first so the star stays crisp on top; `alpha` fades both, 0.5 giving a glow
  // of 0.3.
  art::Glow(cr, cx, cy, r * 1.2, color, 0.6 * alpha);
  art::StarPath(cr, cx, cy, r, r * 0.22, 4);
  art::SetColor(cr, art::Shade(color, 0.6), alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace screens
