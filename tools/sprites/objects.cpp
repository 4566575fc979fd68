// The sixteen map objects of the objects sheet. Each stands on the two cells
// of its footprint (the lower half of its frame) and rises above them:
// frames 0-3 and 8-11 break, 4-7 are small passable things on the left cell,
// 12-15 are solid stone.
#include <cmath>

#include "artlib/rng.h"
#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"
#include "sprites/treasure_art.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// Paints sixteen pieces of scenery into one sheet, with the frame number choosing the picture.
// DrawObject either calls a helper for a repeated shape such as a barrel or rock, or builds the
// shape in place. Nearly everything follows one cycle on the shared cairo context: start a path,
// fill it with shading, then stroke its outline, which also clears the path for the next shape.
// Parts are painted back to front, so the order of calls decides what covers what. Randomness
// comes from fixed seeds, so the pictures come out the same on each run.
const Rgb kWood = Hex(0xA8703C);
const Rgb kWoodDark = Hex(0x7A4E28);
const Rgb kIron = Hex(0x70747E);
const Rgb kStone = Hex(0xA8A49A);
const Rgb kClay = Hex(0xC8783E);

// Strokes the current path in the outline shade of c and thereby uses it up. The round line join
// stays set on the context for later strokes.
void Outline(cairo_t* cr, Rgb c, double w = 1.0) {
  art::SetColor(cr, OutlineOf(c));
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Fills and outlines the path the caller has built; (cx, cy) and r place the shading, not the
// shape. Unlike art::Shade, which returns a lighter or darker colour, this one draws.
void Shade(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  art::FillShaded(cr, cx, cy, r, c);
  Outline(cr, c);
}

// Fills the path lit like an upright cylinder spanning x0..x1, and outlines it.
void Cylinder(cairo_t* cr, double x0, double x1, Rgb c) {
  // Both gradient points have y = 0, so the colour varies just from left to right: dark at the
  // edges and brightest at 35 percent, as if lit from the left.
  Rgb lo = art::Shade(c, -0.4);
  art::FillLinear(cr, x0, 0, x1, 0, {{0, lo}, {0.35, art::Shade(c, 0.35)}, {1, lo}});
  Outline(cr, c);
}

// cx is the middle and base the ground line; h is measured upwards from base. The parts go on from
// the body to the staves, hoops and lid, each covering the ends of the one before.
void Barrel(cairo_t* cr, double cx, double base, double w, double h) {
  cairo_new_path(cr);
  art::EllipsePath(cr, cx, base - 1, w * 0.5, 3);
  art::SetColor(cr, kWoodDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.5, base - 1);
  // With both control points at 0.62 w the side bulges to about 0.59 w at half height, 11.8 pixels
  // for a width of 20. The shading below spans 0.6 w on either side so that it covers the bulge.
  cairo_curve_to(cr, cx - w * 0.62, base - h * 0.5, cx - w * 0.62, base - h * 0.5, cx - w * 0.5,
                 base - h);
  cairo_line_to(cr, cx + w * 0.5, base - h);
  cairo_curve_to(cr, cx + w * 0.62, base - h * 0.5, cx + w * 0.62, base - h * 0.5, cx + w * 0.5,
                 base - 1);
  cairo_curve_to(cr, cx + w * 0.3, base + 2, cx - w * 0.3, base + 2, cx - w * 0.5, base - 1);
  cairo_close_path(cr);
  Cylinder(cr, cx - w * 0.6, cx + w * 0.6, kWood);
  // Staves and hoops.
  art::SetColor(cr, art::Shade(kWood, -0.45), 0.8);
  cairo_set_line_width(cr, 0.7);
  // The outer staves bend outwards with the sides, while the middle one (i = 0) stays straight.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, cx + i * w * 0.25, base - h + 1);
    cairo_curve_to(cr, cx + i * w * 0.33, base - h * 0.5, cx + i * w * 0.33, base - h * 0.5,
                   cx + i * w * 0.25, base);
  }
  cairo_stroke(cr);
  for (double k : {0.22, 0.78}) {
    double y = base - h * k;
    // Widens the hoop to follow the bulge. Both heights give the same sine, so the hoops match:
    // about 11.3 pixels to either side for a barrel 20 wide.
    double wx = w * (0.5 + 0.1 * std::sin(M_PI * k));
    cairo_move_to(cr, cx - wx, y);
    cairo_curve_to(cr, cx - wx * 0.5, y + 2, cx + wx * 0.5, y + 2, cx + wx, y);
    art::SetColor(cr, kIron);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
  // Lid.
  cairo_new_path(cr);
  // Drawn last to hide the straight upper edge of the body and the top ends of the staves.
  art::EllipsePath(cr, cx, base - h, w * 0.5, 3.2);
  Shade(cr, cx, base - h, w * 0.5, art::Shade(kWood, 0.15));
}

void Crate(cairo_t* cr, double x, double y, double s) {
  double d = s * 0.3;  // top face depth
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, s, s);
  Shade(cr, x + s * 0.3, y + s * 0.3, s, kWood);
  // Four corners as x, y pairs; the back edge is drawn in by d / 2 at both ends, which gives the
  // view from above.
  double top[8] = {x, y, x + s, y, x + s - d * 0.5, y - d, x + d * 0.5, y - d};
  cairo_new_path(cr);
  art::PolygonPath(cr, top, 4);
  Shade(cr, x + s / 2, y - d, s, art::Shade(kWood, 0.25));
  art::SetColor(cr, kWoodDark);
  cairo_set_line_width(cr, 2.0);
  // The frame and the diagonal brace share one stroke; the move_to starts the brace as a separate
  // line.
  cairo_rectangle(cr, x + 1.5, y + 1.5, s - 3, s - 3);
  cairo_move_to(cr, x + 2, y + 2);
  cairo_line_to(cr, x + s - 2, y + s - 2);
  cairo_stroke(cr);
}

