// The generated screen textures and land sets: every file the menus, the
// HUD, the shell and the level loader open exists, decodes through the
// game's decoder to the size its quad or sheet needs, keeps the colour-key
// rule, and holds the layout the drawing code relies on; the generator
// writes the same bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/crt/crt_file.h"
#include "platform/image/image_decode.h"
#include "screens/output.h"
#include "screens/parts.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
  const char* run = std::getenv("VEK_RUN_DIR");
  return fs::path(run ? run : ".") / "data";
}

enum class Rule {
  Keyed,     // colour-keyed BMP: a black background and visible art
  Opaque,    // every pixel visible (no exact black)
  Additive,  // added to the screen: black where nothing is added
  Alpha,     // TGA: no opaque black pixel, which the colour key would drop
};

struct Case {
  std::string path;  // under data/
  int width;
  int height;
  Rule rule;
};

std::vector<Case> Cases() {
  std::vector<Case> c;
  const std::string menu = "default/textures/menu/";
  for (const char* f :
       {"but_ng.tga", "but_load.tga", "but_opt.tga", "but_exit.tga", "but_help.tga", "but_back.tga",
        "but_yes.tga", "but_no.tga", "but_hi.tga", "but_cred.tga", "but_baby_mode.tga",
        "but_cool_mode.tga", "but_back_gp.tga", "but_back_mm.tga"})
    c.push_back({menu + f, 256, 32, Rule::Alpha});
  c.push_back({menu + "spin.bmp", 256, 32, Rule::Keyed});
  c.push_back({menu + "but_fon.bmp", 256, 32, Rule::Keyed});
  for (const char* f : {"roll_sound.bmp", "roll_music.bmp", "game_type_key.bmp", "but_accept.bmp"})
    c.push_back({menu + f, 64, 64, Rule::Keyed});
  for (const char* f : {"but_next.tga", "but_prev.tga", "mouse_ico.tga", "arrow_ico.tga"})
    c.push_back({menu + f, 64, 64, Rule::Alpha});
  c.push_back({menu + "up_vek.tga", 256, 256, Rule::Alpha});
  c.push_back({menu + "down_vek.tga", 256, 256, Rule::Alpha});
  c.push_back({menu + "logo_b1.tga", 256, 128, Rule::Alpha});
  c.push_back({menu + "logo_b2.tga", 256, 128, Rule::Alpha});

  const std::string help = menu + "help_pics/";
  c.push_back({help + "doors.bmp", 128, 128, Rule::Keyed});
  c.push_back({help + "vek.jpg", 128, 128, Rule::Opaque});
  c.push_back({help + "prizes.jpg", 256, 256, Rule::Opaque});
  c.push_back({help + "guns.jpg", 128, 128, Rule::Opaque});
  for (const char* f :
       {"freeze_w.bmp", "poison_w.bmp", "midas.bmp", "hazard_w.bmp", "mbobm_w.bmp", "shield.bmp",
        "crush.bmp", "eye.bmp", "stop.bmp", "phantom.bmp", "midas_w.bmp", "myst.bmp",
        "health10.bmp", "health30.bmp", "health50.bmp", "life.bmp"})
    c.push_back({help + f, 32, 32, Rule::Keyed});
  for (const char* f : {"scarab0.jpg", "box.jpg", "golem.jpg", "priest.jpg", "bomber0.jpg",
                        "ball.jpg", "antidravonik.jpg", "vuvariduv.jpg", "amoeba.jpg",
                        "bomber_p.jpg", "bomber_f.jpg", "superbomber.jpg"})
    c.push_back({help + f, 64, 64, Rule::Opaque});

  const std::string hud = "default/textures/gpmenu/";
  c.push_back({hud + "el1.tga", 128, 128, Rule::Alpha});
  c.push_back({hud + "scores.tga", 128, 64, Rule::Alpha});
  c.push_back({hud + "lev_logo.tga", 128, 64, Rule::Alpha});
  c.push_back({hud + "hbord.tga", 256, 16, Rule::Alpha});
  c.push_back({hud + "vbord.tga", 16, 256, Rule::Alpha});
  c.push_back({hud + "cbord.tga", 16, 16, Rule::Alpha});
  c.push_back({hud + "key_el.tga", 32, 32, Rule::Alpha});
  c.push_back({hud + "heart.tga", 32, 32, Rule::Alpha});
  c.push_back({hud + "btimer.tga", 64, 64, Rule::Alpha});
  c.push_back({hud + "mimic.tga", 256, 256, Rule::Alpha});
  c.push_back({hud + "gp_ico.bmp", 32, 32, Rule::Keyed});

  const std::string back = "default/textures/back/";
  c.push_back({back + "tex1.bmp", 512, 512, Rule::Opaque});
  c.push_back({back + "light.bmp", 256, 256, Rule::Additive});
  c.push_back({back + "blight.bmp", 256, 256, Rule::Additive});
  c.push_back({back + "load_logo.jpg", 256, 256, Rule::Opaque});
  c.push_back({back + "GAME_OVER.jpg", 256, 256, Rule::Opaque});
  c.push_back({back + "GAME_WIN.jpg", 256, 256, Rule::Opaque});
  c.push_back({"default/textures/cursor/cursor.tga", 256, 128, Rule::Alpha});

  for (const char* set : {"sands", "moss", "frost"}) {
    const std::string land = std::string(set) + "/textures/land/";
    const std::string walls = std::string(set) + "/textures/walls/";
    for (const char* f : {"l001w.bmp", "l001u.bmp", "l002u.bmp"})
      c.push_back({land + f, 256, 256, Rule::Opaque});
    c.push_back({walls + "walls.bmp", 128, 256, Rule::Opaque});  // solid blocks fill their frames
    c.push_back({walls + "doors.bmp", 128, 256, Rule::Keyed});
  }
  return c;
}

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
bool Black(uint32_t p) { return (p & 0xFFFFFF) == 0; }
uint32_t At(const DecodedImage& im, int x, int y) { return im.pixels[size_t(y) * im.width + x]; }

