/*
 * Draws shaded metal, coins, gems and small marks on the caller's cairo context, placed by a
 * centre and a size. Most tints are derived from one base colour, so a new metal or gem needs a
 * single value. FillMetal finishes a path its caller has built, and Coin relies on it for the
 * face. The helpers leave colour and line settings changed, so callers set their own before
 * drawing on.
 */
#include "sprites/treasure_art.h"

#include <cmath>

#include "sprites/puppet.h"

namespace sprites {

using art::Rgb;

// The light falls from the top left to the bottom right across a square of half-width r, so r
// should be near the half-size of the shape, or the sheen comes out too flat or too steep. The
// stroke at the end uses up the path.
void FillMetal(cairo_t* cr, double cx, double cy, double r, Rgb metal) {
  art::FillLinear(cr, cx - r, cy - r, cx + r, cy + r,
                  {{0, art::Shade(metal, 0.6)}, {0.45, metal}, {1, art::Shade(metal, -0.45)}});
  art::SetColor(cr, OutlineOf(metal));
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Coin(cairo_t* cr, double cx, double cy, double r, Rgb metal) {
  // Edge.
  cairo_new_path(cr);
  // The same ellipse set 1.2 lower in a dark tint. The face then covers all of it but a sliver at
  // the bottom, which reads as the coin's thickness.
  art::EllipsePath(cr, cx, cy + 1.2, r, r * 0.92);
  art::SetColor(cr, art::Shade(metal, -0.45));
  cairo_fill(cr);
  cairo_new_path(cr);
  art::EllipsePath(cr, cx, cy, r, r * 0.92);
  FillMetal(cr, cx, cy, r, metal);
  cairo_new_path(cr);
  // 0.66 over 0.72 is about 0.92, the same flattening as the face, so the ring runs parallel to
  // the rim.
  art::EllipsePath(cr, cx, cy, r * 0.72, r * 0.66);
  art::SetColor(cr, art::Shade(metal, -0.3));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Stamped star.
  cairo_new_path(cr);
  art::StarPath(cr, cx, cy, r * 0.45, r * 0.2, 5);
  art::SetColor(cr, art::Shade(metal, -0.25));
  cairo_fill(cr);
}

// Starts without clearing the path, so the caller must not leave an open one behind: the first arc
// would be joined to it by a line.
void HazardMark(cairo_t* cr, double cx, double cy, double r, bool with_disc) {
  const Rgb yellow = art::Hex(0xFFE040), dark = art::Hex(0x282010);
  if (with_disc) {
    art::SetColor(cr, yellow);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  art::SetColor(cr, dark);
  for (int i = 0; i < 3; ++i) {
    // The blades point at -90, 30 and 150 degrees, the first straight up. Each is one radian wide,
    // about 57 degrees, which leaves slightly wider gaps.
    double a = -M_PI / 2 + i * 2 * M_PI / 3;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r * 0.85, a - 0.5, a + 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // The yellow circle covers the place where the wedges meet; the smaller dark hub must follow it
  // to stay visible.
  art::SetColor(cr, yellow);
  cairo_arc(cr, cx, cy, r * 0.25, 0, 2 * M_PI);
  cairo_fill(cr);
  art::SetColor(cr, dark);
  cairo_arc(cr, cx, cy, r * 0.14, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  art::StarPath(cr, cx, cy, r, r * 0.22, 4);
  art::SetColor(cr, Rgb{1, 1, 1}, 0.95);
  cairo_fill(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double r, GemCut cut, Rgb color) {
  cairo_new_path(cr);
  // Each case just lays down the outline. The body, facets and rim below are shared, so a new cut
  // needs no more than a path around (cx, cy).
  switch (cut) {
    case GemCut::Round: cairo_arc(cr, cx, cy, r, 0, 2 * M_PI); break;
    case GemCut::Square:
      art::RoundRectPath(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.35);
      break;
    case GemCut::Pear:
      cairo_move_to(cr, cx, cy - r * 1.15);
      cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.4, cx + r * 1.0, cy + 0.1 * r, cx + r * 0.8,
                     cy + r * 0.6);
      cairo_curve_to(cr, cx + r * 0.5, cy + r * 1.1, cx - r * 0.5, cy + r * 1.1, cx - r * 0.8,
                     cy + r * 0.6);
      cairo_curve_to(cr, cx - r * 1.0, cy + 0.1 * r, cx - r * 0.5, cy - r * 0.4, cx, cy - r * 1.15);
      cairo_close_path(cr);
      break;
    case GemCut::Heart:
      cairo_move_to(cr, cx, cy + r);
      cairo_curve_to(cr, cx - r * 1.4, cy, cx - r * 0.9, cy - r * 1.2, cx, cy - r * 0.45);
      cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.2, cx + r * 1.4, cy, cx, cy + r);
      cairo_close_path(cr);
      break;
    case GemCut::Marquise:
      cairo_move_to(cr, cx - r * 1.15, cy);
      cairo_curve_to(cr, cx - r * 0.5, cy - r * 0.9, cx + r * 0.5, cy - r * 0.9, cx + r * 1.15, cy);
      cairo_curve_to(cr, cx + r * 0.5, cy + r * 0.9, cx - r * 0.5, cy + r * 0.9, cx - r * 1.15, cy);
      cairo_close_path(cr);
      break;
    case GemCut::Oval: art::EllipsePath(cr, cx, cy, r * 0.75, r * 1.05); break;
    case GemCut::Triangle: {
      double pts[6] = {cx,           cy - r * 1.05, cx + r * 1.05, cy + r * 0.75, cx - r * 1.05,
                       cy + r * 0.75};
      art::PolygonPath(cr, pts, 3);
      break;
    }
    case GemCut::Cushion: {
      double pts[16];
      for (int i = 0; i < 8; ++i) {
        // The half step puts the corners at 22.5, 67.5 degrees and so on, which gives the octagon
        // flat sides at the top, bottom, left and right.
        double a = (i + 0.5) * M_PI / 4;
        pts[2 * i] = cx + std::cos(a) * r;
        pts[2 * i + 1] = cy + std::sin(a) * r;
      }
      art::PolygonPath(cr, pts, 8);
      break;
    }
  }
  // cairo_clip uses up the path and the facets build new ones, so the outline is copied here for
  // the final stroke. The copy belongs to this function and is freed once it has been appended
  // again.
  cairo_path_t* outline = cairo_copy_path(cr);
  // Body: a gradient from light to deep.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r * 1.2);
  Rgb hi = art::Shade(color, 0.55), lo = art::Shade(color, -0.5);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, color.r, color.g, color.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // Facets: lines from a smaller table to the rim.
  cairo_save(cr);
  cairo_clip(cr);
  art::SetColor(cr, art::Shade(color, 0.35), 0.7);
  cairo_set_line_width(cr, 0.7);
  // For r = 9 the table is a square 8.1 wide. The facet lines start 4.86 from the centre and run
  // out to 13.5, beyond the rim, where the clip cuts them to the shape of the stone.
  double t = r * 0.45;
  cairo_rectangle(cr, cx - t, cy - t, 2 * t, 2 * t);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    cairo_move_to(cr, cx + std::cos(a) * t * 1.2, cy + std::sin(a) * t * 1.2);
    cairo_line_to(cr, cx + std::cos(a) * r * 1.5, cy + std::sin(a) * r * 1.5);
  }
  cairo_stroke(cr);
  // A lit facet.
  art::SetColor(cr, Rgb{1, 1, 1}, 0.55);
  cairo_move_to(cr, cx - t, cy - t);
  cairo_line_to(cr, cx - r * 1.2, cy - r * 1.2);
  cairo_line_to(cr, cx, cy - r * 1.5);
  cairo_line_to(cr, cx, cy - t);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The clip has to go before the rim is stroked, or the outer half of the line would be cut away.
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, outline);
  cairo_path_destroy(outline);
  art::SetColor(cr, OutlineOf(color));
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace sprites
