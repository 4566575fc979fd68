// Debris, trails and decals: splinters, meat, blood, the missile trails and
// the rubble of a broken block.
#include <algorithm>
#include <cmath>

#include "artlib/rng.h"
#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// An irregular shard polygon around the origin.
void ShardPath(cairo_t* cr, art::Rng& rng, double length, double width) {
  // The array below holds eight x, y pairs, so n must not grow past 8.
  int n = 5 + rng.Int(0, 2);
  double pts[16];
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n + rng.Range(-0.25, 0.25);
    // Vertex 0 and vertex n / 2 keep the full radius and form two tips on roughly opposite sides;
    // the others are pulled in. With n = 5 the tips lie near 0 and 144 degrees, so the shard is
    // longest along x.
    double r = (i == 0 || i == n / 2) ? 1.0 : rng.Range(0.35, 0.7);
    pts[2 * i] = std::cos(a) * length * r;
    // The pulled-in vertices have r of at most 0.7, and 0.7 * 1.4 = 0.98 brings them back out to
    // about the requested width.
    pts[2 * i + 1] = std::sin(a) * width * r * 1.4;
  }
  art::PolygonPath(cr, pts, n);
}

// Frames 0-3 wood, 4-7 stone.
void DrawSplinter(cairo_t* cr, int frame) {
  // The seed depends on the frame, so each cell has its own sequence. The angle, the colour and
  // the shard are drawn from it in that order; an extra draw in between changes the shapes that
  // follow.
  art::Rng rng(0x5B1170 + frame);
  // The move comes before the turn so that the shard, built around the origin, rotates about (16,
  // 16).
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, rng.Range(0, M_PI));
  bool wood = frame < 4;
  Rgb c = wood ? art::Mix(Hex(0xB07A40), Hex(0xD8A868), rng.Uniform())
               : art::Mix(Hex(0x8A8478), Hex(0xB8B2A4), rng.Uniform());
  cairo_new_path(cr);
  ShardPath(cr, rng, wood ? 12 : 9, wood ? 3.2 : 6.5);
  art::FillShadedStroke(cr, 0, 0, 11, c, OutlineOf(c), 1.0);
  // The grain line is drawn in the rotated frame, so it runs along the shard's long axis at any
  // angle.
  if (wood) {
    art::SetColor(cr, art::Shade(c, -0.35));
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, -8, -0.5);
    cairo_line_to(cr, 7, 0.5);
    cairo_stroke(cr);
  }
}