DecodedImage Load(const std::string& path) {
  DecodedImage im;
  EXPECT_TRUE(DecodeImageFile((DataDir() / path).string().c_str(), im)) << path;
  return im;
}

// True when the w x h frame at (x, y) holds something visible.
bool FrameVisible(const DecodedImage& im, int x0, int y0, int w, int h, bool alpha) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      uint32_t p = At(im, x, y);
      if (alpha ? (p >> 24) != 0 : !Black(p)) return true;
    }
  return false;
}

TEST(ScreensData, EveryFileDecodesToItsSizeAndKeepsTheColourKey) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.path);
    DecodedImage im = Load(c.path);
    ASSERT_EQ(im.width, c.width);
    ASSERT_EQ(im.height, c.height);
    EXPECT_TRUE(PowerOfTwo(im.width) && PowerOfTwo(im.height));
    size_t black = 0, opaque_black = 0;
    for (uint32_t p : im.pixels) {
      black += Black(p);
      opaque_black += Black(p) && (p >> 24) == 0xFF;
    }
    switch (c.rule) {
      case Rule::Keyed:
      case Rule::Additive:
        EXPECT_GT(black, 0u) << "no transparent background";
        EXPECT_LT(black, im.pixels.size()) << "nothing visible";
        break;
      case Rule::Opaque:
        EXPECT_EQ(black, 0u) << "visible pixels exactly black would turn transparent";
        break;
      case Rule::Alpha:
        EXPECT_EQ(opaque_black, 0u) << "opaque black pixels would turn transparent";
        break;
    }
  }
}

