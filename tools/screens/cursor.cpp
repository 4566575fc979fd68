// The game cursor: 32 frames of 32 x 32 in an 8 x 4 sheet, row by row, drawn
// centred on the mouse position.
//   row 0: walking, frame = the hero's direction (0 up-right, clockwise)
//   row 1: aiming and pointing (also the menus), a turning reticle
//   row 2: a bomb to lay, its fuse sparkling
//   row 3: out of attack range, a pulsing red ring with a bar
#include <cmath>

#include "screens/kit.h"
#include "screens/parts.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

const art::FrameGrid kGrid{32, 32, 8, 4, false};

// Direction d points at angle -45 + 45 d degrees from "right", y down:
// 0 up-right, 1 right, 2 down-right, ... 7 up.
void WalkArrow(cairo_t* cr, int direction) {
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, (direction - 1) * M_PI / 4);
  double arrow[] = {13, 0, 1, -10, 1, -4, -11, -4, -11, 4, 1, 4, 1, 10};
  art::PolygonPath(cr, arrow, 7);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  art::SetColor(cr, Hex(0x102010));
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  SetLinear(cr, -11, -10, 13, 10, {{0, Hex(0x60E060)}, {1, Hex(0xE8FFB0)}});
  cairo_fill(cr);
}

void Reticle(cairo_t* cr, int frame) {
  const double t = frame / 8.0;
  const double pulse = 0.5 + 0.5 * std::cos(t * 2 * M_PI);
  cairo_translate(cr, 16, 16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    art::SetColor(cr, pass == 0 ? Hex(0x201008) : Hex(0xFFE070));
    cairo_set_line_width(cr, pass == 0 ? 4 : 2);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 9 + pulse, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rotate(cr, t * M_PI / 2);
    for (int i = 0; i < 4; ++i) {
      cairo_rotate(cr, M_PI / 2);
      cairo_move_to(cr, 5, 0);
      cairo_line_to(cr, 14, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  art::EllipsePath(cr, 0, 0, 1.5, 1.5);
  art::SetColor(cr, Hex(0xFF4020));
  cairo_fill(cr);
}

void BombLook(cairo_t* cr, int frame) {
  const double spark = 0.6 + 0.4 * std::fabs(std::sin(frame * M_PI / 4 + 0.4));
  DrawBomb(cr, 14, 19, 8, Hex(0x3C4250), spark);
}

void OutOfRange(cairo_t* cr, int frame) {
  const double pulse = 0.5 + 0.5 * std::cos(frame * M_PI / 4);
  cairo_translate(cr, 16, 16);
  art::Glow(cr, 0, 0, 15, Hex(0xFF3020), 0.3 + 0.3 * pulse);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
  cairo_move_to(cr, -7, 7);
  cairo_line_to(cr, 7, -7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  art::SetColor(cr, Hex(0x200404));
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  art::SetColor(cr, art::Mix(Hex(0xC02010), Hex(0xFF7050), pulse));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

art::Pixels CursorSheet() {
  art::Canvas canvas(kGrid.width(), kGrid.height());
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < 8; ++i) {
    art::DrawFrame(cr, kGrid, i, [&](cairo_t* c) { WalkArrow(c, i); });
    art::DrawFrame(cr, kGrid, 8 + i, [&](cairo_t* c) { Reticle(c, i); });
    art::DrawFrame(cr, kGrid, 16 + i, [&](cairo_t* c) { BombLook(c, i); });
    art::DrawFrame(cr, kGrid, 24 + i, [&](cairo_t* c) { OutOfRange(c, i); });
  }
  return canvas.pixels();
}

}  // namespace

void WriteCursor(Output& out) {
  out.Save("default/textures/cursor/cursor.tga", CursorSheet(), Store::Tga, "cursor");
}

}  // namespace screens