// Frames 0-3: lumps of meat with a bit of bone.
void DrawMeat(cairo_t* cr, int frame) {
  art::Rng rng(0x3EA7 + frame);
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, rng.Range(0, 2 * M_PI));
  // Even frames get a bone, painted first so that the meat covers its middle. The meat reaches at
  // most 8 from the centre along x, so the knobs at -9.5 stay visible.
  if (frame % 2 == 0) {
    cairo_move_to(cr, -9, 0);
    cairo_line_to(cr, 6, 0);
    StrokeTube(cr, 2.6, Hex(0xF0E8D8));
    for (int e = -1; e <= 1; e += 2) {
      double x = e < 0 ? -9.5 : 6.5;
      art::Ball(cr, x, -1.3, 1.8, Hex(0xF0E8D8), Hex(0x6A6050), 0.7);
      art::Ball(cr, x, 1.3, 1.8, Hex(0xF0E8D8), Hex(0x6A6050), 0.7);
    }
  }
  cairo_new_path(cr);
  ShardPath(cr, rng, 8, 5.5);
  art::FillShadedStroke(cr, 0, 0, 8, Hex(0xC83A3A), Hex(0x4A0C10), 1.0);
  art::SetColor(cr, Hex(0xF09090), 0.8);
  cairo_arc(cr, -2, -1.5, 1.6, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Sixteen frames of a splash of blood spreading and drying away.
void DrawBlood(cairo_t* cr, int frame) {
  double t = frame / 15.0;
  // Frames 0 to 6 are opaque, then each frame loses a tenth, down to 0.1 at frame 15. The spread
  // goes from 0.5 to 1.0 and is complete at frame 6, where t * 2.5 reaches 1, just before the
  // fading starts.
  double alpha = frame < 6 ? 1.0 : 1.0 - (frame - 6) / 10.0;
  double spread = 0.5 + 0.5 * std::min(1.0, t * 2.5);
  // The seed leaves out the frame on purpose of continuity: each frame repeats the same draws, so
  // every droplet keeps its direction and only moves outwards. A draw that depended on the frame
  // would make the droplets jump.
  art::Rng rng(0xB100D);
  Rgb c = Hex(0xB01418);
  cairo_new_path(cr);
  art::EllipsePath(cr, 16, 16, 6.5 * spread + 1, 5 * spread + 1);
  art::SetColor(cr, c, alpha);
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    double a = rng.Range(0, 2 * M_PI);
    double d = rng.Range(5, 12) * spread;
    double r = rng.Range(1.0, 2.6) * (1 - 0.3 * t);
    art::SetColor(cr, art::Shade(c, rng.Range(-0.2, 0.15)), alpha);
    cairo_arc(cr, 16 + std::cos(a) * d, 16 + std::sin(a) * d * 0.8, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  art::SetColor(cr, Hex(0xE85050), alpha * 0.7);
  cairo_arc(cr, 14, 14, 2.2 * spread, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A missile trail puff: sixteen frames of additive light dying away.
enum class Trail { Scorch, Basic, Freeze, Poison, Midas, Hazard };

void DrawTrail(cairo_t* cr, Trail kind, int frame) {
  // Dividing by 16 keeps t below 1 through frame 15, where fade is still about 0.02.
  double t = frame / 16.0;
  double fade = std::pow(1 - t, 1.4);
  const double cx = 16, cy = 16;
  switch (kind) {
    case Trail::Scorch:
      art::Glow(cr, cx, cy, 13 - 6 * t, art::Mix(Hex(0xFFC050), Hex(0xC02808), t), fade);
      art::Glow(cr, cx, cy, 5 - 3 * t, Hex(0xFFF0C0), fade);
      break;
    case Trail::Basic:
      // The grey halo widens from 6 to about 14 while the warm core keeps its radius and, with the
      // extra (1 - t), dies sooner.
      art::Glow(cr, cx, cy, 6 + 9 * t, Hex(0xB0B0B8), 0.8 * fade);
      art::Glow(cr, cx, cy, 4, Hex(0xFFE8C0), fade * (1 - t));
      break;
    case Trail::Freeze:
      art::Glow(cr, cx, cy, 12 - 4 * t, Hex(0x3080FF), 0.8 * fade);
      cairo_new_path(cr);
      art::StarPath(cr, cx, cy, 9 * (1 - 0.5 * t), 1.8, 6, t * 1.5);
      art::SetColor(cr, Hex(0xD0F0FF), fade);
      cairo_fill(cr);
      break;
    case Trail::Poison:
      art::Glow(cr, cx, cy, 11, Hex(0x20B020), 0.6 * fade);
      for (int i = 0; i < 3; ++i) {
        // Three puffs step right and upwards, each smaller than the last, and all rise as t grows:
        // the first goes from y = 21 to about 11.6 at frame 15.
        double x = cx - 5 + i * 5, y = cy + 5 - t * 10 - i * 2;
        art::Glow(cr, x, y, 4.5 - i * 0.6, Hex(0xA0FF70), fade);
      }
      break;
    case Trail::Midas:
      art::Glow(cr, cx, cy, 11, Hex(0xC08800), 0.7 * fade);
      cairo_new_path(cr);
      // Odd frames shrink the star to 0.8 of its size, which makes it twinkle as it dwindles.
      art::StarPath(cr, cx, cy, 10 * (1 - 0.6 * t) * (frame % 2 ? 0.8 : 1), 1.6, 4, frame * 0.2);
      art::SetColor(cr, Hex(0xFFF0A0), fade);
      cairo_fill(cr);
      break;
    case Trail::Hazard:
      art::Glow(cr, cx, cy, 12, Hex(0xD040C0), 0.7 * fade);
      art::SetColor(cr, Hex(0xFFB0F0), fade);
      cairo_set_line_width(cr, 1.6);
      // The open arc always spans 4.2 radians; t turns its start and widens its radius from 4
      // towards 10.
      cairo_arc(cr, cx, cy, 4 + 6 * t, t * 4, t * 4 + 4.2);
      cairo_stroke(cr);
      break;
  }
}

// Rubble where a wall block or a breakable object stood.
void DrawRuins(cairo_t* cr) {
  art::Rng rng(0x2B1E5);
  for (int i = 0; i < 9; ++i) {
    double x = 16 + rng.Range(-9, 9), y = 17 + rng.Range(-7, 8);
    double r = rng.Range(2.5, 4.5);
    Rgb c = art::Mix(Hex(0x7A7266), Hex(0xA8A094), rng.Uniform());
    // Each stone needs its own save and restore, or the moves and turns would add up from stone to
    // stone. Later stones overlap earlier ones.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.Range(0, M_PI));
    cairo_new_path(cr);
    ShardPath(cr, rng, r * 1.2, r * 0.75);
    art::FillShadedStroke(cr, 0, 0, r, c, OutlineOf(c), 0.8);
    cairo_restore(cr);
  }
}

}  // namespace

void AddParticleSprites(SpriteSet& set) {
  set.Add("lightmaps/splinter.tga", DrawSheet(Grid32x16(), DrawSplinter, 8), Store::AlphaTga);
  set.Add("lightmaps/meat.tga", DrawSheet(Grid32x16(), DrawMeat, 4), Store::AlphaTga);
  set.Add("lightmaps/blood.tga", DrawSheet(Grid32x16(), DrawBlood), Store::AlphaTga);
  struct TrailFile {
    const char* path;
    Trail kind;
  };
  const TrailFile trails[] = {
      {"lightmaps/trace0.bmp", Trail::Scorch},       {"lightmaps/trace_basic.bmp", Trail::Basic},
      {"lightmaps/trace_freeze.bmp", Trail::Freeze}, {"lightmaps/trace_poison.bmp", Trail::Poison},
      {"lightmaps/trace_midas.bmp", Trail::Midas},   {"lightmaps/trace_hazard.bmp", Trail::Hazard},
  };
  // The lambda refers to an element of the local array, so it must not be kept beyond this
  // function.
  for (const TrailFile& t : trails)
    set.Add(t.path, DrawSheet(Grid32x16(), [&](cairo_t* cr, int f) { DrawTrail(cr, t.kind, f); }),
            Store::AdditiveBmp);
  set.Add("lightmaps/ruins0.bmp", DrawPicture(32, 32, DrawRuins), Store::KeyedBmp);
}

}  // namespace sprites
