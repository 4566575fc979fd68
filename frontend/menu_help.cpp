// menu_help.cpp -- the eleven help pages: their texts and the pictures the
// four picture holders show on them.
#include "app/texture_font.h"
#include "frontend/menu.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// Which picture holder a help picture is drawn with.
enum HelpHolder {
  // Each value names one Menu sprite, and Holder makes the match. Several pictures of a page may
  // name the same holder, because it is moved and drawn anew for each one.
  HOLDER_PICTURE_256,
  HOLDER_PICTURE_128,
  HOLDER_ICON_32,
  HOLDER_ICON_64,
};

// A text block: its top left at (x0 + dx, y0 + dy) in screen pixels.
struct HelpText {
  // dy grows downwards, the opposite way to a picture's y, so a block with a larger dy stands
  // lower on the page.
  float dx, dy;
  D3DCOLOR colour;
  // One string may hold several lines split by \n. Pictures don't follow the text, so adding or
  // removing a line means moving by hand the pictures that stand beside the later lines.
  const char* text;
};

// A picture: its centre at (x, y) from the screen centre, y up.
struct HelpPicture {
  HelpHolder holder;
  // Looked up in menu_textures at every draw, so the table holds plain numbers and can be built
  // before there is a menu or a device.
  int32_t texture_id;
  float x, y;
};

// x0 and y0 are offsets from the screen centre.
struct HelpPage {
  // y0 grows downwards like dy, so a negative value starts the page above the middle. On a 640 by
  // 480 screen, -300 and -200 put the origin at pixel (20, 40).
  float x0, y0;
  // Handed to PrintText with every text of the page; a single block can't have flags of its own.
  uint32_t flags;
  // Both pointers refer to the constant arrays above, which live as long as the program, so a page
  // owns nothing and frees nothing.
  const HelpText* texts;
  int text_count;
  const HelpPicture* pictures;
  int picture_count;
};

const D3DCOLOR kWhite = 0xFFFFFFFF;
const D3DCOLOR kYellow = 0xFFFFFF00;
const D3DCOLOR kGreen = 0xFF00FF00;
const D3DCOLOR kStory = 0xFFBEE9FA;
const D3DCOLOR kMonsters = 0xFFFAC8C8;

// 0: introduction and rules. y0 is the heading's row; the rules sit at the
// screen's middle.
const HelpText kIntroTexts[] = {
    {0, 0, 0xFFFF9600, " VEK BRUND AND THE RADEDAZIV OF UL VAROSA"},
    {0, 0, kStory,
     "\n\n\n"
     "Vek Brund, a famous and fearless fortune hunter, sets out once again\n"
     "in search of treasures. This time he finds himself in the ancient\n"
     "land Ul Varosa, where he meets the demon VUVARIDUV and a horde of\n"
     "fierce monsters. Help Vek harvest the treasures of Ul Varosa and\n"
     "defeat VUVARIDUV!"},
    {0, 170, kYellow, " GAME RULES"},
    {0, 190, kStory,
     "The action takes place in the labyrinth. To open the gate and pass\n"
     "to the next level, find a number of keys (from 1 to 4).\n"
     "The keys are hidden in the labyrinth walls: blow the walls up to find them.\n"
     "Pick up the treasures and bonuses on your way."},
};
// The four small icons share one holder and stand 40 pixels apart, centred on x = 0: -60, -20, 20
// and 60. A y of -145 is below the middle, at pixel row 385 on a screen 480 high.
const HelpPicture kIntroPictures[] = {
    {HOLDER_PICTURE_128, 30030, -200, -145}, {HOLDER_ICON_32, 5002, -60, -145},
    {HOLDER_ICON_32, 5002, -20, -145},       {HOLDER_ICON_32, 5002, 20, -145},
    {HOLDER_ICON_32, 5002, 60, -145},
};

