// level_caption.cpp -- the level-start caption.
#include "world/draw/level_caption.h"

#include <cctype>
#include <cstdio>

// Prints the level-start caption from the top down, placing the last line relative to the one
// before it; font and land_set must not be null.
void DrawLevelCaption(TextureFont* font, const char* land_set, D3DCOLOR colour, int32_t level_index,
                      bool prize_level, float screen_width, float screen_height) {
  char upper[100] = {};
  // Stopping one short of the zeroed array keeps its terminator, so a longer name is cut to 99
  // characters.
  for (size_t i = 0; i + 1 < sizeof upper && land_set[i]; ++i) {
    upper[i] = static_cast<char>(toupper(static_cast<unsigned char>(land_set[i])));
  }
  char line[112];
  const float x = screen_width * 0.5f;
  const float y1 = screen_height * 0.5f - 40.0f;
  snprintf(line, sizeof line, "[ %s ]", upper);
  font->PrintText(x, y1, colour, line, PRINT_CENTERED);
  // At height 600 the lines fall at 260, 290 and 340; without the level number the last moves up
  // to 310.
  float y2 = y1;
  if (!prize_level) {
    y2 = y1 + 30.0f;
    snprintf(line, sizeof line, "%s%i", "LEVEL ", level_index + 1);
    font->PrintText(x, y2, colour, line, PRINT_CENTERED);
  }
  font->PrintText(x, y2 + 50.0f, colour, "PRESS ANY KEY", PRINT_CENTERED);
}
