// The monsters as pictures: each kind with its own silhouette and colours.
#include <cmath>

#include "screens/figures.h"
#include "screens/kit.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

// The halo is three times as wide as the eye and goes down first, so the lighter core stays crisp
// on top. With r = 2.2 the halo reaches 6.6 and the core measures 2.2 by 1.76.
void GlowEye(cairo_t* cr, double x, double y, double r, Rgb color) {
  art::Glow(cr, x, y, r * 3, color, 0.8);
  art::EllipsePath(cr, x, y, r, r * 0.8);
  art::SetColor(cr, art::Shade(color, 0.6));
  cairo_fill(cr);
}

// Centred on x = 0, so it has to be called inside the figure's own space, and before the body so
// that the body covers it. The height follows the width: rx = 30 gives 5.4.
void Shadow(cairo_t* cr, double y, double rx) {
  art::EllipsePath(cr, 0, y, rx, rx * 0.18);
  art::SetColor(cr, Rgb{0.05, 0.04, 0.04}, 0.35);
  cairo_fill(cr);
}

}  // namespace

void DrawScarab(cairo_t* cr, double cx, double cy, double size) {
  BeginFigure(cr, cx, cy, size);
  const Rgb shell = Hex(0xEAD9A6), line = Hex(0x3A2C18);
  // Legs, three a side.
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 3; ++i) {
      // The three legs start at y = -8, 6 and 20 while their feet end at -6, 16 and 38, so the
      // legs fan out towards the rear.
      double y = -8 + i * 14;
      cairo_move_to(cr, side * 14, y);
      cairo_line_to(cr, side * 30, y - 8 + i * 6);
      cairo_line_to(cr, side * 38, y + 2 + i * 8);
      OutlinedStroke(cr, 2.5, Hex(0x7A6440), line, 2.5);
    }
    // Antennae.
    cairo_move_to(cr, side * 5, -34);
    cairo_curve_to(cr, side * 8, -42, side * 14, -44, side * 18, -46);
    StrokeColor(cr, line, 2);
  }
  // Head with mandibles.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 4, -36);
    cairo_curve_to(cr, side * 12, -40, side * 12, -46, side * 4, -47);
    StrokeColor(cr, line, 3);
  }
  art::EllipsePath(cr, 0, -28, 12, 9);
  FillLit(cr, Hex(0x9C8452), line, 2);
  GlowEye(cr, -6, -30, 2.2, Hex(0xFF4030));
  GlowEye(cr, 6, -30, 2.2, Hex(0xFF4030));
  // Shell halves.
  for (int side = -1; side <= 1; side += 2) {
    // Each half is closed along x = 0, so the two outlines meet there and form the seam. The curve
    // reaches three quarters of its control distance, 22.5 units, and so covers the roots of the
    // legs at x = 14.
    cairo_move_to(cr, 0, -20);
    cairo_curve_to(cr, side * 30, -22, side * 30, 30, 0, 38);
    cairo_close_path(cr);
    FillLit(cr, shell, line, 2.2);
  }
  // Sheen.
  art::EllipsePath(cr, -10, -6, 5, 12);
  art::SetColor(cr, Hex(0xFFFFF0), 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawAmoeba(cairo_t* cr, double cx, double cy, double size) {
  BeginFigure(cr, cx, cy, size);
  Shadow(cr, 34, 30);
  // Lobed outline.
  const int lobes = 7;
  // The loop runs once past the last lobe to come back round to angle 0. The radius there is about
  // 27.7 instead of the starting 30, and cairo_close_path bridges that step with a short straight
  // line.
  for (int i = 0; i <= lobes; ++i) {
    double a0 = i * 2 * M_PI / lobes;
    // Sines of the index make the outline uneven yet identical on each drawing. The radius stays
    // between 24 and 36, and the factor 0.85 flattens the height.
    double r = 30 + 6 * std::sin(i * 2.3);
    double x = r * std::cos(a0), y = r * std::sin(a0) * 0.85;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      // The control points lie 0.25 radians either side of the middle between two outline points,
      // at a radius of 34 to 42, which pushes each lobe outwards. For i = 1 the middle is 0.449,
      // so they sit at 0.199 and 0.699.
      double am = (i - 0.5) * 2 * M_PI / lobes;
      double rm = 38 + 4 * std::cos(i * 1.7);
      cairo_curve_to(cr, rm * std::cos(am - 0.25), rm * std::sin(am - 0.25) * 0.85,
                     rm * std::cos(am + 0.25), rm * std::sin(am + 0.25) * 0.85, x, y);
    }
  }
  cairo_close_path(cr);
  SetRadial(cr, -8, -10, 44,
            {{0, Hex(0xD8FFB8), 0.95}, {0.6, Hex(0x78D050), 0.92}, {1, Hex(0x3A8A28), 0.95}});
  cairo_fill_preserve(cr);
  StrokeColor(cr, Hex(0x1E4A14), 2.5);
  // Nucleus and vacuoles.
  art::EllipsePath(cr, 8, 8, 9, 7);
  art::SetColor(cr, Hex(0x2E6A20), 0.7);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    // The remainder makes the bubbles zigzag: x runs -16, -7, 2, 11 while y goes 16, -10, 16, -10.
    art::EllipsePath(cr, -16 + i * 9, 16 - (i % 2) * 26, 3, 3);
    art::SetColor(cr, Hex(0xE8FFD8), 0.6);
    cairo_fill(cr);
  }
  // Round, harmless eyes.
  for (int side = -1; side <= 1; side += 2) {
    art::EllipsePath(cr, side * 9, -8, 5.5, 6.5);
    art::SetColor(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    StrokeColor(cr, Hex(0x1E4A14), 1.2);
    // The +1 is not multiplied by side, so both pupils shift the same way and the eyes look to the
    // viewer's right instead of squinting.
    art::EllipsePath(cr, side * 9 + 1, -7, 2.6, 3);
    art::SetColor(cr, Hex(0x1A2A10));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawMagicBox(cairo_t* cr, double cx, double cy, double size) {
  BeginFigure(cr, cx, cy, size);
  const Rgb wood = Hex(0xA8642A), line = Hex(0x2E1806), gold = Hex(0xF0C040);
  Shadow(cr, 44, 30);
  // Running legs.
  cairo_move_to(cr, -12, 26);
  cairo_line_to(cr, -22, 36);
  cairo_line_to(cr, -30, 36);
  cairo_move_to(cr, 12, 26);
  cairo_line_to(cr, 16, 40);
  cairo_line_to(cr, 26, 42);
  // Both bent legs are sub-paths of one stroke. It is painted before the box, whose bottom edge at
  // y = 28 hides their tops at 26.
  StrokeColor(cr, line, 5);
  // Lid and body.
  cairo_move_to(cr, -30, -14);
  cairo_curve_to(cr, -30, -34, 30, -34, 30, -14);
  cairo_close_path(cr);
  FillLit(cr, wood, line, 2);
  cairo_rectangle(cr, -30, -14, 60, 42);
  FillLit(cr, art::Shade(wood, -0.1), line, 2);
  // Gold bands and lock.
  for (double x : {-22.0, 22.0}) {
    cairo_rectangle(cr, x - 3, -28, 6, 56);
    FillLit(cr, gold, line, 1.2);
  }
  // This strip runs from y = -16 to -11 and covers the joint between lid and body at -14.
  cairo_rectangle(cr, -30, -16, 60, 5);
  FillLit(cr, gold, line, 1.2);
  // A glowing question mark.
  art::Glow(cr, 0, 8, 18, Hex(0xFFF080), 0.7);
  Lettering q;
  q.size = 30;
  q.top = Hex(0xFFFFE0);
  q.bottom = Hex(0xFFD040);
  q.outline = line;
  q.outline_width = 2;
  q.shadow = 0;
  Letter(cr, "?", 0, 8, q);
  cairo_restore(cr);
}

void DrawGolem(cairo_t* cr, double cx, double cy, double size) {
  BeginFigure(cr, cx, cy, size);
  const Rgb rock = Hex(0x9A9080), line = Hex(0x262018);
  Shadow(cr, 46, 34);
  // Legs.
  for (int side = -1; side <= 1; side += 2) {
    // The 8 is not mirrored because a rectangle starts at its left edge: the legs span 4 to 20 and
    // -20 to -4.
    cairo_rectangle(cr, side * 12 - 8, 22, 16, 22);
    FillLit(cr, art::Shade(rock, -0.15), line, 2);
  }
  // Huge arms.
  for (int side = -1; side <= 1; side += 2) {
    // The shoulders start inside the torso's outline and are painted before it, so the torso hides
    // the joint. The fist in turn covers the open end of the arm.
    cairo_move_to(cr, side * 22, -22);
    cairo_curve_to(cr, side * 40, -24, side * 44, 0, side * 40, 22);
    cairo_line_to(cr, side * 28, 24);
    cairo_curve_to(cr, side * 30, 4, side * 26, -6, side * 20, -8);
    cairo_close_path(cr);
    FillLit(cr, rock, line, 2);
    art::EllipsePath(cr, side * 35, 28, 9, 8);
    FillLit(cr, art::Shade(rock, -0.1), line, 2);
  }
  // Boulder torso.
  cairo_move_to(cr, -24, -24);
  cairo_curve_to(cr, -10, -32, 10, -32, 24, -24);
  cairo_curve_to(cr, 28, 0, 22, 22, 0, 26);
  cairo_curve_to(cr, -22, 22, -28, 0, -24, -24);
  cairo_close_path(cr);
  FillLit(cr, rock, line, 2.2);
  // Cracks and moss.
  cairo_move_to(cr, -10, -14);
  cairo_line_to(cr, -4, -4);
  cairo_line_to(cr, -8, 8);
  cairo_move_to(cr, 12, 0);
  cairo_line_to(cr, 6, 12);
  StrokeColor(cr, art::Shade(rock, -0.55), 1.5);
  art::EllipsePath(cr, 14, -20, 7, 3);
  art::SetColor(cr, Hex(0x5A8A3A), 0.8);
  cairo_fill(cr);
  // Small head sunk between the shoulders, glowing eyes.
  cairo_move_to(cr, -11, -26);
  // The head closes at y = -26, below the torso's top edge at about -30. Painted after the torso,
  // it overlaps it and appears sunk between the shoulders.
  cairo_curve_to(cr, -12, -44, 12, -44, 11, -26);
  cairo_close_path(cr);
  FillLit(cr, art::Shade(rock, 0.05), line, 2);
  GlowEye(cr, -5, -33, 2.4, Hex(0xFFB020));
  GlowEye(cr, 5, -33, 2.4, Hex(0xFFB020));
  cairo_restore(cr);
}

void DrawPriest(cairo_t* cr, double cx, double cy, double size) {
  BeginFigure(cr, cx, cy, size);
  const Rgb robe = Hex(0xC9C2D8), line = Hex(0x2A2238);
  Shadow(cr, 46, 28);
  // Staff with a glowing orb.
  cairo_move_to(cr, 26, -30);
  cairo_line_to(cr, 30, 46);
  StrokeColor(cr, Hex(0x8A6036), 4);
  art::Glow(cr, 25, -36, 16, Hex(0xD8C8FF), 0.9);
  art::Ball(cr, 25, -36, 6, Hex(0xE8E0FF), Hex(0x5A4A8A), 1.2);
  // Robe.
  cairo_move_to(cr, -10, -26);
  cairo_curve_to(cr, -20, -10, -28, 20, -30, 44);
  cairo_line_to(cr, 30, 44);
  cairo_curve_to(cr, 28, 20, 20, -10, 10, -26);
  cairo_close_path(cr);
  FillLit(cr, robe, line, 2);
  // Trim and sash.
  cairo_move_to(cr, 0, -20);
  cairo_line_to(cr, 0, 44);
  StrokeColor(cr, Hex(0xE6C860), 3);
  // Sleeves and hands.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 10, -18);
    cairo_curve_to(cr, side * 22, -8, side * 26, 0, side * 24, 6);
    cairo_line_to(cr, side * 14, 6);
    cairo_close_path(cr);
    FillLit(cr, art::Shade(robe, -0.1), line, 1.8);
  }
  // The staff passes x = 27.8 at this height, so a hand of radius 4 placed here covers it and
  // seems to grip it. The staff has to be painted earlier for that.
  art::EllipsePath(cr, 26, 4, 4, 4);
  FillLit(cr, Hex(0xB8A8C8), line, 1.2);
  // Hood with a face in shadow.
  cairo_move_to(cr, 0, -46);
  cairo_curve_to(cr, 18, -44, 18, -22, 14, -16);
  cairo_line_to(cr, -14, -16);
  cairo_curve_to(cr, -18, -22, -18, -44, 0, -46);
  cairo_close_path(cr);
  FillLit(cr, art::Shade(robe, 0.05), line, 2);
  art::EllipsePath(cr, 0, -27, 9, 9);
  art::SetColor(cr, Hex(0x241C30));
  cairo_fill(cr);
  GlowEye(cr, -4, -28, 1.8, Hex(0xFFE6A0));
  GlowEye(cr, 4, -28, 1.8, Hex(0xFFE6A0));
  cairo_restore(cr);
}

// A walking bomb: round body with a lit fuse, a coloured band, a face,
// stubby arms and legs.
void DrawBomber(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb band) {
  BeginFigure(cr, cx, cy, size);
  // The outline is derived from the body colour, so it follows the bomber kind. Limbs, boots and
  // hands keep fixed colours and look alike on all kinds.
  const Rgb line = art::Shade(body, -0.8), limb = Hex(0x6A5A48);
  Shadow(cr, 45, 24);
  // Limbs go down before the ball so that it hides their inner ends: a leg starts about 26 units
  // from the centre and an arm 26.1, both inside the radius of 28.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 10, 24);
    cairo_line_to(cr, side * 13, 40);
    OutlinedStroke(cr, 3.5, limb, line);
    art::EllipsePath(cr, side * 15, 42, 7, 4);
    FillLit(cr, Hex(0x8A6A40), line, 1.5);
    cairo_move_to(cr, side * 26, 2);
    cairo_line_to(cr, side * 34, 14);
    OutlinedStroke(cr, 3, limb, line);
    art::EllipsePath(cr, side * 35, 16, 4, 4);
    FillLit(cr, Hex(0xE8C8A0), line, 1.2);
  }
  // Fuse cap and fuse.
  cairo_rectangle(cr, -6, -34, 12, 7);
  FillLit(cr, art::Shade(body, 0.2), line, 1.5);
  cairo_move_to(cr, 0, -34);
  cairo_curve_to(cr, 2, -42, 8, -40, 9, -46);
  StrokeColor(cr, Hex(0xC8A870), 2.5);
  art::Glow(cr, 9, -46, 10, Hex(0xFFA030), 1.0);
  Sparkle(cr, 9, -46, 5, Hex(0xFFF0A0));
  art::Ball(cr, 0, 0, 28, body, line, 2.2);
  // Band round the middle.
  cairo_save(cr);
  // The clip circle matches the ball, and the band is deliberately drawn wider, from -30 to 30, so
  // that its ends are cut exactly at the ball's edge. cairo_clip also clears the path, and the
  // clip lasts until the restore, without which the face would be clipped too.
  art::EllipsePath(cr, 0, 0, 28, 28);
  cairo_clip(cr);
  cairo_move_to(cr, -30, 8);
  cairo_curve_to(cr, -10, 14, 10, 14, 30, 8);
  cairo_line_to(cr, 30, 15);
  cairo_curve_to(cr, 10, 21, -10, 21, -30, 15);
  cairo_close_path(cr);
  FillLit(cr, band, line, 1.2);
  cairo_restore(cr);
  // Eyes and a mean little mouth.
  for (int side = -1; side <= 1; side += 2) {
    art::EllipsePath(cr, side * 8, -6, 5, 5.5);
    art::SetColor(cr, Hex(0xFFFFF0));
    cairo_fill_preserve(cr);
    StrokeColor(cr, line, 1.2);
    // The pupils sit one unit closer to the middle than the whites, and the brows below drop
    // towards the nose, from y = -14 to -12. Together they give the scowl.
    art::EllipsePath(cr, side * 7, -5, 2.2, 2.6);
    art::SetColor(cr, Hex(0x181818));
    cairo_fill(cr);
    cairo_move_to(cr, side * 3, -12);
    cairo_line_to(cr, side * 13, -14);
    StrokeColor(cr, line, 2.2);
  }
  cairo_move_to(cr, -6, 5);
  cairo_line_to(cr, 6, 4);
  StrokeColor(cr, line, 2);
  cairo_restore(cr);
}

