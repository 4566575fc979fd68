/*
 * Builds a robed, hooded figure out of parts in a Puppet that the caller owns and later draws.
 * AddRobedFigure queues the feet, the robe, both arms and the hood, and the look gives sizes and
 * colours while the pose shifts the points. The robe sits at depth 0 and divides the rest: parts
 * with negative depth are hidden behind it, the others cover it. The bob is added to shoulders,
 * hands and head alike, so anything placed in a hand has to add it too.
 */
#include "sprites/robes.h"

#include <cmath>

namespace sprites {

using art::Rgb;

namespace {

void AddRobe(Puppet& pup, const RobeLook& look, const RobePose& pose) {
  Pt f = pup.forward(), rt = pup.right();
  double sx = std::fabs(rt.x), fx = std::fabs(f.x);
  // The robe is narrower from the side. A width of 6.2 stays 6.2 facing up or down, becomes 4.65
  // facing left or right, and mixes to about 7.7 on the diagonals.
  double wt = look.width * sx + look.width * 0.75 * fx;
  double wb = look.hem_width * sx + look.hem_width * 0.8 * fx;
  Pt top = pup.At(V3{0, pose.lean, look.height + pose.bob});
  // The hem follows only 0.3 of the bob, so the robe stretches a little as the body rises.
  Pt bot = pup.At(V3{0, 0, 1.5 + pose.bob * 0.3});
  double sway = pose.sway;
  // True for the sideways and downward facings; the three upward ones show the back, without a
  // stole.
  bool front = f.y > -0.35;
  double stole_x = f.x * 0.6;
  pup.Add(0.0, [=](cairo_t* cr) {
    double hem = bot.y;
    cairo_move_to(cr, top.x - wt, top.y + 1);
    cairo_curve_to(cr, top.x - wt, top.y - 2, top.x + wt, top.y - 2, top.x + wt, top.y + 1);
    cairo_curve_to(cr, top.x + wt + 1, top.y + 9, bot.x + wb + sway, hem - 8, bot.x + wb + sway,
                   hem);
    cairo_curve_to(cr, bot.x + wb * 0.3 + sway, hem + 2.2, bot.x - wb * 0.3 + sway, hem + 2.2,
                   bot.x - wb + sway, hem);
    cairo_curve_to(cr, bot.x - wb + sway, hem - 8, top.x - wt - 1, top.y + 9, top.x - wt,
                   top.y + 1);
    cairo_close_path(cr);
    art::FillLinear(cr, top.x - wb, top.y, top.x + wb, hem,
                    {{0, art::Shade(look.robe, 0.28)}, {1, art::Shade(look.robe, -0.35)}});
    art::SetColor(cr, OutlineOf(look.robe));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Folds.
    art::SetColor(cr, art::Shade(look.robe, -0.3), 0.7);
    cairo_set_line_width(cr, 0.8);
    for (int i = -1; i <= 1; i += 2) {
      cairo_move_to(cr, top.x + i * wt * 0.45, top.y + 6);
      cairo_line_to(cr, bot.x + i * wb * 0.55 + sway, hem);
    }
    cairo_stroke(cr);
    // Hem trim.
    art::SetColor(cr, look.trim);
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, bot.x - wb + sway + 0.6, hem - 1);
    cairo_curve_to(cr, bot.x - wb * 0.3 + sway, hem + 1.2, bot.x + wb * 0.3 + sway, hem + 1.2,
                   bot.x + wb + sway - 0.6, hem - 1);
    cairo_stroke(cr);
    // Stole down the front.
    if (front) {
      double x0 = top.x + stole_x * wt, x1 = bot.x + stole_x * wb + sway;
      art::SetColor(cr, look.trim);
      // The stole is widest seen from the front, 2.6 * 1.3 = 3.38, and narrows to 1.82 from the
      // side.
      cairo_set_line_width(cr, 2.6 * (0.4 + 0.6 * f.y * f.y + 0.3));
      cairo_move_to(cr, x0, top.y + 1);
      cairo_line_to(cr, x1, hem - 1);
      cairo_stroke(cr);
    }
  });
}

void AddHood(Puppet& pup, const RobeLook& look, V3 c) {
  Pt f = pup.forward(), rt = pup.right();
  Pt h = pup.At(c);
  double r = look.head;
  pup.Add(pup.Depth(c) + 0.5, [=](cairo_t* cr) {
    // Hood with a peak at the back.
    cairo_move_to(cr, h.x - r, h.y + r * 0.3);
    // The peak is shifted against f.x, so it trails behind the head when the figure looks
    // sideways.
    cairo_curve_to(cr, h.x - r * 1.05, h.y - r * 0.9, h.x - f.x * r * 0.6, h.y - r * 1.5,
                   h.x - f.x * r * 0.2, h.y - r * 1.05);
    cairo_curve_to(cr, h.x + r * 0.6, h.y - r * 1.2, h.x + r * 1.05, h.y - r * 0.5, h.x + r,
                   h.y + r * 0.3);
    cairo_curve_to(cr, h.x + r * 0.8, h.y + r * 1.1, h.x - r * 0.8, h.y + r * 1.1, h.x - r,
                   h.y + r * 0.3);
    cairo_close_path(cr);
    art::FillShadedStroke(cr, h.x, h.y, r * 1.2, look.robe, OutlineOf(look.robe), 1.0);
    // The dark opening towards the facing.
    double vis = (f.y + 1) * 0.5;
    // vis runs from 0 facing away to 1 facing the viewer. The upward diagonals give about 0.15, so
    // they show no opening, while sideways gives 0.5.
    if (vis > 0.2) {
      double ox = h.x + f.x * r * 0.5, oy = h.y + r * 0.2;
      double rx = r * (0.25 + 0.45 * vis) * (1 - 0.3 * std::fabs(f.x)), ry = r * (0.4 + 0.35 * vis);
      art::EllipsePath(cr, ox, oy, rx, ry);
      art::SetColor(cr, look.inner);
      cairo_fill(cr);
      for (int side = -1; side <= 1; side += 2) {
        double s = side * r * 0.3, t = r * 0.8;
        double depth = s * rt.y + t * f.y;
        // Skips the eye on the far side of the head. Facing right, the left eye has depth -0.3 * r
        // and is dropped; facing down, both have 0.8 * r and stay.
        if (depth < -r * 0.15) continue;
        double ex = ox + s * rt.x * 0.9, ey = oy - r * 0.05;
        if (std::fabs(ex - ox) > rx) continue;
        art::Glow(cr, ex, ey, 2.6, look.eyes, 0.7);
        art::SetColor(cr, look.eyes);
        art::EllipsePath(cr, ex, ey, 0.9, 0.7);
        cairo_fill(cr);
      }
    }
    if (look.horns) {
      for (int side = -1; side <= 1; side += 2) {
        // Seen from the side, the horns draw together from 0.75 * r to 0.15 * r off the centre.
        double bx = h.x + side * r * 0.75 * (std::fabs(rt.x) * 0.8 + 0.2), by = h.y - r * 0.55;
        cairo_move_to(cr, bx - side * 1.6, by + 1);
        cairo_curve_to(cr, bx + side * 2.5, by - 2, bx + side * 5, by - 5, bx + side * 3.5, by - 9);
        cairo_curve_to(cr, bx + side * 2.5, by - 5, bx + side * 1.2, by - 3.5, bx + side * 1.2,
                       by - 1.5);
        cairo_close_path(cr);
        art::FillStroke(cr, art::Hex(0xE8DCC0), art::Hex(0x5A4A30), 0.8);
      }
      // Crown band.
      art::SetColor(cr, look.trim);
      cairo_set_line_width(cr, 1.8);
      cairo_move_to(cr, h.x - r * 0.95, h.y - r * 0.35);
      // Adding f.y bows the band downwards when the figure faces the viewer and flattens it when
      // it faces away.
      cairo_curve_to(cr, h.x - r * 0.4, h.y - r * 0.1 + f.y, h.x + r * 0.4, h.y - r * 0.1 + f.y,
                     h.x + r * 0.95, h.y - r * 0.35);
      cairo_stroke(cr);
    }
  });
}

}  // namespace

