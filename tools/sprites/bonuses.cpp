// Pickups: the timed bonuses and weapons with their running looks and halo,
// health and life, the key and the gate's lock.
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

// The centre of a 32 by 32 cell; icons are laid out as offsets from it, so anything beyond 16
// either way falls outside the cell.
const double X = 16, Y = 16;

// A round badge behind an icon.
void Badge(cairo_t* cr, Rgb color) {
  cairo_new_path(cr);
  cairo_arc(cr, X, Y, 13, 0, 2 * M_PI);
  art::FillShadedStroke(cr, X, Y, 13, color, OutlineOf(color), 1.2);
  cairo_new_path(cr);
  cairo_arc(cr, X, Y, 11, 0, 2 * M_PI);
  art::SetColor(cr, art::Shade(color, 0.45), 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// cx, cy and r describe the ball alone; the cap, fuse and spark rise above it, with the spark's
// centre 7 above the ball's top, so callers must leave room there.
void Bomb(cairo_t* cr, double cx, double cy, double r, Rgb body) {
  art::Ball(cr, cx, cy, r, body, OutlineOf(body), 1.1);
  cairo_new_path(cr);
  // The cap starts 2.5 above the ball and is 3.5 tall, so it sinks 1 into the ball and leaves no
  // gap.
  art::RoundRectPath(cr, cx - r * 0.35, cy - r - 2.5, r * 0.7, 3.5, 1);
  art::FillStroke(cr, Hex(0xB0B0B8), Hex(0x38383E), 0.8);
  cairo_move_to(cr, cx, cy - r - 2.5);
  cairo_curve_to(cr, cx + 2, cy - r - 6, cx + 5, cy - r - 4, cx + 6, cy - r - 7);
  art::SetColor(cr, Hex(0xD8C090));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  art::StarPath(cr, cx + 6, cy - r - 7, 3.2, 1.1, 7);
  art::SetColor(cr, Hex(0xFFD040));
  cairo_fill(cr);
}

// Draws in its own coordinates, from -14 at the cork's top to 10 at the bottom, and lets the
// transform place and size the whole; the closing restore keeps that transform out of the caller's
// later drawing.
void Flask(cairo_t* cr, double cx, double cy, double scale, Rgb liquid) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_new_path(cr);
  cairo_move_to(cr, -2.5, -11);
  cairo_line_to(cr, -2.5, -5);
  cairo_curve_to(cr, -10, -3, -10, 9, 0, 10);
  cairo_curve_to(cr, 10, 9, 10, -3, 2.5, -5);
  cairo_line_to(cr, 2.5, -11);
  cairo_close_path(cr);
  art::FillShadedStroke(cr, 0, 2, 9, liquid, OutlineOf(liquid), 1.0);
  // Glass shine and the cork.
  art::SetColor(cr, Rgb{1, 1, 1}, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_arc(cr, 0, 3, 5.5, M_PI * 1.05, M_PI * 1.45);
  cairo_stroke(cr);
  cairo_new_path(cr);
  art::RoundRectPath(cr, -3.2, -14, 6.4, 4, 1);
  art::FillStroke(cr, Hex(0xB08050), Hex(0x4A3018), 0.8);
  cairo_restore(cr);
}

// Two mirrored curves run from the tip at cy + r up to the notch at cy - 0.45 r and back. For the
// extra life, cy 18.5 and r 10.5 put the tip at 29 and the notch at about 13.8.
void Heart(cairo_t* cr, double cx, double cy, double r, Rgb color, Rgb rim) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + r);
  cairo_curve_to(cr, cx - r * 1.5, cy - r * 0.1, cx - r * 0.9, cy - r * 1.25, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.25, cx + r * 1.5, cy - r * 0.1, cx, cy + r);
  cairo_close_path(cr);
  art::FillShadedStroke(cr, cx, cy, r * 1.1, color, rim, 1.3);
  art::SetColor(cr, Rgb{1, 1, 1}, 0.75);
  art::EllipsePath(cr, cx - r * 0.45, cy - r * 0.35, r * 0.22, r * 0.15);
  cairo_fill(cr);
}

