/*
 * Composes mock play, menu and level-grid screens from the pictures Output kept, and writes each
 * as a PNG into the sheet folder. Textures are looked up by path, so all saving must be done
 * first. A screen is skipped when a texture it is built on is absent, while smaller pieces are
 * left out one by one. Screen does the placing and blending, and later draws cover earlier ones.
 */
#include "screens/preview.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "screens/kit.h"

namespace screens {

namespace {

// Modulates by an ARGB tint, as the game's diffuse colour does.
art::Pixels Tinted(art::Pixels p, uint32_t tint) {
  const int ta = art::Alpha(tint), tr = art::Red(tint), tg = art::Green(tint), tb = art::Blue(tint);
  for (uint32_t& c : p.argb) {
    // Integer division rounds down: a channel of 200 under a tint of 0x8C (140) gives 28000 / 255
    // = 109. A tint channel of 255 changes nothing.
    c = art::Argb(art::Alpha(c) * ta / 255, art::Red(c) * tr / 255, art::Green(c) * tg / 255,
                  art::Blue(c) * tb / 255);
  }
  return p;
}

// A screen of w x h; sprites placed from the centre with y up, texts from
// the top left with y down, as the game does.
class Screen {
 public:
  Screen(int w, int h) : canvas_(w, h), w_(w), h_(h) {
    // An opaque black base, so places no sprite covers come out black rather than transparent.
    cairo_rectangle(cr(), 0, 0, w, h);
    cairo_set_source_rgb(cr(), 0, 0, 0);
    cairo_fill(cr());
  }
  cairo_t* cr() const { return canvas_.cr(); }

