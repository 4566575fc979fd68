// The scarab: a beetle seen from above, turned to each of the eight facings,
// with four frames of scuttling legs. Light shell so the tints show.
#include <cmath>

#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

const Rgb kShell = Hex(0xEAD9A6);
const Rgb kBody = Hex(0x9C8452);
const Rgb kLeg = Hex(0x7A6440);

// Beetle pointing up (negative y), centred on the origin.
void DrawBeetle(cairo_t* cr, int frame) {
  // Legs: two tripods moving in turn.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  double phase = frame * M_PI / 2;
  for (int i = 0; i < 3; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      int tripod = (i + (side > 0 ? 1 : 0)) % 2;
      double swing = std::sin(phase + tripod * M_PI) * 2.2;
      double by = -2.5 + i * 3.2;
      double kx = side * 7.5, ky = by - 1.5 + swing * 0.5 + (i - 1) * 1.2;
      double fx = side * 10.5, fy = by + (i - 1) * 4.0 + swing;
      cairo_move_to(cr, side * 3, by);
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, fx, fy);
      art::SetColor(cr, OutlineOf(kLeg));
      cairo_set_line_width(cr, 2.6);
      cairo_stroke_preserve(cr);
      art::SetColor(cr, kLeg);
      cairo_set_line_width(cr, 1.3);
      cairo_stroke(cr);
    }
  }
  // Antennae and mandibles.
  for (int side = -1; side <= 1; side += 2) {
    double wig = std::sin(phase * 2 + side) * 0.8;
    cairo_move_to(cr, side * 1.5, -10);
    cairo_curve_to(cr, side * 3, -13, side * (5 + wig), -13.5, side * (6 + wig), -12);
    art::SetColor(cr, OutlineOf(kLeg));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, side * 1.0, -11.2);
    cairo_curve_to(cr, side * 3.2, -12, side * 2.8, -14.2, side * 0.8, -14.5);
    art::SetColor(cr, Hex(0x5A4428));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // Head.
  cairo_new_path(cr);
  art::EllipsePath(cr, 0, -9.5, 3.4, 2.8);
  art::FillShadedStroke(cr, 0, -9.5, 3.4, kBody, OutlineOf(kBody), 0.9);
  // Thorax.
  cairo_new_path(cr);
  art::EllipsePath(cr, 0, -5.5, 5.6, 3.3);
  art::FillShaded(cr, 0, -5.5, 5.6, kShell);
  art::SetColor(cr, OutlineOf(kShell));
  cairo_stroke(cr);
  // Wing cases.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -2.6);
    cairo_curve_to(cr, side * 7.5, -3.2, side * 7.8, 6, side * 4.5, 9.5);
    cairo_curve_to(cr, side * 2.5, 11.2, side * 0.6, 11.5, 0, 11);
    cairo_close_path(cr);
    art::FillShadedStroke(cr, side * 2.5, 2, 9, kShell, OutlineOf(kShell), 0.9);
    // A darker marking on each case.
    cairo_new_path(cr);
    art::EllipsePath(cr, side * 3.4, 3.5, 1.6, 3.0);
    art::SetColor(cr, art::Shade(kShell, -0.35), 0.8);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0, -2.6);
  cairo_line_to(cr, 0, 11);
  art::SetColor(cr, OutlineOf(kShell));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void DrawScarabFrame(cairo_t* cr, int index) {
  int direction = index / 4, frame = index % 4;
  cairo_translate(cr, 16, 16);
  // Direction 7 points up; each step clockwise turns 45 degrees.
  cairo_rotate(cr, ((direction + 1) % 8) * M_PI / 4);
  cairo_scale(cr, 0.9, 0.9);
  DrawBeetle(cr, frame);
}

}  // namespace

void AddScarabSprites(SpriteSet& set) {
  set.Add("units/scarab/scarab0.bmp", DrawSheet(Grid32x32(), DrawScarabFrame), Store::KeyedBmp);
}

}  // namespace sprites
