// The eleven help pages on the recording device: which picture each holder
// shows where, the headings and quoted lines word for word at their places,
// and every text inside the panel on the smallest screen.
#include <map>
#include <sstream>

#include "game/menu_draw_fixture.h"

namespace {

// Holders told apart by their tints.
const D3DCOLOR kP256 = 0xFFFFFF01, kP128 = 0xFFFFFF02, kI32 = 0xFFFFFF03, kI64 = 0xFFFFFF04;

// One expected sprite draw. The position is compared as it stands with the one the device
// recorded, whereas the texts below are given as offsets from the screen centre.
struct Picture {
  // The tint stands for the holder: SetUp gives each of the four its own, so a picture drawn
  // through the wrong holder shows up as a wrong colour.
  D3DCOLOR holder;
  int32_t id;
  float x, y;
};

// Every help page's pictures in draw order.
const std::vector<std::vector<Picture>> kPictures = {
    {{kP128, 30030, -200, -145},
     {kI32, 5002, -60, -145},
     {kI32, 5002, -20, -145},
     {kI32, 5002, 20, -145},
     {kI32, 5002, 60, -145}},
    {{kI64, 30029, -120, 128}, {kI64, 30028, -120, 40}},
    {{kP128, 30031, 120, 70},
     {kI32, 31007, -60, -145},
     {kI32, 31007, -20, -145},
     {kI32, 31007, 20, -145},
     {kI32, 31007, 60, -145}},
    {{kP256, 30032, 0, -20}},
    {{kI32, 30060, -220, 45},
     {kI32, 30061, -220, 5},
     {kI32, 30062, -220, -35},
     {kI32, 30063, -220, -75}},
    {{kI32, 30033, -264, 80},
     {kI32, 30034, -264, 40},
     {kI32, 30043, -264, 0},
     {kI32, 30036, -264, -40},
     {kI32, 30037, -264, -80}},
    {{kI32, 30038, -264, 140},
     {kI32, 30039, -264, 100},
     {kI32, 30040, -264, 40},
     {kI32, 30041, -264, 0},
     {kI32, 30042, -264, -40},
     {kI32, 30035, -264, -90},
     {kI32, 30044, -264, -140}},
    {{kI64, 30054, -264, 140},
     {kI64, 30046, -264, 65},
     {kI64, 30045, -264, -10},
     {kI64, 30047, -264, -100}},
    {{kI64, 30048, -264, 140},
     {kI64, 30049, -264, 45},
     {kI64, 30056, -264, -28},
     {kI64, 30055, -264, -101},
     {kI64, 30057, -264, -174}},
    {{kI64, 30050, -264, 150},
     {kP128, 30051, -244, 48},
     {kI64, 30052, -264, -55},
     {kI64, 30053, -264, -130}},
    {{kP128, 30031, 0, -40}},
};

// A quoted line: the printed block's first row, at (W/2 + dx, H/2 + dy).
struct Heading {
  // Counted from 0, the same number Draw puts into help_page.
  int page;
  // Pixels from the screen centre with y growing downwards: (-300, -170) on 1024 x 768 is expected
  // at (212, 214).
  float dx, dy;
  D3DCOLOR colour;
  const char* text;
};

// Leading spaces are part of the match. "MONSTERS" opens a block on pages 7, 8 and 9, so the text
// alone does not name an entry; the page does.
const Heading kHeadings[] = {
    {0, -300, -170, 0xFFFF9600, " VEK BRUND AND THE RADEDAZIV OF UL VAROSA"},
    {0, -300, 0, 0xFFFFFF00, " GAME RULES"},
    {1, -300, -200, 0xFFFFFF00, " CONTROLS"},
    {1, -300, -120, 0xFFFFFFFF, " CLASSIC"},
    {1, -300, -30, 0xFFFFFFFF, " MODERN"},
    {2, -300, -100, 0xFFFFFF00, " VEK BRUND"},
    {2, -300, -80, 0xFFFFFF00, "Vek has the following parameters"},
    {3, -300, -200, 0xFFFFFFFF, " RADEDAZIV"},
    {4, -300, -200, 0xFFFFFFFF, " BONUSES"},
    {4, -300, -170, 0xFF00FF00, " There are several types of bonuses:"},
    {4, -100, -140, 0xFFFFFF00, " HEALTH BONUSES"},
    {4, -170, -110, 0xFFFFD0B5, "These bonuses give you hit points or lives."},
    {5, -250, -170, 0xFFFFFF00, " ACTION BONUSES"},
    {5, -250, -140, 0xFF00FF00, " All the ACTION BONUSES have temporary effect."},
    {5, -250, -120, 0xFF00FF00, "The bonuses below are magical weapons:"},
    {5, -250, -90, 0xFF00FF00, "  - FREEZE (a monster slows down when hit)"},
    {6, -240, -190, 0xFFFFFF00, "The bonuses below give additional abilities:"},
    {6, -240, -150, 0xFFFAFA00, " - SHIELD (you become invincible)"},
    {7, -240, -190, 0xFFFFFFFF, "MONSTERS"},
    {7, -225, -170, 0xFFFAC8C8, "Various monsters dwell in the labyrinth:"},
    {8, -240, -224, 0xFFFFFFFF, "MONSTERS"},
    {9, -240, -205, 0xFFFFFFFF, "MONSTERS"},
    {9, -195, 95, 0xFFFA2828, "VUVARIDUV. Meet the BOSS."},
};

// Quoted lines inside the blocks, each a whole row of its page's texts.
struct Line {
  int page;
  const char* text;
};

// These rows are only looked for on their page; neither place nor colour is checked. Spaces at the
// start of a row count here too.
const Line kLines[] = {
    {2, " - Life."},
    {2, " - Hit points."},
    {2, "One life consists of 100 hit points."},
    {4, "Bonuses giving hit points:"},
    {4, "- SMALL HEALTH (10)"},
    {4, "- MEDIUM HEALTH (30)"},
    {4, "- BIG HEALTH (50)"},
    {4, "Bonuses giving lives:"},
    {4, " - LIFE"},
    {5, "  - TOXIN (a monster starts dying little by little when hit)"},
    {5, "  - MIDAS (a monster turns into gold when hit)"},
    {5, "  - BIOHAZARD (a monster turns into a giant amoeba mutant when hit)"},
    {6, " - EYE (you can see hidden or invisible objects)."},
    {6, " - STOP (enemies can't move)"},
    {7, "Strong SCARAB"},
    {7, "Fast SCARAB"},
    {7, "Strong GOLEM"},
    {7, "Fast GOLEM"},
    {7, "Toxic GOLEM (has immunity for TOXIN)"},
    {7, "Freeze GOLEM (has immunity for FREEZE)"},
    {8, "Strong"},
    {8, "Fast"},
    {8, "Toxic (has immunity for TOXIN). It launches toxic missiles."},
    {8, "Freeze (has immunity for FREEZE). It launches freezing missiles."},
    {8, "FREEZE BOMBER (has immunity for FREEZE). It uses freeze bombs."},
    {8, "TOXIC BOMBER (has immunity for TOXIN). It uses toxic bombs."},
    {8, "STRONG BOMBER. It uses super bombs."},
    {9, "              CANNONS."},
};

class HelpPages : public MenuDrawFixture {
 protected:
  void SetUp() override {
    MenuDrawFixture::SetUp();
    AddPictureHolders();
    // The device records the tint of each sprite, and that is how a test tells which holder drew
    // it. Two equal tints would make their holders look the same.
    menu.picture_256->tint = kP256;
    menu.picture_128->tint = kP128;
    menu.icon_32->tint = kI32;
    menu.icon_64->tint = kI64;
    // Ids repeat, within a page (5002 four times on page 0) and across pages (30031 on pages 2 and
    // 10). The lookup adds such an id once, so the map keeps a single pointer for the tests to
    // compare with.
    for (const std::vector<Picture>& page : kPictures)
      for (const Picture& p : page)
        if (!menu.menu_textures.FindTexture(p.id)) textures[p.id] = AddTexture(p.id);
    menu.current_page = MENUPAGE_HELP;
  }

