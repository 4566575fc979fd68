// The play screen's sprite textures in the run folder: every file the game
// loads exists, decodes through the game's own loader to the size its sprite
// sheet needs, follows the black colour key, keeps used frames filled and
// unused ones empty, and is exactly what the generator draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "artlib/image_write.h"
#include "artlib/pixels.h"
#include "platform/crt/crt_file.h"
#include "platform/image/image_decode.h"
#include "sprites/sprite_set.h"

namespace {

// The kind decides which pixels Empty takes for empty and which checks a frame gets. Mixed is
// resolved frame by frame to Keyed or Additive and is not passed to Empty itself.
enum Kind {
  Keyed,     // BMP under the black colour key
  Additive,  // BMP drawn with additive blending
  Mixed,     // BMP with keyed and additive frames (keyed ones listed)
  Alpha,     // TGA with its own alpha
};

struct Sheet {
  int frame_w, frame_h, columns, rows;
};

struct Expected {
  std::string path;
  int width, height;
  Kind kind;
  Sheet sheet;
  std::vector<int> used;   // frames that must show something; empty: all
  std::vector<int> keyed;  // Mixed: the keyed frames
  bool contained;          // every frame's outer ring is empty
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Expected; without it a failing parameter is printed as raw bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.path; }

// The names give the frame size and the number of frames, not the grid: k64x8 is 2 columns by 4
// rows of 64 x 64 frames, a 128 x 256 texture.
constexpr Sheet k64x16{64, 64, 4, 4};
constexpr Sheet k64x8{64, 64, 2, 4};
constexpr Sheet k32x32{32, 32, 8, 4};
constexpr Sheet k32x4{32, 32, 2, 2};
constexpr Sheet k32x16{32, 32, 4, 4};
constexpr Sheet k128x16{128, 128, 4, 4};

// Both ends are included: Range(0, 14) lists 15 frames and leaves the last of 16 to be checked as
// unused. A last below first gives an empty list, which Expected reads as every frame used.
std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// In bonus_utils.bmp these are the used frames; in bonus_utils_active.bmp they are the keyed ones.
// Frames run down the columns, four to a column, so frame 31 lies at (224, 96).
const std::vector<int> kBonusFrames = {0, 1, 2, 3, 4, 5, 6, 24, 25, 26, 27, 31};

std::vector<Expected> Table() {
  std::vector<Expected> t;
  auto unit = [&](const std::string& path) {
    t.push_back({path, 256, 256, Keyed, k64x16, {}, {}, true});
  };
  const char* hero_dirs[] = {"up_right",  "right", "down_right", "down",
                             "down_left", "left",  "up_left",    "up"};
  for (const char* d : hero_dirs) unit(std::string("units/dravonik/hero_") + d + ".bmp");
  for (const char* f : {"hero_stand0", "hero_stand1", "hero_attack0_ur_r", "hero_attack0_dr_d",
                        "hero_attack0_dl_l", "hero_attack0_ul_u", "hero_attack1"})
    unit(std::string("units/dravonik/") + f + ".bmp");
  t.push_back({"units/dravonik/hero_death.bmp", 128, 256, Keyed, k64x8, {}, {}, true});
  const char* dirs[] = {"ur", "r", "dr", "d", "dl", "l", "ul", "u"};
  for (const char* kind : {"golem", "priest"}) {
    for (const char* d : dirs) unit(std::string("units/") + kind + "/" + kind + "_" + d + ".bmp");
    for (int i = 0; i < 2; ++i)
      unit(std::string("units/") + kind + "/" + kind + "_attack" + std::to_string(i) + ".bmp");
  }
  for (const char* f : {"summoner_run0", "summoner_run1", "summoner_attack0", "summoner_attack1"})
    unit(std::string("units/summoner/") + f + ".bmp");
  t.push_back(
      {"units/summoner/summoner_aura.bmp", 256, 256, Additive, k64x16, Range(0, 14), {}, true});
  t.push_back({"units/scarab/scarab0.bmp", 256, 128, Keyed, k32x32, {}, {}, true});
  unit("units/bombers/bombers.bmp");
  for (const char* f :
       {"units/amoeba/amoeba.bmp", "units/ball/ball.bmp", "units/crazy_scull/cs.bmp"})
    t.push_back({f, 64, 64, Keyed, k32x4, {}, {}, true});
  unit("units/guns/guns0.bmp");
  t.push_back({"weapon/grenade0.bmp", 256, 32, Mixed, {32, 32, 8, 1}, {}, {0, 5, 6}, true});
  for (const char* f : {"weapon/bomb0.bmp", "weapon/bomb_freeze.bmp", "weapon/bomb_poison.bmp",
                        "weapon/bomb_midas.bmp", "weapon/bomb_hazard.bmp"})
    t.push_back({f, 64, 64, Keyed, k32x4, {}, {}, true});
  t.push_back({"lightmaps/shadow0.tga", 64, 32, Alpha, {64, 32, 1, 1}, {}, {}, false});
  t.push_back({"lightmaps/expl0_wave.bmp", 256, 128, Additive, {256, 128, 1, 1}, {}, {}, true});
  t.push_back({"lightmaps/expl0_flame0.bmp", 512, 512, Additive, k128x16, {}, {}, true});
  t.push_back({"lightmaps/expl0_flame1.bmp", 512, 512, Additive, k128x16, Range(0, 4), {}, true});
  t.push_back({"lightmaps/splinter.tga", 128, 128, Alpha, k32x16, Range(0, 7), {}, true});
  for (const char* f :
       {"lightmaps/trace0.bmp", "lightmaps/trace_freeze.bmp", "lightmaps/trace_poison.bmp",
        "lightmaps/trace_midas.bmp", "lightmaps/trace_basic.bmp", "lightmaps/trace_hazard.bmp"})
    t.push_back({f, 128, 128, Additive, k32x16, {}, {}, true});
  t.push_back({"lightmaps/ruins0.bmp", 32, 32, Keyed, {32, 32, 1, 1}, {}, {}, true});
  t.push_back({"lightmaps/blood.tga", 128, 128, Alpha, k32x16, {}, {}, true});
  t.push_back({"lightmaps/meat.tga", 128, 128, Alpha, k32x16, Range(0, 3), {}, true});
  // The respawn beam (frames 8-15) stands on the frame's bottom edge.
  t.push_back({"lightmaps/respawn.bmp", 128, 128, Additive, k32x16, {}, {}, false});
  t.push_back({"lightmaps/battle_aura.bmp", 128, 128, Additive, k32x16, Range(0, 14), {}, true});
  t.push_back({"lightmaps/shin.bmp", 128, 128, Additive, {128, 128, 1, 1}, {}, {}, true});
  t.push_back({"lightmaps/fire.tga", 128, 256, Alpha, k64x8, {}, {}, true});
  t.push_back({"bonuses/bonus_gold.bmp", 256, 128, Keyed, k32x32, {}, {}, true});
  t.push_back({"bonuses/bonus_utils.bmp", 256, 128, Keyed, k32x32, kBonusFrames, {}, true});
  std::vector<int> active = kBonusFrames;
  // Frame 30 is used but not in the keyed list, so it is checked as additive, and so are the 19
  // unused frames, which must then be no brighter than 2 in any channel.
  active.push_back(30);
  t.push_back(
      {"bonuses/bonus_utils_active.bmp", 256, 128, Mixed, k32x32, active, kBonusFrames, true});
  t.push_back({"bonuses/bonus_health.bmp", 64, 64, Keyed, k32x4, {}, {}, true});
  t.push_back({"doors_keys/keys.bmp", 32, 32, Keyed, {32, 32, 1, 1}, {}, {}, true});
  t.push_back({"doors_keys/lock.bmp", 64, 64, Keyed, k32x4, {}, {}, true});
  t.push_back({"objects/objects.bmp", 256, 256, Keyed, k64x16, {}, {}, true});
  return t;
}

std::string TexturePath(const std::string& path) {
  const char* run = std::getenv("VEK_RUN_DIR");
  return std::string(run ? run : ".") + "/data/default/textures/" + path;
}

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Column-major frame origin.
void FrameOrigin(const Sheet& s, int f, int* x, int* y) {
  *x = (f / s.rows) * s.frame_w;
  *y = (f % s.rows) * s.frame_h;
}

// The limits differ by kind: alpha below 8 for Alpha, up to 2 in each colour channel for Additive,
// where such a pixel adds next to nothing, and exact black for Keyed, whatever its alpha byte.
bool Empty(uint32_t p, Kind kind) {
  if (kind == Alpha) return (p >> 24) < 8;
  if (kind == Additive) return ((p >> 16) & 0xFF) <= 2 && ((p >> 8) & 0xFF) <= 2 && (p & 0xFF) <= 2;
  return (p & 0xFFFFFF) == 0;
}

int MaxChannel(uint32_t p) {
  return std::max<int>({int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)});
}

