// The intro logo (shown fading in and out on black) and the two end
// pictures, each painted to melt into the colour the end screen is cleared
// to (dark red when the game is lost, blue when it is won).
#include <cmath>

#include "screens/figures.h"
#include "screens/kit.h"
#include "screens/parts.h"
#include "screens/pickup_art.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

const char kBackDir[] = "default/textures/back/";

// Square background: `centre` in the middle fading to `edge` at the rim.
void Vignette(cairo_t* cr, Rgb centre, Rgb edge) {
  cairo_rectangle(cr, 0, 0, 256, 256);
  art::SetColor(cr, edge);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, 256, 256);
  SetRadial(cr, 128, 118, 132, {{0, centre}, {0.7, art::Mix(centre, edge, 0.6)}, {1, edge}});
  cairo_fill(cr);
}

Lettering Title(double size, Rgb top, Rgb bottom, Rgb outline) {
  Lettering s;
  s.size = size;
  s.family = "Liberation Serif";
  s.top = top;
  s.bottom = bottom;
  s.outline = outline;
  s.outline_width = 3;
  s.shadow = 3;
  return s;
}

art::Pixels IntroLogo() {
  art::Canvas canvas(256, 256);
  cairo_t* cr = canvas.cr();
  Vignette(cr, Hex(0x30486E), Hex(0x0C0C12));
  art::Glow(cr, 128, 92, 90, Hex(0xFFC060), 0.45);
  // The hero's head in a gold medallion with a ring of rays behind it.
  art::StarPath(cr, 128, 92, 76, 54, 16);
  FillLit(cr, Hex(0xE8A830), Hex(0x4A3008), 1.5);
  art::EllipsePath(cr, 128, 92, 52, 52);
  SetRadial(cr, 128, 80, 60, {{0, Hex(0x88C0F0)}, {1, Hex(0x305890)}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, Hex(0xF0C040));
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  art::SetColor(cr, Hex(0x4A3008));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_save(cr);
  art::EllipsePath(cr, 128, 92, 49, 49);
  cairo_clip(cr);
  DrawHeroHead(cr, 128, 96, 92, Face::Grin);
  cairo_restore(cr);
  GameTitle(cr, 128, 184, 40, 220, 11);
  return canvas.pixels();
}

// Lost: a gravestone with the hero's headband, on the dark red of the screen.
art::Pixels GameOver() {
  art::Canvas canvas(256, 256);
  cairo_t* cr = canvas.cr();
  Vignette(cr, Hex(0x5A1818), Hex(0x962828));
  // Mound and stone.
  art::EllipsePath(cr, 128, 196, 84, 18);
  FillLit(cr, Hex(0x6A4A2A), Hex(0x2A1808), 2);
  cairo_move_to(cr, 84, 196);
  cairo_line_to(cr, 84, 96);
  cairo_arc(cr, 128, 96, 44, M_PI, 2 * M_PI);
  cairo_line_to(cr, 172, 196);
  cairo_close_path(cr);
  FillLit(cr, Hex(0x9A9AA8), Hex(0x2A2A34), 3);
  Lettering rip = Title(26, Hex(0x5A5A68), Hex(0x3A3A48), Hex(0xC8C8D4));
  rip.outline_width = 1;
  rip.shadow = 0;
  Letter(cr, "R.I.P.", 128, 112, rip);
  // The hero's red headband tied round the stone, its tails hanging.
  cairo_move_to(cr, 86, 70);
  cairo_curve_to(cr, 110, 62, 146, 62, 170, 70);
  cairo_line_to(cr, 170, 80);
  cairo_curve_to(cr, 146, 72, 110, 72, 86, 80);
  cairo_close_path(cr);
  FillLit(cr, Hex(0xE0382E), Hex(0x3A0A06), 2);
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, 164, 74);
    cairo_curve_to(cr, 176, 82 + i * 6, 174, 100 + i * 8, 182 + i * 6, 112 + i * 6);
    cairo_line_to(cr, 174 + i * 6, 114 + i * 6);
    cairo_curve_to(cr, 168, 102 + i * 8, 168, 88 + i * 6, 158, 78);
    cairo_close_path(cr);
    FillLit(cr, Hex(0xC83026), Hex(0x3A0A06), 1.5);
  }
  art::EllipsePath(cr, 164, 75, 6, 6);
  FillLit(cr, Hex(0xD03428), Hex(0x3A0A06), 1.5);
  // A lost bomb and a key in the grass.
  DrawBomb(cr, 66, 196, 12, Hex(0x3C4250), 0);
  DrawKey(cr, 194, 204, 40, 0.3);
  Letter(cr, "GAME OVER", 128, 232, Title(34, Hex(0xFFE0D0), Hex(0xE84030), Hex(0x2A0604)));
  return canvas.pixels();
}

// Won: the hero on a heap of treasure, on the blue of the screen.
art::Pixels GameWon(const PickupArt& pickups) {
  art::Canvas canvas(256, 256);
  cairo_t* cr = canvas.cr();
  Vignette(cr, Hex(0x3A5AE0), Hex(0x0000FF));
  art::Glow(cr, 128, 120, 110, Hex(0xFFE080), 0.6);
  // Heap of gold.
  cairo_move_to(cr, 30, 206);
  cairo_curve_to(cr, 60, 150, 196, 150, 226, 206);
  cairo_close_path(cr);
  FillLit(cr, Hex(0xF2C23C), Hex(0x6A4208), 2);
  for (int i = 0; i < 9; ++i) {
    double x = 48 + i * 20, y = 196 - 22 * std::sin(i * M_PI / 8);
    PaintPicture(cr, pickups.Treasure((i * 7 + 3) % 32), x, y, 28);
  }
  DrawHero(cr, 128, 108, 140, Pose::RaisingHand);
  double hx, hy;
  RaisedHand(128, 108, 140, &hx, &hy);
  PaintPicture(cr, pickups.Treasure(31), hx, hy - 12, 34);
  Sparkle(cr, 60, 60, 10, Rgb{1, 1, 1});
  Sparkle(cr, 200, 84, 12, Rgb{1, 1, 1});
  Sparkle(cr, 182, 40, 8, Rgb{1, 1, 1});
  Letter(cr, "VICTORY!", 128, 232, Title(36, Hex(0xFFFFF0), Hex(0xF0C040), Hex(0x10184A)));
  return canvas.pixels();
}

}  // namespace

void WriteLogos(Output& out) {
  const std::string dir = kBackDir;
  out.Save(dir + "load_logo.jpg", IntroLogo(), Store::Jpeg, "logos");
  out.Save(dir + "GAME_OVER.jpg", GameOver(), Store::Jpeg, "logos");
  out.Save(dir + "GAME_WIN.jpg", GameWon(PickupArt()), Store::Jpeg, "logos");
}

}  // namespace screens
