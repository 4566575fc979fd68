// The standing parts of a land set: raised wall tops of the wall atlas, the
// destructible blocks and the set's touches on its gate.
#include <cmath>

#include "screens/kit.h"
#include "screens/land.h"
#include "screens/land_atlas.h"

namespace screens {

using art::Rgb;

namespace {

// Courses of masonry on a face: horizontal joints and staggered verticals,
// each cut dark with a light lip below.
void Masonry(cairo_t* cr, double x0, double y0, double w, double h, int courses, int per_course,
             Rgb face, art::Rng& rng) {
  // For the 64 high sandstone wall top with 4 courses, each course is 16 high.
  const double ch = h / courses;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    // Starts at 1, so no joint is cut along the top or bottom border of the face.
    for (int c = 1; c < courses; ++c) {
      cairo_move_to(cr, x0, y0 + c * ch + pass);
      cairo_line_to(cr, x0 + w, y0 + c * ch + pass);
    }
    for (int c = 0; c < courses; ++c) {
      const double step = w / per_course;
      // Odd courses move by half a stone. With w = 64 and two stones a course, step is 32, so even
      // courses are cut near 32 and odd ones near 16 and 48.
      const double shift = (c % 2) * step / 2 + rng.Range(-2, 2);
      for (int i = 0; i <= per_course; ++i) {
        double x = x0 + shift + i * step;
        // Leaves out joints that fall on the border or past it. The loop counts one joint more
        // than there are stones, and the jitter can push an outer one either way.
        if (x <= x0 + 2 || x >= x0 + w - 2) continue;
        cairo_move_to(cr, x + pass, y0 + c * ch);
        cairo_line_to(cr, x + pass, y0 + (c + 1) * ch);
      }
    }
    art::SetColor(cr, pass == 0 ? art::Shade(face, -0.45) : art::Shade(face, 0.3),
                  pass == 0 ? 0.9 : 0.5);
    cairo_set_line_width(cr, 1.2);
    // One stroke for the whole pass. Stroked one by one, the half transparent lines would show
    // darker or lighter spots where they cross.
    cairo_stroke(cr);
  }
}

void Speckle(cairo_t* cr, double x0, double y0, double w, double h, Rgb face, int n,
             art::Rng& rng) {
  for (int i = 0; i < n; ++i) {
    // Only the centres are kept inside the box, so a speck may reach up to 1.3 over its border.
    double x = rng.Range(x0, x0 + w), y = rng.Range(y0, y0 + h), r = rng.Range(0.4, 1.3);
    art::EllipsePath(cr, x, y, r, r);
    art::SetColor(cr, rng.Chance(0.5) ? art::Shade(face, -0.3) : art::Shade(face, 0.25), 0.5);
    cairo_fill(cr);
  }
}

// Runs down from near the top in at most five steps of 12 to 25 percent of the height. It ends at
// the bottom edge or, after short steps, somewhere above it.
void CrackLines(cairo_t* cr, double x0, double y0, double w, double h, Rgb face, art::Rng& rng) {
  double x = x0 + rng.Range(w * 0.2, w * 0.5), y = y0 + 1;
  cairo_move_to(cr, x, y);
  for (int i = 0; i < 5 && y < y0 + h; ++i) {
    x += rng.Range(-5, 5);
    y += rng.Range(h * 0.12, h * 0.25);
    // Only the drawn point is held inside the face. x itself wanders on, so a crack that strays
    // outside follows the border until it comes back.
    cairo_line_to(cr, std::min(x0 + w - 1, std::max(x0 + 1, x)), std::min(y0 + h, y));
  }
  art::SetColor(cr, art::Shade(face, -0.6));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void MossBlobs(cairo_t* cr, double x0, double y0, double w, double h, Rgb moss, int n,
               art::Rng& rng) {
  for (int i = 0; i < n; ++i) {
    // Moss settles only in the upper half of the given height. Callers choose h with that in mind.
    double x = x0 + rng.Range(0, w), y = y0 + rng.Range(0, h * 0.5);
    art::Glow(cr, x, y, rng.Range(5, 10), moss, 0.85);
    art::EllipsePath(cr, x, y, rng.Range(1.5, 3.5), rng.Range(1.2, 2.5));
    art::SetColor(cr, art::Shade(moss, 0.2), 0.9);
    cairo_fill(cr);
  }
}

void SnowCap(cairo_t* cr, double x0, double y0, double w, double depth, art::Rng& rng) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x0 + w, y0);
  const int bumps = 5;
  // Walks back from right to left so that the outline closes without crossing itself. Each of the
  // six points hangs at least half of depth down, so the snow has no bare gaps.
  for (int i = bumps; i >= 0; --i) {
    double x = x0 + w * i / bumps;
    cairo_line_to(cr, x, y0 + depth * rng.Range(0.5, 1.0));
  }
  cairo_close_path(cr);
  FillLit(cr, art::Hex(0xF8FCFF), art::Hex(0x90A8C8), 0.8);
}