// 1: controls.
const HelpText kControlsTexts[] = {
    {0, 0, kYellow, " CONTROLS"},
    {0, 20, kGreen,
     "The game has two modes that differ in the controls\n"
     "and in Vek's abilities."},
    {0, 80, kWhite, " CLASSIC"},
    {0, 100, kGreen,
     "Vek is steered with the arrow keys.\n"
     "To lay bombs, press spacebar. You can lay bombs while running."},
    {0, 170, kWhite, " MODERN"},
    {0, 190, kGreen,
     "Vek can throw grenades and lay super bombs. They have great\n"
     "destructive power, but cannot be used while running.\n"
     "\n"
     "Vek is controlled with the mouse. The left button changes the moving\n"
     "direction; the right button releases a bomb or launches a grenade.\n"
     "\n"
     "Choose a grenade's target with the mouse: it cannot be close to Vek.\n"
     "To lay a bomb, aim the mouse close to Vek."},
};
// To place a picture beside a text, negate the sum of y0 and dy. CLASSIC sits at -200 + 80 = -120,
// which is 120 above the middle, so its icon goes at 128; MODERN sits at -200 + 170 = -30, so its
// icon goes at 40.
const HelpPicture kControlsPictures[] = {
    {HOLDER_ICON_64, 30029, -120, 128},
    {HOLDER_ICON_64, 30028, -120, 40},
};

// 2: the hero.
const HelpText kHeroTexts[] = {
    {0, 0, kYellow, " VEK BRUND"},
    {0, 20, kYellow,
     "Vek has the following parameters\n"
     " - Life.\n"
     " - Hit points.\n"
     "One life consists of 100 hit points.\n"
     "\n"
     "Every hit Vek takes costs him hit points.\n"
     "When he has lost 100 hit points, he loses a life.\n"
     "Vek has 3 lives at the beginning of every level."},
};
const HelpPicture kHeroPictures[] = {
    {HOLDER_PICTURE_128, 30031, 120, 70}, {HOLDER_ICON_32, 31007, -60, -145},
    {HOLDER_ICON_32, 31007, -20, -145},   {HOLDER_ICON_32, 31007, 20, -145},
    {HOLDER_ICON_32, 31007, 60, -145},
};

// 3: treasures.
const HelpText kTreasureTexts[] = {
    {0, 0, kWhite, " RADEDAZIV"},
    {0, 20, 0xFFEDF793,
     "There are 32 types of treasures in the labyrinth.\n"
     "Each of them is worth from 10 to 500 points.\n"
     "They are all listed below."},
};
const HelpPicture kTreasurePictures[] = {{HOLDER_PICTURE_256, 30032, 0, -20}};

// 4: health bonuses.
const HelpText kHealthTexts[] = {
    {0, 0, kWhite, " BONUSES"},
    {0, 30, kGreen, " There are several types of bonuses:"},
    {200, 60, kYellow, " HEALTH BONUSES"},
    {130, 90, 0xFFFFD0B5,
     "These bonuses give you hit points or lives.\n"
     "\n"
     "Bonuses giving hit points:\n"
     "- SMALL HEALTH (10)\n"
     "\n"
     "- MEDIUM HEALTH (30)\n"
     "\n"
     "- BIG HEALTH (50)\n"
     "\n"
     "Bonuses giving lives:\n"
     " - LIFE"},
};
// One icon for each named bonus, in the order of the text, 40 pixels apart. The blank lines in the
// text make the room for that spacing.
const HelpPicture kHealthPictures[] = {
    {HOLDER_ICON_32, 30060, -220, 45},
    {HOLDER_ICON_32, 30061, -220, 5},
    {HOLDER_ICON_32, 30062, -220, -35},
    {HOLDER_ICON_32, 30063, -220, -75},
};

