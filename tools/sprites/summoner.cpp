// The summoner: a horned sorcerer in crimson, its casting, and the turning
// rune circle drawn under it.
#include <cmath>
#include <string>

#include "sprites/robes.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// The values go by position, so their order matters.
const RobeLook kSummoner = {Hex(0xA82838), Hex(0xF0C850), Hex(0x200A10), Hex(0xFFC040),
                            Hex(0xB0D0A0), 7.2,           12.5,          30,
                            6.8,           true};

// orb is the strength of the light between the hands: 0 leaves it out, and casting raises it to 1.
void DrawSummoner(cairo_t* cr, Pt facing, const RobePose& pose, double orb) {
  Puppet pup(32, 58, facing);
  AddRobedFigure(pup, kSummoner, pose);
  if (orb > 0) {
    // The orb hangs 4 plus the bob above the point midway between the hands, and 1 further along
    // y. In the last casting frame the hands are at height 34 and bob is 1, which puts it at 39.
    V3 mid = Lerp(pose.hand[0], pose.hand[1], 0.5) + V3{0, 1, 4 + pose.bob};
    Pt p = pup.At(mid);
    pup.Add(pup.Depth(mid) + 0.2, [=](cairo_t* c) {
      art::Glow(c, p.x, p.y, 7 + 6 * orb, Hex(0xC080FF), 0.9);
      art::Ball(c, p.x, p.y, 2.5 + 1.5 * orb, Hex(0xE8C8FF), Hex(0x6030A0), 0.8);
      // Sparks around the orb.
      for (int i = 0; i < 4; ++i) {
        // The sparks stand 90 degrees apart. orb grows by 0.25 per casting frame, so they also
        // turn by one radian each time while their ring widens.
        double a = orb * 4 + i * M_PI / 2;
        double x = p.x + std::cos(a) * (5 + orb * 3), y = p.y + std::sin(a) * (4 + orb * 2);
        cairo_new_path(c);
        art::StarPath(c, x, y, 1.8, 0.6, 4, a);
        art::SetColor(c, Hex(0xF8E8FF));
        cairo_fill(c);
      }
    });
  }
  pup.Draw(cr);
}

// Standing and walking: a slow hover with the robe swaying.
RobePose HoverPose(int frame) {
  RobePose p;
  // Each frame adds 60 degrees, so over frames 0 to 3 bob runs about 0.5, 1.37, 1.37, 0.5 and is
  // level where the cycle wraps.
  double ph = frame * M_PI / 3.0;
  p.bob = std::sin(ph) * 1.0 + 0.5;
  p.sway = std::sin(ph + 1) * 1.4;
  p.step = std::cos(ph);
  p.hand[0] = {-8.5, 3, 15 + frame * 0.3};
  p.hand[1] = {8.5, 3, 15 + frame * 0.3};
  return p;
}

// Casting and summoning: the hands rise over the head with the orb growing.
RobePose CastPose(int frame) {
  RobePose p;
  // Both tables are indexed directly, so frame must be 0 to 3. Hand height climbs from 18 to 34
  // while the distance from the middle shrinks from 7 to 4.
  static const double kZ[4] = {18, 24, 30, 34};
  static const double kS[4] = {7, 6, 5, 4};
  p.hand[0] = {-kS[frame], 4 + frame * 0.6, kZ[frame]};
  p.hand[1] = {kS[frame], 4 + frame * 0.6, kZ[frame]};
  p.bob = 1.0;
  p.lean = -0.3 * frame;
  return p;
}

// The rune circle: a ring on the ground with runes turning around it.
void DrawAuraFrame(cairo_t* cr, int frame) {
  const double cx = 32, cy = 47, rx = 28, ry = 14;
  // 24 degrees per frame, so the 15 frames make one full turn.
  double turn = frame * 2 * M_PI / 15.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Squashing y by half lets the code below draw plain circles of radius rx that come out as
  // ellipses lying on the ground.
  cairo_scale(cr, 1.0, ry / rx);
  art::Glow(cr, 0, 0, rx + 3, Hex(0x7090D0), 0.45);
  art::SetColor(cr, Hex(0xC8E0FF), 0.9);
  cairo_set_line_width(cr, 1.8);
  cairo_arc(cr, 0, 0, rx - 2, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_arc(cr, 0, 0, rx - 8, 0, 2 * M_PI);
  cairo_stroke(cr);
  // A five-pointed star turning slowly the other way.
  cairo_new_path(cr);
  for (int i = 0; i <= 5; ++i) {
    // Steps of 144 degrees skip a corner each time, which draws a star instead of a pentagon; i =
    // 5 comes back to the first point. The star turns 12 degrees per frame against the runes' 24.
    double a = -turn * 0.5 + i * 4 * M_PI / 5;
    double x = std::cos(a) * (rx - 8), y = std::sin(a) * (rx - 8);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  art::SetColor(cr, Hex(0xA0C0FF), 0.75);
  cairo_stroke(cr);
  // Runes between the rings.
  for (int i = 0; i < 8; ++i) {
    // Radius 23 lies midway between the rings at 26 and 20.
    double a = turn + i * M_PI / 4;
    double x = std::cos(a) * (rx - 5), y = std::sin(a) * (rx - 5);
    art::Glow(cr, x, y, 4.5, Hex(0xE0F0FF), 0.9);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // After this rotation local +y points at the centre, so the tip of each V faces inwards.
    cairo_rotate(cr, a + M_PI / 2);
    art::SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, -1.5, -2);
    cairo_line_to(cr, 0, 2);
    cairo_line_to(cr, 1.5, -2);
    if (i % 2) {
      cairo_move_to(cr, -1.5, 0);
      cairo_line_to(cr, 1.5, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void AddSummonerSprites(SpriteSet& set) {
  // Eight directions are split over two files of four columns: half 1, frame 6 is direction 5,
  // pose 2.
  for (int half = 0; half < 2; ++half) {
    set.Add("units/summoner/summoner_run" + std::to_string(half) + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) {
                        DrawSummoner(cr, DirectionVector(half * 4 + f / 4), HoverPose(f % 4), 0);
                      }),
            Store::KeyedBmp);
  }
  for (int half = 0; half < 2; ++half) {
    set.Add("units/summoner/summoner_attack" + std::to_string(half) + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) {
                        // The strength runs 0.25, 0.5, 0.75, 1, so no casting frame lacks the orb.
                        DrawSummoner(cr, DirectionVector(half * 4 + f / 4), CastPose(f % 4),
                                     (f % 4 + 1) / 4.0);
                      }),
            Store::KeyedBmp);
  }
  // The count of 15 leaves the sixteenth cell unpainted.
  set.Add("units/summoner/summoner_aura.bmp", DrawSheet(Grid64x16(), DrawAuraFrame, 15),
          Store::AdditiveBmp);
}

}  // namespace sprites
