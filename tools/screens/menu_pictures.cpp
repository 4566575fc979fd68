// The main menu's title logo (two halves side by side) and the tall hero
// picture (two squares stacked) beside the buttons.
#include "screens/figures.h"
#include "screens/kit.h"
#include "screens/parts.h"

namespace screens {

using art::Hex;

namespace {

const char kMenuDir[] = "default/textures/menu/";

// 512 x 128, shown from x = -166 to 346 on every screen, so on a 640 x 480
// screen only x < 486 of it shows: everything is drawn about x = 243 and
// stays left of 476. Every glow fades out inside the picture (rows 2 to
// 122), since a glow cut by the quad's edge leaves a hard line.
art::Pixels TitleLogo() {
  const double cx = 243;
  art::Canvas canvas(512, 128);
  cairo_t* cr = canvas.cr();
  // Glow behind the lettering.
  OvalGlow(cr, cx, 62, 230, 1.0, 0.26, Hex(0xFFB040), 0.45);
  // A ribbon under the subtitle, its ends folded back.
  for (int side = -1; side <= 1; side += 2) {
    double x = cx + side * 196;
    double tail[] = {x, 96, x + side * 34, 96, x + side * 22, 106, x + side * 34, 116, x, 116};
    art::PolygonPath(cr, tail, 5);
    FillLit(cr, Hex(0x7A1E14), Hex(0x2A0804), 1.5);
  }
  art::RoundRectPath(cr, cx - 200, 92, 400, 28, 4);
  FillLit(cr, Hex(0xB8301E), Hex(0x3A0C06), 2);
  GameTitle(cr, cx, 50, 66, 106, 17);
  Sparkle(cr, cx - 168, 22, 10, Hex(0xFFF0A0));
  Sparkle(cr, cx + 184, 82, 8, Hex(0xFFF0A0));
  return canvas.pixels();
}

// 256 x 512: the hero in his heroic pose in a warm glow. The upper half is
// centred 264 px above the lower half's bottom edge and 24 px of it lie
// above a 480-line screen; the lower half's last 8 rows lie below it. The
// glow and the hero keep to rows 36 to 492 and fade out before the sides.
art::Pixels HeroPicture() {
  art::Canvas canvas(256, 512);
  cairo_t* cr = canvas.cr();
  OvalGlow(cr, 128, 264, 118, 1.0, 1.92, Hex(0xFFB050), 0.45);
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
