// Things as pictures: the level gate, the 32 treasures and the pickup icons.
#include <cmath>

#include "screens/figures.h"
#include "screens/kit.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

void Begin(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 100.0, size / 100.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void Stroke(cairo_t* cr, Rgb color, double width) {
  art::SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

const Rgb kGold = Hex(0xF2C23C);
const Rgb kSilver = Hex(0xC8D0DC);
const Rgb kCopper = Hex(0xD07A3A);
const Rgb kInk = Hex(0x2A1A08);

// ---- the gate ----

void Tower(cairo_t* cr, double x, double w, const GateStyle& s) {
  cairo_rectangle(cr, x, 14, w, 114);
  FillLit(cr, s.stone, s.stone_dark, 2);
  // Battlements.
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, x - 2 + i * (w / 2.0), 4, w / 3.0 + 1, 12);
    FillLit(cr, s.stone, s.stone_dark, 1.5);
  }
  // Courses of stone.
  for (double y = 30; y < 128; y += 16) {
    cairo_move_to(cr, x + 1, y);
    cairo_line_to(cr, x + w - 1, y);
  }
  art::SetColor(cr, s.stone_dark, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void DoorLeaf(cairo_t* cr, double x0, double x1, double top_inner, double top_outer,
              const GateStyle& s) {
  // A leaf from x0 (hinge side) to x1, its top following the arch.
  cairo_move_to(cr, x0, top_outer);
  cairo_line_to(cr, x1, top_inner);
  cairo_line_to(cr, x1, 128);
  cairo_line_to(cr, x0, 128);
  cairo_close_path(cr);
  FillLit(cr, s.door, art::Shade(s.door, -0.7), 1.5);
  // Planks.
  const double step = (x1 - x0) / 3;
  for (int i = 1; i < 3; ++i) {
    double x = x0 + i * step;
    cairo_move_to(cr, x, top_outer + (top_inner - top_outer) * i / 3.0 + 2);
    cairo_line_to(cr, x, 127);
  }
  art::SetColor(cr, art::Shade(s.door, -0.5), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Iron bands with studs.
  for (double y : {70.0, 108.0}) {
    cairo_rectangle(cr, std::min(x0, x1), y, std::fabs(x1 - x0), 5);
    FillLit(cr, s.metal, art::Shade(s.metal, -0.7), 1);
    for (int i = 0; i < 3; ++i) {
      art::EllipsePath(cr, x0 + (i + 0.5) * step, y + 2.5, 1.5, 1.5);
      art::SetColor(cr, art::Shade(s.metal, 0.6));
      cairo_fill(cr);
    }
  }
}

}  // namespace

// Drawn in a 128 x 128 frame: towers at the sides, an arch between them and
// the doorway in the lower half, where the game draws the lock.
void DrawGate(cairo_t* cr, double x, double y, double w, double h, const GateStyle& s, bool open) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / 128.0, h / 128.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Wall behind the arch.
  cairo_rectangle(cr, 24, 22, 80, 106);
  FillLit(cr, art::Shade(s.stone, -0.12), s.stone_dark, 2);
  // Doorway.
  cairo_move_to(cr, 34, 128);
  cairo_line_to(cr, 34, 62);
  cairo_arc(cr, 64, 62, 30, M_PI, 2 * M_PI);
  cairo_line_to(cr, 94, 128);
  cairo_close_path(cr);
  if (open) {
    SetLinear(cr, 0, 32, 0, 128,
              {{0, art::Shade(s.glow, -0.5)}, {0.6, s.glow}, {1, art::Shade(s.glow, 0.6)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    art::Glow(cr, 64, 118, 44, art::Shade(s.glow, 0.7), 0.9);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Leaves swung inwards: narrow, seen edge-on.
    DoorLeaf(cr, 34, 42, 54, 62, s);
    DoorLeaf(cr, 94, 86, 54, 62, s);
  } else {
    art::SetColor(cr, art::Shade(s.door, -0.6));
    cairo_fill(cr);
    DoorLeaf(cr, 34, 64, 32, 44, s);
    DoorLeaf(cr, 94, 64, 32, 44, s);
    cairo_move_to(cr, 64, 32);
    cairo_line_to(cr, 64, 128);
    Stroke(cr, art::Shade(s.door, -0.75), 1.5);
  }
  // Arch stones and the keystone.
  cairo_new_path(cr);
  cairo_arc(cr, 64, 62, 34, M_PI, 2 * M_PI);
  cairo_arc_negative(cr, 64, 62, 28, 2 * M_PI, M_PI);
  cairo_close_path(cr);
  FillLit(cr, art::Shade(s.stone, 0.1), s.stone_dark, 1.5);
  for (int i = 1; i < 7; ++i) {
    double a = M_PI + i * M_PI / 7;
    cairo_move_to(cr, 64 + 28 * std::cos(a), 62 + 28 * std::sin(a));
    cairo_line_to(cr, 64 + 34 * std::cos(a), 62 + 34 * std::sin(a));
  }
  Stroke(cr, s.stone_dark, 1.2);
  double key[] = {57, 24, 71, 24, 69, 36, 59, 36};
  art::PolygonPath(cr, key, 4);
  FillLit(cr, art::Shade(s.stone, 0.25), s.stone_dark, 1.5);
  // Door posts.
  for (double px : {30.0, 94.0}) {
    cairo_rectangle(cr, px, 62, 4, 66);
    FillLit(cr, art::Shade(s.stone, 0.05), s.stone_dark, 1);
  }
  Tower(cr, 4, 22, s);
  Tower(cr, 102, 22, s);
  // Torches on the towers, lit.
  for (double tx : {15.0, 113.0}) {
    art::Glow(cr, tx, 44, 14, Hex(0xFFA040), 0.8);
    art::EllipsePath(cr, tx, 44, 2.5, 4);
    art::SetColor(cr, Hex(0xFFF0A0));
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 1.5, 47, 3, 8);
    art::SetColor(cr, Hex(0x4A2A10));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// ---- treasures ----

namespace {

enum class Kind { Coin, CoinStack, Ring, Pearl, Gem, Necklace, Bracelet, Goblet, Amulet, Brooch,
                  Bar, Pouch, Scepter, Dagger, Idol, Crown, Mask, Egg, Diamond, Chest };

struct Treasure {
  Kind kind;
  uint32_t main;
  uint32_t accent;
};

// By place in the sheet counted row by row (worth 10, 20, ... 310, then 500).
const Treasure kTreasures[32] = {
    {Kind::Coin, 0xD07A3A, 0x8A4A1A},     {Kind::Coin, 0xC8D0DC, 0x7A8494},
    {Kind::Coin, 0xF2C23C, 0xA07010},     {Kind::CoinStack, 0xC8D0DC, 0x7A8494},
    {Kind::Ring, 0xC8D0DC, 0x60A0FF},     {Kind::Pearl, 0xF4F0FF, 0xC8B8E8},
    {Kind::CoinStack, 0xF2C23C, 0xA07010}, {Kind::Ring, 0xF2C23C, 0xFF4040},
    {Kind::Gem, 0xB060E0, 0x5A2080},      {Kind::Gem, 0x40C060, 0x1A6A2A},
    {Kind::Gem, 0x4080F0, 0x1A3A8A},      {Kind::Gem, 0xF0A030, 0x8A5010},
    {Kind::Bracelet, 0xF2C23C, 0x40C060}, {Kind::Necklace, 0xC8D0DC, 0x4080F0},
    {Kind::Gem, 0xF03040, 0x7A0A14},      {Kind::Brooch, 0xF2C23C, 0xB060E0},
    {Kind::Goblet, 0xC8D0DC, 0x4080F0},   {Kind::Amulet, 0xF2C23C, 0x40C060},
    {Kind::Necklace, 0xF2C23C, 0xF03040}, {Kind::Bar, 0xF2C23C, 0xA07010},
    {Kind::Pouch, 0xA8642A, 0xF2C23C},    {Kind::Goblet, 0xF2C23C, 0xF03040},
    {Kind::Dagger, 0xC8D0DC, 0xF03040},   {Kind::Scepter, 0xF2C23C, 0x4080F0},
    {Kind::Idol, 0x40C0A0, 0xF2C23C},     {Kind::Crown, 0xC8D0DC, 0x4080F0},
    {Kind::Mask, 0xF2C23C, 0x40C0A0},     {Kind::Egg, 0xF070B0, 0xF2C23C},
    {Kind::Diamond, 0xE8F8FF, 0x80C8F0},  {Kind::Brooch, 0xC8D0DC, 0xF03040},
    {Kind::Chest, 0xA8642A, 0xF2C23C},    {Kind::Crown, 0xF2C23C, 0xF03040},
};

void Coin(cairo_t* cr, double x, double y, double r, Rgb c) {
  art::EllipsePath(cr, x, y, r, r);
  FillLit(cr, c, art::Shade(c, -0.7), 2.5);
  art::EllipsePath(cr, x, y, r * 0.7, r * 0.7);
  Stroke(cr, art::Shade(c, -0.35), 2);
}

void GemShape(cairo_t* cr, double x, double y, double r, Rgb c) {
  double pts[] = {x - r, y - r * 0.3, x - r * 0.5, y - r * 0.8, x + r * 0.5, y - r * 0.8,
                  x + r, y - r * 0.3, x, y + r};
  art::PolygonPath(cr, pts, 5);
  FillLit(cr, c, art::Shade(c, -0.7), 2);
  cairo_move_to(cr, x - r, y - r * 0.3);
  cairo_line_to(cr, x + r, y - r * 0.3);
  cairo_move_to(cr, x - r * 0.35, y - r * 0.3);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x + r * 0.35, y - r * 0.3);
  Stroke(cr, art::Shade(c, 0.5), 1.2);
}

void DrawTreasureKind(cairo_t* cr, const Treasure& t) {
  const Rgb m = Hex(t.main), a = Hex(t.accent);
  const Rgb line = art::Shade(m, -0.75);
  switch (t.kind) {
    case Kind::Coin: {
      Coin(cr, 0, 0, 30, m);
      Lettering s;
      s.size = 26;
      s.top = art::Shade(m, 0.5);
      s.bottom = art::Shade(m, -0.2);
      s.outline = line;
      s.outline_width = 1.5;
      s.shadow = 0;
      Letter(cr, "V", 0, 0, s);
      break;
    }
    case Kind::CoinStack:
      for (int i = 0; i < 4; ++i) {
        art::EllipsePath(cr, 0, 24 - i * 10, 28, 9);
        FillLit(cr, m, line, 2);
      }
      Coin(cr, 18, -14, 16, m);
      break;
    case Kind::Ring:
      cairo_new_path(cr);
      cairo_arc(cr, 0, 8, 24, 0, 2 * M_PI);
      Stroke(cr, line, 11);
      cairo_arc(cr, 0, 8, 24, 0, 2 * M_PI);
      Stroke(cr, m, 7);
      GemShape(cr, 0, -18, 13, a);
      break;
    case Kind::Pearl:
      for (int i = 0; i < 3; ++i) art::Ball(cr, -16 + i * 16, 10 - (i == 1) * 16, 13, m, a, 1.5);
      break;
    case Kind::Gem:
      GemShape(cr, 0, 0, 34, m);
      break;
    case Kind::Diamond:
      art::Glow(cr, 0, 0, 46, a, 0.7);
      GemShape(cr, 0, 2, 38, m);
      Sparkle(cr, 18, -20, 12, Rgb{1, 1, 1});
      break;
    case Kind::Necklace:
      cairo_new_path(cr);
      cairo_arc(cr, 0, -10, 30, 0.1, M_PI - 0.1);
      Stroke(cr, line, 6);
      cairo_arc(cr, 0, -10, 30, 0.1, M_PI - 0.1);
      Stroke(cr, m, 3.5);
      GemShape(cr, 0, 24, 13, a);
      break;
    case Kind::Bracelet:
      art::EllipsePath(cr, 0, 0, 34, 18);
      Stroke(cr, line, 12);
      art::EllipsePath(cr, 0, 0, 34, 18);
      Stroke(cr, m, 8);
      for (int i = -1; i <= 1; ++i) art::Ball(cr, i * 16, 17 - std::abs(i) * 3, 5, a, line, 1);
      break;
    case Kind::Goblet:
      cairo_move_to(cr, -24, -36);
      cairo_line_to(cr, 24, -36);
      cairo_curve_to(cr, 24, -4, 10, 4, 4, 6);
      cairo_line_to(cr, 4, 24);
      cairo_line_to(cr, 18, 34);
      cairo_line_to(cr, -18, 34);
      cairo_line_to(cr, -4, 24);
      cairo_line_to(cr, -4, 6);
      cairo_curve_to(cr, -10, 4, -24, -4, -24, -36);
      cairo_close_path(cr);
      FillLit(cr, m, line, 2.5);
      GemShape(cr, 0, -18, 8, a);
      break;
    case Kind::Amulet:
      cairo_move_to(cr, -18, -40);
      cairo_line_to(cr, 0, -14);
      cairo_line_to(cr, 18, -40);
      Stroke(cr, line, 3);
      art::StarPath(cr, 0, 10, 28, 18, 8);
      FillLit(cr, m, line, 2);
      art::Ball(cr, 0, 10, 11, a, line, 1.5);
      break;
    case Kind::Brooch:
      art::StarPath(cr, 0, 0, 36, 22, 6);
      FillLit(cr, m, line, 2);
      GemShape(cr, 0, 0, 16, a);
      break;
    case Kind::Bar:
      cairo_move_to(cr, -34, 16);
      cairo_line_to(cr, -24, -14);
      cairo_line_to(cr, 24, -14);
      cairo_line_to(cr, 34, 16);
      cairo_close_path(cr);
      FillLit(cr, m, line, 2.5);
      cairo_move_to(cr, -24, -14);
      cairo_line_to(cr, -20, -4);
      cairo_line_to(cr, 20, -4);
      cairo_line_to(cr, 24, -14);
      Stroke(cr, art::Shade(m, 0.5), 1.5);
      break;
    case Kind::Pouch:
      cairo_move_to(cr, -10, -24);
      cairo_curve_to(cr, -40, 0, -34, 36, 0, 36);
      cairo_curve_to(cr, 34, 36, 40, 0, 10, -24);
      cairo_close_path(cr);
      FillLit(cr, m, line, 2.5);
      Coin(cr, -6, -30, 10, a);
      Coin(cr, 8, -32, 10, a);
      cairo_move_to(cr, -12, -20);
      cairo_line_to(cr, 12, -20);
      Stroke(cr, a, 3);
      break;
    case Kind::Scepter:
      cairo_move_to(cr, -22, 36);
      cairo_line_to(cr, 12, -14);
      Stroke(cr, line, 9);
      cairo_move_to(cr, -22, 36);
      cairo_line_to(cr, 12, -14);
      Stroke(cr, m, 5);
      art::Glow(cr, 18, -22, 22, a, 0.6);
      art::Ball(cr, 18, -22, 12, a, line, 2);
      break;
    case Kind::Dagger: {
      cairo_save(cr);
      cairo_rotate(cr, -0.7);
      double blade[] = {-6, -8, 6, -8, 0, -44};
      art::PolygonPath(cr, blade, 3);
      FillLit(cr, m, line, 2);
      cairo_rectangle(cr, -16, -10, 32, 6);
      FillLit(cr, kGold, line, 1.5);
      cairo_rectangle(cr, -4, -4, 8, 24);
      FillLit(cr, Hex(0x6A3A18), line, 1.5);
      art::Ball(cr, 0, 24, 6, a, line, 1.2);
      cairo_restore(cr);
      break;
    }
    case Kind::Idol:
      cairo_move_to(cr, -16, 36);
      cairo_line_to(cr, -12, -6);
      cairo_curve_to(cr, -22, -14, -20, -40, 0, -40);
      cairo_curve_to(cr, 20, -40, 22, -14, 12, -6);
      cairo_line_to(cr, 16, 36);
      cairo_close_path(cr);
      FillLit(cr, m, line, 2.5);
      art::Ball(cr, -6, -24, 3.5, a, line, 1);
      art::Ball(cr, 6, -24, 3.5, a, line, 1);
      cairo_rectangle(cr, -18, 28, 36, 8);
      FillLit(cr, a, line, 1.5);
      break;
    case Kind::Crown: {
      double crown[] = {-34, 22, -34, -18, -18, 0, 0, -30, 18, 0, 34, -18, 34, 22};
      art::PolygonPath(cr, crown, 7);
      FillLit(cr, m, line, 2.5);
      cairo_rectangle(cr, -34, 14, 68, 10);
      FillLit(cr, art::Shade(m, -0.1), line, 2);
      for (int i = -1; i <= 1; ++i) GemShape(cr, i * 20, 8 - (i == 0) * 6, 6, a);
      for (double x : {-34.0, 0.0, 34.0}) art::Ball(cr, x, x == 0 ? -32 : -20, 4, a, line, 1);
      break;
    }
    case Kind::Mask:
      cairo_move_to(cr, 0, -36);
      cairo_curve_to(cr, 40, -36, 36, 24, 0, 38);
      cairo_curve_to(cr, -36, 24, -40, -36, 0, -36);
      cairo_close_path(cr);
      FillLit(cr, m, line, 2.5);
      for (int side = -1; side <= 1; side += 2) {
        art::EllipsePath(cr, side * 12, -6, 8, 5);
        art::SetColor(cr, a);
        cairo_fill(cr);
      }
      cairo_move_to(cr, -10, 18);
      cairo_line_to(cr, 10, 18);
      Stroke(cr, line, 2.5);
      break;
    case Kind::Egg:
      cairo_move_to(cr, 0, -38);
      cairo_curve_to(cr, 30, -38, 32, 34, 0, 34);
      cairo_curve_to(cr, -32, 34, -30, -38, 0, -38);
      cairo_close_path(cr);
      FillLit(cr, m, line, 2.5);
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -26, -10 + i * 14);
        cairo_line_to(cr, 26, -10 + i * 14);
      }
      Stroke(cr, a, 3);
      break;
    case Kind::Chest:
      cairo_move_to(cr, -34, -6);
      cairo_curve_to(cr, -34, -30, 34, -30, 34, -6);
      cairo_close_path(cr);
      FillLit(cr, m, line, 2);
      cairo_rectangle(cr, -34, -6, 68, 36);
      FillLit(cr, art::Shade(m, -0.1), line, 2);
      for (int i = 0; i < 3; ++i) Coin(cr, -14 + i * 14, -22 + (i == 1) * -4, 8, a);
      cairo_rectangle(cr, -6, -6, 12, 12);
      FillLit(cr, a, line, 1.5);
      break;
  }
}

}  // namespace

void DrawTreasure(cairo_t* cr, double cx, double cy, double size, int index) {
  index = ((index % 32) + 32) % 32;
  const int place = (index % 4) * 8 + index / 4;
  Begin(cr, cx, cy, size);
  cairo_scale(cr, 1.15, 1.15);
  DrawTreasureKind(cr, kTreasures[place]);
  cairo_restore(cr);
}

// ---- pickup icons ----

namespace {

void Snowflake(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 3; ++i) {
    double a = i * M_PI / 3;
    cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  Stroke(cr, Rgb{1, 1, 1}, r * 0.28);
}

void Trefoil(cairo_t* cr, double x, double y, double r, Rgb c) {
  for (int i = 0; i < 3; ++i) {
    double a = -M_PI / 2 + i * 2 * M_PI / 3;
    art::EllipsePath(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a), r * 0.42,
                     r * 0.42);
  }
  art::SetColor(cr, c);
  cairo_fill(cr);
  art::EllipsePath(cr, x, y, r * 0.22, r * 0.22);
  art::SetColor(cr, Hex(0xF8E040));
  cairo_fill(cr);
}

void Disc(cairo_t* cr, Rgb c) {
  art::Ball(cr, 0, 0, 44, c, art::Shade(c, -0.75), 4);
}

void MedKit(cairo_t* cr, double half) {
  art::RoundRectPath(cr, -half, -half * 0.8, half * 2, half * 1.6, half * 0.3);
  FillLit(cr, Hex(0xF4F4F0), Hex(0x6A1010), 4);
  const double a = half * 0.7, b = half * 0.25;
  cairo_rectangle(cr, -a, -b, 2 * a, 2 * b);
  cairo_rectangle(cr, -b, -a, 2 * b, 2 * a);
  art::SetColor(cr, Hex(0xE02020));
  cairo_fill(cr);
}

}  // namespace

void DrawIcon(cairo_t* cr, double cx, double cy, double size, Icon icon) {
  Begin(cr, cx, cy, size);
  switch (icon) {
    case Icon::FreezeWeapon:
      DrawBomb(cr, -2, 8, 32, Hex(0x5AA8F0), 0.8);
      Snowflake(cr, -2, 8, 18);
      break;
    case Icon::PoisonWeapon:
      DrawBomb(cr, -2, 8, 32, Hex(0x5AC040), 0.8);
      cairo_move_to(cr, -2, -8);
      cairo_curve_to(cr, -14, 10, -12, 22, -2, 22);
      cairo_curve_to(cr, 8, 22, 10, 10, -2, -8);
      art::SetColor(cr, Hex(0xE8FFD0));
      cairo_fill(cr);
      break;
    case Icon::MidasWeapon:
      DrawBomb(cr, -2, 8, 32, kGold, 0.8);
      Sparkle(cr, -14, -2, 12, Rgb{1, 1, 1});
      break;
    case Icon::HazardWeapon:
      DrawBomb(cr, -2, 8, 32, Hex(0xE8D040), 0.8);
      Trefoil(cr, -2, 8, 24, Hex(0x2A2A10));
      break;
    case Icon::MegaBomb: {
      DrawBomb(cr, -2, 10, 36, Hex(0xD03028), 1.0);
      Lettering s;
      s.size = 40;
      s.top = Rgb{1, 1, 1};
      s.bottom = Hex(0xFFE0A0);
      s.outline = Hex(0x3A0804);
      s.outline_width = 3;
      s.shadow = 0;
      Letter(cr, "M", -2, 12, s);
      break;
    }
    case Icon::Shield:
      cairo_move_to(cr, -36, -38);
      cairo_line_to(cr, 36, -38);
      cairo_curve_to(cr, 36, 8, 20, 30, 0, 44);
      cairo_curve_to(cr, -20, 30, -36, 8, -36, -38);
      cairo_close_path(cr);
      FillLit(cr, Hex(0x3A78E0), Hex(0x0A1A3A), 5);
      cairo_move_to(cr, 0, -30);
      cairo_line_to(cr, 0, 34);
      cairo_move_to(cr, -28, -8);
      cairo_line_to(cr, 28, -8);
      Stroke(cr, kSilver, 7);
      break;
    case Icon::Crush:
      Disc(cr, Hex(0x5A2A1A));
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 16 - 10, -30);
        cairo_curve_to(cr, i * 16 - 2, -10, i * 16 + 2, 10, i * 16 + 12, 30);
      }
      Stroke(cr, Hex(0x2A0604), 11);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 16 - 10, -30);
        cairo_curve_to(cr, i * 16 - 2, -10, i * 16 + 2, 10, i * 16 + 12, 30);
      }
      Stroke(cr, Hex(0xFF5030), 6);
      break;
    case Icon::Eye:
      Disc(cr, Hex(0x6A3AA0));
      cairo_move_to(cr, -36, 0);
      cairo_curve_to(cr, -16, -26, 16, -26, 36, 0);
      cairo_curve_to(cr, 16, 26, -16, 26, -36, 0);
      cairo_close_path(cr);
      FillLit(cr, Hex(0xF8F8F8), Hex(0x1A0A30), 4);
      art::Ball(cr, 0, 0, 14, Hex(0x30A0E0), Hex(0x0A2040), 2);
      art::EllipsePath(cr, 0, 0, 6, 6);
      art::SetColor(cr, Hex(0x101820));
      cairo_fill(cr);
      break;
    case Icon::Stop: {
      double oct[16];
      for (int i = 0; i < 8; ++i) {
        double a = M_PI / 8 + i * M_PI / 4;
        oct[2 * i] = 44 * std::cos(a);
        oct[2 * i + 1] = 44 * std::sin(a);
      }
      art::PolygonPath(cr, oct, 8);
      FillLit(cr, Hex(0xE02820), Rgb{1, 1, 1}, 6);
      Lettering s;
      s.size = 30;
      s.top = Rgb{1, 1, 1};
      s.bottom = Hex(0xF0F0F0);
      s.outline = Hex(0x6A0804);
      s.outline_width = 1.5;
      s.shadow = 0;
      Letter(cr, "STOP", 0, 1, s);
      break;
    }
    case Icon::Phantom:
      art::Glow(cr, 0, 0, 50, Hex(0xC080FF), 0.6);
      cairo_move_to(cr, -30, 40);
      cairo_line_to(cr, -30, -8);
      cairo_curve_to(cr, -30, -50, 30, -50, 30, -8);
      cairo_line_to(cr, 30, 40);
      for (int i = 0; i < 4; ++i) {
        double x = 30 - (i + 1) * 15;
        cairo_line_to(cr, x + 7.5, 30);
        cairo_line_to(cr, x, 40);
      }
      cairo_close_path(cr);
      FillLit(cr, Hex(0xE8E0FF), Hex(0x3A2A6A), 4);
      for (int side = -1; side <= 1; side += 2) {
        art::EllipsePath(cr, side * 11, -10, 6, 8);
        art::SetColor(cr, Hex(0x3A2A6A));
        cairo_fill(cr);
      }
      break;
    case Icon::Midas:
      art::Glow(cr, 0, 0, 50, Hex(0xFFE060), 0.7);
      for (int i = 0; i < 3; ++i) {
        art::EllipsePath(cr, -10 + i * 4, 30 - i * 12, 28, 9);
        FillLit(cr, kGold, kInk, 3);
      }
      Coin(cr, 14, -14, 22, kGold);
      Sparkle(cr, -22, -26, 12, Rgb{1, 1, 1});
      break;
    case Icon::Myst: {
      art::Ball(cr, 0, 0, 42, Hex(0x8A40C0), Hex(0x200A30), 4);
      Lettering s;
      s.size = 64;
      s.top = Hex(0xFFF8C0);
      s.bottom = Hex(0xF0B030);
      s.outline = Hex(0x2A1006);
      s.outline_width = 3;
      s.shadow = 0;
      Letter(cr, "?", 0, 2, s);
      break;
    }
    case Icon::Health10:
      MedKit(cr, 22);
      break;
    case Icon::Health30:
      MedKit(cr, 32);
      break;
    case Icon::Health50:
      MedKit(cr, 44);
      break;
    case Icon::Life:
      art::Glow(cr, 0, 0, 50, Hex(0xFFD060), 0.7);
      DrawHeart(cr, 0, 4, 80, Hex(0xE02828));
      Sparkle(cr, 26, -28, 13, Rgb{1, 1, 1});
      break;
  }
  cairo_restore(cr);
}

}  // namespace screens
