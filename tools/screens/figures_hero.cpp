// The hero, his face and his dark twin.
#include <cmath>

#include "screens/figures.h"
#include "screens/kit.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

// The hero's colours follow his sprites: red-brown hair under a red
// headband, a blue tunic, tan trousers and brown boots.
struct HeroColors {
  // Both palettes below fill these fields by position and all fields share one type, so moving or
  // inserting one shifts the colours in both tables without a compile error.
  Rgb hair, band, skin, tunic, trousers, boots, belt, buckle, bag, line, eyes;
};

const HeroColors kHero = {Hex(0xB0582A), Hex(0xE0382E), Hex(0xF2C29A), Hex(0x2F72D8),
                          Hex(0xB89062), Hex(0x6A4426), Hex(0x704828), Hex(0xF4CC50),
                          Hex(0x8A5A30), Hex(0x2A1608), Hex(0x2A1C16)};

// The same drawing code runs with these values, so the twin keeps the hero's shape. The last
// entry, eyes, also tints the glow that Figure adds. Brows, mouth and stubble have fixed colours
// in Head and do not follow the palette.
const HeroColors kTwin = {Hex(0x3A3446), Hex(0x5A1A2A), Hex(0x6C6478), Hex(0x2E2A3A),
                          Hex(0x3A3646), Hex(0x201C28), Hex(0x26222E), Hex(0x8A8098),
                          Hex(0x2A2632), Hex(0x121018), Hex(0xFF3020)};

// cairo_move_to opens a new sub-path without dropping an old one, so the current path must be
// empty here or its leftovers are stroked as well.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color,
          Rgb line) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  OutlinedStroke(cr, width, color, line);
}

// A cross wins over a closed lid, and both return before the open eye is drawn. The look value
// runs from -1 to 1 and matters for the open eye alone.
void Eye(cairo_t* cr, double x, double y, double look, bool closed, bool cross,
         const HeroColors& c) {
  if (cross) {
    cairo_move_to(cr, x - 2.2, y - 2.2);
    cairo_line_to(cr, x + 2.2, y + 2.2);
    cairo_move_to(cr, x + 2.2, y - 2.2);
    cairo_line_to(cr, x - 2.2, y + 2.2);
    art::SetColor(cr, c.line);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    return;
  }
  if (closed) {
    cairo_move_to(cr, x - 2.6, y);
    cairo_curve_to(cr, x - 1, y + 1.4, x + 1, y + 1.4, x + 2.6, y);
    art::SetColor(cr, c.line);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return;
  }
  art::EllipsePath(cr, x, y, 2.3, 2.1);
  art::SetColor(cr, Hex(0xFAFAF4));
  cairo_fill_preserve(cr);
  art::SetColor(cr, c.line);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  // The pupil moves 0.8 units at full look. For the eye at x = 4.2 its centre goes to 5.0 and its
  // edge to 6.3, still inside the white, which ends at 6.5.
  art::EllipsePath(cr, x + look * 0.8, y + 0.2, 1.3, 1.5);
  art::SetColor(cr, c.eyes);
  cairo_fill(cr);
  art::EllipsePath(cr, x + look - 0.4, y - 0.5, 0.5, 0.5);
  art::SetColor(cr, Rgb{1, 1, 1});
  cairo_fill(cr);
}

