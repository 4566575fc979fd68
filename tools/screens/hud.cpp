// The play screen's HUD pieces, each at the size of the quad that draws it:
// the corner panel holding the face, the hit-point bar and the hearts, the
// score and level-title plates, the border strips and corners, the key slot,
// the heart, the bonus timer, the face sheet and the in-game menu button.
#include <cmath>

#include "screens/figures.h"
#include "screens/kit.h"
#include "screens/parts.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

const char kHudDir[] = "default/textures/gpmenu/";

const Rgb kMetal = Hex(0x4A5878);
const Rgb kTrim = Hex(0xE8B848);
const Rgb kWindow = Hex(0x141A28);

void Rivet(cairo_t* cr, double x, double y, double r) {
  art::Ball(cr, x, y, r, Hex(0xB8C0D0), Hex(0x202430), std::max(0.8, r * 0.3));
}

void Window(cairo_t* cr, double x, double y, double w, double h, double radius) {
  art::RoundRectPath(cr, x, y, w, h, radius);
  SetLinear(cr, 0, y, 0, y + h, {{0, kWindow}, {1, art::Shade(kWindow, 0.15)}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, kTrim);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Bottom-right corner panel, flush with the screen's right and bottom edges.
// Picture coordinates (y down): the face sits at (64, 69), the hit-point bar
// (25 x 52) at (105.5, 59), the hearts along y = 112 from x = 32.
art::Pixels CornerPanel() {
  art::Canvas canvas(128, 128);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 128, 4);
  cairo_line_to(cr, 34, 4);
  cairo_arc_negative(cr, 34, 34, 30, -M_PI / 2, M_PI);
  cairo_line_to(cr, 4, 128);
  cairo_line_to(cr, 128, 128);
  cairo_close_path(cr);
  SetLinear(cr, 0, 4, 128, 128,
            {{0, art::Shade(kMetal, 0.3)}, {0.5, kMetal}, {1, art::Shade(kMetal, -0.4)}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, kTrim);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Face porthole.
  art::EllipsePath(cr, 64, 69, 35, 35);
  art::SetColor(cr, Hex(0x20283A));
  cairo_fill_preserve(cr);
  art::SetColor(cr, kTrim);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Slot of the hit-point bar: a hole, since the bar is drawn before the
  // panel and shows through it at (93..118, 33..85).
  art::RoundRectPath(cr, 90, 30, 31, 58, 4);
  art::SetColor(cr, kTrim);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_rectangle(cr, 93, 33, 25, 52);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Shelf of the hearts.
  art::RoundRectPath(cr, 12, 100, 110, 24, 8);
  art::SetColor(cr, art::Shade(kMetal, -0.35));
  cairo_fill(cr);
  Rivet(cr, 22, 20, 3);
  Rivet(cr, 112, 14, 3);
  Rivet(cr, 12, 88, 3);
  return canvas.pixels();
}

// Score plate: the game prints eight digits at (30, 32) of the picture.
art::Pixels ScorePlate() {
  art::Canvas canvas(128, 64);
  cairo_t* cr = canvas.cr();
  Plate(cr, 3, 3, 122, 58, 10, kMetal);
  Window(cr, 22, 28, 88, 22, 4);
  Lettering s;
  s.size = 11;
  s.top = Hex(0xFFF6D8);
  s.bottom = kTrim;
  s.outline = Hex(0x141820);
  s.outline_width = 1.2;
  s.shadow = 0;
  Letter(cr, "SCORE", 64, 16, s);
  Rivet(cr, 11, 32, 2.5);
  Rivet(cr, 117, 32, 2.5);
  return canvas.pixels();
}

// Level-title banner hanging from the top edge; drawn twice as wide as it
// is stored, so it is painted in a 256 x 64 space squeezed into 128 x 64.
art::Pixels TitleBanner() {
  art::Canvas canvas(128, 64);
  cairo_t* cr = canvas.cr();
  cairo_scale(cr, 0.5, 1.0);
  cairo_move_to(cr, 6, 0);
  cairo_line_to(cr, 250, 0);
  cairo_line_to(cr, 250, 40);
  cairo_curve_to(cr, 250, 52, 240, 54, 228, 54);
  cairo_line_to(cr, 28, 54);
  cairo_curve_to(cr, 16, 54, 6, 52, 6, 40);
  cairo_close_path(cr);
  SetLinear(cr, 0, 0, 0, 54,
            {{0, art::Shade(kMetal, 0.25)}, {0.6, kMetal}, {1, art::Shade(kMetal, -0.4)}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, kTrim);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Window(cr, 48, 14, 160, 26, 6);
  for (double x : {26.0, 230.0}) Rivet(cr, x, 27, 4);
  return canvas.pixels();
}

// Border strips: stretched along their length, so they vary only across it.
art::Pixels Border(bool horizontal) {
  const int w = horizontal ? 256 : 16, h = horizontal ? 16 : 256;
  art::Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  const double x1 = horizontal ? 0 : 16, y1 = horizontal ? 16 : 0;
  SetLinear(cr, 0, 0, x1, y1,
            {{0, art::Shade(kMetal, -0.5)},
             {0.2, art::Shade(kMetal, 0.2)},
             {0.5, kMetal},
             {0.8, art::Shade(kMetal, -0.2)},
             {1, art::Shade(kMetal, -0.6)}});
  cairo_fill(cr);
  // A thin gold line along the middle.
  if (horizontal)
    cairo_rectangle(cr, 0, 7, w, 2);
  else
    cairo_rectangle(cr, 7, 0, 2, h);
  art::SetColor(cr, kTrim, 0.8);
  cairo_fill(cr);
  return canvas.pixels();
}

art::Pixels BorderCorner() {
  art::Canvas canvas(16, 16);
  cairo_t* cr = canvas.cr();
  art::RoundRectPath(cr, 0.5, 0.5, 15, 15, 3);
  FillLit(cr, kMetal, art::Shade(kMetal, -0.6), 1);
  art::Ball(cr, 8, 8, 5, kTrim, Hex(0x4A3008), 1);
  return canvas.pixels();
}

// Key slot: a golden ray ring that spins behind a taken key and shows grey
// and still where a key is missing.
art::Pixels KeySlot() {
  art::Canvas canvas(32, 32);
  cairo_t* cr = canvas.cr();
  art::Glow(cr, 16, 16, 16, Hex(0xFFD060), 0.6);
  art::StarPath(cr, 16, 16, 15, 10, 8);
  art::SetColor(cr, Hex(0xF8D070), 0.85);
  cairo_fill(cr);
  art::EllipsePath(cr, 16, 16, 10, 10);
  art::SetColor(cr, Hex(0x6A4A10), 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke_preserve(cr);
  art::SetColor(cr, Hex(0x302410), 0.55);
  cairo_fill(cr);
  return canvas.pixels();
}

art::Pixels Heart() {
  art::Canvas canvas(32, 32);
  DrawHeart(canvas.cr(), 16, 16.5, 27, Hex(0xE02828));
  return canvas.pixels();
}

// Bonus timer: a clock ring; the game prints the seconds in its middle.
art::Pixels BonusTimer() {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  art::Glow(cr, 32, 32, 32, Hex(0x60A0FF), 0.5);
  art::EllipsePath(cr, 32, 32, 26, 26);
  FillLit(cr, kMetal, Hex(0x141820), 2);
  art::EllipsePath(cr, 32, 32, 18, 18);
  art::SetColor(cr, kWindow);
  cairo_fill_preserve(cr);
  art::SetColor(cr, kTrim);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_move_to(cr, 32 + 20 * std::cos(a), 32 + 20 * std::sin(a));
    cairo_line_to(cr, 32 + 24 * std::cos(a), 32 + 24 * std::sin(a));
  }
  art::SetColor(cr, Hex(0xFFF0C0));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Winding knob on top.
  cairo_rectangle(cr, 28, 1, 8, 6);
  FillLit(cr, kTrim, Hex(0x4A3008), 1);
  return canvas.pixels();
}

// The face sheet: 16 frames of 64 x 64, four to a column, numbered down the
// columns. Frames 0-9 idle (with glances and a blink), 9-13 hurt, 15 game
// over; 14 is a grin.
art::Pixels FaceSheet() {
  const Face faces[16] = {Face::Neutral,  Face::Neutral,   Face::LookLeft,  Face::LookLeft,
                          Face::Neutral,  Face::LookRight, Face::LookRight, Face::Neutral,
                          Face::Blink,    Face::Neutral,   Face::Hurt,      Face::HurtHard,
                          Face::HurtHard, Face::Hurt,      Face::Grin,      Face::Dead};
  const art::FrameGrid grid{64, 64, 4, 4, true};
  art::Canvas canvas(grid.width(), grid.height());
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < grid.count(); ++i) {
    art::DrawFrame(cr, grid, i, [&](cairo_t* c) {
      const bool hurt = faces[i] == Face::Hurt || faces[i] == Face::HurtHard;
      const bool dead = faces[i] == Face::Dead;
      const Rgb sky = dead ? Hex(0x6A6A78) : hurt ? Hex(0xE05040) : Hex(0x78B0E8);
      art::EllipsePath(c, 32, 32, 31, 31);
      SetRadial(c, 32, 24, 34, {{0, art::Shade(sky, 0.4)}, {1, art::Shade(sky, -0.3)}});
      cairo_fill(c);
      cairo_save(c);
      art::EllipsePath(c, 32, 32, 31, 31);
      cairo_clip(c);
      DrawHeroHead(c, 32, 34, 58, faces[i]);
      cairo_restore(c);
    });
  }
  return canvas.pixels();
}

// In-game menu button (mouse mode, top-left corner).
art::Pixels MenuButton() {
  art::Canvas canvas(32, 32);
  cairo_t* cr = canvas.cr();
  art::Ball(cr, 16, 16, 14, kMetal, Hex(0x141820), 1.5);
  for (int i = 0; i < 3; ++i) {
    art::RoundRectPath(cr, 8, 9 + i * 5.5, 16, 3.2, 1.5);
    art::SetColor(cr, Hex(0xFFE8A0));
    cairo_fill(cr);
  }
  return canvas.pixels();
}

}  // namespace

void WriteHud(Output& out) {
  const std::string dir = kHudDir;
  out.Save(dir + "el1.tga", CornerPanel(), Store::Tga, "hud");
  out.Save(dir + "scores.tga", ScorePlate(), Store::Tga, "hud");
  out.Save(dir + "lev_logo.tga", TitleBanner(), Store::Tga, "hud");
  out.Save(dir + "hbord.tga", Border(true), Store::Tga, "hud");
  out.Save(dir + "vbord.tga", Border(false), Store::Tga, "hud");
  out.Save(dir + "cbord.tga", BorderCorner(), Store::Tga, "hud");
  out.Save(dir + "key_el.tga", KeySlot(), Store::Tga, "hud");
  out.Save(dir + "heart.tga", Heart(), Store::Tga, "hud");
  out.Save(dir + "btimer.tga", BonusTimer(), Store::Tga, "hud");
  out.Save(dir + "mimic.tga", FaceSheet(), Store::Tga, "hud");
  out.Save(dir + "gp_ico.bmp", MenuButton(), Store::KeyedBmp, "hud");
}

}  // namespace screens
