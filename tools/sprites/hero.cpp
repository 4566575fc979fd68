// The hero: walking, standing, throwing, bomb laying and dying sheets.
#include <cmath>
#include <string>

#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// Paints the hero's sprite sheets by posing a small jointed figure once per frame. A pose function
// turns a frame number into a HeroPose, and DrawHero turns that pose and a facing into limbs and
// drawing closures queued on a Puppet with depths; its final Draw call paints them. Body points
// are V3 values running right, forward and up relative to the facing, so one pose serves eight
// directions. The throwing, bomb and dying frames index fixed tables, so the grids and frame
// arithmetic in AddHeroSprites must stay within those table sizes.
const Rgb kSkin = Hex(0xF2C29A);
const Rgb kHair = Hex(0xB0582A);
const Rgb kTunic = Hex(0x2F72D8);
const Rgb kTrousers = Hex(0xB89062);
const Rgb kBoots = Hex(0x6A4426);
const Rgb kBelt = Hex(0x704828);
const Rgb kGold = Hex(0xF4CC50);
const Rgb kScarf = Hex(0xE0382E);
const Rgb kEye = Hex(0x2A1C16);
const Rgb kBomb = Hex(0x3C4250);
const Rgb kGrenade = Hex(0x4E7A3A);

// The defaults give a relaxed stand. Feet are measured from the ground and hands from the pelvis,
// so bobbing or crouching carries the hands along while the feet stay planted.
struct HeroPose {
  double bob = 0;                            // whole body up
  double crouch = 0;                         // 0 standing .. 1 kneeling
  double lean = 0;                           // shoulders forward (pixels)
  V3 foot[2] = {{-3.6, 0, 0}, {3.6, 0, 0}};  // left, right
  V3 hand[2] = {{-8.4, 0, 0}, {8.4, 0, 0}};  // relative to the pelvis
  double breath = 0;                         // chest up
  double flutter = 0;                        // scarf phase
  // Index into hand; -1 matches neither hand, so no grenade is drawn.
  int grenade_hand = -1;
  bool bomb_in_hands = false;
};

// Height of the hips above the ground: 17 when standing, 9.5 at full crouch. The torso, arms and
// head are stacked on this value, so they sink with it.
double Pelvis(const HeroPose& p) { return 17.0 + p.bob - p.crouch * 7.5; }