bool Contains(const std::vector<int>& v, int x) {
  for (int i : v)
    if (i == x) return true;
  return false;
}

class SpriteFiles : public ::testing::TestWithParam<Expected> {};

// Size and type are checked first; then each frame is scanned once to count its visible, black,
// too dark and outer-ring pixels, and the counts are judged by the frame's rule.
TEST_P(SpriteFiles, DecodesToItsSheetAndKeepsTheColourKey) {
  const Expected& e = GetParam();
  DecodedImage img;
  ASSERT_TRUE(DecodeImageFile(TexturePath(e.path).c_str(), img)) << e.path;
  EXPECT_EQ(img.width, e.width) << e.path;
  EXPECT_EQ(img.height, e.height) << e.path;
  EXPECT_TRUE(PowerOfTwo(img.width) && PowerOfTwo(img.height)) << e.path;
  // This checks the table row itself: the frame loop takes its offsets from the sheet, so a grid
  // that did not match the stated size would miss pixels or run past the image.
  ASSERT_EQ(e.sheet.frame_w * e.sheet.columns, e.width) << "table sheet of " << e.path;
  ASSERT_EQ(e.sheet.frame_h * e.sheet.rows, e.height) << "table sheet of " << e.path;
  // The size checks above do not end the test, and px has no bounds check, so a wrong size has to
  // stop here.
  if (img.width != e.width || img.height != e.height) return;
  const std::string ext = e.path.substr(e.path.size() - 3);
  EXPECT_EQ(img.type, ext == "tga" ? ImageFileType::Tga : ImageFileType::Bmp) << e.path;

  auto px = [&](int x, int y) { return img.pixels[size_t(y) * img.width + x]; };
  const int frames = e.sheet.columns * e.sheet.rows;
  for (int f = 0; f < frames; ++f) {
    int x0, y0;
    FrameOrigin(e.sheet, f, &x0, &y0);
    bool used = e.used.empty() || Contains(e.used, f);
    bool keyed = e.kind == Keyed || (e.kind == Mixed && Contains(e.keyed, f));
    // For grenade0.bmp this gives Keyed for frame 5 and Additive for frame 1.
    Kind rule = keyed ? Keyed : e.kind == Mixed ? Additive : e.kind;
    int shown = 0, black = 0, too_dark = 0, ring = 0;
    for (int y = 0; y < e.sheet.frame_h; ++y) {
      for (int x = 0; x < e.sheet.frame_w; ++x) {
        uint32_t p = px(x0 + x, y0 + y);
        bool empty = Empty(p, rule);
        if (!empty) ++shown;
        if ((p & 0xFFFFFF) == 0) ++black;
        // Keyed: a visible pixel is clearly above black, so no loader, format
        // conversion or filter turns it into the key.
        if (keyed && (p & 0xFFFFFF) != 0 && MaxChannel(p) < 8) ++too_dark;
        bool edge = x == 0 || y == 0 || x == e.sheet.frame_w - 1 || y == e.sheet.frame_h - 1;
        if (edge && !empty) ++ring;
      }
    }
    // Integer division sets the limits: a 32 x 32 frame has 1024 pixels, so a used one needs at
    // least 20 visible pixels, and 102 black ones if keyed; a 64 x 64 frame needs 81 and 409.
    const int area = e.sheet.frame_w * e.sheet.frame_h;
    if (used) {
      EXPECT_GE(shown, area / 50) << e.path << " frame " << f << " is (nearly) empty";
    } else {
      EXPECT_EQ(shown, 0) << e.path << " unused frame " << f << " is not empty";
    }
    if (keyed) {
      EXPECT_EQ(too_dark, 0) << e.path << " frame " << f << " has visible pixels next to black";
      if (used) {
        EXPECT_GE(black, area / 10) << e.path << " frame " << f << " has no black background";
      }
    }
    // The ring is one pixel wide, the cell's border with its neighbours; shadow0.tga and
    // respawn.bmp are exempt in the table.
    if (e.contained) {
      EXPECT_EQ(ring, 0) << e.path << " frame " << f << " runs over its cell's edge";
    }
  }
  // Taken over the whole texture and not per frame. A TGA whose alpha is 255 throughout has lo =
  // 255 and fails the second check; one that nowhere reaches full opacity fails the first.
  if (e.kind == Alpha) {
    int lo = 255, hi = 0;
    for (uint32_t p : img.pixels) {
      lo = std::min<int>(lo, p >> 24);
      hi = std::max<int>(hi, p >> 24);
    }
    EXPECT_EQ(hi, 255) << e.path;
    EXPECT_LT(lo, 160) << e.path << " carries no real alpha";
  }
}

