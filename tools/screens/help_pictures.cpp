// Pictures of the help pages: the gate, the hero, the treasure chart, the
// pickup icons (32 x 32) and the monster portraits (64 x 64, the cannons
// 128 x 128), each showing what its page explains.
#include <cmath>
#include <cstdio>

#include "screens/figures.h"
#include "screens/kit.h"
#include "screens/parts.h"
#include "screens/pickup_art.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

// Ends in a slash because the file names are appended to it directly.
const char kHelpDir[] = "default/textures/menu/help_pics/";

// A portrait card: a dark vignette with a thin gold frame.
void Card(cairo_t* cr, int size, Rgb tone) {
  cairo_rectangle(cr, 0, 0, size, size);
  // The glow is centred a little above the middle. At size 128 it sits at (64, 53.8) with radius
  // 96, so only the far bottom corners, about 98 away, pass the last stop, and they keep its
  // colour.
  SetRadial(cr, size * 0.5, size * 0.42, size * 0.75,
            {{0, art::Shade(tone, 0.15)}, {1, art::Shade(tone, -0.55)}});
  cairo_fill(cr);
  // The 1.5 inset keeps the whole stroke on the canvas: a width of 3 reaches exactly to the edge,
  // a width of 2 stops half a pixel short.
  art::RoundRectPath(cr, 1.5, 1.5, size - 3, size - 3, size * 0.08);
  art::SetColor(cr, Hex(0xD8B050), 0.9);
  cairo_set_line_width(cr, size >= 128 ? 3 : 2);
  cairo_stroke(cr);
}

// Paints the card first, then calls `draw` with the centre and 84% of the size, so a 64-pixel card
// passes (32, 32) and 53.76. Being a template, it takes both the capturing lambdas and the plain
// function pointers used below.
template <class Draw>
art::Pixels Portrait(int size, Rgb tone, Draw&& draw) {
  art::Canvas canvas(size, size);
  Card(canvas.cr(), size, tone);
  draw(canvas.cr(), size / 2.0, size / 2.0, size * 0.84);
  return canvas.pixels();
}

// The closed gate with its lock, as the player first meets it.
art::Pixels GatePicture() {
  art::Canvas canvas(128, 128);
  cairo_t* cr = canvas.cr();
  const GateStyle stone{Hex(0xC8A878), Hex(0x4A3820), Hex(0x8A5A2A), Hex(0x5A606A), Hex(0xFFE8A0)};
  DrawGate(cr, 0, 0, 128, 128, stone, false);
  // Padlock on the doors.
  cairo_new_path(cr);
  // With y down, the sweep from pi to 2 pi is the upper half circle: the shackle rises from (56,
  // 86) to y = 78 and comes down at (72, 86).
  cairo_arc(cr, 64, 86, 8, M_PI, 2 * M_PI);
  art::SetColor(cr, Hex(0x1E2026));
  cairo_set_line_width(cr, 6);
  // The path is kept so the lighter 3.5 stroke lands on the same arc, leaving a dark rim of 1.25
  // on either side.
  cairo_stroke_preserve(cr);
  art::SetColor(cr, Hex(0xB8C0CC));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  art::RoundRectPath(cr, 52, 86, 24, 20, 3);
  FillLit(cr, Hex(0xF0C040), Hex(0x3A2808), 2);
  art::EllipsePath(cr, 64, 94, 2.5, 2.5);
  art::SetColor(cr, Hex(0x3A2808));
  cairo_fill(cr);
  // The slot starts inside the round keyhole, which reaches down to y = 96.5, so both read as one
  // shape. The dark source colour is still set from the fill before.
  cairo_rectangle(cr, 63, 95, 2, 6);
  cairo_fill(cr);
  return canvas.pixels();
}

// 256 x 256: the 32 treasures in the order of the game's sheet read row by
// row, each over its worth (10 to 310, the last 500).
art::Pixels TreasureChart(const PickupArt& pickups) {
  art::Canvas canvas(256, 256);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 0, 0, 256, 256);
  SetRadial(cr, 128, 110, 200, {{0, Hex(0x3A3050)}, {1, Hex(0x1E1A2A)}});
  cairo_fill(cr);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 8; ++col) {
      const int place = row * 8 + col;
      // The chart counts along rows but the sheet is numbered down columns of four. Row 1, column
      // 2 is place 10, worth 110, yet its picture is frame 9.
      const int frame = col * 4 + row;
      const int worth = place == 31 ? 500 : 10 * (place + 1);
      // Each cell is 32 wide and 64 high; the picture is centred 24 below the cell's top and the
      // number 27 below that.
      const double x = col * 32 + 16, y = row * 64 + 24;
      art::Glow(cr, x, y, 18, Hex(0xFFE090), 0.25);
      PaintPicture(cr, pickups.Treasure(frame), x, y, 32);
      char text[8];
      std::snprintf(text, sizeof text, "%d", worth);
      Lettering s;
      s.size = 10.5;
      s.top = place == 31 ? Hex(0xFFFFFF) : Hex(0xFFF4C0);
      s.bottom = place == 31 ? Hex(0xFF9060) : Hex(0xF0C050);
      s.outline = Hex(0x140C04);
      s.outline_width = 1.2;
      s.shadow = 0;
      Letter(cr, text, x, y + 27, s);
    }
  }
  return canvas.pixels();
}