// 5: magical weapons.
const HelpText kWeaponTexts[] = {
    {0, 0, kYellow, " ACTION BONUSES"},
    {0, 30, kGreen, " All the ACTION BONUSES have temporary effect."},
    {0, 50, kGreen, "The bonuses below are magical weapons:"},
    {0, 80, kGreen,
     "  - FREEZE (a monster slows down when hit)\n"
     "\n"
     "  - TOXIN (a monster starts dying little by little when hit)\n"
     "\n"
     "  - MIDAS (a monster turns into gold when hit)\n"
     "\n"
     "  - BIOHAZARD (a monster turns into a giant amoeba mutant when hit)\n"
     "\n"
     "  - MEGA-BOMB (the most powerful weapon:\n"
     "    every enemy on the level blows up)\n"
     "\n"
     "Some monsters are immune to magical weapons."},
};
const HelpPicture kWeaponPictures[] = {
    {HOLDER_ICON_32, 30033, -264, 80},  {HOLDER_ICON_32, 30034, -264, 40},
    {HOLDER_ICON_32, 30043, -264, 0},   {HOLDER_ICON_32, 30036, -264, -40},
    {HOLDER_ICON_32, 30037, -264, -80},
};

// 6: ability bonuses.
const HelpText kAbilityTexts[] = {
    {0, 0, kYellow, "The bonuses below give additional abilities:"},
    {0, 40, 0xFFFAFA00,
     " - SHIELD (you become invincible)\n"
     "\n"
     " - CRUSH'EM (you become invincible and tear\n"
     "   the enemies to shreds when you touch them)\n"
     "\n"
     " - EYE (you can see hidden or invisible objects).\n"
     "\n"
     " - STOP (enemies can't move)\n"
     "\n"
     " - PHANTOM (a phantom twin of Vek appears\n"
     "   and draws the enemies away from you)\n"
     "\n"
     " - MIDAS (every treasure on the level\n"
     "   turns into gold)\n"
     "\n"
     " - MYST (a surprise: you get\n"
     "   a random bonus)"},
};
// The steps between icons follow the length of each entry: 40 pixels after a one-line entry such
// as SHIELD, but 60 after CRUSH'EM and 50 after PHANTOM and MIDAS, which take two lines.
const HelpPicture kAbilityPictures[] = {
    {HOLDER_ICON_32, 30038, -264, 140},  {HOLDER_ICON_32, 30039, -264, 100},
    {HOLDER_ICON_32, 30040, -264, 40},   {HOLDER_ICON_32, 30041, -264, 0},
    {HOLDER_ICON_32, 30042, -264, -40},  {HOLDER_ICON_32, 30035, -264, -90},
    {HOLDER_ICON_32, 30044, -264, -140},
};

// 7: monsters.
const HelpText kMonsterTexts1[] = {
    {0, 0, kWhite, "MONSTERS"},
    {15, 20, kMonsters, "Various monsters dwell in the labyrinth:"},
    {15, 50, kMonsters,
     "AMOEBA. Harmless and very weak.\n"
     "\n"
     "\n"
     "MAGIC BOX. A running bonus: catch it to get a health\n"
     "or a myst bonus. It is weak and fully immune to\n"
     "magical weapons.\n"
     "\n"
     "SCARAB. Weak; it hides in the walls.\n"
     "Species:\n"
     "Strong SCARAB\n"
     "Fast SCARAB"},
    {15, 255, kMonsters,
     "GOLEM. Strong and dangerous at close range.\n"
     "Species:\n"
     "Strong GOLEM\n"
     "Fast GOLEM\n"
     "Toxic GOLEM (has immunity for TOXIN)\n"
     "Freeze GOLEM (has immunity for FREEZE)"},
};
const HelpPicture kMonsterPictures1[] = {
    {HOLDER_ICON_64, 30054, -264, 140},
    {HOLDER_ICON_64, 30046, -264, 65},
    {HOLDER_ICON_64, 30045, -264, -10},
    {HOLDER_ICON_64, 30047, -264, -100},
};

