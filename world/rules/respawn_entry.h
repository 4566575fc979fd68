// respawn_entry.h -- a dead monster that may come back.
#pragma once

#include <cstdint>

struct RespawnEntry {
  float time;    // clock time of the death
  int32_t kind;  // the monster's kind
  uint8_t done;  // it has come back
};
