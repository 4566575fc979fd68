// level_caption.h -- the lines shown before the player starts a level.
#pragma once

#include <cstdint>

#include "app/texture_font.h"

// The caption's three lines, each centred on the screen's middle column in
// `colour`: "[ LAND SET ]" (upper case) 40 pixels above the middle, then
// "LEVEL n" (n = level index + 1) 30 pixels lower, left out on the prize
// level, then "PRESS ANY KEY" 50 pixels below the line before it.
void DrawLevelCaption(TextureFont* font, const char* land_set, D3DCOLOR colour, int32_t level_index,
                      bool prize_level, float screen_width, float screen_height);