// The icon of frame f of the bonus sheet (frames no pickup uses stay empty).
void DrawBonusIcon(cairo_t* cr, int f) {
  // Case numbers are places in the sheet. A new icon also needs its number in kBonusFrames, or the
  // lit sheet leaves it blank, and in the KeyFrames list in AddBonusSprites.
  switch (f) {
    case 0: {  // X-RAYS: an eye that sees through walls.
      Badge(cr, Hex(0x3A48B8));
      cairo_new_path(cr);
      cairo_move_to(cr, X - 10, Y);
      cairo_curve_to(cr, X - 5, Y - 7, X + 5, Y - 7, X + 10, Y);
      cairo_curve_to(cr, X + 5, Y + 7, X - 5, Y + 7, X - 10, Y);
      art::FillStroke(cr, Hex(0xF0F4FF), Hex(0x101840), 1.0);
      art::Ball(cr, X, Y, 4, Hex(0x40C8FF), Hex(0x102040), 0.8);
      art::SetColor(cr, Hex(0x101018));
      cairo_arc(cr, X, Y, 1.8, 0, 2 * M_PI);
      cairo_fill(cr);
      art::SetColor(cr, Hex(0xC0E8FF));
      cairo_set_line_width(cr, 1.0);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, X + i * 4, Y - 8);
        cairo_line_to(cr, X + i * 5.5, Y - 11);
      }
      cairo_stroke(cr);
      break;
    }
    case 1: {  // STOP: a stopwatch.
      Badge(cr, Hex(0xE07020));
      cairo_new_path(cr);
      cairo_arc(cr, X, Y + 1, 8.5, 0, 2 * M_PI);
      art::FillStroke(cr, Hex(0xFFF8E8), Hex(0x402010), 1.2);
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 2, Y - 11, 4, 3, 1);
      art::FillStroke(cr, Hex(0xC0C0C8), Hex(0x303038), 0.8);
      art::SetColor(cr, Hex(0x402010));
      cairo_set_line_width(cr, 1.4);
      cairo_move_to(cr, X, Y + 1);
      cairo_line_to(cr, X, Y - 5);
      cairo_move_to(cr, X, Y + 1);
      cairo_line_to(cr, X + 4, Y + 3);
      // Stroked before the ticks are added, since one stroke uses one line width for its whole
      // path: 1.4 for the hands, 0.8 for the ticks.
      cairo_stroke(cr);
      for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, X + std::cos(a) * 6.5, Y + 1 + std::sin(a) * 6.5);
        cairo_line_to(cr, X + std::cos(a) * 7.5, Y + 1 + std::sin(a) * 7.5);
      }
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      break;
    }
    case 2: {  // IMMORTAL: a shield with a star.
      cairo_new_path(cr);
      cairo_move_to(cr, X, Y - 13);
      cairo_curve_to(cr, X + 5, Y - 10, X + 9, Y - 10, X + 11, Y - 10);
      cairo_curve_to(cr, X + 11, Y + 2, X + 7, Y + 9, X, Y + 13);
      cairo_curve_to(cr, X - 7, Y + 9, X - 11, Y + 2, X - 11, Y - 10);
      cairo_curve_to(cr, X - 9, Y - 10, X - 5, Y - 10, X, Y - 13);
      cairo_close_path(cr);
      FillMetal(cr, X, Y, 12, metal::Silver());
      cairo_new_path(cr);
      art::StarPath(cr, X, Y - 0.5, 6.5, 2.8, 5);
      art::FillStroke(cr, Hex(0xFFE060), Hex(0x806010), 0.8);
      break;
    }
    case 3: {  // FURY: a red fist.
      Badge(cr, Hex(0xC02020));
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 7.5, Y - 6, 15, 11, 3);
      art::FillStroke(cr, Hex(0xF0C090), Hex(0x502810), 1.0);
      art::SetColor(cr, Hex(0x502810));
      cairo_set_line_width(cr, 0.9);
      // Three lines split the 15 wide fist into four fingers of 3.75: at x 12.25, 16 and 19.75.
      for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, X - 7.5 + i * 3.75, Y - 6);
        cairo_line_to(cr, X - 7.5 + i * 3.75, Y - 1);
      }
      cairo_stroke(cr);
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 9, Y - 1, 7, 4.5, 2);
      art::FillStroke(cr, Hex(0xF0C090), Hex(0x502810), 0.9);
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 5, Y + 5, 10, 6, 1.5);
      art::FillStroke(cr, Hex(0xE8A070), Hex(0x502810), 0.9);
      break;
    }
    case 4: {  // GHOST: a white spook.
      Badge(cr, Hex(0xB030B0));
      cairo_new_path(cr);
      cairo_move_to(cr, X - 8, Y + 10);
      cairo_line_to(cr, X - 8, Y - 2);
      cairo_arc(cr, X, Y - 2, 8, M_PI, 2 * M_PI);
      cairo_line_to(cr, X + 8, Y + 10);
      // The hem goes back from right to left in four waves of 4, with x0 at 24, 20, 16 and 12; the
      // last ends at 8, where the outline began.
      for (int i = 0; i < 4; ++i) {
        double x0 = X + 8 - i * 4;
        cairo_curve_to(cr, x0 - 1, Y + 7, x0 - 3, Y + 7, x0 - 4, Y + 10);
      }
      cairo_close_path(cr);
      art::FillStroke(cr, Hex(0xF8F4FF), Hex(0x503060), 1.0);
      art::SetColor(cr, Hex(0x281830));
      art::EllipsePath(cr, X - 3, Y - 2, 1.6, 2.4);
      art::EllipsePath(cr, X + 3, Y - 2, 1.6, 2.4);
      cairo_fill(cr);
      art::EllipsePath(cr, X, Y + 4, 2, 1.6);
      cairo_fill(cr);
      break;
    }
    case 5: {  // MIDAS: a golden hand.
      Badge(cr, Hex(0x806018));
      Rgb g = metal::Gold();
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 6, Y - 2, 12, 11, 3.5);
      FillMetal(cr, X, Y + 3, 7, g);
      for (int i = 0; i < 4; ++i) {
        double x = X - 4.5 + i * 3;
        cairo_move_to(cr, x, Y - 1);
        // Distance from 1.5, the middle of the four fingers, shortens them: the outer tips stop at
        // Y - 6.75, the inner ones at Y - 8.25.
        cairo_line_to(cr, x, Y - 9 + std::fabs(i - 1.5) * 1.5);
        StrokeTube(cr, 2.2, g);
      }
      cairo_move_to(cr, X - 5, Y + 3);
      cairo_line_to(cr, X - 9.5, Y - 2);
      StrokeTube(cr, 2.3, g);
      Sparkle(cr, X + 7, Y - 8, 3.5);
      break;
    }
    case 6: {  // MEGABOMB: a big bomb with a star.
      // Set low to keep the spark inside the cell: its centre lands at 20.5 - 9.2 - 7 = 4.3 and
      // its 3.2 star reaches up to 1.1.
      Bomb(cr, X - 1.5, Y + 4.5, 9.2, Hex(0x505868));
      cairo_new_path(cr);
      art::StarPath(cr, X - 1.5, Y + 5.5, 5.2, 2.3, 5);
      art::FillStroke(cr, Hex(0xFF3030), Hex(0x601010), 0.8);
      break;
    }
    case 24: {  // POISON WEAPON: a flask of green venom.
      Flask(cr, X, Y + 1.5, 1.0, Hex(0x40C030));
      art::SetColor(cr, Hex(0xF0F0E0));
      cairo_arc(cr, X, Y + 2.5, 2.6, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_rectangle(cr, X - 1.6, Y + 4.5, 3.2, 2);
      cairo_fill(cr);
      art::SetColor(cr, Hex(0x204018));
      // Both eyes are one path. The line cairo_arc draws between them lies at the height of both
      // start points, so it adds no area to the fill.
      cairo_arc(cr, X - 1.0, Y + 2.3, 0.7, 0, 2 * M_PI);
      cairo_arc(cr, X + 1.0, Y + 2.3, 0.7, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    }
    case 25: {  // FREEZE WEAPON: a snow crystal.
      Badge(cr, Hex(0x3070D0));
      art::SetColor(cr, Hex(0xE8F8FF));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = 0; i < 3; ++i) {
        // Each line crosses the centre, so three of them 60 degrees apart make six arms.
        double a = i * M_PI / 3 + M_PI / 2;
        double c = std::cos(a), s = std::sin(a);
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, X - c * 10, Y - s * 10);
        cairo_line_to(cr, X + c * 10, Y + s * 10);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.3);
        // e picks the end of the line and k the side of the twig. Multiplying by e turns the twigs
        // outwards at both ends: for the first line and e = 1 the root is (16, 22) and the tips
        // lie near y 24.7, about 2.25 to either side.
        for (int e = -1; e <= 1; e += 2) {
          double bx = X + e * c * 6, by = Y + e * s * 6;
          for (int k = -1; k <= 1; k += 2) {
            double b = a + k * 0.7;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + e * std::cos(b) * 3.5, by + e * std::sin(b) * 3.5);
          }
        }
        cairo_stroke(cr);
      }
      break;
    }
    case 26: {  // MIDAS WEAPON: a golden wand with a star.
      cairo_move_to(cr, X - 9, Y + 10);
      cairo_line_to(cr, X + 3, Y - 2);
      StrokeTube(cr, 2.6, Hex(0x8A5A30));
      cairo_new_path(cr);
      art::StarPath(cr, X + 5, Y - 5, 8, 3.5, 5, 0.3);
      FillMetal(cr, X + 5, Y - 5, 8, metal::Gold());
      Sparkle(cr, X - 5, Y - 8, 3);
      break;
    }
    case 27: {  // HAZARD WEAPON: the warning mark on a pink canister.
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 8, Y - 12, 16, 24, 4);
      art::FillShadedStroke(cr, X, Y, 13, Hex(0xF070D0), Hex(0x501040), 1.1);
      HazardMark(cr, X, Y, 6.5, true);
      break;
    }
    case 31: {  // RANDOM: a question mark on a purple box.
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 12, Y - 12, 24, 24, 4);
      art::FillShadedStroke(cr, X, Y, 15, Hex(0x9040D0), Hex(0x301050), 1.2);
      cairo_new_path(cr);
      art::TextPathCentered(cr, "?", X, Y, 20, true);
      art::FillStroke(cr, Hex(0xFFE860), Hex(0x5A3A00), 1.0);
      break;
    }
    default: break;
  }
}

