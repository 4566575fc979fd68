// The gun turret: a fixed gun on a stone plinth filling its 64 x 64 frame,
// its barrel turned to each of the eight facings (the muzzle near where the
// game launches the shots); frames 0-7 the steel look, 8-15 the bronze twin
// gun.
#include <cmath>

#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

struct TurretLook {
  Rgb metal;
  Rgb trim;
  bool twin;
};

const TurretLook kLooks[2] = {{Hex(0x8C98A8), Hex(0xD04030), false},
                              {Hex(0xC89048), Hex(0x40A0D0), true}};

void DrawTurret(cairo_t* cr, const TurretLook& look, int direction) {
  const double cx = 32, cy = 40;
  Pt dir = DirectionVector(direction);
  // Plinth: an octagonal stone block.
  cairo_new_path(cr);
  double pts[16];
  for (int i = 0; i < 8; ++i) {
    double a = (i + 0.5) * M_PI / 4;
    pts[2 * i] = cx + std::cos(a) * 19;
    pts[2 * i + 1] = cy + 7 + std::sin(a) * 9.5;
  }
  art::PolygonPath(cr, pts, 8);
  art::SetColor(cr, Hex(0x6A6258));
  cairo_fill(cr);
  for (int i = 0; i < 16; i += 2) pts[i + 1] -= 6;
  art::PolygonPath(cr, pts, 8);
  art::FillShadedStroke(cr, cx, cy - 1, 17, Hex(0xA8A090), Hex(0x3A362E), 1.0);
  // Turning ring.
  cairo_new_path(cr);
  art::EllipsePath(cr, cx, cy - 2, 12, 6);
  art::FillShaded(cr, cx, cy - 2, 12, look.metal);
  art::SetColor(cr, OutlineOf(look.metal));
  cairo_stroke(cr);
  // Barrels: drawn behind the dome when they point away from the viewer.
  auto barrels = [&]() {
    double len = 23;
    double bx = dir.x * len, by = dir.y * len * 0.5;
    for (int b = 0; b < (look.twin ? 2 : 1); ++b) {
      double off = look.twin ? (b ? 2.6 : -2.6) : 0;
      double px = -dir.y * off, py = dir.x * off * 0.5;
      double x0 = cx + px, y0 = cy - (dir.y < -0.1 ? 13.5 : 11) + py;
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x0 + bx, y0 + by);
      StrokeTube(cr, look.twin ? 3.4 : 4.6, art::Shade(look.metal, -0.15));
      // Muzzle ring.
      cairo_new_path(cr);
      cairo_arc(cr, x0 + bx, y0 + by, look.twin ? 2.3 : 3.0, 0, 2 * M_PI);
      art::FillStroke(cr, look.trim, OutlineOf(look.trim), 0.8);
      art::SetColor(cr, Hex(0x201C18));
      cairo_arc(cr, x0 + bx, y0 + by, look.twin ? 1.0 : 1.4, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  };
  bool behind = dir.y < -0.1;
  if (behind) barrels();
  // Dome.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - 8, 10, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 10, cy - 3);
  cairo_curve_to(cr, cx + 6, cy, cx - 6, cy, cx - 10, cy - 3);
  cairo_close_path(cr);
  art::FillShadedStroke(cr, cx, cy - 10, 11, look.metal, OutlineOf(look.metal), 1.0);
  // Sight slit on the dome towards the facing.
  double sx = cx + dir.x * 5.5, sy = cy - 9 + dir.y * 2.5;
  art::SetColor(cr, look.trim);
  art::EllipsePath(cr, sx, sy, 2.2, 1.3);
  cairo_fill(cr);
  art::Glow(cr, sx, sy, 3, look.trim, 0.6);
  // Rivets.
  art::SetColor(cr, art::Shade(look.metal, 0.5));
  for (int i = 0; i < 5; ++i) {
    double a = M_PI + (i + 0.5) * M_PI / 5;
    cairo_arc(cr, cx + std::cos(a) * 8, cy - 5 + std::sin(a) * 3.5, 0.7, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  if (!behind) barrels();
}

}  // namespace

void AddTurretSprites(SpriteSet& set) {
  set.Add("units/guns/guns0.bmp",
          DrawSheet(Grid64x16(), [](cairo_t* cr, int f) { DrawTurret(cr, kLooks[f / 8], f % 8); }),
          Store::KeyedBmp);
}

}  // namespace sprites
