// The priest: a hooded caster with a staff, in light robes so that the
// kinds' tints colour it.
#include <cmath>
#include <string>

#include "sprites/robes.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// The values are matched to the fields of RobeLook by position, so a field inserted or moved there
// must be followed here. The numbers are width 6.2, hem_width 10.5, height 29 and head 6.2.
const RobeLook kPriest = {Hex(0xC9C2D8), Hex(0xE6C860), Hex(0x241C30), Hex(0xFFE6A0),
                          Hex(0xB8C8A8), 6.2,           10.5,          29,
                          6.2,           false};
const Rgb kStaff = Hex(0x8A6036);
const Rgb kOrb = Hex(0xE8E0FF);

void DrawPriest(cairo_t* cr, Pt facing, const RobePose& pose, double orb_glow) {
  Puppet pup(32, 56, facing);
  AddRobedFigure(pup, kPriest, pose);
  // Staff in the right hand, orb on top.
  V3 hand = pose.hand[1] + V3{0, 0, pose.bob};
  // The hand's height cancels out, which leaves the foot of the staff at z = 0.5 however much the
  // body bobs.
  V3 foot = hand + V3{0.5, 0.6, -hand.z + 0.5};
  V3 tip = hand + V3{-0.3, 0.8 + pose.lean * 0.3, 19};
  // CastPose gives leans of 0.5, 1.4, 2.3 and 3.2, so the staff tilts forward in its frames 2 and
  // 3. WalkPose stays at 0.8 and keeps it upright.
  if (pose.lean > 2) {
    foot = hand + V3{0, -4, -9};
    tip = hand + V3{0, 8, 14};
  }
  pup.Limb(foot, tip, 1.9, kStaff, 0.04);
  Pt op = pup.At(tip + V3{0, 0, 2.5});
  // The orb is sorted by the tip alone, not by the middle of the staff, so a staff thrust away
  // from the viewer carries its orb behind the nearer parts.
  double depth = pup.Depth(tip) + 0.09;
  pup.Add(depth, [=](cairo_t* c) {
    art::SetColor(c, Hex(0xC8A040));
    cairo_set_line_width(c, 1.2);
    cairo_arc(c, op.x, op.y + 0.5, 3.6, M_PI * 0.1, M_PI * 0.9);
    cairo_stroke(c);
    if (orb_glow > 0)
      art::Glow(c, op.x, op.y, 6 + 6 * orb_glow, Hex(0xD8C8FF), 0.5 + 0.4 * orb_glow);
    art::Ball(c, op.x, op.y, 2.8 + orb_glow * 0.8, kOrb, Hex(0x5A4A8A), 0.8);
  });
  pup.Draw(cr);
}

// One full stride takes 16 frames. The absolute sine makes the body rise twice per stride, from
// -0.3 at frame 0 to 0.6 at frame 4, and the hands swing in opposite directions.
RobePose WalkPose(int frame) {
  RobePose p;
  double ph = 2 * M_PI * frame / 16.0;
  p.step = std::cos(ph);
  p.sway = std::sin(ph) * 1.2;
  p.bob = std::fabs(std::sin(ph)) * 0.9 - 0.3;
  p.lean = 0.8;
  p.hand[0] = {-7.5, 1.5 + std::cos(ph) * 2.0, 14};
  p.hand[1] = {8.0, 3.0 - std::cos(ph) * 1.0, 15};
  return p;
}

// Casting: the staff comes up and forward, the orb flares at frame 3.
RobePose CastPose(int frame, double* glow) {
  RobePose p;
  static const V3 kRight[4] = {{8, 3, 16}, {8, 5, 20}, {7, 8, 22}, {6, 10, 21}};
  static const V3 kLeft[4] = {{-7.5, 2, 15}, {-7, 4, 18}, {-6, 6, 21}, {-5, 8, 22}};
  // The tables have four entries, so frame must be 0 to 3.
  p.hand[1] = kRight[frame];
  p.hand[0] = kLeft[frame];
  p.lean = 0.5 + frame * 0.9;
  *glow = frame / 3.0;
  return p;
}

}  // namespace

void AddPriestSprites(SpriteSet& set) {
  for (int d = 0; d < 8; ++d) {
    set.Add(
        std::string("units/priest/priest_") + DirectionShortName(d) + ".bmp",
        DrawSheet(Grid64x16(),
                  [&](cairo_t* cr, int f) { DrawPriest(cr, DirectionVector(d), WalkPose(f), 0); }),
        Store::KeyedBmp);
  }
  for (int half = 0; half < 2; ++half) {
    set.Add("units/priest/priest_attack" + std::to_string(half) + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) {
                        double glow = 0;
                        RobePose p = CastPose(f % 4, &glow);
                        // Each file holds four facings of four frames: in the second one, f = 6
                        // gives direction 5 and cast frame 2.
                        DrawPriest(cr, DirectionVector(half * 4 + f / 4), p, glow);
                      }),
            Store::KeyedBmp);
  }
}

}  // namespace sprites