// Frames a pickup shows from the bonus sheet.
const int kBonusFrames[] = {0, 1, 2, 3, 4, 5, 6, 24, 25, 26, 27, 31};

// The halo a running bonus spins above the hero: a ring with eight rays.
void DrawHalo(cairo_t* cr) {
  art::Glow(cr, X, Y, 15.5, Hex(0xFFD860), 0.9);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    cairo_save(cr);
    cairo_translate(cr, X, Y);
    cairo_rotate(cr, a);
    // Used under the rotated transform, so the fade follows each ray from the centre outwards;
    // past 15 it stays at its last stop, fully transparent.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 15, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.2, 0);
    cairo_set_source(cr, p);
    // Odd rays have a base of 1.0 either side of their axis and even ones 1.6, so thin and thick
    // rays alternate.
    cairo_move_to(cr, 4, -1.6 + (i % 2) * 0.6);
    cairo_line_to(cr, 15.5, 0);
    cairo_line_to(cr, 4, 1.6 - (i % 2) * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  art::SetColor(cr, Hex(0xFFF8D0), 1.0);
  cairo_set_line_width(cr, 1.8);
  cairo_arc(cr, X, Y, 11, 0, 2 * M_PI);
  cairo_stroke(cr);
}

// Health 15, 30 and 50 (potions growing in size) and the extra life.
void DrawHealth(cairo_t* cr, int f) {
  switch (f) {
    // The larger the flask, the higher its centre, which keeps the bottoms close together: 27,
    // 27.5 and 28.5.
    case 0: Flask(cr, X, Y + 3, 0.8, Hex(0xE83040)); break;
    case 1: Flask(cr, X, Y + 2, 0.95, Hex(0xE83040)); break;
    case 2:
      Flask(cr, X, Y + 1.5, 1.1, Hex(0xE83040));
      art::SetColor(cr, Hex(0xFFFFFF));
      cairo_rectangle(cr, X - 1.3, Y - 0.5, 2.6, 8);
      cairo_rectangle(cr, X - 4, Y + 2.2, 8, 2.6);
      cairo_fill(cr);
      break;
    default:
      // The extra life: a heart in a gold rim with a small crown.
      Heart(cr, X, Y + 2.5, 10.5, Hex(0xF02840), Hex(0xC89820));
      {
        double pts[14] = {X - 5,    Y - 5,   X - 5.5, Y - 11,  X - 2.5, Y - 8, X,
                          Y - 12.5, X + 2.5, Y - 8,   X + 5.5, Y - 11,  X + 5, Y - 5};
        cairo_new_path(cr);
        art::PolygonPath(cr, pts, 7);
        FillMetal(cr, X, Y - 8, 6, metal::Gold());
      }
      break;
  }
}

// The key is drawn lying along the x axis and the transform turns it 45 degrees, bringing the bow
// to the lower left and the shaft's end to the upper right.
void DrawKey(cairo_t* cr) {
  Rgb g = metal::Gold();
  cairo_save(cr);
  cairo_translate(cr, X, Y);
  cairo_rotate(cr, -M_PI / 4);
  // Shaft and bit.
  cairo_new_path(cr);
  cairo_rectangle(cr, -2, -1.6, 14, 3.2);
  FillMetal(cr, 5, 0, 8, g);
  cairo_new_path(cr);
  cairo_rectangle(cr, 8, 1.2, 2.6, 4.5);
  cairo_rectangle(cr, 4.2, 1.2, 2.4, 3.2);
  FillMetal(cr, 8, 3, 4, g);
  // Bow.
  cairo_new_path(cr);
  cairo_arc(cr, -6, 0, 6, 0, 2 * M_PI);
  // The inner circle winds against the outer one, so under cairo's default winding rule it leaves
  // a hole; a plain cairo_arc would fill the bow.
  cairo_arc_negative(cr, -6, 0, 2.6, 2 * M_PI, 0);
  FillMetal(cr, -6, 0, 6, g);
  cairo_restore(cr);
  Sparkle(cr, X - 8, Y + 7, 3);
}

// Lock frame k for k + 1 missing keys: a padlock with that many red lights.
void DrawLock(cairo_t* cr, int k) {
  Rgb iron = Hex(0x8A90A0);
  cairo_new_path(cr);
  // The shackle is one closed band 3 thick: over the top at radius 7, down the right leg, back at
  // radius 4 in the other direction, and down the left leg.
  cairo_arc(cr, X, Y - 3, 7, M_PI, 2 * M_PI);
  cairo_line_to(cr, X + 7, Y + 1);
  cairo_line_to(cr, X + 4, Y + 1);
  cairo_line_to(cr, X + 4, Y - 3);
  cairo_arc_negative(cr, X, Y - 3, 4, 2 * M_PI, M_PI);
  cairo_line_to(cr, X - 4, Y + 1);
  cairo_line_to(cr, X - 7, Y + 1);
  cairo_close_path(cr);
  FillMetal(cr, X, Y - 5, 8, Hex(0xC8CCD8));
  // Painted after the shackle, whose legs end at Y + 1, so the body's top at Y - 1 hides their
  // ends.
  cairo_new_path(cr);
  art::RoundRectPath(cr, X - 11, Y - 1, 22, 15, 3);
  FillMetal(cr, X, Y + 6, 12, Hex(0xD8A840));
  // Keyhole.
  art::SetColor(cr, Hex(0x201810));
  cairo_arc(cr, X, Y + 4, 2.0, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_move_to(cr, X - 1.2, Y + 4.5);
  cairo_line_to(cr, X + 1.2, Y + 4.5);
  cairo_line_to(cr, X + 1.8, Y + 9);
  cairo_line_to(cr, X - 1.8, Y + 9);
  cairo_close_path(cr);
  cairo_fill(cr);
  // One light per missing key.
  int n = k + 1;
  for (int i = 0; i < n; ++i) {
    // 2.6 is half the spacing of 5.2, which centres the row for any count: one light sits at 16,
    // four at 8.2, 13.4, 18.6 and 23.8.
    double x = X - (n - 1) * 2.6 + i * 5.2;
    art::Ball(cr, x, Y + 11.6, 1.7, Hex(0xFF3020), Hex(0x500808), 0.6);
  }
  (void)iron;
}

}  // namespace

void AddBonusSprites(SpriteSet& set) {
  set.Add("bonuses/bonus_utils.bmp", DrawSheet(Grid32x32(), DrawBonusIcon), Store::KeyedBmp);
  // The running looks: the same icons lit up, and the halo at frame 30
  // (drawn additively).
  art::FrameGrid grid = Grid32x32();
  art::Pixels active = DrawSheet(grid, [](cairo_t* cr, int f) {
    // Tested first because 30 is not in kBonusFrames and would be left blank by the check below.
    if (f == 30) {
      DrawHalo(cr);
      return;
    }
    bool used = false;
    for (int u : kBonusFrames) used = used || u == f;
    if (!used) return;
    // The group collects the icon off screen, so that its shape can serve several times below as a
    // mask.
    cairo_push_group(cr);
    DrawBonusIcon(cr, f);
    cairo_pattern_t* icon = cairo_pop_group(cr);
    // A bright rim behind the icon.
    cairo_save(cr);
    // Eight copies shifted by one unit, in a flat pale yellow, build the rim. (0, 0) is skipped
    // since the icon itself is painted there later.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_set_source_rgb(cr, 1.0, 0.95, 0.6);
        cairo_mask(cr, icon);
        cairo_restore(cr);
      }
    cairo_restore(cr);
    // Comes after the rim so that the copies show around the icon's edge.
    cairo_set_source(cr, icon);
    cairo_paint(cr);
    // A touch brighter.
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.18);
    cairo_mask(cr, icon);
    // cairo_pop_group passes ownership to the caller, so the pattern is released here, after its
    // last use.
    cairo_pattern_destroy(icon);
  });
  // Same numbers as kBonusFrames; the halo's frame 30 is left out. This must run before the move
  // below, which gives active away.
  KeyFrames(active, grid, {0, 1, 2, 3, 4, 5, 6, 24, 25, 26, 27, 31}, kKeyMinLevel);
  set.Add("bonuses/bonus_utils_active.bmp", std::move(active), Store::AdditiveBmp);
  set.Add("bonuses/bonus_health.bmp", DrawSheet(Grid32x4(), DrawHealth), Store::KeyedBmp);
  set.Add("doors_keys/keys.bmp", DrawPicture(32, 32, DrawKey), Store::KeyedBmp);
  set.Add("doors_keys/lock.bmp", DrawSheet(Grid32x4(), DrawLock), Store::KeyedBmp);
}

}  // namespace sprites
