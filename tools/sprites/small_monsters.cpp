// The small monsters (amoeba, kamikaze ball, crazy skull) and the bombers.
#include <cmath>

#include "artlib/rng.h"
#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// A wobbling blob of jelly with a nucleus and bubbles.
void DrawAmoeba(cairo_t* cr, int frame) {
  // The centre sits one pixel below the middle of the 32 x 32 cell, leaving room for the eyes on
  // top.
  const double cx = 16, cy = 17;
  const int n = 10;
  double pts[2 * n];
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    // The two waves add at most 2.4, so the radius stays between 8.6 and 13.4 and the blob fits
    // its cell. The three-lobed wave moves a quarter cycle per frame and is back where it began
    // after four frames.
    double r = 11 + 1.6 * std::sin(a * 3 + frame * M_PI / 2) + 0.8 * std::cos(a * 2 - frame * 1.3);
    pts[2 * i] = cx + std::cos(a) * r;
    // The factor 0.82 flattens the blob, so its height never exceeds about 11 either side of cy.
    pts[2 * i + 1] = cy + std::sin(a) * r * 0.82;
  }
  // Smooth closed curve through the points.
  cairo_new_path(cr);
  // The curve runs from edge midpoint to edge midpoint and uses the outline points as control
  // points, so it bends towards them without touching corners. The % n wraps the last edge back to
  // point 0.
  for (int i = 0; i < n; ++i) {
    double x0 = pts[2 * i], y0 = pts[2 * i + 1];
    double x1 = pts[2 * ((i + 1) % n)], y1 = pts[2 * ((i + 1) % n) + 1];
    double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    // The start is the midpoint of the edge from the last point to the first. The final segment
    // ends on that same midpoint, so closing the path adds no visible line.
    if (i == 0) {
      double xp = pts[2 * (n - 1)], yp = pts[2 * (n - 1) + 1];
      cairo_move_to(cr, (xp + x0) / 2, (yp + y0) / 2);
    }
    cairo_curve_to(cr, x0, y0, x0, y0, mx, my);
  }
  cairo_close_path(cr);
  Rgb jelly = Hex(0x7AD860);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 3, cy - 4, 1, cx, cy, 13);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 1.0, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0.5, jelly.r, jelly.g, jelly.b);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.18, 0.5, 0.16);
  cairo_set_source(cr, g);
  // The path must survive the fill, because the outline stroke below reuses it.
  cairo_fill_preserve(cr);
  // cairo_set_source took its own reference, so this gives up just the one held here.
  cairo_pattern_destroy(g);
  art::SetColor(cr, Hex(0x1E4A14));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Nucleus and bubbles.
  double nx = cx + std::sin(frame * M_PI / 2) * 1.5, ny = cy + 1;
  cairo_new_path(cr);
  art::EllipsePath(cr, nx, ny, 4.0, 3.2);
  art::FillShadedStroke(cr, nx, ny, 4, Hex(0x3A8A28), Hex(0x1E4A14), 0.8);
  for (int i = 0; i < 3; ++i) {
    // 2.1 radians is close to a third of a circle, which spreads the three bubbles evenly; each
    // frame moves them on by 0.5.
    double a = i * 2.1 + frame * 0.5;
    art::Ball(cr, cx + std::cos(a) * 7, cy + std::sin(a) * 5, 1.3, Hex(0xD8FFC8), Hex(0x4A9A38),
              0.5);
  }
  // Two eyes on stalks.
  for (int side = -1; side <= 1; side += 2) {
    // Odd frames lift both eyes by 0.6. The pupils are placed from ex and ey, so they follow.
    double ex = cx + side * 3.5, ey = cy - 7 - (frame % 2) * 0.6;
    art::Ball(cr, ex, ey, 2.2, Hex(0xF8F8F0), Hex(0x2A4A20), 0.7);
    art::SetColor(cr, Hex(0x181818));
    cairo_arc(cr, ex + side * 0.4, ey + 0.4, 0.9, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// A spiked red ball with angry eyes, rolling.
void DrawKamikaze(cairo_t* cr, int frame) {
  const double cx = 16, cy = 16, r = 8.0;
  // A frame turns the ring by 22.5 degrees while the spikes stand 45 degrees apart, so the ring
  // matches itself again after two frames and the loop has no jump. The face below does not use
  // turn and stays upright.
  double turn = frame * M_PI / 8;
  for (int i = 0; i < 8; ++i) {
    double a = turn + i * M_PI / 4;
    double ca = std::cos(a), sa = std::sin(a);
    // (px, py) is the direction (ca, sa) turned by a right angle; it spreads the two base corners
    // 2.4 to either side of the spike's axis.
    double px = -sa, py = ca;
    // The base lies at 7.5, half a pixel inside the ball's radius of 8, so the ball painted
    // afterwards hides the joint. The tip reaches 12.8 from the centre, short of the cell edge at
    // 16.
    double base = r - 0.5, tip = r + 4.8;
    double pts[6] = {
        cx + ca * base + px * 2.4, cy + sa * base + py * 2.4, cx + ca * tip, cy + sa * tip,
        cx + ca * base - px * 2.4, cy + sa * base - py * 2.4};
    cairo_new_path(cr);
    art::PolygonPath(cr, pts, 3);
    art::FillStroke(cr, Hex(0xD8D8E0), Hex(0x484850), 0.8);
  }
  // The ball has to come after the spikes and before the face: it covers the spike bases, and
  // would cover the eyes too if drawn later.
  art::Ball(cr, cx, cy, r, Hex(0xE03A28), Hex(0x501008), 1.0);
  // Angry brows and eyes.
  for (int side = -1; side <= 1; side += 2) {
    double ex = cx + side * 3.2, ey = cy - 0.5;
    art::SetColor(cr, Hex(0xFFF0A0));
    art::EllipsePath(cr, ex, ey, 1.8, 1.5);
    cairo_fill(cr);
    art::SetColor(cr, Hex(0x201010));
    cairo_arc(cr, ex - side * 0.3, ey + 0.3, 0.8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, ex - side * 2.4, ey - 3.2);
    cairo_line_to(cr, ex + side * 1.8, ey - 1.6);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
  // Grimace.
  art::SetColor(cr, Hex(0x301008));
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, cx - 3, cy + 4);
  cairo_line_to(cr, cx - 1.5, cy + 3.2);
  cairo_line_to(cr, cx, cy + 4);
  cairo_line_to(cr, cx + 1.5, cy + 3.2);
  cairo_line_to(cr, cx + 3, cy + 4);
  cairo_stroke(cr);
}

// A bone-white skull with burning sockets and a chattering jaw, flames behind.
void DrawSkull(cairo_t* cr, int frame) {
  const double cx = 16, cy = 16.5;
  // Flames trailing upwards.
  for (int i = 0; i < 3; ++i) {
    // Three flames stand 5 apart around cx. Adding i to the phase makes them sway out of step by
    // up to 1.2.
    double x = cx - 5 + i * 5 + std::sin(frame * 1.6 + i) * 1.2;
    // The heights are 4, 5.5 and 7, handed round by the modulus: frame 0 gives 4, 5.5, 7 from left
    // to right and frame 1 gives 5.5, 7, 4. Two flames never share a height within a frame.
    double h = 4 + ((frame + i) % 3) * 1.5;
    cairo_move_to(cr, x - 3, cy - 3);
    cairo_curve_to(cr, x - 3, cy - 6 - h * 0.5, x + 1, cy - 6 - h * 0.6, x, cy - 5 - h);
    cairo_curve_to(cr, x + 3.5, cy - 5 - h * 0.4, x + 3, cy - 5, x + 3, cy - 3);
    cairo_close_path(cr);
    art::SetColor(cr, Hex(0xFF8A20));
    cairo_fill_preserve(cr);
    art::SetColor(cr, Hex(0xFFD860));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  Rgb bone = Hex(0xF0EAD8);
  // Cranium.
  cairo_new_path(cr);
  // With y pointing down, the arc runs from 153 degrees at the lower left, over the top, to 27
  // degrees at the lower right. The lines then narrow it to a flat edge 11 wide at cy + 7.
  cairo_arc(cr, cx, cy, 8.5, M_PI * 0.85, M_PI * 2.15);
  cairo_line_to(cr, cx + 5.5, cy + 7);
  cairo_line_to(cr, cx - 5.5, cy + 7);
  cairo_close_path(cr);
  art::FillShadedStroke(cr, cx, cy, 9, bone, Hex(0x5A5040), 1.0);
  // Jaw, opening and closing.
  double jaw = (frame % 2) ? 2.5 : 0.5;
  cairo_new_path(cr);
  art::RoundRectPath(cr, cx - 5, cy + 6.5 + jaw, 10, 4.5, 2);
  art::FillStroke(cr, art::Shade(bone, -0.1), Hex(0x5A5040), 1.0);
  art::SetColor(cr, Hex(0x5A5040));
  cairo_set_line_width(cr, 0.7);
  // The first line of each pair moves with the jaw and is a lower tooth; the second stays with the
  // cranium. They gather in one path, so a single stroke draws all ten.
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, cx + i * 1.8, cy + 6.5 + jaw);
    cairo_line_to(cr, cx + i * 1.8, cy + 8.5 + jaw);
    cairo_move_to(cr, cx + i * 1.8, cy + 5.0);
    cairo_line_to(cr, cx + i * 1.8, cy + 7.0);
  }
  cairo_stroke(cr);
  // Burning sockets and the nose hole.
  for (int side = -1; side <= 1; side += 2) {
    double ex = cx + side * 3.4, ey = cy + 0.5;
    art::SetColor(cr, Hex(0x301818));
    art::EllipsePath(cr, ex, ey, 2.6, 2.9);
    cairo_fill(cr);
    // The glow widens from 2.8 to 3.4 on the odd frames, the same ones that open the jaw.
    art::Glow(cr, ex, ey, 2.8 + (frame % 2) * 0.6, Hex(0xFF6020), 1.0);
    art::SetColor(cr, Hex(0xFFE080));
    cairo_arc(cr, ex, ey, 0.9, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  art::SetColor(cr, Hex(0x3A2A20));
  cairo_move_to(cr, cx, cy + 3);
  cairo_line_to(cr, cx - 1.2, cy + 5);
  cairo_line_to(cr, cx + 1.2, cy + 5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A walking bomb: a round body with a sparking fuse, little legs and arms.
struct BomberLook {
  // The body's outline colour is derived from this one, so it needs no field of its own.
  Rgb body;
  Rgb band;
  // 0 matches no branch in DrawBomber and leaves the band plain.
  int mark;  // 0 none, 1 skull, 2 snowflake, 3 star
};

// Builds the figure as puppet parts. The puppet gets no cairo context before pup.Draw at the end,
// so until then the parts are just gathered.
void DrawBomber(cairo_t* cr, const BomberLook& look, int frame) {
  // Small beside the hero: drawn at three quarters around its ground point.
  cairo_translate(cr, 32, 60);
  // The pair of translations keeps (32, 60) fixed while the rest shrinks towards it: a point at y
  // = 20 lands at 60 - 40 * 0.78 = 28.8. The transform is still on cr when this returns, so the
  // caller has to bracket each frame with its own save and restore.
  cairo_scale(cr, 0.78, 0.78);
  cairo_translate(cr, -32, -60);
  Puppet pup(32, 60, DirectionVector(3));
  double ph = frame * M_PI / 2;
  // Frames 0 to 3 give bob values of 0, 1.5, 0, 1.5: the body is lowest with the legs spread and
  // highest as they pass each other. Hips, body, shoulders and hands add the same bob and so move
  // as one.
  double bob = std::fabs(std::sin(ph)) * 1.5;
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    double swing = std::cos(ph) * (i ? 1 : -1) * 3.0;
    V3 hip{side * 4, 0, 9 + bob};
    // A foot leaves the ground just while its swing is negative. In frame 0 the leg with i = 0 has
    // swing -3 and is lifted by 2.4, while the other has swing 3 and stays at height 0.
    V3 foot{side * 5, swing, std::max(0.0, -swing) * 0.8};
    pup.Limb(hip, foot, 3.0, Hex(0x6A5A48), 0);
    pup.Blob(foot + V3{0, 1, 0.8}, 3.2, 2.0, Hex(0x8A6A40), 0.02);
  }
  V3 body{0, 0, 19 + bob};
  Pt bp = pup.At(body);
  // Capturing by value gives the lambda its own copies of look, bp and frame for when the puppet
  // runs it. Inside, the painting order matters: band, eyes, mark and fuse each go over the ball.
  pup.Add(0.0, [=](cairo_t* c) {
    art::Ball(c, bp.x, bp.y, 11.5, look.body, OutlineOf(look.body), 1.2);
    // Band around the middle.
    cairo_save(c);
    // The band's ends reach 12 out from the centre, past the body's radius of 11.5. The clip trims
    // them, and the restore below lifts it before the eyes, mark and fuse are drawn.
    cairo_arc(c, bp.x, bp.y, 11, 0, 2 * M_PI);
    cairo_clip(c);
    art::SetColor(c, look.band);
    cairo_set_line_width(c, 2.6);
    cairo_move_to(c, bp.x - 12, bp.y + 4);
    cairo_curve_to(c, bp.x - 5, bp.y + 7, bp.x + 5, bp.y + 7, bp.x + 12, bp.y + 4);
    cairo_stroke(c);
    cairo_restore(c);
    // Eyes.
    for (int side = -1; side <= 1; side += 2) {
      double ex = bp.x + side * 3.8, ey = bp.y - 1.5;
      art::SetColor(c, Hex(0xFFFFF0));
      art::EllipsePath(c, ex, ey, 2.4, 2.8);
      cairo_fill(c);
      art::SetColor(c, Hex(0x181818));
      cairo_arc(c, ex + side * 0.3, ey + 0.5, 1.2, 0, 2 * M_PI);
      cairo_fill(c);
      cairo_move_to(c, ex - side * 2.8, ey - 4.2);
      cairo_line_to(c, ex + side * 2.0, ey - 2.8);
      cairo_set_line_width(c, 1.2);
      cairo_stroke(c);
    }
    // Kind mark on the band.
    double mx = bp.x, my = bp.y + 6;
    if (look.mark == 1) {
      art::SetColor(c, Hex(0xF0F0E0));
      cairo_arc(c, mx, my - 0.4, 1.8, 0, 2 * M_PI);
      cairo_fill(c);
      cairo_rectangle(c, mx - 1.0, my + 0.8, 2.0, 1.2);
      cairo_fill(c);
    } else if (look.mark == 2) {
      art::SetColor(c, Hex(0xFFFFFF));
      cairo_set_line_width(c, 0.9);
      for (int k = 0; k < 3; ++k) {
        double a = k * M_PI / 3;
        cairo_move_to(c, mx - std::cos(a) * 2.4, my - std::sin(a) * 2.4);
        cairo_line_to(c, mx + std::cos(a) * 2.4, my + std::sin(a) * 2.4);
      }
      cairo_stroke(c);
    } else if (look.mark == 3) {
      cairo_new_path(c);
      art::StarPath(c, mx, my, 2.8, 1.2, 5);
      art::SetColor(c, Hex(0xFFE040));
      cairo_fill(c);
    }
    // Fuse cap and the burning fuse.
    double tx = bp.x + 1, ty = bp.y - 11.5;
    cairo_new_path(c);
    art::RoundRectPath(c, tx - 3, ty - 2, 6, 3.4, 1);
    art::FillStroke(c, Hex(0xB0B0B8), Hex(0x404048), 0.8);
    // The wave shifts one inner control point by 1 either way and leaves the ends alone, so the
    // fuse wriggles while its tip stays under the glow and spark at (tx + 4, ty - 8).
    double wave = (frame % 2) ? 1 : -1;
    cairo_move_to(c, tx, ty - 2);
    cairo_curve_to(c, tx + 1, ty - 5, tx + 3 + wave, ty - 5, tx + 4, ty - 8);
    art::SetColor(c, Hex(0xC8A870));
    cairo_set_line_width(c, 1.4);
    cairo_stroke(c);
    art::Glow(c, tx + 4, ty - 8, 4.5, Hex(0xFFA030), 1.0);
    cairo_new_path(c);
    art::StarPath(c, tx + 4, ty - 8, 3.2 + (frame % 2), 1.0, 6, frame * 0.4);
    art::SetColor(c, Hex(0xFFF0A0));
    cairo_fill(c);
  });
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    // The signs are the reverse of those used for the legs, so the arm and leg on one side swing
    // opposite ways: in frame 0 the side with i = 0 has leg -3 and arm 2.5.
    double swing = std::cos(ph) * (i ? -1 : 1) * 2.5;
    V3 sh{side * 10, 0, 20 + bob};
    V3 hand{side * 13, swing + 1, 13 + bob};
    pup.Limb(sh, hand, 2.6, Hex(0x6A5A48), 0.1);
    pup.Sphere(hand, 2.2, Hex(0xE8C8A0), 0.12);
  }
  pup.Draw(cr);
}

// The order is the column order of the sheet, since AddBomberSprites picks the entry with f / 4.
// Reordering the rows here moves the bombers within the texture.
const BomberLook kBombers[4] = {
    {Hex(0x5A6478), Hex(0xC8A040), 0},  // basic
    {Hex(0x48A040), Hex(0x2A5A20), 1},  // poison
    {Hex(0x70C8F0), Hex(0x2A70A8), 2},  // freeze
    {Hex(0xD03A2C), Hex(0xF0C840), 3},  // super
};

}  // namespace

void AddSmallMonsterSprites(SpriteSet& set) {
  set.Add("units/amoeba/amoeba.bmp", DrawSheet(Grid32x4(), DrawAmoeba), Store::KeyedBmp);
  set.Add("units/ball/ball.bmp", DrawSheet(Grid32x4(), DrawKamikaze), Store::KeyedBmp);
  set.Add("units/crazy_scull/cs.bmp", DrawSheet(Grid32x4(), DrawSkull), Store::KeyedBmp);
}

// The grid numbers its frames down columns of four, so f / 4 is the kind and f % 4 the step: frame
// 9 is entry 2, the freeze bomber, at step 1.
void AddBomberSprites(SpriteSet& set) {
  // Column k holds the four walking frames of bomber kind k.
  set.Add(
      "units/bombers/bombers.bmp",
      DrawSheet(Grid64x16(), [](cairo_t* cr, int f) { DrawBomber(cr, kBombers[f / 4], f % 4); }),
      Store::KeyedBmp);
}

}  // namespace sprites
