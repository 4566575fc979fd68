// The level-start caption on the GL device with the game's font: its lines,
// their text and their places at 640x480 and 1024x768, read back.
#include <string>

#include "app/texture_font.h"
#include "game/drawing_screen.h"
#include "world/draw/draw_states.h"
#include "world/draw/level_caption.h"

namespace {

class CaptionOnScreen : public DrawingScreen {
 protected:
  void SetUp() override {
    DrawingScreen::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(font.CreateGlyphTexture(device), S_OK);
    ASSERT_EQ(font.CreateDrawResources(), S_OK);
  }
  void TearDown() override {
    font.ReleaseAll();
    DrawingScreen::TearDown();
  }

  // The rows from 60 above the middle to 80 below, as drawn by `draw`.
  template <class Draw>
  std::vector<uint32_t> Band(Draw draw) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    SetWorldStartStates(device);
    draw();
    device->EndScene();
    std::vector<uint32_t> band;
    for (UINT y = height / 2 - 60; y < height / 2 + 80; ++y)
      for (UINT x = 0; x < width; ++x) band.push_back(Pixel(x, y) & 0xFFFFFFu);
    return band;
  }

  TextureFont font{"ARIAL", 12, FONT_BOLD};
};

// Each caption matches its lines printed centred on the middle column at
// the rows the screen gives them: the land set upper-cased 40 above the
// middle, "LEVEL n" 30 lower, "PRESS ANY KEY" 50 below the line before;
// the prize level has no level line.
TEST_P(CaptionOnScreen, LinesStandCentredAtTheirRows) {
  struct Case {
    const char* land_set;
    int32_t level_index;
    bool prize;
    D3DCOLOR colour;
    std::vector<std::pair<std::string, float>> lines;  // text, offset of its top from the middle
  } cases[] = {
      {"sands", 0, false, 0xFFE8C070u,
       {{"[ SANDS ]", -40}, {"LEVEL 1", -10}, {"PRESS ANY KEY", 40}}},
      {"moss", 12, false, 0xFF60FF60u,
       {{"[ MOSS ]", -40}, {"LEVEL 13", -10}, {"PRESS ANY KEY", 40}}},
      {"frost", 25, true, 0xFFA0D0FFu, {{"[ FROST ]", -40}, {"PRESS ANY KEY", 10}}},
  };
  const float mid_x = float(width) / 2, mid_y = float(height) / 2;
  for (const Case& c : cases) {
    std::vector<uint32_t> caption = Band([&] {
      DrawLevelCaption(&font, c.land_set, c.colour, c.level_index, c.prize, float(width),
                       float(height));
    });
    std::vector<uint32_t> want = Band([&] {
      for (const auto& [text, top] : c.lines)
        font.PrintText(mid_x, mid_y + top, c.colour, text.c_str(), PRINT_CENTERED);
    });
    size_t differ = 0, full = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      differ += caption[i] != want[i];
      full += caption[i] == (c.colour & 0xFFFFFFu);
    }
    EXPECT_EQ(differ, 0u) << c.land_set;
    EXPECT_GT(full, 50u) << c.land_set << ": the text is drawn in the level colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionOnScreen, GameScreens(), ScreenName);

}  // namespace