  // (x, y) is the sprite's centre and dw x dh its size on screen, whatever the picture's own size.
  void Sprite(const art::Pixels& p, double x, double y, double dw, double dh,
              uint32_t tint = 0xFFFFFFFF, bool additive = false) {
    art::Pixels t = tint == 0xFFFFFFFF ? p : Tinted(p, tint);
    cairo_surface_t* s = art::ToSurface(t);
    cairo_save(cr());
    // At 640 x 480 a 16 x 16 sprite at (-312, 232) lands at 320 - 312 - 8 = 0 and 240 - 232 - 8 =
    // 0, exactly in the top left corner.
    cairo_translate(cr(), w_ / 2.0 + x - dw / 2, h_ / 2.0 - y - dh / 2);
    cairo_scale(cr(), dw / p.width, dh / p.height);
    cairo_set_source_surface(cr(), s, 0, 0);
    // The filter belongs to the source pattern, so it can only be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr()), CAIRO_FILTER_BILINEAR);
    if (additive) cairo_set_operator(cr(), CAIRO_OPERATOR_ADD);
    cairo_paint(cr());
    cairo_restore(cr());
    cairo_surface_destroy(s);
  }
  void Text(double x, double y, uint32_t argb, const char* text, bool centre = false) {
    cairo_save(cr());
    cairo_select_font_face(cr(), "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr(), 15);
    cairo_text_extents_t e;
    cairo_text_extents(cr(), text, &e);
    if (centre) x -= e.x_advance / 2;
    // Cairo places text by its baseline, so the given top is moved down 12 px for the 15 px font.
    cairo_move_to(cr(), x, y + 12);
    cairo_set_source_rgba(cr(), art::Red(argb) / 255.0, art::Green(argb) / 255.0,
                          art::Blue(argb) / 255.0, art::Alpha(argb) / 255.0);
    cairo_show_text(cr(), text);
    cairo_restore(cr());
  }
  art::Pixels pixels() const { return canvas_.pixels(); }
  int w() const { return w_; }
  int h() const { return h_; }

 private:
  art::Canvas canvas_;
  int w_, h_;
};

// '#' wall, '.' floor, ',' paved floor.
const char* const kMaze[8] = {
    "##########", "#..,,,,..#", "#.##,,##.#", "#........#",
    "#.#.##.#.#", "#..,,,,..#", "#..#..#..#", "##########",
};

// Floor variants as the level compiler picks them: mostly the plainest.
int Variant(art::Rng& rng) {
  // Rolls 0 to 59 take variants 0 to 3, 60 to 91 take 4 to 11, and the rest 12 to 15.
  int roll = rng.Int(0, 99);
  return roll < 60 ? rng.Int(0, 3) : roll < 92 ? rng.Int(4, 11) : rng.Int(12, 15);
}

void PlayScreen(Output& out, const char* set) {
  const std::string land = std::string(set) + "/textures/land/";
  const std::string walls = std::string(set) + "/textures/walls/";
  const art::Pixels* wall = out.Stored(land + "l001w.bmp");
  const art::Pixels* floor = out.Stored(land + "l001u.bmp");
  const art::Pixels* paved = out.Stored(land + "l002u.bmp");
  const art::Pixels* blocks = out.Stored(walls + "walls.bmp");
  const art::Pixels* gate = out.Stored(walls + "doors.bmp");
  if (!wall || !floor || !paved || !blocks || !gate) return;
  Screen s(640, 480);
  // Seeded from the set's name, so a set gets the same floor on every run.
  art::Rng rng(art::SeedFrom(set));
  auto is_wall = [](int c, int r) {
    // Cells outside the map count as wall. The range tests must stand before the kMaze lookup to
    // keep it in bounds.
    return c < 0 || r < 0 || c >= 10 || r >= 8 || kMaze[r][c] == '#';
  };
  // Floor tiles: 64 x 64 from the top-left corner of the screen.
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 10; ++c) {
      // Drawn for wall cells too, so turning a floor cell into wall leaves the variants of the
      // others unchanged.
      int a = Variant(rng);
      const art::Pixels* atlas = kMaze[r][c] == ',' ? paved : floor;
      if (is_wall(c, r)) {
        atlas = wall;
        // The wall tile is a mask of its wall neighbours: 1 above, 2 right, 4 below, 8 left. Cell
        // (2, 2) has wall only to its right, so it takes tile 2.
        a = (is_wall(c, r - 1) ? 1 : 0) | (is_wall(c + 1, r) ? 2 : 0) |
            (is_wall(c, r + 1) ? 4 : 0) | (is_wall(c - 1, r) ? 8 : 0);
      }
      // Atlas tiles are numbered down the columns: tile 13 is column 3, row 1, cropped at (192,
      // 64).
      art::Pixels tile = Crop(*atlas, (a / 4) * 64, (a % 4) * 64, 64, 64);
      s.Sprite(tile, c * 64 + 32 - 320, 240 - (r * 64 + 32), 64, 64);
    }
  }
  // Blocks (2 x 1 cells, sprite reaching one cell up) and the gate (4 x 2
  // cells, sprite reaching two cells up), at cell positions.
  struct Block {
    // These cells are 32 px, half a maze tile. Block {4, 7, 0} gets its centre at (-160, 16) and
    // covers pixels 128 to 192 across and 192 to 256 down, so its base is row 7.
    int c, r, frame;
  };
  const Block placed[] = {{4, 7, 0},  {6, 7, 1},   {12, 7, 2},  {14, 9, 4},
                          {2, 11, 5}, {10, 11, 6}, {16, 11, 0}, {6, 13, 1}};
  for (const Block& b : placed) {
    art::Pixels f = Crop(*blocks, (b.frame / 4) * 64, (b.frame % 4) * 64, 64, 64);
    s.Sprite(f, b.c * 32 + 32 - 320, 240 - b.r * 32, 64, 64);
  }
  art::Pixels closed = Crop(*gate, 0, 0, 128, 128);
  // Gives centre (0, 176), so the gate spans pixels 256 to 384 across and 0 to 128 down.
  s.Sprite(closed, 8 * 32 + 64 - 320, 240 - (3 * 32 - 32), 128, 128);

