// sound_ids.h -- the game's sound-effect samples: ids and files.
#pragma once

#include <cstdint>

typedef int32_t SoundId;

struct SampleFile {
  SoundId id;
  const char* path;
  uint8_t may_overlap;  // 0: never plays twice at once
};

// Every sample the game loads at start-up, in load order.
extern const SampleFile kSampleFiles[35];
