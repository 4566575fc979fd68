// game_textures.h -- the table of the play screen's textures: hero, monsters,
// weapons, effects, pickups, keys, map objects, backgrounds, cursor, HUD and
// the end pictures. The land set's textures are the level loader's.
#pragma once

#include <cstdint>

struct GameTextureRow {
  int32_t id;
  const char* path;  // relative to the working directory
};

extern const GameTextureRow kGameTextures[];
extern const int kGameTextureCount;
