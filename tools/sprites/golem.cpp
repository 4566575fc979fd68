// The golem: a lumbering stone giant, drawn in light stone so that the
// kinds' tints colour it.
#include <cmath>
#include <string>

#include "artlib/rng.h"
#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

const Rgb kStone = Hex(0xCFCAC0);
const Rgb kStoneDark = Hex(0x9A948A);
const Rgb kEyeGlow = Hex(0xFFF4B0);

// A rough stone lump: an irregular ellipse with cracks.
void StoneLump(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, uint64_t seed) {
  // Callers pass a seed fixed per body part, not per frame, so a stone keeps its outline and
  // cracks through the animation instead of flickering.
  art::Rng rng(seed);
  const int n = 11;
  double pts[2 * n];
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    double k = 0.9 + rng.Range(0, 0.18);
    pts[2 * i] = cx + std::cos(a) * rx * k;
    pts[2 * i + 1] = cy + std::sin(a) * ry * k;
  }
  cairo_new_path(cr);
  art::PolygonPath(cr, pts, n);
  art::FillShaded(cr, cx, cy, std::max(rx, ry), base);
  art::SetColor(cr, OutlineOf(base));
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Cracks.
  art::SetColor(cr, art::Shade(base, -0.45), 0.8);
  cairo_set_line_width(cr, 0.8);
  // Strictly above 6: shoulders at 6.2 get three cracks, the head at 6.0 only one.
  int cracks = rx > 6 ? 3 : 1;
  for (int i = 0; i < cracks; ++i) {
    double x = cx + rng.Range(-rx * 0.5, rx * 0.5), y = cy + rng.Range(-ry * 0.5, ry * 0.4);
    cairo_move_to(cr, x, y);
    for (int j = 0; j < 2; ++j) {
      x += rng.Range(-rx * 0.3, rx * 0.3);
      y += rng.Range(ry * 0.1, ry * 0.35);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
}

// One pose in the golem's own axes: s to the side, t forwards, z up, with index 0 on the negative
// side. bob shifts the hips' height, roll moves the body sideways and hunch pushes the chest
// forwards. The defaults stand still with the feet on the ground.
struct GolemPose {
  double bob = 0, roll = 0, hunch = 2.5;
  V3 foot[2] = {{-6, 0, 0}, {6, 0, 0}};
  V3 fist[2] = {{-13, 1, 9}, {13, 1, 9}};
  bool dust = false;
};

// Builds the figure as parts with depths in a Puppet, which pup.Draw paints at the end. The small
// constants added to a depth separate a lump from the limb it covers. The lambdas capture by
// value, since loop counters and positions are gone by then.
void DrawGolem(cairo_t* cr, Pt facing, const GolemPose& p) {
  const double ox = 32, oy = 56;
  Puppet pup(ox, oy, facing);
  // Chest, shoulders and head are measured from the hip, so bob moves them together: with bob -2
  // the chest drops from 27 to 25. Feet ignore bob and stay planted.
  double hip = 14 + p.bob;
  uint64_t seed = 77;
  // Legs: stumpy stone pillars.
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    V3 h{side * 5.5 + p.roll, 0, hip};
    pup.Limb(h, p.foot[i] + V3{0, 0, 2}, 6.0, kStoneDark, 0);
    Pt kp = pup.At(Lerp(h, p.foot[i], 0.45));
    pup.Add(pup.Depth(Lerp(h, p.foot[i], 0.45)) + 0.01,
            [=](cairo_t* c) { StoneLump(c, kp.x, kp.y, 4.5, 4.2, kStone, seed + 60 + i); });
    V3 f = p.foot[i];
    Pt fp = pup.At(f + V3{0, 1, 1.5});
    pup.Add(pup.Depth(f) + 0.02,
            [=](cairo_t* c) { StoneLump(c, fp.x, fp.y, 4.6, 3.0, kStoneDark, seed + i); });
  }
  // Torso boulder.
  V3 chest{p.roll, p.hunch, hip + 13};
  Pt cp = pup.At(chest);
  Pt f = pup.forward(), rt = pup.right();
  double wx = 12.5 * std::fabs(rt.x) + 10.5 * std::fabs(f.x);
  pup.Add(0.0, [=](cairo_t* c) {
    StoneLump(c, cp.x, cp.y, wx, 12.5, kStone, seed + 10);
    // A mossy band and runes on the chest face the viewer.
    if (f.y > -0.3) {
      double rx = cp.x + f.x * wx * 0.45;
      art::SetColor(c, Hex(0x8C8070), 0.9);
      cairo_set_line_width(c, 1.4);
      cairo_move_to(c, rx - 3, cp.y - 2);
      cairo_line_to(c, rx, cp.y + 2.5);
      cairo_line_to(c, rx + 3, cp.y - 2);
      cairo_stroke(c);
    }
  });
  // Shoulders, arms and fists.
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    V3 sh{side * 12 + p.roll, p.hunch, hip + 19};
    V3 fist = p.fist[i] + V3{p.roll, 0, p.bob};
    // Halfway along the arm, then 2.5 outwards and 1 back, so that the arm bends.
    V3 elbow = Lerp(sh, fist, 0.5) + V3{side * 2.5, -1, 0};
    pup.Limb2(sh, elbow, fist, 5.5, kStoneDark, 0.1);
    Pt sp = pup.At(sh), fp = pup.At(fist), ep = pup.At(elbow);
    pup.Add(pup.Depth(elbow) + 0.11,
            [=](cairo_t* c) { StoneLump(c, ep.x, ep.y, 4.4, 4.0, kStone, seed + 50 + i); });
    pup.Add(pup.Depth(sh) + 0.12,
            [=](cairo_t* c) { StoneLump(c, sp.x, sp.y, 6.2, 5.6, kStone, seed + 20 + i); });
    pup.Add(pup.Depth(fist) + 0.14,
            [=](cairo_t* c) { StoneLump(c, fp.x, fp.y, 5.2, 4.8, kStone, seed + 30 + i); });
  }
  // Small head sunk between the shoulders, glowing eyes on its front.
  V3 head{p.roll, p.hunch + 3.0, hip + 24};
  Pt hp = pup.At(head);
  pup.Add(pup.Depth(head) + 0.3, [=](cairo_t* c) {
    StoneLump(c, hp.x, hp.y, 6.0, 5.4, kStone, seed + 40);
    for (int side = -1; side <= 1; side += 2) {
      double s = side * 2.4, t = 5.0;
      double depth = s * rt.y + t * f.y;
      // Hides an eye on the far side of the head. Facing the viewer gives depth 5 for both; in
      // profile the near eye gets 2.4 and the far one -2.4, which is skipped; facing away gives -5
      // and no eyes.
      if (depth < -1.0) continue;
      double ex = hp.x + s * rt.x + t * f.x * 0.85, ey = hp.y + 0.5 + depth * 0.1;
      art::Glow(c, ex, ey, 3.2, kEyeGlow, 0.8);
      art::SetColor(c, kEyeGlow);
      art::EllipsePath(c, ex, ey, 1.3, 0.8);
      cairo_fill(c);
    }
  });
  if (p.dust) {
    for (int i = 0; i < 2; ++i) {
      Pt d = pup.At(V3{p.fist[i].s, p.fist[i].t, 0});
      pup.Add(10, [=](cairo_t* c) {
        for (int k = 0; k < 4; ++k) {
          cairo_arc(c, d.x - 5 + k * 3.3, d.y - 3.5 - (k % 2) * 2, 2.4, 0, 2 * M_PI);
          art::SetColor(c, Hex(0xD8D0B8), 0.75);
          cairo_fill(c);
        }
      });
    }
  }
  cairo_save(cr);
  pup.Draw(cr);
  cairo_restore(cr);
}