// 8: monsters.
const HelpText kMonsterTexts2[] = {
    {0, 0, kWhite, "MONSTERS"},
    {15, 30, kMonsters,
     "DARK CLERIC. Strong; it launches magical missiles.\n"
     "Species:\n"
     "Strong\n"
     "Fast\n"
     "Toxic (has immunity for TOXIN). It launches toxic missiles.\n"
     "Freeze (has immunity for FREEZE). It launches freezing missiles.\n"
     "\n"
     "BOMBER. VUVARIDUV's fast mechanical creature.\n"
     "It lays bombs close to Vek.\n"
     "\n"
     "\n"
     "FREEZE BOMBER (has immunity for FREEZE). It uses freeze bombs.\n"
     "\n"
     "\n"
     "\n"
     "TOXIC BOMBER (has immunity for TOXIN). It uses toxic bombs.\n"
     "\n"
     "\n"
     "\n"
     "STRONG BOMBER. It uses super bombs."},
};
// The four bombers are spaced evenly, 73 pixels apart from 45 down to -174. Their descriptions are
// part of one string, so its runs of blank lines are what keeps each one next to its picture.
const HelpPicture kMonsterPictures2[] = {
    {HOLDER_ICON_64, 30048, -264, 140},  {HOLDER_ICON_64, 30049, -264, 45},
    {HOLDER_ICON_64, 30056, -264, -28},  {HOLDER_ICON_64, 30055, -264, -101},
    {HOLDER_ICON_64, 30057, -264, -174},
};

// 9: monsters and the boss.
const HelpText kMonsterTexts3[] = {
    {0, 0, kWhite, "MONSTERS"},
    {15, 40, kMonsters,
     "FLOATER. A fast but weak kamikaze: it collides\n"
     "with Vek and blows up.\n"
     "\n"
     "\n"
     "              CANNONS.\n"
     "              Beware: they have a good firing range.\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "SHADOW. Very dangerous; armed with powerful grenades.\n"
     "It is immune to the STOP and CRUSH'EM bonuses\n"
     "and to the HAZARD and MIDAS weapons."},
    {45, 300, 0xFFFA2828,
     "VUVARIDUV. Meet the BOSS.\n"
     "It launches magical missiles and keeps generating\n"
     "from 1 to 3 bombers. It is fully immune.\n"
     "Defeating it earns you 10000 points."},
};
// The cannon picture is 128 wide and centred at -244, so it reaches to x = -180, while the text
// starts at -240 + 15 = -225. The leading spaces in the CANNONS lines push the words clear of it.
const HelpPicture kMonsterPictures3[] = {
    {HOLDER_ICON_64, 30050, -264, 150},
    {HOLDER_PICTURE_128, 30051, -244, 48},
    {HOLDER_ICON_64, 30052, -264, -55},
    {HOLDER_ICON_64, 30053, -264, -130},
};

// 10: credits, centred.
const HelpText kCreditTexts[] = {
    {0, 0, kWhite, "CREDITS: "},
    {0, 50, 0xFFFF0A0A, "PROGRAMMING,ART, SOUND & LEVEL DESIGN:"},
    {0, 70, kYellow, "Tomas Hale, Irena Vostal, Daniel Krupa"},
    {0, 100, 0xFFFF0A0A, "MUSIC:"},
    {0, 120, kYellow, "Petr Lindqvist"},
    {0, 140, kYellow, "Mara Kellen"},
};
// With x0 at 0 and centred printing, the texts line up on the middle of the screen, and x = 0 puts
// the picture on the same axis.
const HelpPicture kCreditPictures[] = {{HOLDER_PICTURE_128, 30031, 0, -40}};

// Taking the arrays by reference lets the compiler deduce their lengths: kIntroTexts and
// kIntroPictures give T = 4 and P = 5. A text or picture can thus be added without touching a
// count. Both arrays need at least one element, since C++ has no empty arrays to bind here.
template <int T, int P>
constexpr HelpPage Page(float x0, float y0, uint32_t flags, const HelpText (&texts)[T],
                        const HelpPicture (&pictures)[P]) {
  // The values fill HelpPage by position, so they must stay in the order of its fields.
  return {x0, y0, flags, texts, T, pictures, P};
}