void DrawFloater(cairo_t* cr, double cx, double cy, double size) {
  BeginFigure(cr, cx, cy, size);
  const Rgb skin = Hex(0xE03A28), line = Hex(0x3A0E06);
  Shadow(cr, 44, 20);
  // Spikes.
  art::StarPath(cr, 0, -4, 40, 26, 12, 0.13);
  FillLit(cr, Hex(0xD8D8E0), Hex(0x484850), 2);
  // The ball covers the middle of the star, leaving just its points as spikes. Its lowest point is
  // y = 24, well above the shadow at 44, and that gap makes the figure hover.
  art::Ball(cr, 0, -4, 28, skin, line, 2.2);
  // Angry eyes and a grin.
  for (int side = -1; side <= 1; side += 2) {
    art::EllipsePath(cr, side * 9, -8, 6, 5);
    art::SetColor(cr, Hex(0xFFF8D0));
    cairo_fill(cr);
    art::EllipsePath(cr, side * 8, -7, 2.5, 2.8);
    art::SetColor(cr, line);
    cairo_fill(cr);
    cairo_move_to(cr, side * 3, -13);
    cairo_line_to(cr, side * 16, -17);
    StrokeColor(cr, line, 3);
  }
  cairo_move_to(cr, -12, 6);
  cairo_curve_to(cr, -6, 14, 6, 14, 12, 6);
  cairo_close_path(cr);
  art::SetColor(cr, Hex(0xFFF8D0));
  cairo_fill_preserve(cr);
  StrokeColor(cr, line, 2);
  cairo_restore(cr);
}

