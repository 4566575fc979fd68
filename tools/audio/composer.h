// composer.h -- composes the game's songs into tracker modules.
#pragma once

#include "it_writer.h"
#include "song_style.h"

namespace audio {

// Channels of every song.
enum SongChannel : int {
  kChKick,
  kChSnare,
  kChHat,
  kChBass,
  kChPad0,
  kChPad1,
  kChPad2,
  kChLead,
  kChEcho,
  kChArp,
  kChannelCount
};

constexpr int kRowsPerBar = 16;
constexpr int kBarsPerSection = 4;
constexpr int kSectionRows = kRowsPerBar * kBarsPerSection;

// The song of style `index` (0..kSongCount-1): one 64-row pattern per
// section, played in order; the last row jumps back to the first order.
ItModule ComposeSong(int index);

}  // namespace audio