void Icicles(cairo_t* cr, double x0, double y, double w, art::Rng& rng) {
  // Each gap is drawn afresh after an icicle. The margin of 3 leaves room for the half width of 2
  // at both ends.
  for (double x = x0 + 3; x < x0 + w - 3; x += rng.Range(5, 9)) {
    double len = rng.Range(4, 10);
    double tri[] = {x - 2, y, x + 2, y, x, y + len};
    art::PolygonPath(cr, tri, 3);
    FillLit(cr, art::Hex(0xD8F0FF), art::Hex(0x6A90B8), 0.6);
  }
}

void Vine(cairo_t* cr, double x, double y0, double y1, art::Rng& rng) {
  cairo_move_to(cr, x, y0);
  double y = y0;
  while (y < y1) {
    // Steps are at least 6 long except the last, which is cut to end exactly at y1. That also ends
    // the loop.
    double ny = std::min(y1, y + rng.Range(6, 10));
    // Each piece starts and ends on the same x and only its control points swing aside, so the
    // vine winds but never drifts away from its line.
    cairo_curve_to(cr, x + rng.Range(-5, 5), y + 3, x + rng.Range(-5, 5), ny - 3, x, ny);
    y = ny;
  }
  art::SetColor(cr, art::Hex(0x2E5A1E));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Leaves come after the stem's stroke, since they start paths of their own and should lie on top
  // of it.
  for (double ly = y0 + 4; ly < y1; ly += rng.Range(4, 7)) {
    art::EllipsePath(cr, x + rng.Range(-4, 4), ly, 2.4, 1.6);
    art::SetColor(cr, art::Hex(0x4E9A2E));
    cairo_fill(cr);
  }
}

// A simple carved sign: an ankh-like loop, waves, an eye or a bird.
void Glyph(cairo_t* cr, double cx, double cy, Rgb face, int which) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_save(cr);
    cairo_translate(cr, cx + pass, cy + pass);
    cairo_new_path(cr);
    // The remainder keeps the choice within the four signs. They are drawn around the origin and
    // reach at most 13 up or down, so a sign centred at 47 fits on a block's front face from 32 to
    // 63.
    switch (which % 4) {
      case 0:
        cairo_arc(cr, 0, -8, 5, 0, 2 * M_PI);
        cairo_move_to(cr, 0, -3);
        cairo_line_to(cr, 0, 12);
        cairo_move_to(cr, -7, 1);
        cairo_line_to(cr, 7, 1);
        break;
      case 1:
        for (int i = 0; i < 3; ++i) {
          cairo_move_to(cr, -12, -8 + i * 8);
          // Each relative curve moves on by 6, so four of them span the row from -12 to 12.
          for (int k = 0; k < 4; ++k) cairo_rel_curve_to(cr, 1.5, -3, 4.5, -3, 6, 0);
        }
        break;
      case 2:
        cairo_move_to(cr, -12, 0);
        cairo_curve_to(cr, -5, -8, 5, -8, 12, 0);
        cairo_curve_to(cr, 5, 8, -5, 8, -12, 0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
        cairo_move_to(cr, -2, 6);
        cairo_line_to(cr, -4, 13);
        break;
      default:
        cairo_move_to(cr, -10, 4);
        cairo_curve_to(cr, -4, -10, 6, -10, 10, -2);
        cairo_line_to(cr, 4, 0);
        cairo_move_to(cr, -2, 0);
        cairo_line_to(cr, -4, 12);
        cairo_move_to(cr, 2, 0);
        cairo_line_to(cr, 2, 12);
        break;
    }
    art::SetColor(cr, pass == 0 ? art::Shade(face, -0.5) : art::Shade(face, 0.35),
                  pass == 0 ? 0.9 : 0.45);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Undoes the shift, the width and the round line ends, so the next drawing starts with its
    // own.
    cairo_restore(cr);
  }
}

}  // namespace