GolemPose WalkPose(int frame) {
  GolemPose p;
  // One stride fills 16 frames, so frame 16 would equal frame 0. At frame 4 the sine is 1: foot 0
  // is lifted 2.5, foot 1 is down, and roll shifts the body 1 towards foot 1, which carries it.
  double ph = 2 * M_PI * frame / 16.0;
  double swing = std::cos(ph);
  p.foot[0] = {-6, -swing * 4.5, std::max(0.0, std::sin(ph)) * 2.5};
  p.foot[1] = {6, swing * 4.5, std::max(0.0, -std::sin(ph)) * 2.5};
  // Each fist swings against the foot on its own side.
  p.fist[0] = {-13.5, swing * 3.5 + 1, 9};
  p.fist[1] = {13.5, -swing * 3.5 + 1, 9};
  p.bob = std::fabs(std::sin(ph)) * 1.2 - 0.6;
  p.roll = std::sin(ph) * 1.0;
  return p;
}

// Frames 0-3 of the blow: arms up, over the head, coming down, smashing.
GolemPose StrikePose(int frame) {
  GolemPose p;
  // frame must be 0 to 3, as it indexes both tables. The entries are for fist 1; fist 0 mirrors
  // them by negating s.
  static const V3 kFist[4] = {{13, 3, 18}, {9, 2, 30}, {10, 7, 19}, {10, 7, 7}};
  static const double kHunch[4] = {1.5, 0.0, 3.5, 6.0};
  p.fist[1] = kFist[frame];
  p.fist[0] = {-kFist[frame].s, kFist[frame].t, kFist[frame].z};
  p.hunch = kHunch[frame];
  p.foot[0] = {-7, 2, 0};
  p.foot[1] = {7, -1, 0};
  p.bob = frame == 3 ? -2 : 0;
  p.dust = frame == 3;
  return p;
}

}  // namespace

void AddGolemSprites(SpriteSet& set) {
  for (int d = 0; d < 8; ++d) {
    set.Add(std::string("units/golem/golem_") + DirectionShortName(d) + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) { DrawGolem(cr, DirectionVector(d), WalkPose(f)); }),
            Store::KeyedBmp);
  }
  for (int half = 0; half < 2; ++half) {
    set.Add("units/golem/golem_attack" + std::to_string(half) + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) {
                        // Sixteen cells hold four directions of four frames: in half 1, cell 6 is
                        // direction 4 + 1 = 5, strike frame 2.
                        DrawGolem(cr, DirectionVector(half * 4 + f / 4), StrikePose(f % 4));
                      }),
            Store::KeyedBmp);
  }
}

}  // namespace sprites