  // HUD, as placed at 640 x 480.
  const std::string hud = "default/textures/gpmenu/";
  auto piece = [&](const char* file) { return out.Stored(hud + file); };
  const art::Pixels *hb = piece("hbord.tga"), *vb = piece("vbord.tga"), *cb = piece("cbord.tga");
  if (hb && vb && cb) {
    s.Sprite(*hb, 0, -232, 640, 16);
    s.Sprite(*hb, 0, 232, 640, 16);
    s.Sprite(*vb, 312, 0, 16, 480);
    s.Sprite(*vb, -312, 0, 16, 480);
    // Corners go last to cover the ends of the bars where they cross.
    for (double x : {-312.0, 312.0})
      for (double y : {-232.0, 232.0}) s.Sprite(*cb, x, y, 16, 16);
  }
  art::Pixels bar(25, 52, 0xFFFF1E1E);
  // Shows 39 of 52 rows, three quarters full. Moving the centre down by half the missing 13 rows
  // keeps the bottom edge at -197, where a full bar would end. It is drawn before el1.tga, which
  // overlaps it.
  s.Sprite(Crop(bar, 0, 0, 25, 39), 297.5, -171 - 6.5, 25, 39);
  if (const art::Pixels* el1 = piece("el1.tga")) s.Sprite(*el1, 256, -176, 128, 128);
  if (const art::Pixels* face = piece("mimic.tga"))
    s.Sprite(Crop(*face, 0, 0, 64, 64), 256, -181, 64, 64);
  if (const art::Pixels* heart = piece("heart.tga"))
    for (int i = 0; i < 3; ++i) s.Sprite(*heart, 224 + i * 16, -224, 32, 32);
  if (const art::Pixels* sc = piece("scores.tga")) s.Sprite(*sc, -240, -192, 128, 64);
  s.Text(46, 480 - 48, 0xFFFFFF00, "00001234");
  if (const art::Pixels* lev = piece("lev_logo.tga")) s.Sprite(*lev, 0, 208, 256, 64);
  s.Text(320, 20, 0xFFFFFF00, "Level 1", true);
  if (const art::Pixels* key = piece("key_el.tga")) {
    s.Sprite(*key, 288, 208, 48, 48);
    art::Canvas k(32, 32);
    DrawKey(k.cr(), 16, 16, 28, -0.6);
    s.Sprite(k.pixels(), 288, 208, 32, 32);
    // This tint scales alpha as well as colour, so these two slots look faded beside the one
    // holding a key.
    for (int i = 1; i < 3; ++i) s.Sprite(*key, 288, 208 - 32 * i, 48, 48, 0x8C8C8C8C);
  }
  if (const art::Pixels* ico = piece("gp_ico.bmp")) s.Sprite(*ico, -304, 224, 32, 32);
  if (const art::Pixels* timer = piece("btimer.tga")) {
    s.Sprite(*timer, 272, 0, 64, 64);
    s.Text(640 - 16 - (64 + 12) / 2, 240 - 7, 0xFFFFFF00, "15");
  }
  if (const art::Pixels* cursor = out.Stored("default/textures/cursor/cursor.tga"))
    s.Sprite(Crop(*cursor, 0, 32, 32, 32), -100, 40, 32, 32);
  art::WritePng(out.sheet_dir() + "/screen_" + set + ".png", s.pixels());
}

void MainMenuScreen(Output& out) {
  const std::string menu = "default/textures/menu/";
  auto tex = [&](const std::string& path) { return out.Stored(path); };
  const art::Pixels* back = tex("default/textures/back/tex1.bmp");
  const art::Pixels* light = tex("default/textures/back/blight.bmp");
  if (!back || !light) return;
  Screen s(640, 480);
  s.Sprite(*back, 0, 0, 640, 480, 0xFF4E78FF);
  // Added to what is already there, so it has to follow the backdrop.
  s.Sprite(Crop(*light, 0, 40, 256, 128), 0, 0, 640, 480, 0xFFFFFFFF, true);
  // The centres lie 256 apart, equal to the height, so the halves meet at y = 8 without a gap. The
  // logo halves join the same way at x = 90.
  if (auto* p = tex(menu + "down_vek.tga")) s.Sprite(*p, -170, -120, 256, 256);
  if (auto* p = tex(menu + "up_vek.tga")) s.Sprite(*p, -170, 136, 256, 256);
  if (auto* p = tex(menu + "logo_b1.tga")) s.Sprite(*p, -38, 170, 256, 128);
  if (auto* p = tex(menu + "logo_b2.tga")) s.Sprite(*p, 218, 170, 256, 128);
  struct Item {
    const char* file;
    double y;
  };
  const Item items[] = {{"but_ng.tga", 70},    {"but_load.tga", 30}, {"but_help.tga", -10},
                        {"but_opt.tga", -50},  {"but_hi.tga", -90},  {"but_cred.tga", -130},
                        {"but_exit.tga", -210}};
  for (const Item& i : items) {
    if (const art::Pixels* p = tex(menu + i.file))
      s.Sprite(*p, 100, i.y, 256, 32, i.y == 70 ? 0xFF00FF00 : 0xFFFFFFFF);
  }
  s.Text(640 - 50, 480 - 30, 0xFFFFFF00, "v 1.01");
  if (const art::Pixels* cursor = out.Stored("default/textures/cursor/cursor.tga"))
    s.Sprite(Crop(*cursor, 0, 32, 32, 32), 150, 30, 32, 32);
  art::WritePng(out.sheet_dir() + "/screen_menu.png", s.pixels());
}

// The level grid and the options page over the dark panel.
void GridScreen(Output& out) {
  const std::string menu = "default/textures/menu/";
  const art::Pixels* back = out.Stored("default/textures/back/tex1.bmp");
  const art::Pixels* cell = out.Stored(menu + "game_type_key.bmp");
  if (!back || !cell) return;
  Screen s(640, 480);
  s.Sprite(*back, 0, 0, 640, 480, 0xFF4E78FF);
  // Black at alpha 0x96 (150 of 255) lets about 41% of the backdrop through.
  art::Pixels panel(620, 460, 0x96000000);
  s.Sprite(panel, 0, 0, 620, 460);
  for (int i = 0; i < 25; ++i) {
    // Five cells to a row, 79 px apart: i = 7 is column 2, row 1, centred at (0, 99).
    double x = -158 + 79 * (i % 5), y = 178 - 79 * (i / 5);
    // The test for 3 comes first, or the focused cell would turn white with the rest of 0 to 5.
    // Later cells are dimmed as locked.
    uint32_t tint = i == 3 ? 0xFF00FF00 : i <= 5 ? 0xFFFFFFFF : 0x80808080;
    s.Sprite(*cell, x, y, 64, 64, tint);
    char n[4];
    std::snprintf(n, sizeof n, "%d", i + 1);
    // Converts the centred, y-up position to the text's top-left origin: i = 7 prints "8" at (330,
    // 153).
    s.Text(320 + x + 10, 240 - y + 12, 0xFFFF1E00, n);
  }
  if (const art::Pixels* p = out.Stored(menu + "but_back.tga")) s.Sprite(*p, 0, -200, 256, 32);
  if (const art::Pixels* p = out.Stored(menu + "but_next.tga")) s.Sprite(*p, 256, -176, 64, 64);
  art::WritePng(out.sheet_dir() + "/screen_grid.png", s.pixels());
}

}  // namespace

void WritePreviews(Output& out) {
  // Without a sheet folder Output keeps no pictures, so there would be nothing to compose.
  if (out.sheet_dir().empty()) return;
  for (const char* set : {"sands", "moss", "frost"}) PlayScreen(out, set);
  MainMenuScreen(out);
  GridScreen(out);
}

}  // namespace screens