void DrawDemon(cairo_t* cr, double cx, double cy, double size) {
  BeginFigure(cr, cx, cy, size);
  const Rgb skin = Hex(0xC02A22), line = Hex(0x2A0604);
  art::Glow(cr, 0, 0, 52, Hex(0xFF7020), 0.45);
  // Robe over the shoulders, trimmed with gold, a magic orb in one hand.
  cairo_move_to(cr, -46, 50);
  cairo_curve_to(cr, -44, 10, -30, 0, 0, 0);
  cairo_curve_to(cr, 30, 0, 44, 10, 46, 50);
  cairo_close_path(cr);
  FillLit(cr, Hex(0xA82838), Hex(0x200A10), 2);
  // The front trim and the hem are separate sub-paths, so a single stroke paints both without a
  // line joining them.
  cairo_move_to(cr, 0, 4);
  cairo_line_to(cr, 0, 50);
  cairo_move_to(cr, -44, 46);
  cairo_curve_to(cr, -20, 50, 20, 50, 44, 46);
  StrokeColor(cr, Hex(0xF0C850), 3.5);
  art::Glow(cr, -30, 30, 16, Hex(0xC080FF), 0.9);
  art::Ball(cr, -30, 30, 7, Hex(0xE8C8FF), Hex(0x6030A0), 1.2);
  // Horns.
  for (int side = -1; side <= 1; side += 2) {
    // Both roots of a horn, at (10, -30) and (14, -22), lie inside the head's outline. The head is
    // painted next and hides the straight edge that closes the horn.
    cairo_move_to(cr, side * 10, -30);
    cairo_curve_to(cr, side * 30, -36, side * 34, -46, side * 28, -50);
    cairo_curve_to(cr, side * 26, -42, side * 20, -36, side * 14, -22);
    cairo_close_path(cr);
    FillLit(cr, Hex(0xE8D8B0), line, 1.8);
  }
  // Head.
  cairo_move_to(cr, -18, -28);
  cairo_curve_to(cr, -20, -42, 20, -42, 18, -28);
  cairo_curve_to(cr, 20, -8, 10, 6, 0, 8);
  cairo_curve_to(cr, -10, 6, -20, -8, -18, -28);
  cairo_close_path(cr);
  FillLit(cr, skin, line, 2.2);
  // Brow, eyes, fangs.
  cairo_move_to(cr, -14, -24);
  cairo_line_to(cr, -3, -19);
  cairo_move_to(cr, 14, -24);
  cairo_line_to(cr, 3, -19);
  StrokeColor(cr, line, 3);
  GlowEye(cr, -7, -17, 2.8, Hex(0xFFE030));
  GlowEye(cr, 7, -17, 2.8, Hex(0xFFE030));
  cairo_move_to(cr, -9, -4);
  cairo_curve_to(cr, -4, 0, 4, 0, 9, -4);
  StrokeColor(cr, line, 2.5);
  for (int side = -1; side <= 1; side += 2) {
    // Mirroring applies to x alone. On the right the base runs from (7, -3.2) to (3.5, -2) along
    // the mouth, and the tip at (5.6, 3.5) points down because y grows downwards.
    double fang[] = {side * 7.0, -3.2, side * 3.5, -2.0, side * 5.6, 3.5};
    art::PolygonPath(cr, fang, 3);
    art::SetColor(cr, Hex(0xFFF8E8));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The angle is in radians, as cairo_rotate takes it, and with y growing downwards a positive one
// turns clockwise on screen: half of pi points the barrel straight down. It turns the barrels
// alone; base and dome are drawn outside the rotated state.
void DrawCannon(cairo_t* cr, double cx, double cy, double size, double angle, bool bronze) {
  BeginFigure(cr, cx, cy, size);
  const Rgb metal = bronze ? Hex(0xC88A40) : Hex(0x8A94A4), line = Hex(0x14181E);
  const Rgb muzzle = bronze ? Hex(0x40A0C0) : Hex(0xE03A28);
  Shadow(cr, 40, 38);
  // Octagonal stone base.
  double base[] = {-36, 22, -26, 12, 26, 12, 36, 22, 36, 32, 26, 40, -26, 40, -36, 32};
  art::PolygonPath(cr, base, 8);
  FillLit(cr, Hex(0x9A9078), Hex(0x2A2418), 2);
  // Barrels (two on the bronze gun), then the turning dome.
  cairo_save(cr);
  cairo_rotate(cr, angle);
  for (int b = 0; b < (bronze ? 2 : 1); ++b) {
    // Two barrels 8 wide at offsets -5.5 and 5.5 span -9.5 to -1.5 and 1.5 to 9.5, leaving a gap
    // of 3. The single barrel is 12 wide and centred on the pivot.
    const double off = bronze ? (b ? 5.5 : -5.5) : 0, w = bronze ? 8 : 12;
    cairo_rectangle(cr, 0, off - w / 2, 42, w);
    FillLit(cr, art::Shade(metal, -0.1), line, 2);
    art::EllipsePath(cr, 44, off, 3, w / 2 + 1.5);
    FillLit(cr, muzzle, line, 1.5);
  }
  cairo_restore(cr);
  // The barrels begin at the pivot, so the dome has to be painted after them to hide their rear
  // ends.
  cairo_move_to(cr, -22, 12);
  cairo_curve_to(cr, -22, -18, 22, -18, 22, 12);
  cairo_close_path(cr);
  FillLit(cr, metal, line, 2.2);
  for (int i = -2; i <= 2; ++i) {
    // The absolute value bends the row of rivets into an arc like the dome's: y is 5, 6.5, 8, 6.5,
    // 5 for x from -16 to 16.
    art::EllipsePath(cr, i * 8, 8 - std::abs(i) * 1.5, 1.3, 1.3);
    art::SetColor(cr, art::Shade(metal, 0.6));
    cairo_fill(cr);
  }
  art::EllipsePath(cr, 0, -4, 3.5, 3.5);
  art::SetColor(cr, muzzle);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace screens