namespace {

// The wall top's surface, repeating every 64 pixels: drawn once in each of
// the nine tile positions around the cell so shapes crossing an edge come
// back on the other side.
void WallSurface(cairo_t* cr, const LandStyle& s) {
  cairo_rectangle(cr, 0, 0, 64, 64);
  art::SetColor(cr, s.wall);
  cairo_fill(cr);
  for (int dy = -64; dy <= 64; dy += 64) {
    for (int dx = -64; dx <= 64; dx += 64) {
      // Seeded anew for each of the nine copies, so all are the same and a shape leaving on one
      // side matches the one coming in opposite. The seed leaves out the mask, so every wall cell
      // of a set has the same surface and neighbours run on.
      art::Rng rng(art::SeedFrom(s.name) ^ 0x5157u);
      cairo_save(cr);
      cairo_translate(cr, dx, dy);
      switch (s.ground) {
        case Ground::Sandstone:
          Speckle(cr, 0, 0, 64, 64, s.wall, 60, rng);
          Masonry(cr, 0, 0, 64, 64, 4, 2, s.wall, rng);
          break;
        case Ground::Flagstone:
          Speckle(cr, 0, 0, 64, 64, s.wall, 70, rng);
          Masonry(cr, 0, 0, 64, 64, 2, 2, s.wall, rng);
          // The height is given as 128 because MossBlobs uses only the upper half of it. This
          // spreads the moss over all 64 pixels.
          MossBlobs(cr, 0, 0, 64, 128, s.dust, 3, rng);
          break;
        case Ground::Ice:
          for (int i = 0; i < 3; ++i) {
            double x = rng.Range(0, 64);
            cairo_move_to(cr, x, 64);
            // A streak may end beyond the right side. One from x = 50 reaches 74, and the copy
            // drawn 64 to the left brings it back at 10.
            cairo_line_to(cr, x + 24, 0);
          }
          art::SetColor(cr, art::Rgb{1, 1, 1}, 0.45);
          cairo_set_line_width(cr, 2.5);
          cairo_stroke(cr);
          Speckle(cr, 0, 0, 64, 64, art::Shade(s.wall, -0.1), 30, rng);
          break;
      }
      cairo_restore(cr);
    }
  }
}

// The front face shown where the wall meets the floor below it.
void FrontFace(cairo_t* cr, const LandStyle& s, double top, art::Rng& rng) {
  const art::Rgb face = art::Shade(s.wall, -0.35);
  cairo_rectangle(cr, 0, top, 64, 64 - top);
  SetLinear(cr, 0, top, 0, 64, {{0, face}, {1, art::Shade(face, -0.3)}});
  cairo_fill(cr);
  // Joints every 16 pixels, so faces of walls side by side run on.
  for (double x : {0.0, 16.0, 32.0, 48.0}) {
    // The half pixel centres a line of width 1 on one column of pixels, which keeps it sharp.
    cairo_move_to(cr, x + 0.5, top + 2);
    cairo_line_to(cr, x + 0.5, 64);
  }
  art::SetColor(cr, art::Shade(face, -0.4));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The lip between the top and the face.
  cairo_rectangle(cr, 0, top - 1, 64, 2);
  art::SetColor(cr, art::Shade(s.wall, 0.35));
  cairo_fill(cr);
  switch (s.ground) {
    case Ground::Flagstone:
      // The ranges keep two vines apart even at their widest swing of 5: the left one stays below
      // 31, the right one above 33.
      Vine(cr, rng.Range(6, 26), top, 62, rng);
      if (rng.Chance(0.6)) Vine(cr, rng.Range(38, 58), top, rng.Range(52, 62), rng);
      break;
    case Ground::Ice: Icicles(cr, 0, top + 1, 64, rng); break;
    case Ground::Sandstone: art::Glow(cr, rng.Range(10, 54), 64, 12, s.dust, 0.7); break;
  }
}

}  // namespace