// Head centred at (0, 0), about 12 units in radius with the hair; unit space.
void Head(cairo_t* cr, Face face, const HeroColors& c) {
  // Headband tails flying out behind the knot.
  for (int i = 0; i < 2; ++i) {
    // y grows downwards, so the second tail ends higher, at y = -13 against -8. The tails are
    // painted first so that the hair hides their roots at x = 8.
    cairo_move_to(cr, 8, -6);
    cairo_curve_to(cr, 13, -9 - i * 3, 16, -4 - i * 5, 21, -8 - i * 5);
    cairo_line_to(cr, 19, -4 - i * 5);
    cairo_curve_to(cr, 15, -1 - i * 4, 12, -4 - i * 2, 8, -3);
    cairo_close_path(cr);
    FillLit(cr, art::Shade(c.band, -0.1 * i), c.line, 1.2);
  }
  // Hair behind the face.
  art::EllipsePath(cr, 0, -1.5, 11.5, 12);
  FillLit(cr, c.hair, c.line, 1.5);
  // Face.
  art::EllipsePath(cr, 0, 2, 9.5, 10.5);
  FillLit(cr, c.skin, c.line, 1.5);
  // Ears.
  for (int side = -1; side <= 1; side += 2) {
    art::EllipsePath(cr, side * 9.8, 2.5, 2, 3);
    FillLit(cr, c.skin, c.line, 1.1);
  }
  // Tousled fringe over the brow.
  cairo_move_to(cr, -10.5, -2);
  cairo_curve_to(cr, -11, -9, -6, -13.5, 0, -13.5);
  cairo_curve_to(cr, 6, -13.5, 11, -9, 10.5, -2);
  cairo_line_to(cr, 7, -4.5);
  cairo_line_to(cr, 4.5, -2.5);
  cairo_line_to(cr, 1.5, -5);
  cairo_line_to(cr, -1.5, -2.5);
  cairo_line_to(cr, -4.5, -5);
  cairo_line_to(cr, -7, -2.5);
  cairo_close_path(cr);
  FillLit(cr, c.hair, c.line, 1.3);
  // The headband across the forehead, its knot on the right.
  cairo_move_to(cr, -10.6, -6.5);
  cairo_curve_to(cr, -4, -9.5, 4, -9.5, 10.6, -6.5);
  cairo_line_to(cr, 10.4, -3.2);
  cairo_curve_to(cr, 4, -6.2, -4, -6.2, -10.4, -3.2);
  cairo_close_path(cr);
  FillLit(cr, c.band, c.line, 1.2);
  art::EllipsePath(cr, 9.5, -5, 2.2, 2.2);
  FillLit(cr, art::Shade(c.band, -0.1), c.line, 1.0);
  // Stubble along the jaw.
  cairo_move_to(cr, -8, 5);
  cairo_curve_to(cr, -6.5, 13, 6.5, 13, 8, 5);
  cairo_curve_to(cr, 5.5, 9, -5.5, 9, -8, 5);
  art::SetColor(cr, Hex(0x8A6A50), 0.3);
  cairo_fill(cr);

  const bool hurt = face == Face::Hurt || face == Face::HurtHard;
  const double look = face == Face::LookLeft ? -1.0 : face == Face::LookRight ? 1.0 : 0.0;
  // Brows, just under the headband.
  double tilt = hurt ? 1.6 : face == Face::Grin ? -0.6 : 0.0;
  // A positive tilt lowers the inner ends and raises the outer ones. The hurt faces get inner y =
  // -1.6 + 1.6 = 0 and outer y = -1.2 - 0.48 = -1.68, a frown; the grin's -0.6 lifts the inner
  // ends to -2.2 instead.
  cairo_move_to(cr, -7, -1.2 - tilt * 0.3);
  cairo_line_to(cr, -2, -1.6 + tilt);
  cairo_move_to(cr, 7, -1.2 - tilt * 0.3);
  cairo_line_to(cr, 2, -1.6 + tilt);
  art::SetColor(cr, Hex(0x4A2A14));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Eyes.
  const bool closed = face == Face::Blink || face == Face::HurtHard;
  const bool cross = face == Face::Dead;
  Eye(cr, -4.2, 2.2, look, closed, cross, c);
  Eye(cr, 4.2, 2.2, look, closed, cross, c);
  // Nose.
  cairo_move_to(cr, 0, 1.5);
  cairo_curve_to(cr, -1.2, 4.5, -1.6, 5.5, 0.4, 5.8);
  art::SetColor(cr, art::Shade(c.skin, -0.45));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // Mouth.
  art::SetColor(cr, Hex(0x6A2418));
  cairo_set_line_width(cr, 1.1);
  // The colour and width set just above serve the cases that only stroke. A case that first fills
  // in another colour has to set the line colour again before its stroke.
  switch (face) {
    case Face::Grin:
      cairo_move_to(cr, -4.5, 7.4);
      cairo_curve_to(cr, -2, 10.5, 2, 10.5, 4.5, 7.4);
      cairo_close_path(cr);
      art::SetColor(cr, Hex(0xFFF6EE));
      cairo_fill_preserve(cr);
      art::SetColor(cr, Hex(0x6A2418));
      cairo_stroke(cr);
      break;
    case Face::Hurt:
      art::EllipsePath(cr, 0, 8.4, 2.2, 1.6);
      art::SetColor(cr, Hex(0x6A2418));
      cairo_fill(cr);
      break;
    case Face::HurtHard:
      cairo_rectangle(cr, -3.5, 7, 7, 2.8);
      art::SetColor(cr, Hex(0xFFF6EE));
      cairo_fill_preserve(cr);
      art::SetColor(cr, Hex(0x6A2418));
      cairo_stroke(cr);
      cairo_move_to(cr, -3.5, 8.4);
      cairo_line_to(cr, 3.5, 8.4);
      cairo_stroke(cr);
      break;
    case Face::Dead:
      cairo_move_to(cr, -3.5, 8.8);
      cairo_curve_to(cr, -1.5, 7.4, 1.5, 7.4, 3.5, 8.8);
      cairo_stroke(cr);
      break;
    // Neutral, both sideways looks and Blink share this mouth, as would a new face without a case
    // of its own. Its right end sits at y = 7.2 against 7.8 on the left, which makes the smile
    // lopsided.
    default:
      cairo_move_to(cr, -3.2, 7.8);
      cairo_curve_to(cr, -1, 8.9, 1.5, 8.9, 3.6, 7.2);
      cairo_stroke(cr);
      break;
  }
}

