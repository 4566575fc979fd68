// The full-screen layers: the backdrop behind the world and the menus (drawn
// tinted by the level colour or the menu's blue, so it is painted in light
// greys), and the two light layers added over it, which scroll along v and
// show half the picture at a time: their content repeats every half height so
// that the jump back after half a turn cannot be seen.
#include <cmath>

#include "screens/kit.h"
#include "screens/parts.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

const char kBackDir[] = "default/textures/back/";

// Misty clouds of soft blobs with a sprinkle of stars, light in the middle
// and darker towards the rim. The game shows the top half on the whole
// screen, the menu the whole picture.
art::Pixels Backdrop() {
  const int n = 512;
  art::Canvas canvas(n, n);
  cairo_t* cr = canvas.cr();
  art::Rng rng(art::SeedFrom("backdrop"));
  cairo_rectangle(cr, 0, 0, n, n);
  art::SetColor(cr, Hex(0x2A2A2E));
  cairo_fill(cr);
  for (int i = 0; i < 260; ++i) {
    double x = rng.Range(-40, n + 40), y = rng.Range(-40, n + 40);
    double r = rng.Range(30, 120);
    double v = rng.Chance(0.3) ? rng.Range(0.05, 0.15) : rng.Range(0.5, 0.95);
    art::Glow(cr, x, y, r, Rgb{v, v, v}, rng.Range(0.1, 0.3));
  }
  // Two light bands through the halves, each framing what the game shows.
  for (double cy : {128.0, 384.0}) {
    OvalGlow(cr, n / 2, cy, 140, 2.4, 0.6, Rgb{0.9, 0.9, 0.9}, 0.35);
  }
  for (int i = 0; i < 140; ++i) {
    double x = rng.Range(0, n), y = rng.Range(0, n);
    double r = rng.Range(0.6, 1.6);
    art::EllipsePath(cr, x, y, r, r);
    art::SetColor(cr, Rgb{1, 1, 1}, rng.Range(0.4, 0.9));
    cairo_fill(cr);
  }
  for (int i = 0; i < 10; ++i) {
    Sparkle(cr, rng.Range(10, n - 10), rng.Range(10, n - 10), rng.Range(3, 6), Rgb{1, 1, 1}, 0.8);
  }
  // Darker rim.
  cairo_rectangle(cr, 0, 0, n, n);
  cairo_pattern_t* p = cairo_pattern_create_radial(n / 2, n / 2, n * 0.25, n / 2, n / 2, n * 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return canvas.pixels();
}

// Soft light shapes repeating every half height: each shape is drawn at its
// place and one period above and below.
template <class Shape>
art::Pixels LightLayer(const char* seed, int count, Shape&& shape) {
  const int n = 256, period = n / 2;
  art::Canvas canvas(n, n);
  cairo_t* cr = canvas.cr();
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  art::Rng rng(art::SeedFrom(seed));
  for (int i = 0; i < count; ++i) {
    double x = rng.Range(0, n), y = rng.Range(0, period);
    double a = rng.Uniform(), b = rng.Uniform();
    for (int k = -1; k <= 2; ++k) shape(cr, x, y + k * period, a, b);
  }
  return canvas.pixels();
}

// The game's light layer: drifting wisps of pale gold.
art::Pixels WorldLight() {
  return LightLayer("world light", 26, [](cairo_t* cr, double x, double y, double a, double b) {
    OvalGlow(cr, x, y, 24 + 30 * b, 1.8 + a, 0.7, art::Mix(Hex(0xFFE0A0), Hex(0xA0C8FF), a), 0.12);
  });
}

// The menu's light layer: slanted beams and motes of cool light.
art::Pixels MenuLight() {
  return LightLayer("menu light", 34, [](cairo_t* cr, double x, double y, double a, double b) {
    if (a < 0.35) {
      OvalGlow(cr, x, y, 30 + 20 * b, 0.35, 2.2, Hex(0xC8E0FF), 0.14, 0.5);
    } else {
      art::Glow(cr, x, y, 4 + 8 * b, Hex(0xE8F0FF), 0.35);
    }
  });
}

}  // namespace

void WriteBackgrounds(Output& out) {
  const std::string dir = kBackDir;
  out.Save(dir + "tex1.bmp", Backdrop(), Store::OpaqueBmp, "backgrounds");
  out.Save(dir + "light.bmp", WorldLight(), Store::AdditiveBmp, "backgrounds");
  out.Save(dir + "blight.bmp", MenuLight(), Store::AdditiveBmp, "backgrounds");
}

}  // namespace screens
