// Missiles and bombs.
#include <cmath>
#include <string>

#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"
#include "sprites/treasure_art.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// A glowing bolt: soft halo, bright core, a few sparks.
void Bolt(cairo_t* cr, double cx, double cy, Rgb halo, Rgb core, int sparks) {
  // The three glows go from widest to narrowest, so the white centre is painted after the coloured
  // rings that surround it.
  art::Glow(cr, cx, cy, 15, halo, 0.9);
  art::Glow(cr, cx, cy, 8, core, 1.0);
  art::Glow(cr, cx, cy, 4, Rgb{1, 1, 1}, 1.0);
  for (int i = 0; i < sparks; ++i) {
    // Sparks sit evenly on a circle of radius 8, turned by 0.4 radians. Five sparks are 72 degrees
    // apart. With a count of 0 the loop body never runs, so the division by the count is never
    // reached.
    double a = i * 2 * M_PI / sparks + 0.4;
    art::Glow(cr, cx + std::cos(a) * 8, cy + std::sin(a) * 8, 3, core, 0.9);
  }
}

// The frame number picks the picture, and each one is centred on (16, 16). Frames 0, 5 and 6 are
// outlined solid shapes rather than bolts, and AddWeaponSprites names the same three numbers for
// KeyFrames, so reordering the cases means changing that list too.
void DrawMissileFrame(cairo_t* cr, int frame) {
  const double cx = 16, cy = 16;
  switch (frame) {
    case 0: {  // Grenade: a ribbed green egg with a lever and a ring.
      cairo_new_path(cr);
      art::EllipsePath(cr, cx, cy + 1.5, 7.0, 8.5);
      art::FillShadedStroke(cr, cx, cy + 1.5, 9, Hex(0x5A8A3A), Hex(0x1E3210), 1.1);
      art::SetColor(cr, Hex(0x2E4A1C));
      cairo_set_line_width(cr, 0.8);
      // The rib ends lie at y 14, 17.5 and 21, and the control points 1.5 lower make each rib sag
      // as if wrapped round the egg. The ribs and the upright seam gather in one path for a single
      // stroke.
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx - 6.5, cy + 1.5 + i * 3.5);
        cairo_curve_to(cr, cx - 2, cy + 3 + i * 3.5, cx + 2, cy + 3 + i * 3.5, cx + 6.5,
                       cy + 1.5 + i * 3.5);
      }
      cairo_move_to(cr, cx, cy - 6.5);
      cairo_line_to(cr, cx, cy + 9.5);
      cairo_stroke(cr);
      cairo_new_path(cr);
      art::RoundRectPath(cr, cx - 3, cy - 10, 6, 4, 1);
      art::FillStroke(cr, Hex(0xB8B8C0), Hex(0x404048), 0.8);
      art::SetColor(cr, Hex(0xD8D8E0));
      cairo_set_line_width(cr, 1.1);
      cairo_arc(cr, cx + 5, cy - 10, 2.2, 0, 2 * M_PI);
      cairo_stroke(cr);
      break;
    }
    case 1:  // Fireball.
      Bolt(cr, cx, cy, Hex(0xFF5010), Hex(0xFFB040), 5);
      break;
    case 2:  // Poison.
      Bolt(cr, cx, cy, Hex(0x20C020), Hex(0x90FF60), 4);
      break;
    case 3: {  // Freeze: an ice star.
      Bolt(cr, cx, cy, Hex(0x2070FF), Hex(0x90D8FF), 0);
      cairo_new_path(cr);
      art::StarPath(cr, cx, cy, 10, 2.5, 6);
      art::SetColor(cr, Hex(0xC8F0FF), 0.9);
      cairo_fill(cr);
      break;
    }
    case 4: {  // Midas: a golden spark.
      Bolt(cr, cx, cy, Hex(0xD09000), Hex(0xFFE060), 0);
      cairo_new_path(cr);
      art::StarPath(cr, cx, cy, 11, 3, 4);
      art::SetColor(cr, Hex(0xFFF0A0), 0.95);
      cairo_fill(cr);
      break;
    }
    case 5: {  // Hazard: a pink canister with the warning mark.
      cairo_new_path(cr);
      art::RoundRectPath(cr, cx - 6.5, cy - 9, 13, 18, 3);
      art::FillShadedStroke(cr, cx, cy, 11, Hex(0xF080D8), Hex(0x5A1848), 1.1);
      HazardMark(cr, cx, cy, 4.8, true);
      break;
    }
    case 6: {  // Summoning throw: a dark egg wrapped in runes.
      cairo_new_path(cr);
      art::EllipsePath(cr, cx, cy, 7.5, 9.5);
      art::FillShadedStroke(cr, cx, cy, 10, Hex(0x8A48C0), Hex(0x2A1040), 1.1);
      art::SetColor(cr, Hex(0xF0C8FF));
      cairo_set_line_width(cr, 1.0);
      // Three zigzags start from y 12, 16 and 20. Each opens with its own move, so the single
      // stroke after the loop doesn't link them.
      for (int i = 0; i < 3; ++i) {
        double y = cy - 4 + i * 4;
        cairo_move_to(cr, cx - 3, y);
        cairo_line_to(cr, cx - 1, y - 1.5);
        cairo_line_to(cr, cx + 1, y + 1);
        cairo_line_to(cr, cx + 3, y - 0.5);
      }
      cairo_stroke(cr);
      break;
    }
    default:  // Spare: a white spark.
      Bolt(cr, cx, cy, Hex(0x8080A0), Hex(0xF0F0FF), 6);
      break;
  }
}