// Paints from back to front, so that the tunic hides the top of the legs, the far shoulder and the
// inner edge of the satchel. The arm_up flag changes the near arm alone.
void Body(cairo_t* cr, bool arm_up, const HeroColors& c) {
  // Legs and boots.
  for (int side = -1; side <= 1; side += 2) {
    double x = side * 6.5;
    cairo_move_to(cr, x - 5, 10);
    cairo_line_to(cr, x + 5, 10);
    cairo_line_to(cr, x + 4.5 + side * 1.5, 38);
    cairo_line_to(cr, x - 4.5 + side * 1.5, 38);
    cairo_close_path(cr);
    FillLit(cr, c.trousers, c.line, 1.5);
    cairo_move_to(cr, x - 5 + side * 1.5, 36);
    cairo_line_to(cr, x + 5 + side * 1.5, 36);
    cairo_line_to(cr, x + 6 + side * 3.5, 46);
    cairo_line_to(cr, x - 6 + side * 1.5, 46);
    cairo_close_path(cr);
    FillLit(cr, c.boots, c.line, 1.5);
  }
  // Arm behind (his left, the viewer's right), hanging.
  Limb(cr, 14, -10, 19, 6, 6, c.tunic, c.line);
  art::EllipsePath(cr, 19.5, 8, 3.2, 3.2);
  FillLit(cr, c.skin, c.line, 1.2);
  // Satchel at his left hip.
  art::RoundRectPath(cr, 9, 6, 9, 9, 2);
  FillLit(cr, c.bag, c.line, 1.2);
  // Tunic down over the hips.
  cairo_move_to(cr, -14, -14);
  cairo_curve_to(cr, -8, -16.5, 8, -16.5, 14, -14);
  cairo_line_to(cr, 12.5, 16);
  cairo_curve_to(cr, 6, 17.5, -6, 17.5, -12.5, 16);
  cairo_close_path(cr);
  FillLit(cr, c.tunic, c.line, 1.5);
  // Neckline.
  cairo_move_to(cr, -4.5, -15);
  cairo_curve_to(cr, -3, -10.5, 3, -10.5, 4.5, -15);
  cairo_close_path(cr);
  FillLit(cr, c.skin, c.line, 1.0);
  // Satchel strap across the chest.
  cairo_move_to(cr, -11, -13);
  cairo_line_to(cr, 12, 7);
  art::SetColor(cr, c.bag);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Belt with buckle.
  cairo_rectangle(cr, -12, 8, 24, 4);
  FillLit(cr, c.belt, c.line, 1.2);
  cairo_rectangle(cr, -2.5, 7.6, 5, 4.8);
  FillLit(cr, c.buckle, c.line, 1.0);
  // Front arm (his right, the viewer's left).
  if (arm_up) {
    Limb(cr, -14, -11, -22, -26, 6, c.tunic, c.line);
    // RaisedHand repeats this centre, (-23, -28), so the two have to change together.
    art::EllipsePath(cr, -23, -28, 3.4, 3.4);
    FillLit(cr, c.skin, c.line, 1.2);
  } else {
    Limb(cr, -14, -10, -19, 6, 6, c.tunic, c.line);
    art::EllipsePath(cr, -19.5, 8, 3.2, 3.2);
    FillLit(cr, c.skin, c.line, 1.2);
  }
}