  // The page as the main menu draws it on a screen of the size.
  std::vector<PrintedText> Draw(int page, UINT width = 640, UINT height = 480) {
    Open(width, height, MENUTYPE_MAIN);
    menu.help_page = page;
    // A failure here is recorded and the test goes on: the fatal ASSERT form cannot be used in a
    // function that returns a value.
    EXPECT_EQ(menu.DrawMenu(), 0);
    return Printed();
  }

  std::map<int32_t, IDirect3DBaseTexture8*> textures;
};

// True if a whole row of some printed block equals the given one. Matching whole rows matters for
// short texts: "Fast" must not be satisfied by "Fast GOLEM". The last row of a block counts even
// without a line break after it.
bool HasRow(const std::vector<PrintedText>& printed, const std::string& row) {
  for (const PrintedText& p : printed) {
    std::istringstream rows(p.text);
    for (std::string r; std::getline(rows, r);)
      if (r == row) return true;
  }
  return false;
}

TEST_F(HelpPages, EachPageShowsItsPicturesWithTheirHolders) {
  for (int page = 0; page <= 10; ++page) {
    SCOPED_TRACE(page);
    Draw(page);
    const std::vector<Picture>& want = kPictures[size_t(page)];
    // The sizes must agree before the loop indexes both lists; a missing or extra sprite therefore
    // ends the test at that page.
    ASSERT_EQ(device.sprites.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const MenuDevice::SpriteDraw& got = device.sprites[i];
      EXPECT_EQ(got.tint, want[i].holder) << i;
      // The pointers are compared, so the sprite must use the very texture registered for the id,
      // not just one like it.
      EXPECT_EQ(got.texture, textures[want[i].id]) << i;
      EXPECT_EQ(got.x, want[i].x) << i;
      EXPECT_EQ(got.y, want[i].y) << i;
    }
  }
}

// Headings are checked on 1024 x 768, where a position fixed for 640 x 480 would miss the
// centre-based one. The rows inside the blocks are searched at the default size.
TEST_F(HelpPages, QuotedLinesAreWordForWordAtTheirPlaces) {
  for (const Heading& h : kHeadings) {
    SCOPED_TRACE(h.text);
    const std::vector<PrintedText> printed = Draw(h.page, 1024, 768);
    // Points into printed, which has to stay alive until the last check on it. If several blocks
    // begin with the same row, the last one is taken.
    const PrintedText* found = nullptr;
    for (const PrintedText& p : printed)
      if (p.text.substr(0, p.text.find('\n')) == h.text) found = &p;
    ASSERT_NE(found, nullptr) << "page " << h.page;
    EXPECT_EQ(found->x, 512 + h.dx);
    EXPECT_EQ(found->y, 384 + h.dy);
    EXPECT_EQ(found->colour, h.colour);
  }
  for (const Line& l : kLines) {
    SCOPED_TRACE(l.text);
    EXPECT_TRUE(HasRow(Draw(l.page), l.text)) << "page " << l.page;
  }
}

TEST_F(HelpPages, TheStoryStartsOnItsBlocksFourthLine) {
  const std::vector<PrintedText> printed = Draw(0);
  ASSERT_GE(printed.size(), 2u);
  // Height of a text row in pixels: the vertical texture span of the first glyph times the texture
  // height.
  const float row = (font.glyphs[0][3] - font.glyphs[0][1]) * float(font.texture_height);
  // The block begins 170 above the centre, at y 70, and three rows come before the story. With
  // rows of 16 pixels it would start at 70 + 48 = 118.
  EXPECT_EQ(printed[1].y, 240 - 170 + 3 * row);
  EXPECT_EQ(printed[1].colour, 0xFFBEE9FAu);
}

TEST_F(HelpPages, TheCreditsAreCentred) {
  const std::vector<PrintedText> printed = Draw(10);
  const char* headings[] = {"CREDITS: ", "PROGRAMMING,ART, SOUND & LEVEL DESIGN:", "MUSIC:"};
  // Pixels from the top of the 480-pixel screen, not offsets from its centre.
  const float ys[] = {40, 90, 140};
  const D3DCOLOR colours[] = {0xFFFFFFFF, 0xFFFF0A0A, 0xFFFF0A0A};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(headings[i]);
    const PrintedText* p = FindPrinted(printed, headings[i]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, CentredX(320, headings[i]));
    EXPECT_EQ(p->y, ys[i]);
    EXPECT_EQ(p->colour, colours[i]);
  }
  // A line of names under the first role and two under the music; then the
  // page counter.
  ASSERT_EQ(printed.size(), 7u);
  // The indices follow the print order: headings are at 0, 1 and 3, the counter at 6. The names
  // are not compared, only that they are present, yellow and centred.
  for (int i : {2, 4, 5}) {
    EXPECT_FALSE(printed[size_t(i)].text.empty());
    EXPECT_EQ(printed[size_t(i)].colour, 0xFFFFFF00u);
    EXPECT_EQ(printed[size_t(i)].x, CentredX(320, printed[size_t(i)].text.c_str()));
  }
}

// The panel spans 620 x 460 about the centre; no text reaches past it,
// even on the smallest screen.
TEST_F(HelpPages, EveryTextStaysOnThePanel) {
  for (int page = 0; page <= 10; ++page) {
    for (const PrintedText& p : Draw(page)) {
      SCOPED_TRACE(::testing::Message() << "page " << page << ": " << p.text);
      // On 640 x 480 this allows x from 10 to 630 and y from 10 to 470, the edges included.
      EXPECT_GE(p.x, 320 - 310);
      EXPECT_LE(p.right, 320 + 310);
      EXPECT_GE(p.y, 240 - 230);
      EXPECT_LE(p.bottom, 240 + 230);
    }
  }
}

TEST_F(HelpPages, AnUnknownHelpPageDrawsNothing) {
  // The nearest numbers outside the valid range of 0 to 10.
  for (int page : {-1, 11}) {
    menu.help_page = page;
    // Drops what was recorded earlier, including the previous round, so that any call found
    // afterwards comes from RenderHelpPage.
    device.Forget();
    menu.RenderHelpPage();
    EXPECT_TRUE(device.calls.empty()) << page;
  }
}

}  // namespace