// help_page is an index into this table, so the order of the rows is the order of the pages. A
// page put in the middle shifts the number of every page after it.
const HelpPage kHelpPages[] = {
    Page(-300, -170, PRINT_FILTERED, kIntroTexts, kIntroPictures),
    Page(-300, -200, PRINT_FILTERED, kControlsTexts, kControlsPictures),
    Page(-300, -100, PRINT_FILTERED, kHeroTexts, kHeroPictures),
    Page(-300, -200, PRINT_FILTERED, kTreasureTexts, kTreasurePictures),
    Page(-300, -200, PRINT_FILTERED, kHealthTexts, kHealthPictures),
    Page(-250, -170, PRINT_FILTERED, kWeaponTexts, kWeaponPictures),
    Page(-240, -190, PRINT_FILTERED, kAbilityTexts, kAbilityPictures),
    Page(-240, -190, PRINT_FILTERED, kMonsterTexts1, kMonsterPictures1),
    Page(-240, -224, PRINT_FILTERED, kMonsterTexts2, kMonsterPictures2),
    Page(-240, -205, PRINT_FILTERED, kMonsterTexts3, kMonsterPictures3),
    Page(0, -200, PRINT_CENTERED | PRINT_FILTERED, kCreditTexts, kCreditPictures),
};
// Derived from the table, so the range check in RenderHelpPage follows when pages are added. With
// eleven rows the last valid index is 10.
const int kHelpPageCount = int(sizeof kHelpPages / sizeof kHelpPages[0]);

// The result can be null even for a valid holder, because the Menu's slots are null after
// DestroyItems; the caller has to check.
ScreenSprite* Holder(Menu& menu, HelpHolder which) {
  switch (which) {
    case HOLDER_PICTURE_256: return menu.picture_256;
    case HOLDER_PICTURE_128: return menu.picture_128;
    case HOLDER_ICON_32: return menu.icon_32;
    case HOLDER_ICON_64: return menu.icon_64;
  }
  // Reached only by a value that is none of the four enumerators.
  return nullptr;
}

}  // namespace

// Pictures are drawn first and texts second, so where they overlap the text stays on top. The
// holders keep the texture and position of the last picture drawn with them.
void Menu::RenderHelpPage() {
  // A page number outside the table draws nothing rather than reading past its end.
  if (help_page < 0 || help_page >= kHelpPageCount) return;
  const HelpPage& page = kHelpPages[help_page];
  for (int i = 0; i < page.picture_count; ++i) {
    const HelpPicture& p = page.pictures[i];
    ScreenSprite* holder = Holder(*this, p.holder);
    // A missing holder costs only its own picture; the remaining pictures and the texts are still
    // drawn.
    if (!holder) continue;
    holder->texture = menu_textures.FindTexture(p.texture_id);
    holder->pos.x = p.x;
    holder->pos.y = p.y;
    // The draw has to happen inside the loop: the next picture may use the same holder and
    // overwrite its texture and position, as the icon row on page 0 does four times.
    holder->Render(device, holder->QuadVertices());
  }
  // Checked only here, so that a menu without a font still shows the pictures.
  if (!font) return;
  // Moves the page origin from the screen centre to pixels from the top left. On a 640 by 480
  // screen page 0 starts at (20, 70), and its rules heading, with dy 170, lands on row 240, the
  // middle.
  const float x0 = screen_width / 2 + page.x0, y0 = screen_height / 2 + page.y0;
  for (int i = 0; i < page.text_count; ++i) {
    const HelpText& t = page.texts[i];
    font->PrintText(x0 + t.dx, y0 + t.dy, t.colour, t.text, page.flags);
  }
}