// BeginFigure opens a space in which the box is 100 units wide with its origin in the middle, and
// the last cairo_restore closes it. Both raised poses lift the arm; twin merely adds the glowing
// eyes.
void Figure(cairo_t* cr, double cx, double cy, double size, Pose pose, const HeroColors& c,
            bool twin) {
  const bool arm_up = pose != Pose::Standing;
  BeginFigure(cr, cx, cy, size);
  // Ground shadow.
  art::EllipsePath(cr, 2, 46, 20, 3.5);
  art::SetColor(cr, Rgb{0.05, 0.04, 0.03}, 0.35);
  cairo_fill(cr);
  Body(cr, arm_up, c);
  cairo_save(cr);
  // Head draws round its own origin, so it is moved up here. The chin at 12.5 lands at -15.5,
  // right at the neckline, which starts at -15.
  cairo_translate(cr, 0, -28);
  Head(cr, Face::Neutral, c);
  if (twin) {
    // Glowing eyes over the dark face.
    for (int side = -1; side <= 1; side += 2) {
      art::Glow(cr, side * 4.2, 1.2, 5, c.eyes, 0.9);
      art::EllipsePath(cr, side * 4.2, 1.2, 2.2, 1.4);
      art::SetColor(cr, Hex(0xFFD0A0));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // This comes after the inner restore because the position is in figure units, not head units:
  // eight units above the centre of the raised hand.
  if (pose == Pose::RaisingBomb) DrawBomb(cr, -25, -36, 6.5, Hex(0x3C4250), 1.0);
  cairo_restore(cr);
}

}  // namespace

void DrawHero(cairo_t* cr, double cx, double cy, double size, Pose pose) {
  Figure(cr, cx, cy, size, pose, kHero, false);
}

// Gives the hand in the caller's coordinates without needing a cairo context. With the centre at
// (300, 300) and size 200 the result is (254, 244). Both pointers are written unconditionally, so
// they must be valid.
void RaisedHand(double cx, double cy, double size, double* x, double* y) {
  *x = cx - 23 * size / 100;
  *y = cy - 28 * size / 100;
}

void DrawShadowTwin(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  art::Glow(cr, cx, cy, size * 0.55, Hex(0x8040C0), 0.35);
  cairo_restore(cr);
  Figure(cr, cx, cy, size, Pose::RaisingBomb, kTwin, true);
}

void DrawHeroHead(cairo_t* cr, double cx, double cy, double size, Face face) {
  // The head with its hat spans about 36 x 36 units of the figure.
  BeginFigure(cr, cx, cy, size * 100.0 / 38.0);
  // The factor 100 / 38 above makes 38 units fill the box: size 76 becomes a figure size of 200,
  // or two pixels a unit. This shift is therefore in head units, not pixels.
  cairo_translate(cr, 0, 1.5);
  // Tunic collar under the chin.
  cairo_move_to(cr, -12, 17);
  cairo_curve_to(cr, -10, 11, 10, 11, 12, 17);
  cairo_close_path(cr);
  FillLit(cr, kHero.tunic, kHero.line, 1.2);
  Head(cr, face, kHero);
  if (face == Face::HurtHard || face == Face::Hurt) {
    // Sweat drop.
    cairo_move_to(cr, 9, -4);
    cairo_curve_to(cr, 7.5, -1, 8, 1, 9.2, 1);
    cairo_curve_to(cr, 10.4, 1, 10.8, -1, 9, -4);
    art::SetColor(cr, Hex(0x9AD0FF));
    cairo_fill_preserve(cr);
    art::SetColor(cr, Hex(0x2A5A9A));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace screens