// GoogleTest takes only letters, digits and underscores in these names and needs them unique:
// units/ball/ball.bmp becomes units_ball_ball_bmp, and two paths that differ only in punctuation
// would clash. The cast is there because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Textures, SpriteFiles, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                           std::string name = info.param.path;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The table above is the set the game loads; the generator makes exactly
// that set, and a fresh drawing gives the same bytes as the files on disk.
TEST(SpriteGenerator, WritesExactlyTheTableAndIsDeterministic) {
  sprites::SpriteSet set = sprites::BuildSpriteSet();
  std::set<std::string> made, expected;
  // insert reports false for a path already in the set; without this check a file made twice would
  // vanish in the comparison below.
  for (const sprites::SpriteFile& f : set.files())
    EXPECT_TRUE(made.insert(f.path).second) << "twice: " << f.path;
  for (const Expected& e : Table()) expected.insert(e.path);
  EXPECT_EQ(made, expected);
  for (const sprites::SpriteFile& f : set.files()) {
    std::vector<uint8_t> disk;
    ASSERT_TRUE(crt_read_all(TexturePath(f.path).c_str(), "rb", disk)) << f.path;
    // Plain == inside EXPECT_TRUE keeps a mismatch short, where EXPECT_EQ would print from both
    // byte vectors.
    EXPECT_TRUE(disk == sprites::EncodeSprite(f)) << f.path << " differs from a fresh drawing";
  }
}

