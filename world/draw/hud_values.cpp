// hud_values.cpp -- the HUD's numbers and texts.
#include "world/draw/hud_values.h"

#include <cstdio>

// Reduces raw counters and a list index to values ready to draw, with 0 or empty text for unusable
// input.
int32_t HudPercent(float hp, float max_hp) {
  if (!(max_hp > 0.0f)) return 0;
  const float p = hp * 100.0f / max_hp;
  // Written as a negated test so that a NaN quotient also gives 0.
  if (!(p > 0.0f)) return 0;
  if (p >= 100.0f) return 100;
  return static_cast<int32_t>(p);
}

bool FormatHudScore(int32_t score, char* out, size_t size) {
  if (size == 0) return false;
  char text[16];
  const int n = snprintf(text, sizeof text, "%08d", static_cast<int>(score));
  // The width in %08d is only a minimum: 100000000 gives nine characters and is refused, while
  // -1234567 just fits.
  if (n < 0 || n > 8 || static_cast<size_t>(n) >= size) {
    out[0] = '\0';
    return false;
  }
  snprintf(out, size, "%s", text);
  return true;
}

const char* HudLevelTitle(const std::vector<LevelEntry>& levels, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) return "";
  return levels[static_cast<size_t>(index)].title.c_str();
}