// The head with its face towards the facing; eyes, hair, headband.
void AddHead(Puppet& pup, V3 c, double r, double flutter) {
  Pt f = pup.forward(), rt = pup.right();
  Pt h = pup.At(c);
  // Runs from 1 when the face points at the viewer (f.y = 1) to 0 when it points away.
  double vis = (f.y + 1) * 0.5;
  // Headband tails fly behind the head.
  V3 knot = c + V3{0, -r * 0.9, r * 0.25};
  // The 1.7 phase offset keeps the two tails from waving in step.
  for (int i = 0; i < 2; ++i) {
    double w = std::sin(flutter + i * 1.7) * 1.6;
    V3 end = knot + V3{(i ? 2.2 : -2.2) + w * 0.3, -5.5, -3.5 + w};
    pup.Limb(knot, end, 1.8, kScarf, -0.2);
  }
  // The closure runs later, inside Draw, when these locals are gone, so it must capture by value.
  pup.Add(pup.Depth(c) + 0.5, [=](cairo_t* cr) {
    cairo_arc(cr, h.x, h.y, r, 0, 2 * M_PI);
    art::FillShaded(cr, h.x, h.y, r, kHair);
    cairo_new_path(cr);
    // Face: the part of the head turned towards the viewer.
    cairo_save(cr);
    // The skin circle is clipped just inside the hair, so it can't spill over the rim of the head.
    // The restore below lifts the clip again.
    cairo_arc(cr, h.x, h.y, r - 0.3, 0, 2 * M_PI);
    cairo_clip(cr);
    // Facing the viewer the skin circle has radius 0.87 r and sits slightly low. Facing away it
    // shrinks to 0.32 r and drops to 0.87 r below the centre, leaving a sliver of skin at the
    // lower edge.
    double fr = r * (0.32 + 0.55 * std::sqrt(vis));
    double fx = h.x + f.x * r * 0.52;
    double fy = h.y + r * (0.32 + 0.55 * std::max(0.0, -f.y));
    cairo_arc(cr, fx, fy, fr, 0, 2 * M_PI);
    art::FillShaded(cr, fx, fy, fr * 1.2, kSkin);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Headband across the brow.
    cairo_save(cr);
    cairo_arc(cr, h.x, h.y, r, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_new_path(cr);
    art::SetColor(cr, kScarf);
    cairo_set_line_width(cr, 2.2);
    // Screen y grows downwards, so the band sags in the middle when the hero faces the viewer and
    // arches up when he faces away.
    double band = h.y - r * 0.3;
    cairo_move_to(cr, h.x - r, band + f.y * 0.4);
    cairo_curve_to(cr, h.x - r * 0.4, band + f.y * 2.0, h.x + r * 0.4, band + f.y * 2.0, h.x + r,
                   band + f.y * 0.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_arc(cr, h.x, h.y, r, 0, 2 * M_PI);
    art::SetColor(cr, OutlineOf(kHair));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Eyes: points on the head's front, shown on the near side.
    for (int side = -1; side <= 1; side += 2) {
      double s = side * r * 0.36, t = r * 0.8;
      // How far the eye lies towards the viewer. Seen from behind both eyes are at about -0.8 r
      // and are skipped; in profile the far eye is at -0.36 r and is skipped, while the near one
      // at +0.36 r stays.
      double depth = s * rt.y + t * f.y;
      if (depth < -r * 0.2) continue;
      double ex = h.x + s * rt.x + t * f.x;
      double ey = h.y + r * 0.22 + depth * 0.12;
      if (std::fabs(ex - h.x) > r * 0.9) continue;
      art::SetColor(cr, kEye);
      art::EllipsePath(cr, ex, ey, 1.05, 1.6);
      cairo_fill(cr);
      art::SetColor(cr, Rgb{1, 1, 1});
      cairo_arc(cr, ex + 0.35, ey - 0.6, 0.45, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  });
}

void AddTorso(Puppet& pup, double pelvis, double lean, double breath) {
  Pt f = pup.forward(), rt = pup.right();
  V3 chest{0, lean, pelvis + 12.5 + breath};
  V3 hips{0, lean * 0.2, pelvis};
  Pt c = pup.At(chest), p = pup.At(hips);
  // Half widths of shoulders and hips blended by facing: the shoulders are 6.9 from the front or
  // back and 4.3 in profile.
  double wt = 6.9 * std::fabs(rt.x) + 4.3 * std::fabs(f.x);
  double wb = 5.4 * std::fabs(rt.x) + 4.0 * std::fabs(f.x);
  double vis = f.y;
  // Satchel on the back.
  V3 bag{0, -4.6 + lean * 0.5, pelvis + 7};
  Pt b = pup.At(bag);
  // The depth comes from a point behind the body, so the satchel changes places with the tunic in
  // the drawing order as the hero turns.
  pup.Add(pup.Depth(bag), [=](cairo_t* cr) {
    art::RoundRectPath(cr, b.x - 4.2, b.y - 4.5, 8.4, 8.5, 2.2);
    art::FillStroke(cr, Hex(0x8A5A30), OutlineOf(Hex(0x8A5A30)), 1.0);
    art::SetColor(cr, kGold);
    cairo_arc(cr, b.x, b.y - 0.5, 1.1, 0, 2 * M_PI);
    cairo_fill(cr);
  });
  // The tunic has a fixed depth near zero, the body's axis, and the other parts sort around it.
  pup.Add(0.01, [=](cairo_t* cr) {
    // Tunic: a rounded trapezoid from the shoulders to below the belt.
    double top = c.y - 2.5, bot = p.y + 4.0;
    cairo_move_to(cr, c.x - wt, top + 2);
    cairo_curve_to(cr, c.x - wt, top - 0.5, c.x + wt, top - 0.5, c.x + wt, top + 2);
    cairo_line_to(cr, p.x + wb + 0.8, bot);
    cairo_curve_to(cr, p.x + wb * 0.5, bot + 1.2, p.x - wb * 0.5, bot + 1.2, p.x - wb - 0.8, bot);
    cairo_close_path(cr);
    art::FillLinear(cr, c.x - wt, top, c.x + wt, bot,
                    {{0, art::Shade(kTunic, 0.3)}, {1, art::Shade(kTunic, -0.3)}});
    art::SetColor(cr, OutlineOf(kTunic));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Belt and, on the front, its buckle.
    double by = p.y + 0.5;
    art::SetColor(cr, kBelt);
    cairo_set_line_width(cr, 2.4);
    cairo_move_to(cr, p.x - wb - 0.4, by);
    cairo_line_to(cr, p.x + wb + 0.4, by);
    cairo_stroke(cr);
    // Passes for the front, front diagonals and profiles, and fails for the rear views. In profile
    // the buckle slides 2.8 pixels sideways, to the edge of the belt.
    if (vis > -0.4) {
      double bx = p.x + f.x * (wb - 1.2);
      art::SetColor(cr, kGold);
      cairo_rectangle(cr, bx - 1.4, by - 1.5, 2.8, 3.0);
      cairo_fill(cr);
    }
    // Collar seam on the front.
    if (vis > -0.2) {
      double nx = c.x + f.x * wt * 0.6;
      art::SetColor(cr, art::Shade(kTunic, -0.45));
      cairo_set_line_width(cr, 0.9);
      cairo_move_to(cr, nx - 2, top + 0.6);
      cairo_line_to(cr, nx, top + 4.0);
      cairo_line_to(cr, nx + 2, top + 0.6);
      cairo_stroke(cr);
    }
  });
}

// The tail's middle and tip move in opposite directions with the same sine, which makes it ripple
// instead of swinging stiffly. The tip ignores the lean, so it trails behind when the shoulders
// move.
void AddScarf(Puppet& pup, double neck, double lean, double flutter) {
  V3 a{0, -2.5 + lean, neck};
  double w = std::sin(flutter) * 1.8;
  V3 b{-1.0 + w * 0.3, -7 + lean * 0.5, neck - 2 + w};
  V3 c{1.2 - w * 0.4, -10.5, neck - 6 - w * 0.8};
  pup.Limb2(a, b, c, 2.6, kScarf, -0.1);
  // The knot at the throat.
  V3 k{0, 1.5 + lean, neck + 0.5};
  pup.Blob(k, 3.8, 1.9, kScarf, 0.2);
}

// The knee is the midpoint of hip and foot pushed forward, by 1.8 when standing and 7.8 at full
// crouch. The rising depth offsets put the boot over the trousers and the toe over the boot.
void AddLeg(Puppet& pup, V3 hip, V3 foot, double crouch) {
  V3 knee = Lerp(hip, foot, 0.5) + V3{0, 1.8 + crouch * 6.0, crouch * 1.5};
  V3 boot_top = Lerp(knee, foot, 0.45);
  pup.Limb2(hip, knee, boot_top, 4.0, kTrousers, 0);
  pup.Limb(boot_top, foot + V3{0, 0, 1.2}, 4.3, kBoots, 0.02);
  pup.Blob(foot + V3{0, 1.2, 0.6}, 2.8, 1.9, kBoots, 0.03);
}

// The elbow is pushed outwards and back from the straight line, so side must be -1 for the left
// arm and 1 for the right.
void AddArm(Puppet& pup, V3 shoulder, V3 hand, double side) {
  V3 elbow = Lerp(shoulder, hand, 0.5) + V3{side * 1.2, -1.2, 0.5};
  pup.Limb2(shoulder, elbow, hand, 3.4, kTunic, 0.05);
  pup.Sphere(hand, 2.1, kSkin, 0.08);
}

void DrawHero(cairo_t* cr, double ox, double oy, Pt facing, const HeroPose& p) {
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  // Enlarges the figure by 12 percent around its ground point, so (ox, oy) stays where the caller
  // put it.
  cairo_scale(cr, 1.12, 1.12);
  cairo_translate(cr, -ox, -oy);
  Puppet pup(ox, oy, facing);
  double pelvis = Pelvis(p);
  double shoulder_z = pelvis + 12 + p.breath;
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    AddLeg(pup, V3{side * 3.2, p.lean * 0.2, pelvis}, p.foot[i], p.crouch);
  }
  AddTorso(pup, pelvis, p.lean, p.breath);
  AddScarf(pup, shoulder_z + 1.5, p.lean, p.flutter);
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    // Turns the pelvis-relative hand into a height above the ground, as the shoulder already is.
    V3 hand = p.hand[i] + V3{0, 0, pelvis};
    AddArm(pup, V3{side * 6.4, p.lean, shoulder_z}, hand, side);
    if (p.grenade_hand == i) {
      V3 g = hand + V3{0, 0.8, 2.2};
      pup.Sphere(g, 2.6, kGrenade, 0.1);
      Pt gp = pup.At(g);
      // The pin ring needs a slightly larger depth offset than the grenade's 0.1 to be painted
      // over it.
      pup.Add(pup.Depth(g) + 0.11, [=](cairo_t* c) {
        art::SetColor(c, Hex(0xC8C8C8));
        cairo_set_line_width(c, 0.9);
        cairo_arc(c, gp.x + 1.2, gp.y - 2.6, 1.0, 0, 2 * M_PI);
        cairo_stroke(c);
      });
    }
  }
  if (p.bomb_in_hands) {
    // The bomb hangs between the two hands, a little forward and up, so a pose places it just by
    // moving the hands.
    V3 mid = Lerp(p.hand[0], p.hand[1], 0.5) + V3{0, 1.5, pelvis + 1.0};
    pup.Sphere(mid, 4.6, kBomb, 0.06);
    Pt bp = pup.At(mid);
    pup.Add(pup.Depth(mid) + 0.07, [=](cairo_t* c) {
      art::SetColor(c, Hex(0xD8C090));
      cairo_set_line_width(c, 1.1);
      cairo_move_to(c, bp.x + 1.5, bp.y - 4.0);
      cairo_curve_to(c, bp.x + 2.5, bp.y - 6.0, bp.x + 4.0, bp.y - 6.0, bp.x + 4.5, bp.y - 7.5);
      cairo_stroke(c);
    });
  }
  AddHead(pup, V3{0, p.lean * 1.15, shoulder_z + 9.0}, 7.6, p.flutter);
  pup.Draw(cr);
  cairo_restore(cr);
}

// The ground point between the feet within a 64 pixel frame.
const double kOx = 32, kOy = 55;

// Sixteen frames make one full cycle of two steps, and frame 16 would equal frame 0, so the loop
// closes without a jump.
HeroPose WalkPose(int frame) {
  HeroPose p;
  double ph = 2 * M_PI * (frame - 1) / 16.0;
  double swing = std::cos(ph);
  // A foot is lifted while it travels forward and flat while it slides back. At frame 5 the left
  // foot passes the body at its full lift of 3.4; at frames 1 and 9 both feet are down, 6 ahead
  // and 6 behind.
  p.foot[0] = {-3.4, -swing * 6.0, std::max(0.0, std::sin(ph)) * 3.4};
  p.foot[1] = {3.4, swing * 6.0, std::max(0.0, -std::sin(ph)) * 3.4};
  // Each hand swings against the foot on its own side.
  p.hand[0] = {-8.0, swing * 4.5, 1.0};
  p.hand[1] = {8.0, -swing * 4.5, 1.0};
  // The body is highest (0.9) as the feet pass and lowest (-0.4) at full stride, so it rises twice
  // per cycle.
  p.bob = std::fabs(std::sin(ph)) * 1.3 - 0.4;
  p.lean = 1.2;
  // A whole multiple of the walk phase keeps the scarf's loop seamless too.
  p.flutter = ph * 2;
  return p;
}

// Takes frames 0 to 3. The chest, shoulders and head rise by up to 1.05 while the hips stay still,
// and the hands drift slightly out and up.
HeroPose StandPose(int frame) {
  HeroPose p;
  p.breath = frame * 0.35;
  p.hand[0] = {-8.4 - frame * 0.15, 0.3, 0.2 + frame * 0.2};
  p.hand[1] = {8.4 + frame * 0.15, 0.3, 0.2 + frame * 0.2};
  p.flutter = frame * 0.8;
  return p;
}

// Grenade throw with the right hand; the grenade leaves at frame 4.
HeroPose ThrowPose(int frame) {
  // Hand positions relative to the pelvis, for frames 0 to 7. The hand goes up and back until
  // frame 3, then jumps from y = -6.5 to 9 at frame 4, together with the lean in the next table,
  // and that jump makes the throw read as fast.
  static const V3 kHand[8] = {{8.6, -1, 4}, {8.4, -4, 9}, {7.6, -6, 13}, {6.8, -6.5, 15.5},
                              {5.0, 9, 13}, {4.5, 9, 8},  {6.0, 6, 4},   {7.6, 3, 2}};
  static const double kLean[8] = {0, -0.6, -1.2, -1.6, 2.6, 2.4, 1.6, 0.8};
  HeroPose p;
  p.foot[0] = {-3.8, 4.0, 0};
  p.foot[1] = {3.8, -4.0, 0};
  p.hand[1] = kHand[frame];
  p.hand[0] = {-7.5, 3.5 + kLean[frame], 6};
  p.lean = kLean[frame];
  p.grenade_hand = frame < 4 ? 1 : -1;
  p.flutter = frame * 0.9;
  return p;
}

// Bomb laying, facing down: a bomb from the satchel, down on one knee, the
// bomb set on the ground at frame 13, up again.
HeroPose BombPose(int frame) {
  HeroPose p;
  // One entry per frame, 0 to 15; the hero stays fully down from frame 8 to 12.
  double crouch[16] = {0, 0, 0, 0.1, 0.3, 0.5, 0.7, 0.85, 1, 1, 1, 1, 1, 0.9, 0.55, 0.2};
  p.crouch = crouch[frame];
  p.foot[0] = {-4.2, 1.0 + p.crouch * 4.0, 0};
  p.foot[1] = {4.0, -p.crouch * 3.0, 0};
  p.lean = p.crouch * 3.0;
  p.flutter = frame * 0.7;
  if (frame < 3) {
    // Reaching back to the satchel.
    double k = frame / 2.0;
    p.hand[1] = {7.5 - k * 3, -2 - k * 3, 4 + k * 3};
    p.hand[0] = {-8.2, 0.5, 1};
  } else if (frame < 13) {
    // Lowers the bomb over frames 3 to 10 and holds it there until 12. At k = 1 the hands are 0.5
    // below the pelvis, which is itself down at 9.5.
    double k = std::min(1.0, (frame - 3) / 7.0);
    p.bomb_in_hands = true;
    p.hand[0] = {-4.2, 5.0 + k * 3, 6.0 - k * 6.5};
    p.hand[1] = {4.2, 5.0 + k * 3, 6.0 - k * 6.5};
  } else {
    p.hand[0] = {-6.5, 6, 2 + (frame - 13) * 1.0};
    p.hand[1] = {6.5, 6, 2 + (frame - 13) * 1.0};
  }
  return p;
}

// Dying: hit, topple to the side, lie, fade with stars circling.
void DrawDeathFrame(cairo_t* cr, int frame) {
  // Degrees for frames 0 to 7. Negative angles turn anticlockwise on screen, so the head ends up
  // on the left.
  static const double kAngle[8] = {0, -12, -35, -62, -84, -90, -90, -90};
  HeroPose p;
  p.hand[0] = {-7.5, 1, 12.0 - frame};
  p.hand[1] = {7.5, 1, 12.0 - frame};
  if (frame == 0) {
    p.lean = -2.5;
    p.hand[0] = {-9, -1, 15};
    p.hand[1] = {9, -1, 15};
  }
  if (frame >= 4) {
    p.hand[0] = {-9.5, -1, 10};
    p.hand[1] = {9.5, 1, 8};
  }
  cairo_save(cr);
  // k goes from 0 upright to 1 lying. The pivot at the feet moves from (32, 58) to (56, 46)
  // meanwhile, which keeps the lying body inside the frame.
  double k = -kAngle[frame] / 90.0;
  double px = 32 + 24 * k, py = 58 - 12 * k;
  cairo_translate(cr, px, py);
  cairo_rotate(cr, kAngle[frame] * M_PI / 180.0);
  cairo_translate(cr, -px, -py);
  // The figure is drawn into a group and faded as one picture. Fading its parts singly would let
  // the overlapped ones show through.
  if (frame >= 6) cairo_push_group(cr);
  DrawHero(cr, px, py, DirectionVector(3), p);
  if (frame >= 6) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, frame == 6 ? 0.8 : 0.62);
  }
  cairo_restore(cr);
  if (frame >= 3) {
    // Stars circling the head.
    double hx = 12, hy = 46;
    for (int i = 0; i < 3; ++i) {
      // Offsets of 2.1 radians spread the three stars about evenly around the flattened ring.
      double a = frame * 0.9 + i * 2.1;
      double x = hx + std::cos(a) * 7, y = hy - 8 + std::sin(a) * 2.5;
      cairo_new_path(cr);
      art::StarPath(cr, x, y, 2.8, 1.2, 5, a);
      art::FillStroke(cr, Hex(0xFFE860), Hex(0x8A6A10), 0.7);
    }
  }
}