// Sheets: every frame the game draws holds a picture.
TEST(ScreensData, EverySheetFrameIsDrawn) {
  DecodedImage cursor = Load("default/textures/cursor/cursor.tga");
  ASSERT_EQ(cursor.width, 256);
  for (int f = 0; f < 32; ++f)  // row-major 8 x 4
    EXPECT_TRUE(FrameVisible(cursor, (f % 8) * 32, (f / 8) * 32, 32, 32, true)) << "cursor " << f;
  DecodedImage face = Load("default/textures/gpmenu/mimic.tga");
  ASSERT_EQ(face.width, 256);
  for (int f = 0; f < 16; ++f)  // column-major 4 x 4
    EXPECT_TRUE(FrameVisible(face, (f / 4) * 64, (f % 4) * 64, 64, 64, true)) << "face " << f;
  for (const char* set : {"sands", "moss", "frost"}) {
    SCOPED_TRACE(set);
    DecodedImage blocks = Load(std::string(set) + "/textures/walls/walls.bmp");
    ASSERT_EQ(blocks.height, 256);
    for (int f : {0, 1, 2, 4, 5, 6})  // the frames of kinds 132-137, 2 x 4 down the columns
      EXPECT_TRUE(FrameVisible(blocks, (f / 4) * 64, (f % 4) * 64, 64, 64, false)) << "block " << f;
    DecodedImage gate = Load(std::string(set) + "/textures/walls/doors.bmp");
    ASSERT_EQ(gate.height, 256);
    EXPECT_TRUE(FrameVisible(gate, 0, 0, 128, 128, false));
    EXPECT_TRUE(FrameVisible(gate, 0, 128, 128, 128, false));
    size_t differ = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) differ += At(gate, x, y) != At(gate, x, y + 128);
    EXPECT_GT(differ, 128u * 8) << "the open gate looks like the closed one";
  }
}

// The hit-point bar is drawn before the corner panel, so the panel leaves
// the bar's place (25 x 52 at (105.5, 59) of the picture) clear.
TEST(ScreensData, CornerPanelLeavesTheBarSlotOpen) {
  DecodedImage panel = Load("default/textures/gpmenu/el1.tga");
  ASSERT_EQ(panel.width, 128);
  for (int y = 33; y < 85; ++y)
    for (int x = 93; x < 118; ++x) ASSERT_EQ(At(panel, x, y) >> 24, 0u) << x << "," << y;
  EXPECT_EQ(At(panel, 64, 20) >> 24, 0xFFu);
}

// The floor compiler puts any floor cell beside any other: all cells of
// both floor atlases of a set end in the same joint colour at their rims.
TEST(ScreensData, FloorCellsShareTheirRim) {
  for (const char* set : {"sands", "moss", "frost"}) {
    SCOPED_TRACE(set);
    std::set<uint32_t> rims;
    for (const char* f : {"l001u.bmp", "l002u.bmp"}) {
      DecodedImage atlas = Load(std::string(set) + "/textures/land/" + f);
      ASSERT_EQ(atlas.width, 256);
      for (int cell = 0; cell < 16; ++cell) {
        const int x0 = (cell / 4) * 64, y0 = (cell % 4) * 64;
        for (int i = 0; i < 64; ++i) {
          rims.insert(At(atlas, x0 + i, y0));
          rims.insert(At(atlas, x0 + i, y0 + 63));
          rims.insert(At(atlas, x0, y0 + i));
          rims.insert(At(atlas, x0 + 63, y0 + i));
        }
      }
    }
    EXPECT_EQ(rims.size(), 1u);
  }
}

// A wall tile's cell is the mask of its wall neighbours (1 up, 2 right,
// 4 down, 8 left). Towards a neighbouring wall the tile shows no rim: its
// edge is the edge of the all-walls tile (15), so joined walls run on.
TEST(ScreensData, WallTilesJoinTowardsTheirNeighbours) {
  for (const char* set : {"sands", "moss", "frost"}) {
    SCOPED_TRACE(set);
    DecodedImage atlas = Load(std::string(set) + "/textures/land/l001w.bmp");
    ASSERT_EQ(atlas.width, 256);
    auto px = [&](int cell, int x, int y) {
      return At(atlas, (cell / 4) * 64 + x, (cell % 4) * 64 + y);
    };
    struct Edge {
      int bits;  // the neighbours this edge needs to be joined
      bool vertical;
      int line;  // column or row of the edge
    };
    const Edge edges[] = {{2 | 4, true, 63}, {8 | 4, true, 0}, {1 | 2 | 8, false, 0}};
    for (const Edge& e : edges) {
      for (int mask = 0; mask < 16; ++mask) {
        if ((mask & e.bits) != e.bits) continue;
        for (int i = 8; i < 56; ++i) {  // away from the corners
          uint32_t a = e.vertical ? px(mask, e.line, i) : px(mask, i, e.line);
          uint32_t b = e.vertical ? px(15, e.line, i) : px(15, i, e.line);
          ASSERT_EQ(a, b) << "mask " << mask << " at " << i;
        }
      }
    }
    // And towards the floor it does show one: mask 0 differs from 15 at every edge.
    EXPECT_NE(px(0, 0, 32), px(15, 0, 32));
    EXPECT_NE(px(0, 63, 32), px(15, 63, 32));
    EXPECT_NE(px(0, 32, 0), px(15, 32, 0));
    EXPECT_NE(px(0, 32, 63), px(15, 32, 63));
  }
}