// The writers and the game's decoders agree on orientation, channel order and
// alpha; the key rule leaves nothing visible at black.
TEST(ArtWriters, RoundTripThroughTheGameDecoders) {
  // The odd width matters: a 24-bit BMP row of three pixels takes 9 bytes and is padded to 12, so
  // writer and decoder must agree on the padding. With two unlike rows, an image turned upside
  // down fails too.
  art::Pixels px(3, 2);
  const uint32_t want[6] = {0xFF102030, 0x80FF0000, 0x00000000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  for (int i = 0; i < 6; ++i) px.argb[i] = want[i];
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool keeps_alpha;
  };
  const Case cases[] = {{"bmp24", art::EncodeBmp(px, 24), false},
                        {"bmp32", art::EncodeBmp(px, 32), true},
                        {"tga32", art::EncodeTga32(px), true}};
  for (const Case& c : cases) {
    DecodedImage img;
    ASSERT_TRUE(DecodeImage(c.bytes.data(), c.bytes.size(), img)) << c.name;
    ASSERT_EQ(img.width, 3) << c.name;
    ASSERT_EQ(img.height, 2) << c.name;
    for (int i = 0; i < 6; ++i) {
      // A 24-bit BMP stores no alpha and comes back opaque: 0x80FF0000 is expected as 0xFFFF0000,
      // and the fully transparent 0x00000000 as 0xFF000000.
      uint32_t expect = c.keeps_alpha ? want[i] : (want[i] | 0xFF000000u);
      EXPECT_EQ(img.pixels[i], expect) << c.name << " pixel " << i;
    }
  }
  // JPEG: size kept, colours close.
  art::Pixels flat(16, 8, 0xFF4080C0);
  std::vector<uint8_t> jpg = art::EncodeJpeg(flat, 90);
  DecodedImage img;
  ASSERT_TRUE(DecodeImage(jpg.data(), jpg.size(), img));
  EXPECT_EQ(img.width, 16);
  EXPECT_EQ(img.height, 8);
  EXPECT_NEAR(int((img.pixels[0] >> 8) & 0xFF), 0x80, 4);

  art::Pixels key(4, 1);
  key.argb = {0x00FFFFFF, 0x7F808080, 0xFF000000, 0xFF030201};
  // The last pixel's brightest channel is 3 and has to reach 10; 7 is added to each channel, which
  // turns 03 02 01 into 0A 09 08. The second pixel's alpha, 0x7F, lies just under half and makes
  // it background.
  art::KeyOnBlack(key, 10);
  EXPECT_EQ(key.argb[0], 0xFF000000u);   // transparent: background
  EXPECT_EQ(key.argb[1], 0xFF000000u);   // mostly transparent: background
  EXPECT_GE(art::Red(key.argb[2]), 10);  // drawn black: lifted off the key
  EXPECT_EQ(key.argb[3], 0xFF0A0908u);   // near black: lifted, hue kept
}

}  // namespace