// The height sets all the proportions, so the same shape serves as a large jar and as the small
// jug on the table.
void Amphora(cairo_t* cr, double cx, double base, double h) {
  double w = h * 0.42;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.25, base);
  // The belly swells from the narrow foot and closes in at 0.82 h, where the straight neck begins.
  // The right side below mirrors it in reverse order to close the outline.
  cairo_curve_to(cr, cx - w * 1.1, base - h * 0.3, cx - w * 1.0, base - h * 0.75, cx - w * 0.3,
                 base - h * 0.82);
  cairo_line_to(cr, cx - w * 0.32, base - h);
  cairo_line_to(cr, cx + w * 0.32, base - h);
  cairo_line_to(cr, cx + w * 0.3, base - h * 0.82);
  cairo_curve_to(cr, cx + w * 1.0, base - h * 0.75, cx + w * 1.1, base - h * 0.3, cx + w * 0.25,
                 base);
  cairo_close_path(cr);
  Shade(cr, cx - w * 0.2, base - h * 0.5, h * 0.55, kClay);
  // Handles and a painted band.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, cx + s * w * 0.3, base - h * 0.92);
    cairo_curve_to(cr, cx + s * w * 0.9, base - h * 0.95, cx + s * w * 0.9, base - h * 0.75,
                   cx + s * w * 0.7, base - h * 0.7);
    art::SetColor(cr, OutlineOf(kClay));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  art::SetColor(cr, Hex(0x5A2A14));
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, cx - w * 0.95, base - h * 0.5);
  cairo_curve_to(cr, cx - w * 0.4, base - h * 0.44, cx + w * 0.4, base - h * 0.44, cx + w * 0.95,
                 base - h * 0.5);
  cairo_stroke(cr);
}

void Sack(cairo_t* cr, double cx, double base, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.5, base);
  // The two sides meet at 0.92 h, lower than their control points at h, which leaves a dip between
  // two gathered corners. The cord is drawn just beneath it.
  cairo_curve_to(cr, cx - w * 0.7, base - h * 0.6, cx - w * 0.3, base - h, cx, base - h * 0.92);
  cairo_curve_to(cr, cx + w * 0.3, base - h, cx + w * 0.7, base - h * 0.6, cx + w * 0.5, base);
  cairo_curve_to(cr, cx + w * 0.2, base + 2, cx - w * 0.2, base + 2, cx - w * 0.5, base);
  cairo_close_path(cr);
  Shade(cr, cx, base - h * 0.5, w * 0.7, Hex(0xD8C090));
  art::SetColor(cr, Hex(0x8A6A3A));
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, cx - w * 0.18, base - h * 0.85);
  cairo_line_to(cr, cx + w * 0.18, base - h * 0.85);
  cairo_stroke(cr);
}

