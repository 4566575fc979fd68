// song_style.h -- what makes each of the game's songs its own: tempo, key,
// mode, chords, grooves and timbres.
#pragma once

#include <array>

#include "instruments.h"

namespace audio {

// A groove of one bar, 16 rows: 'x' accent, 'o' soft, '.' nothing.
struct DrumFeel {
  const char* kick;
  const char* kick_alt;  // every second bar
  const char* snare;
  const char* hat;
  const char* open_hat;
};

// A bass line of one bar over the chord: 'r' root, 't' third, 'f' fifth,
// 'o' octave start a note, '-' holds it, '.' releases it.
using BassFeel = const char*;

struct SongStyle {
  const char* name;
  int tempo;                 // beats per minute, 4 rows a beat
  int key;                   // pitch class of the tonic, 0 = C
  std::array<int, 7> scale;  // semitones of the mode
  std::array<int, 4> verse;  // chord degrees, one a bar
  std::array<int, 4> chorus;
  DrumFeel drums;
  BassFeel bass;
  int pace;  // melody: 0 long notes, 1 moving, 2 busy
  InstrumentStyle sound;
};

constexpr int kSongCount = 7;

// 0 is the menu song, 1..6 the level groups' songs.
const SongStyle& SongStyleAt(int index);

}  // namespace audio
