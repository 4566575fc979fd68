// hud_values.h -- the numbers and texts the HUD shows, from the game's
// counters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/level/level_list.h"

// hp as a whole percentage of max_hp, clamped to 0..100 before it is cut to a
// whole number; 0 when max_hp is not above 0 (or either is not a number).
int32_t HudPercent(float hp, float max_hp);

// The score padded with zeros to eight digits into out; false, with out
// empty, when the text would be longer than eight characters.
bool FormatHudScore(int32_t score, char* out, size_t size);

// The title of the level at index; empty for an index outside the list.
const char* HudLevelTitle(const std::vector<LevelEntry>& levels, int32_t index);