// Builds a wall tile from its neighbour mask, where a set bit means a wall on that side and so no
// edge there. Mask 15 gives the bare surface, mask 0 a single block with edges all round and a
// front face.
void DrawWallCell(cairo_t* cr, const LandStyle& s, int mask) {
  WallSurface(cr, s);
  const bool up = mask & land_atlas::kWallUp, right = mask & land_atlas::kWallRight;
  const bool down = mask & land_atlas::kWallDown, left = mask & land_atlas::kWallLeft;
  // With a wall below, the side edges run the full height. Otherwise they stop at 46, where the
  // front face takes the last 18 pixels.
  const double face_top = down ? 64 : 46;
  // Adds the mask, so snow, vines and icicles differ between the masks while the surface beneath
  // stays common to all.
  art::Rng rng(art::SeedFrom(s.name) + mask);
  // Comes before the edges, so the lit strip along the top is painted over the snow.
  if (s.ground == Ground::Ice && !up) SnowCap(cr, 0, 0, 64, 10, rng);
  // Raised edges towards the floor: lit on the upper and left sides, in
  // shade on the right, each outlined on its outer rim.
  const art::Rgb lit = art::Shade(s.wall, 0.35), shade = art::Shade(s.wall, -0.3);
  const art::Rgb rim = art::Shade(s.wall, -0.7);
  if (!left) {
    cairo_rectangle(cr, 0, 0, 4, face_top);
    art::SetColor(cr, lit);
    cairo_fill(cr);
  }
  if (!right) {
    cairo_rectangle(cr, 60, 0, 4, face_top);
    art::SetColor(cr, shade);
    cairo_fill(cr);
  }
  if (!up) {
    // The strip gives up one pixel at each open side and runs to the border where a wall follows:
    // 62 wide with both sides open, 64 with neighbours on both.
    cairo_rectangle(cr, left ? 0 : 1, 0, 64 - (left ? 0 : 1) - (right ? 0 : 1), 4);
    art::SetColor(cr, lit);
    cairo_fill(cr);
  }
  if (!down) FrontFace(cr, s, face_top, rng);
  cairo_set_line_width(cr, 1.5);
  art::SetColor(cr, rim);
  if (!up) {
    // A line of width 1.5 centred at 0.75 covers exactly 0 to 1.5, so the rim lies wholly inside
    // the cell. All open sides are gathered into one path and stroked last, over the front face
    // and its growth.
    cairo_move_to(cr, 0, 0.75);
    cairo_line_to(cr, 64, 0.75);
  }
  if (!left) {
    cairo_move_to(cr, 0.75, 0);
    cairo_line_to(cr, 0.75, 64);
  }
  if (!right) {
    cairo_move_to(cr, 63.25, 0);
    cairo_line_to(cr, 63.25, 64);
  }
  if (!down) {
    cairo_move_to(cr, 0, 63.25);
    cairo_line_to(cr, 64, 63.25);
  }
  cairo_stroke(cr);
}

