// The level gate as a picture.
#include <cmath>

#include "screens/figures.h"
#include "screens/kit.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

// ---- the gate ----

void Tower(cairo_t* cr, double x, double w, const GateStyle& s) {
  cairo_rectangle(cr, x, 14, w, 114);
  FillLit(cr, s.stone, s.stone_dark, 2);
  // Battlements.
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, x - 2 + i * (w / 2.0), 4, w / 3.0 + 1, 12);
    FillLit(cr, s.stone, s.stone_dark, 1.5);
  }
  // Courses of stone.
  for (double y = 30; y < 128; y += 16) {
    cairo_move_to(cr, x + 1, y);
    cairo_line_to(cr, x + w - 1, y);
  }
  art::SetColor(cr, s.stone_dark, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void DoorLeaf(cairo_t* cr, double x0, double x1, double top_inner, double top_outer,
              const GateStyle& s) {
  // A leaf from x0 (hinge side) to x1, its top following the arch.
  cairo_move_to(cr, x0, top_outer);
  cairo_line_to(cr, x1, top_inner);
  cairo_line_to(cr, x1, 128);
  cairo_line_to(cr, x0, 128);
  cairo_close_path(cr);
  FillLit(cr, s.door, art::Shade(s.door, -0.7), 1.5);
  // Planks.
  const double step = (x1 - x0) / 3;
  for (int i = 1; i < 3; ++i) {
    double x = x0 + i * step;
    cairo_move_to(cr, x, top_outer + (top_inner - top_outer) * i / 3.0 + 2);
    cairo_line_to(cr, x, 127);
  }
  art::SetColor(cr, art::Shade(s.door, -0.5), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Iron bands with studs.
  for (double y : {70.0, 108.0}) {
    cairo_rectangle(cr, std::min(x0, x1), y, std::fabs(x1 - x0), 5);
    FillLit(cr, s.metal, art::Shade(s.metal, -0.7), 1);
    for (int i = 0; i < 3; ++i) {
      art::EllipsePath(cr, x0 + (i + 0.5) * step, y + 2.5, 1.5, 1.5);
      art::SetColor(cr, art::Shade(s.metal, 0.6));
      cairo_fill(cr);
    }
  }
}

}  // namespace

// Drawn in a 128 x 128 frame: towers at the sides, an arch between them and
// the doorway in the lower half, where the game draws the lock.
void DrawGate(cairo_t* cr, double x, double y, double w, double h, const GateStyle& s, bool open) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / 128.0, h / 128.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Wall behind the arch.
  cairo_rectangle(cr, 24, 22, 80, 106);
  FillLit(cr, art::Shade(s.stone, -0.12), s.stone_dark, 2);
  // Doorway.
  cairo_move_to(cr, 34, 128);
  cairo_line_to(cr, 34, 62);
  cairo_arc(cr, 64, 62, 30, M_PI, 2 * M_PI);
  cairo_line_to(cr, 94, 128);
  cairo_close_path(cr);
  if (open) {
    SetLinear(cr, 0, 32, 0, 128,
              {{0, art::Shade(s.glow, -0.5)}, {0.6, s.glow}, {1, art::Shade(s.glow, 0.6)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    art::Glow(cr, 64, 118, 44, art::Shade(s.glow, 0.7), 0.9);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Leaves swung inwards: narrow, seen edge-on.
    DoorLeaf(cr, 34, 42, 54, 62, s);
    DoorLeaf(cr, 94, 86, 54, 62, s);
  } else {
    art::SetColor(cr, art::Shade(s.door, -0.6));
    cairo_fill(cr);
    DoorLeaf(cr, 34, 64, 32, 44, s);
    DoorLeaf(cr, 94, 64, 32, 44, s);
    cairo_move_to(cr, 64, 32);
    cairo_line_to(cr, 64, 128);
    StrokeColor(cr, art::Shade(s.door, -0.75), 1.5);
  }
  // Arch stones and the keystone.
  cairo_new_path(cr);
  cairo_arc(cr, 64, 62, 34, M_PI, 2 * M_PI);
  cairo_arc_negative(cr, 64, 62, 28, 2 * M_PI, M_PI);
  cairo_close_path(cr);
  FillLit(cr, art::Shade(s.stone, 0.1), s.stone_dark, 1.5);
  for (int i = 1; i < 7; ++i) {
    double a = M_PI + i * M_PI / 7;
    cairo_move_to(cr, 64 + 28 * std::cos(a), 62 + 28 * std::sin(a));
    cairo_line_to(cr, 64 + 34 * std::cos(a), 62 + 34 * std::sin(a));
  }
  StrokeColor(cr, s.stone_dark, 1.2);
  double key[] = {57, 24, 71, 24, 69, 36, 59, 36};
  art::PolygonPath(cr, key, 4);
  FillLit(cr, art::Shade(s.stone, 0.25), s.stone_dark, 1.5);
  // Door posts.
  for (double px : {30.0, 94.0}) {
    cairo_rectangle(cr, px, 62, 4, 66);
    FillLit(cr, art::Shade(s.stone, 0.05), s.stone_dark, 1);
  }
  Tower(cr, 4, 22, s);
  Tower(cr, 102, 22, s);
  // Torches on the towers, lit.
  for (double tx : {15.0, 113.0}) {
    art::Glow(cr, tx, 44, 14, Hex(0xFFA040), 0.8);
    art::EllipsePath(cr, tx, 44, 2.5, 4);
    art::SetColor(cr, Hex(0xFFF0A0));
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 1.5, 47, 3, 8);
    art::SetColor(cr, Hex(0x4A2A10));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace screens