// The order must match the numbers DirectionVector takes; index 3 is down, the facing that the
// bomb and dying sheets pass directly.
const char* const kWalkNames[8] = {"hero_up_right",  "hero_right", "hero_down_right", "hero_down",
                                   "hero_down_left", "hero_left",  "hero_up_left",    "hero_up"};
const char* const kShootNames[4] = {"hero_attack0_ur_r", "hero_attack0_dr_d", "hero_attack0_dl_l",
                                    "hero_attack0_ul_u"};

}  // namespace

void AddHeroSprites(SpriteSet& set) {
  const std::string dir = "units/dravonik/";
  for (int d = 0; d < 8; ++d) {
    set.Add(dir + kWalkNames[d] + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) {
                        DrawHero(cr, kOx, kOy, DirectionVector(d), WalkPose(f));
                      }),
            Store::KeyedBmp);
  }
  for (int half = 0; half < 2; ++half) {
    // Column q holds the four breathing frames of direction 4 * half + q.
    set.Add(dir + "hero_stand" + std::to_string(half) + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) {
                        // For half 1, frame 6 gives direction 5 in breathing frame 2.
                        DrawHero(cr, kOx, kOy, DirectionVector(half * 4 + f / 4), StandPose(f % 4));
                      }),
            Store::KeyedBmp);
  }
  for (int pair = 0; pair < 4; ++pair) {
    // Frames 0-7 throw towards the even direction, 8-15 towards the odd one.
    set.Add(dir + kShootNames[pair] + ".bmp",
            DrawSheet(Grid64x16(),
                      [&](cairo_t* cr, int f) {
                        // For pair 1, frame 11 gives direction 3 in throw frame 3.
                        DrawHero(cr, kOx, kOy, DirectionVector(pair * 2 + f / 8), ThrowPose(f % 8));
                      }),
            Store::KeyedBmp);
  }
  set.Add(dir + "hero_attack1.bmp",
          DrawSheet(
              Grid64x16(),
              [&](cairo_t* cr, int f) { DrawHero(cr, kOx, kOy, DirectionVector(3), BombPose(f)); }),
          Store::KeyedBmp);
  // The dying tables have eight entries, hence the eight-frame grid.
  set.Add(dir + "hero_death.bmp", DrawSheet(Grid64x8(), DrawDeathFrame), Store::KeyedBmp);
}

}  // namespace sprites