// The light layers scroll half their height and jump back: their two
// halves are the same picture.
TEST(ScreensData, LightLayersRepeatEveryHalfHeight) {
  for (const char* f : {"light.bmp", "blight.bmp"}) {
    SCOPED_TRACE(f);
    DecodedImage im = Load(std::string("default/textures/back/") + f);
    ASSERT_EQ(im.height, 256);
    int worst = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < im.width; ++x) {
        uint32_t a = At(im, x, y), b = At(im, x, y + 128);
        for (int s = 0; s < 24; s += 8)
          worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
      }
    EXPECT_LE(worst, 1);
  }
}

// The main menu's pictures at their places on the smallest screen the game
// offers (640 x 480; the larger ones show more around the same centre):
// nothing visible falls off the screen, and a picture fades out before the
// edge of its quad, except where two halves meet.
TEST(ScreensData, MainMenuPicturesFitTheSmallestScreen) {
  struct Picture {
    const char* file;
    int x, y;                    // the quad's centre, pixels from the screen centre, y up
    bool open_left, open_right;  // joined to the other half on that side
    bool open_top, open_bottom;
  };
  const Picture pictures[] = {
      {"logo_b1.tga", -38, 170, false, true, false, false},
      {"logo_b2.tga", 218, 170, true, false, false, false},
      {"up_vek.tga", -170, 136, false, false, false, true},
      {"down_vek.tga", -170, -120, false, false, true, false},
  };
  const int half_w = 640 / 2, half_h = 480 / 2;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.file);
    DecodedImage im = Load(std::string("default/textures/menu/") + p.file);
    ASSERT_GT(im.width, 0);
    const int left = p.x - im.width / 2, top = p.y + im.height / 2;
    int off_screen = 0, on_edge = 0;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        if ((At(im, x, y) >> 24) == 0) continue;
        const int sx = left + x, sy = top - y;  // the texel's screen pixel, y up
        off_screen += sx < -half_w || sx >= half_w || sy <= -half_h || sy > half_h;
        on_edge += (x == 0 && !p.open_left) || (x == im.width - 1 && !p.open_right) ||
                   (y == 0 && !p.open_top) || (y == im.height - 1 && !p.open_bottom);
      }
    EXPECT_EQ(off_screen, 0) << "visible texels off a 640 x 480 screen";
    EXPECT_EQ(on_edge, 0) << "visible texels on the quad's edge";
  }
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::vector<uint8_t> bytes;
  crt_read_all(path.string().c_str(), "rb", bytes);
  return bytes;
}

// Drawing everything again gives the same bytes as the tree holds, and
// exactly the files of the table.
TEST(ScreensData, GenerationIsDeterministicAndCoversTheTable) {
  const fs::path again = fs::current_path() / "screens_again";
  fs::remove_all(again);
  screens::Output out(again.string(), "");
  screens::WriteAll(out);
  ASSERT_TRUE(out.ok());

  std::set<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(again))
    if (entry.is_regular_file()) written.insert(fs::relative(entry.path(), again).generic_string());
  std::set<std::string> expected;
  for (const Case& c : Cases()) expected.insert(c.path);
  EXPECT_EQ(written, expected);

  for (const std::string& path : written) {
    SCOPED_TRACE(path);
    std::vector<uint8_t> a = ReadBytes(again / path), b = ReadBytes(DataDir() / path);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "differs from the generated tree";
  }
  fs::remove_all(again);
}

}  // namespace