void AddRobedFigure(Puppet& pup, const RobeLook& look, const RobePose& pose) {
  // Feet peek out under the hem.
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    // The feet move in opposition: a step of 1 puts the right foot at t = 5 and the left at -2.
    // Facing down, the bias of -1 leaves them at depths 4 and -3, so only the right one is painted
    // over the robe.
    double t = (i ? pose.step : -pose.step) * 3.5 + 1.5;
    pup.Blob(V3{side * 3.2, t, 0.8}, 2.6, 1.6, art::Shade(look.robe, -0.55), -1.0);
  }
  AddRobe(pup, look, pose);
  double sz = look.height - 2 + pose.bob;
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    V3 sh{side * (look.width - 0.5), pose.lean, sz};
    V3 hand = pose.hand[i] + V3{0, 0, pose.bob};
    // The elbow is the midpoint of shoulder and hand, pushed outwards and slightly back so that
    // the arm bends.
    V3 elbow = Lerp(sh, hand, 0.5) + V3{side * 1.5, -1.0, 0};
    // The rising biases settle near ties in depth: cuff over sleeve, hand over cuff.
    pup.Limb2(sh, elbow, hand, 4.2, look.robe, 0.05);
    pup.Limb(Lerp(elbow, hand, 0.75), hand, 5.0, look.trim, 0.06);
    pup.Sphere(hand + V3{0, 0.6, -0.8}, 1.9, look.hands, 0.07);
  }
  // The head leans 1.2 times as far as the shoulders, and its centre lies three quarters of a hood
  // radius above them, so the hood overlaps the collar.
  AddHood(pup, look, V3{0, pose.lean * 1.2 + 0.8, look.height + look.head * 0.75 + pose.bob});
}

}  // namespace sprites
