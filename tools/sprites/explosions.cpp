// The explosion: its shock wave ring and the 21 frames of its fireball,
// drawn as additive light on black.
#include <algorithm>
#include <cmath>

#include "artlib/rng.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// Colour of fire at a temperature 0 (dull red) .. 1 (white). Kept pale
// enough that the explosion's tint (freeze blue, poison green) shows.
Rgb FireColor(double heat) {
  heat = std::clamp(heat, 0.0, 1.0);
  if (heat > 0.7) return art::Mix(Hex(0xFFD890), Hex(0xFFFFF4), (heat - 0.7) / 0.3);
  if (heat > 0.35) return art::Mix(Hex(0xFFA048), Hex(0xFFD890), (heat - 0.35) / 0.35);
  return art::Mix(Hex(0x983018), Hex(0xFFA048), heat / 0.35);
}

void DrawWave(cairo_t* cr) {
  const double w = 256, h = 128;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1.0, h / w);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, w / 2 - 2);
  Rgb c = Hex(0xFFF0D0);
  const double stops[][2] = {{0.0, 0.0}, {0.55, 0.0},  {0.72, 0.25}, {0.84, 0.9},
                             {0.9, 1.0}, {0.95, 0.45}, {1.0, 0.0}};
  for (const auto& s : stops) cairo_pattern_add_color_stop_rgba(p, s[0], c.r, c.g, c.b, s[1]);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Fireball frame f of 21: a burst that swells, boils and dies down to embers.
void DrawFlameFrame(cairo_t* cr, int f) {
  const double cx = 64, cy = 64;
  double t = f / 20.0;
  double grow = 1 - (1 - t) * (1 - t);
  double radius = 22 + 36 * grow;
  double fade = t < 0.25 ? 1.0 : std::pow(1 - 0.88 * (t - 0.25) / 0.75, 1.3);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // Broad glow.
  art::Glow(cr, cx, cy, radius * 1.25, FireColor(0.45 - t * 0.3), 0.55 * fade);
  // Boiling blobs: the same blobs in every frame, drifting outwards and cooling.
  art::Rng rng(0xF1A3E);
  for (int i = 0; i < 40; ++i) {
    double a = i * 2.399963 + rng.Range(-0.3, 0.3);
    double d = std::sqrt(rng.Range(0.02, 1.0)) * 0.8;
    double size = rng.Range(0.2, 0.36);
    double heat0 = rng.Range(0.6, 1.0);
    double rise = rng.Range(0.0, 0.3);
    double dist = d * radius * (0.55 + 0.5 * grow);
    double x = cx + std::cos(a) * dist;
    double y = cy + std::sin(a) * dist * 0.85 - rise * radius * t;
    double heat = heat0 * (1 - t * 0.85) - d * 0.4;
    art::Glow(cr, x, y, size * radius * (1 + 0.4 * t), FireColor(heat), 0.42 * fade);
  }
  // Hot core while young.
  if (t < 0.6) art::Glow(cr, cx, cy, radius * 0.55, FireColor(1.0 - t), (1 - t / 0.6) * 0.6);
  // Sparks flying out.
  art::Rng sparks(0x5BA2C);
  for (int i = 0; i < 14; ++i) {
    double a = sparks.Range(0, 2 * M_PI);
    double speed = sparks.Range(0.8, 1.25);
    double d = std::min(58.0, radius * speed * (0.5 + 0.6 * grow));
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.85;
    art::Glow(cr, x, y, 3.5, FireColor(0.9 - t * 0.5), 0.9 * fade);
  }
  // Fade out towards the cell's edge so no frame spills into the next.
  cairo_pattern_t* edge = cairo_pattern_create_radial(cx, cy, 40, cx, cy, 63);
  cairo_pattern_add_color_stop_rgba(edge, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(edge, 1, 0, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source(cr, edge);
  cairo_paint(cr);
  cairo_pattern_destroy(edge);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void AddExplosionSprites(SpriteSet& set) {
  set.Add("lightmaps/expl0_wave.bmp", DrawPicture(256, 128, DrawWave), Store::AdditiveBmp);
  set.Add("lightmaps/expl0_flame0.bmp", DrawSheet(Grid128x16(), DrawFlameFrame),
          Store::AdditiveBmp);
  // Frames 16-20 of the fireball.
  set.Add("lightmaps/expl0_flame1.bmp",
          DrawSheet(
              Grid128x16(), [](cairo_t* cr, int f) { DrawFlameFrame(cr, f + 16); }, 5),
          Store::AdditiveBmp);
}

}  // namespace sprites
