// The main menu's title logo (two halves side by side) and the tall hero
// picture (two squares stacked) beside the buttons.
#include "screens/figures.h"
#include "screens/kit.h"
#include "screens/parts.h"

namespace screens {

using art::Hex;

namespace {

const char kMenuDir[] = "default/textures/menu/";

// 512 x 128. The screen shows it from x = -166 to 346 at 640 x 480, so its
// right end may fall off a narrow screen: the lettering keeps left of 486.
art::Pixels TitleLogo() {
  art::Canvas canvas(512, 128);
  cairo_t* cr = canvas.cr();
  // Glow behind the lettering.
  OvalGlow(cr, 262, 52, 230, 1.0, 0.35, Hex(0xFFB040), 0.45);
  // A ribbon under the subtitle, its ends folded back.
  for (int side = -1; side <= 1; side += 2) {
    double x = 262 + side * 196;
    double tail[] = {x, 96, x + side * 34, 96, x + side * 22, 106, x + side * 34, 116, x, 116};
    art::PolygonPath(cr, tail, 5);
    FillLit(cr, Hex(0x7A1E14), Hex(0x2A0804), 1.5);
  }
  art::RoundRectPath(cr, 62, 92, 400, 28, 4);
  FillLit(cr, Hex(0xB8301E), Hex(0x3A0C06), 2);
  GameTitle(cr, 262, 50, 66, 106, 17);
  Sparkle(cr, 94, 22, 10, Hex(0xFFF0A0));
  Sparkle(cr, 446, 82, 8, Hex(0xFFF0A0));
  return canvas.pixels();
}

// 256 x 512: the hero in his heroic pose in a warm glow.
art::Pixels HeroPicture() {
  art::Canvas canvas(256, 512);
  cairo_t* cr = canvas.cr();
  OvalGlow(cr, 118, 260, 125, 1.0, 2.0, Hex(0xFFB050), 0.45);
  DrawHero(cr, 130, 270, 400, Pose::RaisingBomb);
  return canvas.pixels();
}

}  // namespace

void WriteMenuPictures(Output& out) {
  const std::string dir = kMenuDir;
  art::Pixels logo = TitleLogo();
  out.Save(dir + "logo_b1.tga", Crop(logo, 0, 0, 256, 128), Store::Tga, "menu_pictures");
  out.Save(dir + "logo_b2.tga", Crop(logo, 256, 0, 256, 128), Store::Tga, "menu_pictures");
  art::Pixels hero = HeroPicture();
  out.Save(dir + "up_vek.tga", Crop(hero, 0, 0, 256, 256), Store::Tga, "menu_pictures");
  out.Save(dir + "down_vek.tga", Crop(hero, 0, 256, 256, 256), Store::Tga, "menu_pictures");
}

}  // namespace screens
