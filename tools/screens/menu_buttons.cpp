// The menu widgets: labelled buttons, the blank plate under the video texts,
// the volume bars and knobs, the arrows, the accept button, the level-grid
// cell and the two control-mode icons.
//
// Every widget is tinted by the menu (white normally, green with the focus,
// grey for a locked level), so the art keeps to light, low-saturation tones
// that take a tint well.
#include <cmath>

#include "screens/kit.h"
#include "screens/parts.h"

namespace screens {

using art::Hex;
using art::Rgb;

namespace {

const char kMenuDir[] = "default/textures/menu/";

const Rgb kPlate = Hex(0x44506C);
const Rgb kGoldTop = Hex(0xFFF6D8);
const Rgb kGoldBottom = Hex(0xF2C458);
const Rgb kInk = Hex(0x2A1A06);

void ButtonPlate(cairo_t* cr) {
  Plate(cr, 3, 3, 250, 26, 11, kPlate, 0.92);
  // Gold studs at both ends.
  for (double x : {16.0, 240.0}) {
    art::Ball(cr, x, 16, 4, Hex(0xE8B848), Hex(0x4A3008), 1);
  }
}

art::Pixels Button(const char* label) {
  art::Canvas canvas(256, 32);
  cairo_t* cr = canvas.cr();
  ButtonPlate(cr);
  Lettering s;
  s.size = 17;
  // Long labels shrink to stay between the studs.
  const double width = TextWidth(cr, label, s.size);
  if (width > 196) s.size *= 196 / width;
  s.top = kGoldTop;
  s.bottom = kGoldBottom;
  s.outline = kInk;
  s.outline_width = 1.6;
  s.shadow = 1.2;
  Letter(cr, label, 128, 16.5, s);
  return canvas.pixels();
}

art::Pixels BlankPlate() {
  art::Canvas canvas(256, 32);
  ButtonPlate(canvas.cr());
  return canvas.pixels();
}

// The track the volume knob slides on: a groove with a wedge that grows
// from quiet on the left to loud on the right.
art::Pixels VolumeBar() {
  art::Canvas canvas(256, 32);
  cairo_t* cr = canvas.cr();
  art::RoundRectPath(cr, 8, 9, 240, 14, 7);
  FillLit(cr, Hex(0x303848), Hex(0x10141C), 1.5);
  double wedge[] = {16, 19, 240, 12, 240, 20};
  art::PolygonPath(cr, wedge, 3);
  SetLinear(cr, 16, 0, 240, 0, {{0, Hex(0x60D060)}, {0.6, Hex(0xF0E050)}, {1, Hex(0xF06040)}});
  cairo_fill(cr);
  for (int i = 0; i <= 10; ++i) {
    double x = 16 + i * 22.4;
    cairo_move_to(cr, x, i % 5 == 0 ? 3 : 5);
    cairo_line_to(cr, x, 8);
    cairo_move_to(cr, x, 24);
    cairo_line_to(cr, x, i % 5 == 0 ? 29 : 27);
  }
  art::SetColor(cr, Hex(0xC8D0E0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return canvas.pixels();
}

void KnobBody(cairo_t* cr) {
  art::Glow(cr, 32, 32, 31, Hex(0xFFE8A0), 0.35);
  art::Ball(cr, 32, 32, 21, Hex(0xC8CCD8), Hex(0x30343E), 2);
  art::EllipsePath(cr, 32, 32, 15, 15);
  SetRadial(cr, 28, 28, 18, {{0, Hex(0x707888)}, {1, Hex(0x3A404C)}});
  cairo_fill(cr);
}

art::Pixels SoundKnob() {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  KnobBody(cr);
  // Loudspeaker with sound waves.
  double speaker[] = {22, 28, 27, 28, 33, 22, 33, 42, 27, 36, 22, 36};
  art::PolygonPath(cr, speaker, 6);
  FillLit(cr, Hex(0xFFF0C0), Hex(0x2A1A06), 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 2; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 33, 32, 5 + i * 5, -0.8, 0.8);
  }
  art::SetColor(cr, Hex(0xFFF0C0));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return canvas.pixels();
}

art::Pixels MusicKnob() {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  KnobBody(cr);
  // Two beamed notes.
  for (double x : {25.0, 37.0}) {
    art::EllipsePath(cr, x, 40, 4, 3);
    art::SetColor(cr, Hex(0xFFF0C0));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 2.4, 23, 1.8, 17);
    cairo_fill(cr);
  }
  double beam[] = {27.4, 22, 40.2, 22, 40.2, 26, 27.4, 26};
  art::PolygonPath(cr, beam, 4);
  cairo_fill(cr);
  return canvas.pixels();
}

// Round arrow button, drawn 64 x 64 around a 32 x 32 hit box.
art::Pixels Arrow(bool right) {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  art::Ball(cr, 32, 32, 19, kPlate, Hex(0x141824), 2);
  const double d = right ? 1 : -1;
  double tri[] = {32 + d * 11, 32, 32 - d * 7, 21, 32 - d * 7, 43};
  art::PolygonPath(cr, tri, 3);
  SetLinear(cr, 0, 21, 0, 43, {{0, kGoldTop}, {1, kGoldBottom}});
  cairo_fill_preserve(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return canvas.pixels();
}

art::Pixels AcceptButton() {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  art::Ball(cr, 32, 32, 19, kPlate, Hex(0x141824), 2);
  cairo_move_to(cr, 21, 32);
  cairo_line_to(cr, 29, 41);
  cairo_line_to(cr, 44, 22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  art::SetColor(cr, Hex(0xFFF2C8));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  return canvas.pixels();
}

// A level-grid cell: a light stone tile with a key emblem; the level number
// is printed by the game in red just right of and below the centre, on the
// dark plaque kept free for it.
art::Pixels GridCell() {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  art::RoundRectPath(cr, 2, 2, 60, 60, 8);
  FillLit(cr, Hex(0xD8D4C8), Hex(0x3A3630), 2);
  art::RoundRectPath(cr, 6, 6, 52, 52, 5);
  art::SetColor(cr, Hex(0xFFFFFF), 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  DrawKey(cr, 22, 21, 28, -0.6);
  art::RoundRectPath(cr, 38, 41, 22, 18, 4);
  FillLit(cr, Hex(0x484238), Hex(0x201C16), 1.2);
  return canvas.pixels();
}

// Four arrow keys.
art::Pixels ArrowKeysIcon() {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  struct Cap {
    double x, y, angle;
  };
  const Cap caps[] = {{22, 8, -M_PI / 2}, {4, 33, M_PI}, {22, 33, M_PI / 2}, {40, 33, 0}};
  for (const Cap& c : caps) {
    art::RoundRectPath(cr, c.x, c.y, 20, 20, 4);
    FillLit(cr, Hex(0xE8E8F0), Hex(0x303440), 1.5);
    cairo_save(cr);
    cairo_translate(cr, c.x + 10, c.y + 10);
    cairo_rotate(cr, c.angle);
    double tri[] = {6, 0, -4, -5.5, -4, 5.5};
    art::PolygonPath(cr, tri, 3);
    art::SetColor(cr, Hex(0x2A3A6A));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return canvas.pixels();
}

// A mouse with its two buttons marked.
art::Pixels MouseIcon() {
  art::Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 32, 6);
  cairo_curve_to(cr, 26, 2, 20, 6, 22, 12);
  art::SetColor(cr, Hex(0xC8CCD8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  art::RoundRectPath(cr, 16, 12, 32, 46, 15);
  FillLit(cr, Hex(0xE8E8F0), Hex(0x303440), 2);
  // Buttons: left green, right red.
  cairo_move_to(cr, 31, 14);
  cairo_line_to(cr, 31, 30);
  cairo_line_to(cr, 18, 30);
  cairo_curve_to(cr, 18, 20, 22, 14, 31, 14);
  cairo_close_path(cr);
  FillLit(cr, Hex(0x60C860), Hex(0x303440), 1.2);
  cairo_move_to(cr, 33, 14);
  cairo_line_to(cr, 33, 30);
  cairo_line_to(cr, 46, 30);
  cairo_curve_to(cr, 46, 20, 42, 14, 33, 14);
  cairo_close_path(cr);
  FillLit(cr, Hex(0xE86050), Hex(0x303440), 1.2);
  return canvas.pixels();
}

struct LabelledButton {
  const char* file;
  const char* label;
};

const LabelledButton kButtons[] = {
    {"but_ng.tga", "NEW GAME"},
    {"but_load.tga", "SELECT LEVEL"},
    {"but_opt.tga", "OPTIONS"},
    {"but_exit.tga", "EXIT"},
    {"but_help.tga", "HELP"},
    {"but_back.tga", "BACK"},
    {"but_yes.tga", "YES"},
    {"but_no.tga", "NO"},
    {"but_hi.tga", "HIGH SCORES"},
    {"but_cred.tga", "CREDITS"},
    {"but_baby_mode.tga", "KEYBOARD CONTROL"},
    {"but_cool_mode.tga", "MOUSE CONTROL"},
    {"but_back_gp.tga", "RESUME GAME"},
    {"but_back_mm.tga", "MAIN MENU"},
};

}  // namespace

void WriteMenuButtons(Output& out) {
  const std::string dir = kMenuDir;
  for (const LabelledButton& b : kButtons)
    out.Save(dir + b.file, Button(b.label), Store::Tga, "menu_buttons");
  out.Save(dir + "but_fon.bmp", BlankPlate(), Store::KeyedBmp, "menu_buttons");
  out.Save(dir + "spin.bmp", VolumeBar(), Store::KeyedBmp, "menu_buttons");
  out.Save(dir + "roll_sound.bmp", SoundKnob(), Store::KeyedBmp, "menu_widgets");
  out.Save(dir + "roll_music.bmp", MusicKnob(), Store::KeyedBmp, "menu_widgets");
  out.Save(dir + "but_next.tga", Arrow(true), Store::Tga, "menu_widgets");
  out.Save(dir + "but_prev.tga", Arrow(false), Store::Tga, "menu_widgets");
  out.Save(dir + "but_accept.bmp", AcceptButton(), Store::KeyedBmp, "menu_widgets");
  out.Save(dir + "game_type_key.bmp", GridCell(), Store::KeyedBmp, "menu_widgets");
  out.Save(dir + "arrow_ico.tga", ArrowKeysIcon(), Store::Tga, "menu_widgets");
  out.Save(dir + "mouse_ico.tga", MouseIcon(), Store::Tga, "menu_widgets");
}

}  // namespace screens
