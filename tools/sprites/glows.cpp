// Lights and auras: the shadow, the glow, the battle aura, the respawn halo
// and beam, and the fire.
#include <algorithm>
#include <cmath>

#include "artlib/rng.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// The shadow darkens what lies behind it by its alpha: white with full alpha
// leaves the floor as it is, lower alpha darkens.
art::Pixels DrawShadow() {
  const int w = 64, h = 32;
  art::Pixels px(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double dx = (x + 0.5 - w / 2.0) / (w / 2.0 - 3), dy = (y + 0.5 - h / 2.0) / (h / 2.0 - 4);
      double d = std::sqrt(dx * dx + dy * dy);
      double dark = d >= 1 ? 0 : std::pow(1 - d * d, 0.8) * 0.55;
      px.at(x, y) = art::Argb(int(std::lround(255 * (1 - dark))), 255, 255, 255);
    }
  }
  return px;
}

void DrawShin(cairo_t* cr) { art::Glow(cr, 64, 64, 63, Rgb{1, 1, 1}, 1.0); }

// Battle aura: a ring of light with three bright arcs turning around it.
void DrawBattleAura(cairo_t* cr, int frame) {
  const double cx = 16, cy = 16;
  double turn = frame * 2 * M_PI / 15.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  art::Glow(cr, 0, 0, 15, Hex(0xA0A0A0), 0.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    double a = turn + i * 2 * M_PI / 3;
    art::SetColor(cr, Hex(0xFFFFFF), 0.35);
    cairo_set_line_width(cr, 4.0);
    cairo_arc(cr, 0, 0, 11, a, a + 1.2);
    cairo_stroke(cr);
    art::SetColor(cr, Hex(0xFFFFFF), 0.95);
    cairo_set_line_width(cr, 1.6);
    cairo_arc(cr, 0, 0, 11, a, a + 1.2);
    cairo_stroke(cr);
    art::Glow(cr, std::cos(a + 1.2) * 11, std::sin(a + 1.2) * 11, 3.5, Hex(0xFFFFFF), 1.0);
  }
  cairo_restore(cr);
}

// Respawn: frames 0-7 the halo (a pulsing ring), 8-15 the beam (a column of
// light standing on the bottom edge, stretched tall by the game).
void DrawRespawn(cairo_t* cr, int frame) {
  if (frame < 8) {
    double t = frame / 7.0;
    double r = 9 + 4 * t;
    cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 0, 16, 16, 15.5);
    Rgb c = Hex(0xB8E0FF);
    double k = r / 15.5;
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.25);
    cairo_pattern_add_color_stop_rgba(p, k * 0.7, c.r, c.g, c.b, 0.3);
    cairo_pattern_add_color_stop_rgba(p, k, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, std::min(1.0, k + 0.18), c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    return;
  }
  int f = frame - 8;
  double width = 6 + 1.5 * std::sin(f * M_PI / 4);
  cairo_pattern_t* across = cairo_pattern_create_linear(16 - width * 1.6, 0, 16 + width * 1.6, 0);
  Rgb c = Hex(0xC8E8FF);
  cairo_pattern_add_color_stop_rgba(across, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(across, 0.35, c.r, c.g, c.b, 0.55);
  cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(across, 0.65, c.r, c.g, c.b, 0.55);
  cairo_pattern_add_color_stop_rgba(across, 1, c.r, c.g, c.b, 0);
  // Fades towards the top of the column.
  cairo_pattern_t* up = cairo_pattern_create_linear(0, 32, 0, 0);
  cairo_pattern_add_color_stop_rgba(up, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(up, 1, 0, 0, 0, 0.15);
  cairo_push_group(cr);
  cairo_set_source(cr, across);
  cairo_paint(cr);
  // Motes rising in the beam.
  art::Rng rng(0xBEA3);
  for (int i = 0; i < 4; ++i) {
    double x = 16 + rng.Range(-3, 3), y = std::fmod(rng.Range(0, 32) - f * 4.0 + 64, 32.0);
    art::Glow(cr, x, y, 2.2, Rgb{1, 1, 1}, 1.0);
  }
  cairo_pop_group_to_source(cr);
  cairo_mask(cr, up);
  cairo_pattern_destroy(across);
  cairo_pattern_destroy(up);
}

// A camp fire: logs and eight frames of flickering flames.
void DrawFire(cairo_t* cr, int frame) {
  const double cx = 32, base = 50;
  // Logs.
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, base + 2);
    cairo_rotate(cr, (i - 1) * 0.55);
    cairo_new_path(cr);
    art::RoundRectPath(cr, -13, -2.6, 26, 5.2, 2.6);
    art::FillShadedStroke(cr, 0, 0, 12, Hex(0x7A4E2A), Hex(0x3A2412), 1.0);
    art::SetColor(cr, Hex(0xD0A070));
    art::EllipsePath(cr, 12, 0, 1.4, 2.2);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Flames: tongues whose heights flicker from frame to frame.
  art::Rng rng(0xF12E + frame * 7);
  struct Layer {
    Rgb color;
    double scale;
    double alpha;
  };
  const Layer layers[3] = {
      {Hex(0xE84010), 1.0, 0.85}, {Hex(0xFF9A20), 0.72, 0.95}, {Hex(0xFFE890), 0.42, 1.0}};
  double heights[5];
  for (int i = 0; i < 5; ++i)
    heights[i] = 22 + 12 * std::sin(frame * M_PI / 4 + i * 1.9) * 0.5 + rng.Range(0, 8);
  for (const Layer& l : layers) {
    cairo_new_path(cr);
    double w = 15 * l.scale;
    cairo_move_to(cr, cx - w, base);
    for (int i = 0; i < 5; ++i) {
      double x0 = cx - w + (2 * w) * i / 5.0, x1 = cx - w + (2 * w) * (i + 1) / 5.0;
      double tipx = (x0 + x1) / 2 + std::sin(frame * 0.8 + i) * 2.0;
      double h = heights[i] * l.scale * (i == 2 ? 1.15 : (i == 0 || i == 4) ? 0.7 : 1.0);
      cairo_curve_to(cr, x0, base - h * 0.5, tipx - 1, base - h * 0.8, tipx, base - h);
      cairo_curve_to(cr, tipx + 1, base - h * 0.8, x1, base - h * 0.5, x1, base - 3);
    }
    cairo_curve_to(cr, cx + w, base + 3, cx - w, base + 3, cx - w, base);
    cairo_close_path(cr);
    art::SetColor(cr, l.color, l.alpha);
    cairo_fill(cr);
  }
  // Sparks.
  for (int i = 0; i < 3; ++i) {
    double x = cx + rng.Range(-10, 10), y = base - 30 - rng.Range(0, 14);
    art::SetColor(cr, Hex(0xFFD060), 0.9);
    cairo_arc(cr, x, y, 0.9, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

}  // namespace

void AddGlowSprites(SpriteSet& set) {
  set.Add("lightmaps/shadow0.tga", DrawShadow(), Store::AlphaTga);
  set.Add("lightmaps/shin.bmp", DrawPicture(128, 128, DrawShin), Store::AdditiveBmp);
  set.Add("lightmaps/battle_aura.bmp", DrawSheet(Grid32x16(), DrawBattleAura, 15),
          Store::AdditiveBmp);
  set.Add("lightmaps/respawn.bmp", DrawSheet(Grid32x16(), DrawRespawn), Store::AdditiveBmp);
  set.Add("lightmaps/fire.tga", DrawSheet(Grid64x8(), DrawFire), Store::AlphaTga);
}

}  // namespace sprites
