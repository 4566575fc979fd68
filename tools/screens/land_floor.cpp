// Floor atlas cells of the land sets: paving stones with joints, and the
// same paving with details scattered over it.
#include <cmath>
#include <vector>

#include "screens/kit.h"
#include "screens/land.h"

namespace screens {

using art::Rgb;

namespace {

// A corner in the 64 x 64 space of one cell, with y running downwards. Stones lays out the
// polygons, and StoneSurface and Joints then trace the same ones through PolyPath, so surfaces and
// joints agree however much the corners were jittered.
struct Point {
  double x, y;
};
using Polygon = std::vector<Point>;

// Reads p[0] unchecked, so a polygon needs at least one point. It only adds to the current path.
// Joints relies on that to gather several stones before one stroke.
void PolyPath(cairo_t* cr, const Polygon& p) {
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

// The stones of one cell, by ground: sandstone and ice lie in a square 2 x 2
// bond (ice sometimes as one big slab), flagstones in four jittered pieces
// around an inner point.
std::vector<Polygon> Stones(Ground ground, art::Rng& rng) {
  std::vector<Polygon> stones;
  if (ground == Ground::Flagstone) {
    const Point p{rng.Range(24, 40), rng.Range(24, 40)};
    // The four outer points lie on the cell's sides and the inner point p stays 24 to 40 from
    // them, so none of the four pieces can shrink to nothing or leave the cell.
    const Point top{rng.Range(22, 42), 0}, right{64, rng.Range(22, 42)};
    const Point bottom{rng.Range(22, 42), 64}, left{0, rng.Range(22, 42)};
    stones.push_back({{0, 0}, top, p, left});
    stones.push_back({top, {64, 0}, right, p});
    stones.push_back({p, right, {64, 64}, bottom});
    stones.push_back({left, p, bottom, {0, 64}});
    // Pieces 0 and 3 share the edge from left to p. The joined stone drops both that edge and the
    // point left, which lies on the straight side x = 0. Piece 3 has to go as well, or it would be
    // painted over the lower half of the long stone.
    if (rng.Chance(0.4)) {  // two pieces as one longer stone
      stones[0] = {{0, 0}, top, p, bottom, {0, 64}};
      stones.erase(stones.begin() + 3);
    }
    return stones;
  }
  // The ground is tested first, so sandstone takes no number from rng here. Each draw moves on the
  // sequence that the rest of the cell uses, so an added or removed draw changes every later
  // random detail of that cell.
  if (ground == Ground::Ice && rng.Chance(0.3)) {
    stones.push_back({{0, 0}, {64, 0}, {64, 64}, {0, 64}});
    return stones;
  }
  for (int i = 0; i < 4; ++i) {
    // i / 2 is integer division and gives the row, i % 2 the column: stone 3 starts at (32, 32).
    double x = (i % 2) * 32, y = (i / 2) * 32;
    stones.push_back({{x, y}, {x + 32, y}, {x + 32, y + 32}, {x, y + 32}});
  }
  return stones;
}

// Paints one stone in its own slightly varied shade of the floor colour. The texture is scattered
// over the stone's bounding box and cut to its true outline by a clip, which is why the path is
// built again for each step.
void StoneSurface(cairo_t* cr, const LandStyle& s, const Polygon& stone, art::Rng& rng) {
  const Rgb base = art::Shade(s.floor, rng.Range(-0.08, 0.08));
  PolyPath(cr, stone);
  FillLit(cr, base, s.grout, 0);
  // The box starts inside out, so the first corner sets all four sides. This works because stone
  // coordinates lie between 0 and 64.
  double x0 = 64, y0 = 64, x1 = 0, y1 = 0;
  for (const Point& p : stone) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  cairo_save(cr);
  PolyPath(cr, stone);
  // cairo_clip uses up the path and stays in force until cairo_restore. Without it, streaks
  // reaching 8 past their centre and specks in the corners of the box would land on neighbouring
  // stones.
  cairo_clip(cr);
  if (s.ground == Ground::Ice) {
    // Streaks of frost and a glassy shine.
    for (int i = 0; i < 3; ++i) {
      double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
      cairo_move_to(cr, x - 8, y + 6);
      cairo_line_to(cr, x + 8, y - 6);
    }
    art::SetColor(cr, Rgb{1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The shine sits up and left of the middle: for a stone from 0 to 32 its centre comes to 9.6
    // and its radius to 14.4.
    art::Glow(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3, (x1 - x0) * 0.45, Rgb{1, 1, 1}, 0.25);
  } else {
    // Grain: small darker and lighter specks.
    for (int i = 0; i < 22; ++i) {
      double x = rng.Range(x0, x1), y = rng.Range(y0, y1), r = rng.Range(0.4, 1.2);
      art::EllipsePath(cr, x, y, r, r);
      art::SetColor(cr, rng.Chance(0.5) ? art::Shade(base, -0.35) : art::Shade(base, 0.3), 0.5);
      cairo_fill(cr);
    }
  }
  // The clip must be gone before the edge is stroked, since half of the line's width lies outside
  // the stone.
  cairo_restore(cr);
  // Edge light on the upper left of the stone.
  PolyPath(cr, stone);
  // The gradient runs from corner to corner of the box and reaches zero opacity at 0.35 of the
  // way, so the right and lower edges get little or no light.
  SetLinear(cr, x0, y0, x1, y1,
            {{0, art::Shade(base, 0.4), 0.8}, {0.35, base, 0.0}, {1, base, 0.0}});
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Strokes all outlines as one path. It has to follow the surfaces, because a stone painted later
// would cover half of the joint it shares with its neighbour.
void Joints(cairo_t* cr, const LandStyle& s, const std::vector<Polygon>& stones) {
  for (const Polygon& p : stones) PolyPath(cr, p);
  art::SetColor(cr, s.grout);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The rim joint, drawn last so every cell ends in the same colour.
void Rim(cairo_t* cr, const LandStyle& s) {
  // The half pixel inset puts a line of width 1 exactly on the outermost ring of pixels, from 0 to
  // 1 and from 63 to 64.
  cairo_rectangle(cr, 0.5, 0.5, 63, 63);
  art::SetColor(cr, s.grout);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Fills the cell with grout first, then lays the stones and cuts the joints over them. Details are
// left to the caller, which draws them on top so that they run across the joints.
void Paving(cairo_t* cr, const LandStyle& s, art::Rng& rng) {
  cairo_rectangle(cr, 0, 0, 64, 64);
  art::SetColor(cr, s.grout);
  cairo_fill(cr);
  std::vector<Polygon> stones = Stones(s.ground, rng);
  for (const Polygon& p : stones) StoneSurface(cr, s, p, rng);
  Joints(cr, s, stones);
}

// Sand, moss or snow settled in a soft patch.
void DustPatch(cairo_t* cr, const LandStyle& s, art::Rng& rng, double strength) {
  // The centre keeps at least 18 from each side and r is at most 18, so x - r and x + r stay
  // within 0 and 64.
  double x = rng.Range(18, 46), y = rng.Range(18, 46), r = rng.Range(12, 18);
  OvalGlow(cr, x, y, r, 1.0, rng.Range(0.6, 1.0), s.dust, strength);
}

// Walks five steps to the right with a small random rise or fall. Starting at 20 with steps of 10,
// x reaches 60 and 70 at the end. Both are drawn at 58, which keeps the crack off the cell's edge.
void Crack(cairo_t* cr, const LandStyle& s, art::Rng& rng) {
  double x = rng.Range(8, 20), y = rng.Range(8, 56);
  cairo_move_to(cr, x, y);
  for (int i = 0; i < 5; ++i) {
    x += rng.Range(5, 10);
    y += rng.Range(-7, 7);
    y = std::min(58.0, std::max(6.0, y));
    cairo_line_to(cr, std::min(58.0, x), y);
  }
  art::SetColor(cr, art::Shade(s.grout, -0.3));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

void Pebbles(cairo_t* cr, const LandStyle& s, art::Rng& rng) {
  for (int i = 0; i < 6; ++i) {
    // The widest pebble reaches 3.5 * 1.3 = 4.55 from a centre at least 8 inside, so none is cut
    // at the cell's edge.
    double x = rng.Range(8, 56), y = rng.Range(8, 56), r = rng.Range(1.5, 3.5);
    art::EllipsePath(cr, x, y, r * 1.3, r);
    FillLit(cr, art::Shade(s.floor, rng.Range(-0.3, 0.2)), art::Shade(s.grout, -0.2), 0.8);
  }
}

// One big slab with an emblem carved in it.
void CarvedSlab(cairo_t* cr, const LandStyle& s, art::Rng& rng, int which) {
  cairo_rectangle(cr, 0, 0, 64, 64);
  art::SetColor(cr, s.grout);
  cairo_fill(cr);
  StoneSurface(cr, s, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, rng);
  const Rgb cut = art::Shade(s.floor, -0.35), lit = art::Shade(s.floor, 0.35);
  // The carving is drawn twice: dark in place, then light and fainter one pixel to the lower
  // right. The second pass reads as the lit far edge of the groove, so the order matters.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_save(cr);
    if (pass == 1) cairo_translate(cr, 1, 1);
    // cairo_arc draws a line from the current point if there is one, so the path must be empty
    // here.
    cairo_new_path(cr);
    // DrawFloorCell passes the cell number: 12 is even and gives the sun, 15 is odd and gives the
    // eye.
    if (which % 2 == 0) {  // sun
      cairo_arc(cr, 32, 32, 9, 0, 2 * M_PI);
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, 32 + 13 * std::cos(a), 32 + 13 * std::sin(a));
        cairo_line_to(cr, 32 + 20 * std::cos(a), 32 + 20 * std::sin(a));
      }
    } else {  // eye
      cairo_move_to(cr, 12, 32);
      cairo_curve_to(cr, 22, 20, 42, 20, 52, 32);
      cairo_curve_to(cr, 42, 44, 22, 44, 12, 32);
      // Starts the pupil on its own. Otherwise a line would join it to the corner of the eye.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 32, 32, 5, 0, 2 * M_PI);
    }
    art::SetColor(cr, pass == 0 ? cut : lit, pass == 0 ? 0.9 : 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// A broken stone: a hole showing what lies underneath.
void Hole(cairo_t* cr, const LandStyle& s, art::Rng& rng) {
  double cx = rng.Range(24, 40), cy = rng.Range(24, 40);
  cairo_move_to(cr, cx + 12, cy);
  for (int i = 1; i < 9; ++i) {
    // Each step is 40 degrees. With the fixed first point at angle 0, the eight random ones make
    // nine corners, and closing the path covers the last 40 degrees.
    double a = i * M_PI / 4.5, r = rng.Range(7, 13);
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  SetRadial(cr, cx, cy, 14, {{0, art::Shade(s.dust, -0.1)}, {1, art::Shade(s.dust, -0.45)}});
  // Keeps the path, because the stroke below outlines the same jagged shape.
  cairo_fill_preserve(cr);
  art::SetColor(cr, art::Shade(s.grout, -0.3));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Tufts(cairo_t* cr, const LandStyle& s, art::Rng& rng) {
  for (int t = 0; t < 3; ++t) {
    double x = rng.Range(10, 54), y = rng.Range(14, 54);
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, x, y);
      // Five blades fan out from one root, their tips 5 to the left up to 5 to the right. The
      // root's smallest y of 14 leaves room for the longest blade of 9.
      cairo_line_to(cr, x + i * 2.5, y - rng.Range(5, 9));
    }
    art::SetColor(cr, art::Shade(s.dust, 0.15));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void Mushrooms(cairo_t* cr, art::Rng& rng) {
  for (int i = 0; i < 3; ++i) {
    double x = rng.Range(14, 50), y = rng.Range(16, 50);
    cairo_rectangle(cr, x - 1, y, 2, 4);
    art::SetColor(cr, art::Hex(0xE8E0C8));
    cairo_fill(cr);
    cairo_new_path(cr);
    // With y running downwards, the arc from M_PI to 2 * M_PI is the upper half of the circle.
    // Closing it gives the cap a flat underside at y, where the stem begins.
    cairo_arc(cr, x, y, 3.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillLit(cr, art::Hex(0xC84830), art::Hex(0x4A1408), 0.8);
  }
}

void Puddle(cairo_t* cr, const LandStyle& s, art::Rng& rng) {
  double x = rng.Range(24, 40), y = rng.Range(26, 38);
  art::EllipsePath(cr, x, y, rng.Range(12, 17), rng.Range(7, 10));
  SetLinear(cr, x - 14, y - 8, x + 14, y + 8,
            {{0, art::Hex(0xA8C8E0), 0.85}, {1, art::Shade(s.grout, 0.1), 0.85}});
  cairo_fill(cr);
  art::EllipsePath(cr, x - 4, y - 3, 4, 1.2);
  art::SetColor(cr, Rgb{1, 1, 1}, 0.6);
  cairo_fill(cr);
}

void Crystals(cairo_t* cr, art::Rng& rng) {
  for (int i = 0; i < 2; ++i) {
    double x = rng.Range(16, 48), y = rng.Range(16, 48), r = rng.Range(5, 8);
    for (int k = 0; k < 3; ++k) {
      // Three lines through the centre, 60 degrees apart, make a star of six arms.
      double a = k * M_PI / 3;
      cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    art::SetColor(cr, Rgb{1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void Bones(cairo_t* cr, art::Rng& rng) {
  const Rgb bone = art::Hex(0xECE4D0), line = art::Hex(0x6A5E48);
  double x = rng.Range(20, 44), y = rng.Range(22, 42), a = rng.Range(-0.6, 0.6);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  cairo_rectangle(cr, -9, -1.5, 18, 3);
  for (int side = -1; side <= 1; side += 2) {
    art::EllipsePath(cr, side * 9, -2, 2.2, 2.2);
    art::EllipsePath(cr, side * 9, 2, 2.2, 2.2);
  }
  // The knobs overlap the shaft and each other. An even-odd fill would leave those overlaps empty.
  // cairo_restore puts the former rule back along with the rotation.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  art::SetColor(cr, bone);
  cairo_fill_preserve(cr);
  art::SetColor(cr, line);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The paved floor: small cobbles or bricks, four by four, in the land
// set's paving colour; sandstone is laid as a basket weave of bricks.
void Cobbles(cairo_t* cr, const LandStyle& s, art::Rng& rng, int missing) {
  cairo_rectangle(cr, 0, 0, 64, 64);
  art::SetColor(cr, s.grout);
  cairo_fill(cr);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      const double x = i * 16, y = j * 16;
      // Stones are counted along the rows here, unlike the atlas cells: 5 is row 1, column 1. A
      // missing value of -1 matches no stone.
      if (j * 4 + i == missing) {
        cairo_rectangle(cr, x + 1, y + 1, 14, 14);
        SetRadial(cr, x + 8, y + 8, 10,
                  {{0, art::Shade(s.dust, -0.1)}, {1, art::Shade(s.dust, -0.4)}});
        cairo_fill(cr);
        continue;
      }
      const art::Rgb c = art::Shade(s.paved, rng.Range(-0.1, 0.1));
      if (s.ground == Ground::Sandstone) {
        // Squares alternate like a chessboard between two bricks lying and two standing. Each
        // brick is 6.5 thick and the second starts 8 further on, which leaves 1.5 of grout between
        // them.
        const bool across = (i + j) % 2 == 0;
        for (int k = 0; k < 2; ++k) {
          if (across)
            art::RoundRectPath(cr, x + 1, y + 1 + k * 8, 14, 6.5, 1.5);
          else
            art::RoundRectPath(cr, x + 1 + k * 8, y + 1, 6.5, 14, 1.5);
          FillLit(cr, art::Shade(c, rng.Range(-0.05, 0.05)), art::Shade(s.grout, -0.2), 0.6);
        }
      } else {
        // The jitter keeps a cobble in its own 16 x 16 square: its sides lie between 0.7 and 15.3.
        const double jx = rng.Range(-0.8, 0.8), jy = rng.Range(-0.8, 0.8);
        art::RoundRectPath(cr, x + 1.5 + jx, y + 1.5 + jy, 13, 13, 4);
        FillLit(cr, c, art::Shade(s.grout, -0.2), 0.8);
        if (s.ground == Ground::Ice) {
          art::EllipsePath(cr, x + 6 + jx, y + 5 + jy, 3.5, 2);
          art::SetColor(cr, art::Rgb{1, 1, 1}, 0.55);
          cairo_fill(cr);
        }
      }
    }
  }
}

// A mosaic emblem set into the middle of the cobbles.
void Emblem(cairo_t* cr, const LandStyle& s, int which) {
  // Covers exactly the four middle cobbles, from 16 to 48 both ways.
  cairo_rectangle(cr, 16, 16, 32, 32);
  FillLit(cr, art::Shade(s.paved, 0.2), s.grout, 1.5);
  const art::Rgb ink = art::Shade(s.paved, -0.45);
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  if (which % 2 == 0) {
    art::StarPath(cr, 0, 0, 13, 5, 4, M_PI / 4);
    art::SetColor(cr, ink);
    cairo_fill(cr);
    art::StarPath(cr, 0, 0, 9, 3, 4);
    art::SetColor(cr, art::Shade(s.dust, 0.2));
    cairo_fill(cr);
  } else {
    for (int r = 0; r < 3; ++r) {
      cairo_new_path(cr);
      // The sides of the nested squares are 24, 16 and 8, all centred on the origin set by the
      // translation.
      cairo_rectangle(cr, -12 + r * 4, -12 + r * 4, 24 - r * 8, 24 - r * 8);
      art::SetColor(cr, r % 2 ? art::Shade(s.dust, 0.2) : ink);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// An iron drain grate over dark water.
void Grate(cairo_t* cr, const LandStyle& s) {
  art::RoundRectPath(cr, 18, 18, 28, 28, 3);
  art::SetColor(cr, art::Shade(s.grout, -0.4));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // The last bar ends at 20 + 4 * 5.2 + 2.6 = 43.4, inside the frame. The bars run from 19 to
    // 45, just where the frame's stroke of width 2 begins, so they seem to be fixed in it.
    cairo_rectangle(cr, 20 + i * 5.2, 19, 2.6, 26);
  }
  FillLit(cr, art::Hex(0x6A6E78), art::Hex(0x22242A), 0.6);
  art::RoundRectPath(cr, 18, 18, 28, 28, 3);
  art::SetColor(cr, art::Hex(0x4A4E58));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

void DrawFloorCell(cairo_t* cr, const LandStyle& s, int cell, art::Rng& rng) {
  // A carved slab replaces the paving altogether. Cell 15 of sandstone leaves here, so the puddle
  // further down is for the other grounds only. This early way out needs its own Rim.
  if (cell == 12 || (cell == 15 && s.ground == Ground::Sandstone)) {
    CarvedSlab(cr, s, rng, cell);
    Rim(cr, s);
    return;
  }
  Paving(cr, s, rng);
  switch (cell) {
    case 1: DustPatch(cr, s, rng, 0.2); break;
    case 4: Crack(cr, s, rng); break;
    case 5: Pebbles(cr, s, rng); break;
    case 6: DustPatch(cr, s, rng, 0.5); break;
    case 7:
      Crack(cr, s, rng);
      DustPatch(cr, s, rng, 0.3);
      break;
    case 8:
      if (s.ground == Ground::Flagstone)
        Tufts(cr, s, rng);
      else if (s.ground == Ground::Ice)
        Crystals(cr, rng);
      else
        DustPatch(cr, s, rng, 0.6);
      break;
    case 9:
      Pebbles(cr, s, rng);
      DustPatch(cr, s, rng, 0.3);
      break;
    case 10: Crack(cr, s, rng); break;
    case 11:
      DustPatch(cr, s, rng, 0.6);
      DustPatch(cr, s, rng, 0.4);
      break;
    case 13: Hole(cr, s, rng); break;
    case 14:
      if (s.ground == Ground::Flagstone)
        Mushrooms(cr, rng);
      else
        Bones(cr, rng);
      break;
    case 15: Puddle(cr, s, rng); break;
    // Cells 0, 2 and 3 stay bare and differ only in the random numbers behind their stones.
    default: break;
  }
  Rim(cr, s);
}

void DrawPavedCell(cairo_t* cr, const LandStyle& s, int cell, art::Rng& rng) {
  // Cell 5 lacks a stone picked at random, cell 9 always lacks stone 5 and the rest are complete.
  // Neither has a case in the switch, as the gap is its detail.
  Cobbles(cr, s, rng, cell == 5 ? rng.Int(0, 15) : cell == 9 ? 5 : -1);
  switch (cell) {
    case 4: Crack(cr, s, rng); break;
    case 6: DustPatch(cr, s, rng, 0.5); break;
    case 7: Pebbles(cr, s, rng); break;
    case 8:
      if (s.ground == Ground::Flagstone)
        Tufts(cr, s, rng);
      else if (s.ground == Ground::Ice)
        Crystals(cr, rng);
      else
        DustPatch(cr, s, rng, 0.6);
      break;
    case 10:
      Crack(cr, s, rng);
      DustPatch(cr, s, rng, 0.3);
      break;
    case 11: DustPatch(cr, s, rng, 0.6); break;
    case 12:
    // The cell number picks the emblem: 12 gives the star, 13 the nested squares.
    case 13: Emblem(cr, s, cell); break;
    case 14: Grate(cr, s); break;
    case 15:
      if (s.ground == Ground::Sandstone)
        Bones(cr, rng);
      else
        Puddle(cr, s, rng);
      break;
    default: break;
  }
  Rim(cr, s);
}

}  // namespace screens