// A polygon of nine corners on an ellipse, with the radius varied by the seed. The same seed gives
// the same rock, and neighbouring rocks need different seeds to look different.
void Rock(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed, Rgb c) {
  art::Rng rng(seed);
  const int n = 9;
  double pts[2 * n];
  for (int i = 0; i < n; ++i) {
    double a = M_PI + 2 * M_PI * i / n;
    // One random draw per corner, giving 0.82 to 1.04 of the radius.
    double k = 0.82 + rng.Range(0, 0.22);
    pts[2 * i] = cx + std::cos(a) * rx * k;
    // Corners below the centre are squashed to 0.55, so the rock has a flattened underside and
    // seems to rest on the ground. With cy = 48 and ry = 17 it reaches down to at most about 57.7.
    pts[2 * i + 1] = cy + std::sin(a) * ry * k * (std::sin(a) > 0 ? 0.55 : 1.0);
  }
  cairo_new_path(cr);
  art::PolygonPath(cr, pts, n);
  Shade(cr, cx - rx * 0.2, cy - ry * 0.3, std::max(rx, ry), c);
  art::SetColor(cr, art::Shade(c, -0.4), 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, cx - rx * 0.3, cy - ry * 0.5);
  cairo_line_to(cr, cx - rx * 0.05, cy - ry * 0.1);
  cairo_line_to(cr, cx + rx * 0.2, cy + ry * 0.1);
  cairo_stroke(cr);
}

// h is the wax alone; the flame adds 6 pixels above it. The glow has to be painted before the
// flame, or it would wash over it.
void Candle(cairo_t* cr, double x, double base, double h) {
  cairo_new_path(cr);
  art::RoundRectPath(cr, x - 2, base - h, 4, h, 1);
  Shade(cr, x, base - h * 0.5, 4, Hex(0xF0E8D0));
  art::Glow(cr, x, base - h - 3, 4.5, Hex(0xFFB040), 0.9);
  cairo_new_path(cr);
  cairo_move_to(cr, x, base - h - 6);
  cairo_curve_to(cr, x + 2, base - h - 3, x + 1.5, base - h - 1, x, base - h - 1);
  cairo_curve_to(cr, x - 1.5, base - h - 1, x - 2, base - h - 3, x, base - h - 6);
  art::SetColor(cr, Hex(0xFFE070));
  cairo_fill(cr);
}

