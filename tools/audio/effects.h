// effects.h -- the game's 35 sound effects: where each file goes and how it
// is synthesised.
#pragma once

#include <vector>

#include "synth.h"

namespace audio {

struct SoundEffect {
  int id;            // the game's SoundId
  const char* path;  // below data/default/sound/
  float peak;        // loudest sample after normalising, of full scale
  Channels (*render)();
};

// In the order the game loads them.
const std::vector<SoundEffect>& SoundEffects();

// Renders, trims the edges and normalises one effect.
Channels RenderEffect(const SoundEffect& effect);

}  // namespace audio