// Draws a block seen from above and in front, with the top face from 1 to 32 and the front from 32
// to 63. The frame number picks the material: 5 and 7 are crates, 1, 2, 4 and 6 have their own
// stonework, and the rest are plain cut stone.
void DrawWallBlock(cairo_t* cr, const LandStyle& s, int frame, art::Rng& rng) {
  const bool crate = frame == 5 || frame == 7;
  const Rgb base = crate ? s.wood : art::Shade(s.block, rng.Range(-0.04, 0.04));
  const Rgb line = art::Shade(base, -0.75);
  const Rgb top = art::Shade(base, 0.18), front = art::Shade(base, -0.18);
  // Top face, then the front face under it.
  cairo_rectangle(cr, 1, 1, 62, 31);
  SetLinear(cr, 0, 1, 0, 32, {{0, art::Shade(top, 0.1)}, {1, top}});
  cairo_fill(cr);
  cairo_rectangle(cr, 1, 32, 62, 31);
  SetLinear(cr, 0, 32, 0, 63, {{0, front}, {1, art::Shade(front, -0.25)}});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 1, 1, 62, 62);
  // Keeps all surface detail within the block. Rubble, specks and glows are placed by their
  // centres and may reach past it.
  cairo_clip(cr);
  if (crate) {
    // Planks with a cross brace and nails.
    for (double y0 : {1.0, 32.0}) {
      for (int i = 1; i < 4; ++i) {
        // Four planks of 62 / 4 = 15.5 each, with the seams at 16.5, 32 and 47.5.
        cairo_move_to(cr, 1 + i * 15.5, y0 + 2);
        cairo_line_to(cr, 1 + i * 15.5, y0 + 29);
      }
      art::SetColor(cr, art::Shade(base, -0.5));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    cairo_move_to(cr, 4, 35);
    cairo_line_to(cr, 60, 60);
    cairo_move_to(cr, 60, 35);
    cairo_line_to(cr, 4, 60);
    art::SetColor(cr, art::Shade(base, -0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_rectangle(cr, 3, 3, 58, 27);
    art::SetColor(cr, art::Shade(base, -0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double x : {6.0, 58.0})
      for (double y : {6.0, 27.0, 37.0, 58.0}) {
        art::EllipsePath(cr, x, y, 1.2, 1.2);
        art::SetColor(cr, art::Hex(0xC8C8D0));
        cairo_fill(cr);
      }
  } else {
    Speckle(cr, 1, 1, 62, 62, base, 40, rng);
    switch (frame) {
      case 1:
        Masonry(cr, 1, 32, 62, 31, 3, 3, front, rng);
        Masonry(cr, 1, 1, 62, 31, 2, 3, top, rng);
        break;
      case 2:
        CrackLines(cr, 1, 1, 62, 31, top, rng);
        CrackLines(cr, 1, 32, 62, 31, front, rng);
        // A further crack for the right half of the front: it starts between 36 and 45 and is held
        // between 31 and 59.
        CrackLines(cr, 30, 32, 30, 31, front, rng);
        break;
      case 4:
        Glyph(cr, 32, 47, front, rng.Int(0, 3));
        cairo_rectangle(cr, 5, 5, 54, 23);
        art::SetColor(cr, art::Shade(top, -0.35), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
      case 6:
        // Rough rubble: a heap of stones bound together.
        for (int i = 0; i < 9; ++i) {
          double x = rng.Range(8, 56), y = rng.Range(8, 56), r = rng.Range(5, 9);
          art::EllipsePath(cr, x, y, r, r * 0.75);
          FillLit(cr, art::Shade(base, rng.Range(-0.2, 0.15)), line, 1);
        }
        break;
      default:
        // A plain cut block with a chiselled margin on the top face.
        cairo_rectangle(cr, 5, 5, 54, 23);
        art::SetColor(cr, art::Shade(top, 0.3), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    }
  }
  // What the land set adds on top.
  if (s.ground == Ground::Ice) SnowCap(cr, 1, 1, 62, 10, rng);
  // With a height of 31 the moss centres stay above 16.5, on the top face.
  if (s.ground == Ground::Flagstone) MossBlobs(cr, 1, 1, 62, 31, s.dust, 2, rng);
  if (s.ground == Ground::Sandstone) art::Glow(cr, rng.Range(10, 54), 60, 14, s.dust, 0.7);
  // Must come before the outline. Its stroke of width 2 reaches from 0 to 64, and the clip would
  // cut off the outer half.
  cairo_restore(cr);
  // Edge between the faces and the outline.
  cairo_move_to(cr, 1, 32);
  cairo_line_to(cr, 63, 32);
  art::SetColor(cr, art::Shade(base, 0.45), 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 1, 1, 62, 62);
  art::SetColor(cr, line);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Paints over a finished gate in its 128 x 128 frame. The positions are fixed numbers that fit
// that size only.
void DecorateGate(cairo_t* cr, const LandStyle& s, art::Rng& rng) {
  switch (s.ground) {
    case Ground::Sandstone:
      // Sand blown against the foot of the towers.
      for (double x : {14.0, 114.0}) OvalGlow(cr, x, 126, 14, 1.6, 0.5, s.dust, 0.9);
      break;
    case Ground::Flagstone:
      Vine(cr, 10, 14, 100, rng);
      Vine(cr, 118, 16, 80, rng);
      MossBlobs(cr, 30, 26, 68, 20, s.dust, 4, rng);
      MossBlobs(cr, 4, 100, 22, 40, s.dust, 2, rng);
      break;
    case Ground::Ice:
      // The two caps cover 2 to 28 and 100 to 126, the same distance from either side of the
      // frame.
      for (double x : {3.0, 101.0}) SnowCap(cr, x - 1, 3, 26, 8, rng);
      SnowCap(cr, 24, 21, 80, 6, rng);
      Icicles(cr, 36, 36, 56, rng);
      break;
  }
}

}  // namespace screens