// Takes frames 0 to 15, and the frame number is also the object's place in the sheet, so
// reordering the cases changes which object a given frame shows. Any other number draws nothing.
void DrawObject(cairo_t* cr, int frame) {
  const double base = 60;  // ground line of the footprint
  switch (frame) {
    case 0:  // Two barrels.
      Barrel(cr, 20, base, 20, 26);
      Barrel(cr, 44, base - 1, 20, 24);
      break;
    case 1:  // Stacked crates.
      Crate(cr, 8, base - 22, 22);
      Crate(cr, 33, base - 20, 20);
      // The upper crate comes last; its front face ends at y = 36 and overlaps the top faces of
      // the two below.
      Crate(cr, 18, base - 44, 20);
      break;
    case 2:  // Amphoras.
      Amphora(cr, 20, base, 32);
      Amphora(cr, 45, base, 27);
      break;
    case 3:  // A pile of sacks.
      Sack(cr, 18, base, 22, 20);
      Sack(cr, 45, base, 22, 19);
      // Standing 14 higher and painted last, this sack covers the gap between the other two.
      Sack(cr, 31, base - 14, 22, 20);
      break;
    case 4: {  // Skull and bones (left cell).
      for (int i = 0; i < 2; ++i) {
        double a = i ? 0.5 : -0.4;
        // Saving and restoring per bone makes each angle start from the upright frame. Otherwise
        // the second bone would be moved and turned on top of the first.
        cairo_save(cr);
        cairo_translate(cr, 16, base - 6);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -9, 0);
        cairo_line_to(cr, 9, 0);
        StrokeTube(cr, 2.4, Hex(0xE8E0C8));
        // Two balls at each end form the knobs of the bone.
        for (int e = -1; e <= 1; e += 2) {
          art::Ball(cr, e * 9.5, -1.3, 1.8, Hex(0xE8E0C8), Hex(0x6A6050), 0.7);
          art::Ball(cr, e * 9.5, 1.3, 1.8, Hex(0xE8E0C8), Hex(0x6A6050), 0.7);
        }
        cairo_restore(cr);
      }
      // The skull follows the bones so that it lies over them.
      cairo_new_path(cr);
      cairo_arc(cr, 16, base - 14, 6.5, 0, 2 * M_PI);
      Shade(cr, 16, base - 14, 7, Hex(0xF0E8D4));
      art::SetColor(cr, Hex(0x302820));
      art::EllipsePath(cr, 13.5, base - 14, 1.8, 2.2);
      art::EllipsePath(cr, 18.5, base - 14, 1.8, 2.2);
      cairo_fill(cr);
      cairo_rectangle(cr, 13.5, base - 9.5, 5, 2);
      cairo_fill(cr);
      break;
    }
    case 5: {  // A fern (left cell).
      for (int i = 0; i < 7; ++i) {
        // The seven fronds fan out around straight up, which is -90 degrees because y grows
        // downwards. The steps of 0.38 radians put the outermost about 65 degrees to either side.
        double a = -M_PI / 2 + (i - 3) * 0.38;
        // The middle frond is 18 long, and the length falls by 2 per step to 12 at the edges.
        double len = 18 - std::fabs(i - 3) * 2;
        double x1 = 16 + std::cos(a) * len, y1 = base - 4 + std::sin(a) * len;
        cairo_move_to(cr, 16, base - 3);
        cairo_curve_to(cr, 16 + std::cos(a) * len * 0.3, base - 12, x1 - std::cos(a) * 3, y1 + 3,
                       x1, y1);
        StrokeTube(cr, 3.2, Hex(0x4AA040));
      }
      break;
    }
    case 6:  // Mushrooms (left cell).
      for (int i = 0; i < 3; ++i) {
        // The middle mushroom is 15 tall with a cap radius of 7, its neighbours 9 and 5.
        double x = 9 + i * 7, h = 9 + (i == 1 ? 6 : 0), r = 5 + (i == 1 ? 2 : 0);
        cairo_new_path(cr);
        art::RoundRectPath(cr, x - 1.6, base - h, 3.2, h, 1);
        Shade(cr, x, base - h / 2, 3, Hex(0xF0E8D8));
        cairo_new_path(cr);
        // From pi to 2 pi the arc runs over the top, and closing the path draws the flat underside
        // of the cap.
        cairo_arc(cr, x, base - h, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        Shade(cr, x - 1, base - h - 2, r, Hex(0xD83828));
        art::SetColor(cr, Hex(0xFFF8F0));
        cairo_arc(cr, x - r * 0.4, base - h - r * 0.4, 1.0, 0, 2 * M_PI);
        cairo_arc(cr, x + r * 0.35, base - h - r * 0.55, 0.8, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
    case 7:  // Candles (left cell).
      Candle(cr, 10, base - 2, 10);
      Candle(cr, 17, base, 15);
      Candle(cr, 24, base - 3, 7);
      break;
    case 8: {  // A table with a jug.
      cairo_new_path(cr);
      double top[8] = {6, base - 20, 58, base - 20, 54, base - 28, 10, base - 28};
      art::PolygonPath(cr, top, 4);
      Shade(cr, 30, base - 24, 26, kWood);
      for (double x : {9.0, 53.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 2, base - 20, 4, 20);
        Shade(cr, x, base - 10, 4, kWoodDark);
      }
      // The front edge of the table top comes after the legs to hide their upper ends.
      cairo_new_path(cr);
      cairo_rectangle(cr, 6, base - 20, 52, 3);
      Shade(cr, 30, base - 19, 26, kWoodDark);
      Amphora(cr, 24, base - 24, 14);
      cairo_new_path(cr);
      art::EllipsePath(cr, 42, base - 25, 6, 2.5);
      Shade(cr, 42, base - 25, 6, Hex(0xD8D8E0));
      break;
    }
    case 9: {  // A bookcase.
      cairo_new_path(cr);
      cairo_rectangle(cr, 10, base - 46, 44, 46);
      Shade(cr, 20, base - 30, 30, kWoodDark);
      // The books share one generator, so a change in the number or order of draws alters the
      // sizes and colours of the books that follow.
      art::Rng rng(0xB00C5);
      for (int shelf = 0; shelf < 3; ++shelf) {
        double y = base - 44 + shelf * 14.5;
        double x = 13;
        // Books are added from left to right until the next would start at 50 or beyond, so the
        // number on a shelf depends on their random widths.
        while (x < 50) {
          double w = rng.Range(2.5, 4.5), h = rng.Range(9, 12.5);
          Rgb c = art::Mix(Hex(0x3A60B0), Hex(0xC03030), rng.Uniform());
          if (rng.Chance(0.3)) c = Hex(0x30A050);
          cairo_new_path(cr);
          // Subtracting h from the board's height makes books of different heights stand on the
          // same board.
          cairo_rectangle(cr, x, y + 12.5 - h, w, h);
          art::FillStroke(cr, c, OutlineOf(c), 0.6);
          x += w + 0.4;
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, 11, y + 12.5, 42, 2);
        art::SetColor(cr, kWood);
        cairo_fill(cr);
      }
      break;
    }
    case 10: {  // Firewood stack.
      for (int row = 0; row < 3; ++row) {
        // Rows of 4, 3 and 2 logs from the bottom up.
        int n = 4 - row;
        for (int i = 0; i < n; ++i) {
          // A row shifts by 6, half the spacing of 12, so its logs sit over the gaps below. Rows
          // are 10 apart while logs are 11 across, so they overlap slightly and look wedged
          // together.
          double x = 14 + row * 6 + i * 12, y = base - 5 - row * 10;
          cairo_new_path(cr);
          cairo_arc(cr, x, y, 5.5, 0, 2 * M_PI);
          Shade(cr, x, y, 6, kWood);
          art::SetColor(cr, Hex(0xE8C898));
          cairo_arc(cr, x, y, 3.8, 0, 2 * M_PI);
          cairo_fill(cr);
          art::SetColor(cr, Hex(0xA8784A));
          cairo_set_line_width(cr, 0.7);
          cairo_arc(cr, x, y, 2.0, 0, 2 * M_PI);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case 11: {  // A wooden barricade with stakes.
      for (int i = 0; i < 5; ++i) {
        double x = 10 + i * 11;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3.5, base);
        // Odd stakes are 4 pixels taller, so the points alternate between y = 27 and y = 23.
        cairo_line_to(cr, x - 3.5, base - 26 - (i % 2) * 4);
        cairo_line_to(cr, x, base - 33 - (i % 2) * 4);
        cairo_line_to(cr, x + 3.5, base - 26 - (i % 2) * 4);
        cairo_line_to(cr, x + 3.5, base);
        cairo_close_path(cr);
        Shade(cr, x, base - 15, 8, kWood);
      }
      // The two rails are laid across the finished stakes, with a slight tilt.
      for (double y : {base - 10, base - 22}) {
        cairo_move_to(cr, 4, y);
        cairo_line_to(cr, 60, y - 2);
        StrokeTube(cr, 3.5, kWoodDark);
      }
      break;
    }
    case 12: {  // A stone statue of a knight on a plinth.
      cairo_new_path(cr);
      cairo_rectangle(cr, 14, base - 12, 36, 12);
      Shade(cr, 32, base - 6, 20, kStone);
      // The puppet's ground point is the top of the plinth, so the heights below count from there.
      // Direction 3 faces the viewer.
      Puppet pup(32, base - 12, DirectionVector(3));
      Rgb s = art::Shade(kStone, 0.1);
      pup.Limb(V3{-3, 0, 12}, V3{-4, 0, 0}, 5, s);
      pup.Limb(V3{3, 0, 12}, V3{4, 0, 0}, 5, s);
      pup.Limb(V3{0, 0, 12}, V3{0, 0, 26}, 11, s);
      // The growing last arguments set the layering: arms over the body, then the shaft, then the
      // head.
      pup.Limb(V3{-6, 0, 25}, V3{-8, 2, 14}, 4, s, 0.1);
      pup.Limb(V3{6, 0, 25}, V3{9, 3, 30}, 4, s, 0.1);
      // The midpoint of this shaft is (9, 3, 30), exactly where the raised hand ends, so moving
      // one means moving the other.
      pup.Limb(V3{10, 3, 16}, V3{8, 3, 44}, 2.2, s, 0.2);
      pup.Sphere(V3{0, 0, 33}, 5.5, s, 0.3);
      // The limbs are merely queued until this call paints them, over the plinth drawn before.
      pup.Draw(cr);
      break;
    }
    case 13: {  // A broken column.
      cairo_new_path(cr);
      cairo_rectangle(cr, 18, base - 8, 28, 8);
      Shade(cr, 32, base - 4, 16, kStone);
      cairo_new_path(cr);
      cairo_move_to(cr, 22, base - 8);
      cairo_line_to(cr, 22, base - 44);
      // The zigzag forms the broken top, with its lowest notch at base - 42.
      cairo_line_to(cr, 28, base - 48);
      cairo_line_to(cr, 33, base - 42);
      cairo_line_to(cr, 38, base - 50);
      cairo_line_to(cr, 42, base - 45);
      cairo_line_to(cr, 42, base - 8);
      cairo_close_path(cr);
      Cylinder(cr, 22, 42, kStone);
      art::SetColor(cr, art::Shade(kStone, -0.3));
      cairo_set_line_width(cr, 0.9);
      for (double x : {27.0, 32.0, 37.0}) {
        cairo_move_to(cr, x, base - 9);
        // The grooves stop at the height of that notch, so they stay within the stone.
        cairo_line_to(cr, x, base - 42);
      }
      cairo_stroke(cr);
      Rock(cr, 52, base - 4, 7, 6, 0xC01, kStone);
      break;
    }
    case 14:  // Boulders.
      // The large boulder is painted first so that the smaller one, which reaches lower, stands in
      // front of it.
      Rock(cr, 38, base - 12, 20, 17, 0xB0D1, Hex(0x9A968C));
      Rock(cr, 18, base - 7, 12, 10, 0xB0D2, Hex(0xA8A498));
      break;
    case 15: {  // A rune stone.
      cairo_new_path(cr);
      cairo_move_to(cr, 20, base);
      cairo_line_to(cr, 22, base - 40);
      cairo_curve_to(cr, 26, base - 50, 38, base - 50, 42, base - 40);
      cairo_line_to(cr, 44, base);
      cairo_close_path(cr);
      Shade(cr, 28, base - 28, 26, Hex(0x8A8C96));
      art::SetColor(cr, Hex(0x60E0FF));
      cairo_set_line_width(cr, 1.4);
      double y = base - 38;
      // Four marks 8.5 apart, from y = 22 to 47.5. Each is a V, and the second and fourth get an
      // extra upright; a single stroke after the loop paints them together.
      for (int i = 0; i < 4; ++i, y += 8.5) {
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, 32, y + 4);
        cairo_line_to(cr, 36, y);
        if (i % 2) {
          cairo_move_to(cr, 32, y - 1);
          cairo_line_to(cr, 32, y + 5);
        }
      }
      cairo_stroke(cr);
      break;
    }
  }
}

}  // namespace

// The sixteen-frame grid matches the sixteen cases of DrawObject.
void AddObjectSprites(SpriteSet& set) {
  set.Add("objects/objects.bmp", DrawSheet(Grid64x16(), DrawObject), Store::KeyedBmp);
}

}  // namespace sprites