struct BombLook {
  // A bare file name: AddWeaponSprites puts the weapon folder in front of it.
  const char* file;
  Rgb body;
  int mark;  // 0 none, 1 snowflake, 2 skull, 3 crown, 4 hazard
};

// Each row becomes one sheet in AddWeaponSprites, so a new bomb needs a row here, a larger array
// size and, for a new mark number, a case in DrawMark.
const BombLook kBombs[5] = {
    {"bomb0.bmp", Hex(0x4A5262), 0},       {"bomb_freeze.bmp", Hex(0x78C8F0), 1},
    {"bomb_poison.bmp", Hex(0x4CA83C), 2}, {"bomb_midas.bmp", Hex(0xE8B830), 3},
    {"bomb_hazard.bmp", Hex(0xE870C8), 4},
};

// The point (x, y) is the middle of the mark. Mark 0 has no case, so the plain bomb gets nothing
// painted on it.
void DrawMark(cairo_t* cr, int mark, double x, double y) {
  switch (mark) {
    case 1:
      art::SetColor(cr, Hex(0xFFFFFF));
      cairo_set_line_width(cr, 1.0);
      // Each line runs right through the centre, so three of them at 30, 90 and 150 degrees give
      // six arms.
      for (int k = 0; k < 3; ++k) {
        double a = k * M_PI / 3 + M_PI / 6;
        cairo_move_to(cr, x - std::cos(a) * 3.2, y - std::sin(a) * 3.2);
        cairo_line_to(cr, x + std::cos(a) * 3.2, y + std::sin(a) * 3.2);
      }
      cairo_stroke(cr);
      break;
    case 2:
      art::SetColor(cr, Hex(0xF4F0E0));
      cairo_arc(cr, x, y - 0.6, 2.5, 0, 2 * M_PI);
      cairo_fill(cr);
      // The jaw starts at y + 1.2 while the cranium reaches down to y + 1.9, so the two fills
      // overlap and leave no gap.
      cairo_rectangle(cr, x - 1.5, y + 1.2, 3.0, 1.8);
      cairo_fill(cr);
      art::SetColor(cr, Hex(0x204018));
      // Both eyes share one path. Cairo links the end of the first arc to the start of the second
      // with a straight line, but both points are at the same height, so the link encloses no area
      // and the fill shows two separate dots.
      cairo_arc(cr, x - 1, y - 0.8, 0.7, 0, 2 * M_PI);
      cairo_arc(cr, x + 1, y - 0.8, 0.7, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 3: {
      // Seven x, y pairs run from the lower left corner over three spikes to the lower right; the
      // middle spike is 1 unit taller than the outer two.
      double pts[14] = {x - 3.5, y + 2,   x - 3.5, y - 2,   x - 1.8, y,       x,
                        y - 3,   x + 1.8, y,       x + 3.5, y - 2,   x + 3.5, y + 2};
      cairo_new_path(cr);
      art::PolygonPath(cr, pts, 7);
      art::FillStroke(cr, Hex(0xFFF4B0), Hex(0x8A6A10), 0.7);
      break;
    }
    case 4: HazardMark(cr, x, y, 4.0, false); break;
  }
}

// Four fuse frames: the fuse burns down, the spark grows, the bomb flashes
// on the last.
void DrawBombFrame(cairo_t* cr, const BombLook& look, int frame) {
  // The ball sits low and left, covering about x 5.9 to 23.1 and y 11.9 to 29.1, which leaves room
  // above for the neck and the fuse.
  const double cx = 14.5, cy = 20.5, r = 8.6;
  Rgb body = frame == 3 ? art::Mix(look.body, Hex(0xFF7050), 0.35) : look.body;
  art::Ball(cr, cx, cy, r, body, OutlineOf(look.body), 1.1);
  DrawMark(cr, look.mark, cx, cy + 1.5);
  // Neck.
  cairo_new_path(cr);
  art::RoundRectPath(cr, cx - 3, cy - r - 2, 6, 3.5, 1);
  art::FillStroke(cr, Hex(0xA8A8B0), Hex(0x38383E), 0.8);
  // Fuse: shorter every frame.
  static const double kLen[4] = {1.0, 0.68, 0.4, 0.14};
  double x0 = cx, y0 = cy - r - 2;
  double ex = 0, ey = 0;
  cairo_move_to(cr, x0, y0);
  int steps = 12;
  for (int i = 1; i <= steps; ++i) {
    // Every frame follows the same curve and just stops sooner, so the fuse burns back instead of
    // shrinking. In frame 2, t ends at 0.4 and the tip is near (18.1, 6.1). The last ex and ey
    // stay set after the loop and place the spark.
    double t = kLen[frame] * i / steps;
    ex = x0 + t * 9.0;
    ey = y0 - std::sin(t * 3.2) * 3.5 - t * 1.0;
    cairo_line_to(cr, ex, ey);
  }
  art::SetColor(cr, Hex(0x6A5838));
  cairo_set_line_width(cr, 2.2);
  // The path has to survive this dark stroke because the lighter, thinner one reuses it, leaving a
  // dark edge of 0.5 on either side.
  cairo_stroke_preserve(cr);
  art::SetColor(cr, Hex(0xD8C090));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Spark.
  double s = 2.5 + frame * 0.8;
  art::Glow(cr, ex, ey, s + 3.5, Hex(0xFF9020), 1.0);
  cairo_new_path(cr);
  art::StarPath(cr, ex, ey, s, s * 0.35, 8, frame * 0.35);
  art::SetColor(cr, Hex(0xFFF4B0));
  cairo_fill(cr);
}

}  // namespace

void AddWeaponSprites(SpriteSet& set) {
  // Grenade, hazard canister and summoning egg are alpha-blended sprites; the
  // bolts are drawn additively.
  art::FrameGrid row{32, 32, 8, 1, false};
  art::Pixels missiles = DrawSheet(row, DrawMissileFrame);
  // The keying must come before the pixels are moved into the set below.
  KeyFrames(missiles, row, {0, 5, 6}, kKeyMinLevel);
  set.Add("weapon/grenade0.bmp", std::move(missiles), Store::AdditiveBmp);
  for (const BombLook& look : kBombs) {
    set.Add(std::string("weapon/") + look.file,
            DrawSheet(Grid32x4(), [&](cairo_t* cr, int f) { DrawBombFrame(cr, look, f); }),
            Store::KeyedBmp);
  }
}

}  // namespace sprites