// Help icons: frames of the bonus sheet (timed bonuses and weapons) and of
// the health sheet.
struct IconFile {
  const char* file;
  // Selects the sheet that `frame` counts in, so the same number can appear once for each sheet: 0
  // is both eye.bmp and health10.bmp.
  bool health;
  int frame;
};

const IconFile kIcons[] = {
    {"eye.bmp", false, 0},      {"stop.bmp", false, 1},      {"shield.bmp", false, 2},
    {"crush.bmp", false, 3},    {"phantom.bmp", false, 4},   {"midas.bmp", false, 5},
    {"mbobm_w.bmp", false, 6},  {"poison_w.bmp", false, 24}, {"freeze_w.bmp", false, 25},
    {"midas_w.bmp", false, 26}, {"hazard_w.bmp", false, 27}, {"myst.bmp", false, 31},
    {"health10.bmp", true, 0},  {"health30.bmp", true, 1},   {"health50.bmp", true, 2},
    {"life.bmp", true, 3},
};

}  // namespace

// Pictures that paint their whole canvas are stored as JPEG, which has no transparency; the gate
// and the icons, which get no backdrop here, go out as KeyedBmp.
void WriteHelpPictures(Output& out) {
  const std::string dir = kHelpDir;
  out.Save(dir + "doors.bmp", GatePicture(), Store::KeyedBmp, "help_pictures");
  out.Save(dir + "vek.jpg",
           Portrait(128, Hex(0x40587A),
                    [](cairo_t* cr, double x, double y, double s) {
                      DrawHero(cr, x, y, s, Pose::Standing);
                    }),
           Store::Jpeg, "help_pictures");
  // Built once and shared by the treasure chart and the icon loop.
  const PickupArt pickups;
  out.Save(dir + "prizes.jpg", TreasureChart(pickups), Store::Jpeg, "help_pictures");
  out.Save(dir + "guns.jpg",
           Portrait(128, Hex(0x4A4A40),
                    [](cairo_t* cr, double x, double y, double s) {
                      // The offsets and sizes are fractions of `s`, about 107.5 here, which puts
                      // the cannons near (40, 51) and (88, 79). The second is painted later, so it
                      // lies on top where they overlap.
                      DrawCannon(cr, x - s * 0.22, y - s * 0.12, s * 0.55, -0.5, false);
                      DrawCannon(cr, x + s * 0.22, y + s * 0.14, s * 0.55, M_PI + 0.4, true);
                    }),
           Store::Jpeg, "help_pictures");
  for (const IconFile& f : kIcons) {
    art::Pixels icon = f.health ? pickups.Health(f.frame) : pickups.Bonus(f.frame);
    out.Save(dir + f.file, std::move(icon), Store::KeyedBmp, "help_icons");
  }

  struct Monster {
    const char* file;
    uint32_t tone;
    // A plain pointer fits only functions taking exactly context, centre and size. A figure that
    // needs more, such as the bomber's two colours, has to go through a lambda.
    void (*draw)(cairo_t*, double, double, double);
  };
  const Monster monsters[] = {
      {"amoeba.jpg", 0x3A5A3A, DrawAmoeba},           {"box.jpg", 0x5A4A3A, DrawMagicBox},
      {"scarab0.jpg", 0x2A4A5A, DrawScarab},          {"golem.jpg", 0x4A4A4A, DrawGolem},
      {"priest.jpg", 0x4A3A5A, DrawPriest},           {"ball.jpg", 0x5A3A3A, DrawFloater},
      {"antidravonik.jpg", 0x3A3048, DrawShadowTwin}, {"vuvariduv.jpg", 0x5A2A2A, DrawDemon},
  };
  for (const Monster& m : monsters)
    out.Save(dir + m.file, Portrait(64, Hex(m.tone), m.draw), Store::Jpeg, "help_monsters");

  struct Bomber {
    const char* file;
    uint32_t body, band;
  };
  const Bomber bombers[] = {
      {"bomber0.jpg", 0x5A6478, 0xC8A040},
      {"bomber_f.jpg", 0x70C8F0, 0x2A70A8},
      {"bomber_p.jpg", 0x48A040, 0x2A5A20},
      {"superbomber.jpg", 0xD03A2C, 0xF0C840},
  };
  for (const Bomber& b : bombers) {
    // Capturing `b` by reference is enough, since Portrait calls the lambda before it returns.
    out.Save(dir + b.file,
             Portrait(64, Hex(0x3A4048),
                      [&](cairo_t* cr, double x, double y, double s) {
                        DrawBomber(cr, x, y, s, Hex(b.body), Hex(b.band));
                      }),
             Store::Jpeg, "help_monsters");
  }
}

}  // namespace screens
