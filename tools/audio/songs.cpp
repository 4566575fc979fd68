/*
 * Holds the seven songs as constant data and hands one out by index. Scales and drum grooves are
 * named constants, some used by more than one song, while chords, bass line and timbres are
 * written out in each entry. Nothing is computed or changed at run time.
 */
#include "song_style.h"

namespace audio {

namespace {

// Semitones above the tonic, ascending. The chord degrees in the songs run from 0 to 6, so degree
// 4 in major lies 7 semitones up; with key 2 (D) that is A.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
// Differs from minor only in the seventh, 11 instead of 10, which puts it a semitone below the
// tonic.
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

// The strings are kick, its second-bar variant, snare, hat and open hat. Each needs exactly 16
// characters, one a row; a part that stays silent is 16 dots.
constexpr DrumFeel kHalfTime = {"x.........x.....", "x.........x..x..", "........x.......",
                                "x.o.x.o.x.o.x.o.", "................"};
constexpr DrumFeel kRock = {"x......xx.......", "x......xx.x.....", "....x.......x...",
                            "x.o.x.o.x.o.x.o.", "..............x."};
// The closed hat falls on the beats, rows 0, 4, 8 and 12, and the open hat halfway between them.
constexpr DrumFeel kFour = {"x...x...x...x...", "x...x...x...x..o", "....x.......x...",
                            "o...o...o...o...", "..x...x...x...x."};
// The snare's soft hits on rows 7 and 9 sit between its accents on rows 4 and 12.
constexpr DrumFeel kBreak = {"x.........x.x...", "x.x.......x.....", "....x..o.o..x...",
                             "xoxoxoxoxoxoxoxo", "................"};
constexpr DrumFeel kDrive = {"x..x..x.x..x..x.", "x..x..x.x..x.xx.", "....x.......x...",
                             "xoxoxoxoxoxoxoxo", "......x.......x."};

// Entries are filled by position. The inner braces follow the field order of InstrumentStyle, from
// bass saw share to bell ratio, so swapping fields of the same type there would compile and
// silently change the sounds. The order of entries is the index callers use.
constexpr SongStyle kSongs[kSongCount] = {
    // The menus: calm, major, airy.
    {"Vek - Gatehouse",
     100,
     2,
     kMajor,
     {0, 4, 5, 3},
     {1, 3, 0, 4},
     kHalfTime,
     "r-----------r-f-",
     0,
     {0.5f, 700.0f, 0.5f, 2500.0f, 2200.0f, 1, 50.0f, 200.0f, 2.0f}},
    // Level files 0-4: adventurous, dorian.
    {"Vek - Dunes",
     118,
     9,
     kDorian,
     {0, 3, 0, 6},
     {2, 6, 3, 4},
     kRock,
     "r-.r-.r-r-.r-.f-",
     1,
     {0.8f, 900.0f, 0.3f, 3200.0f, 1800.0f, 1, 55.0f, 190.0f, 3.5f}},
    // Level files 5-9 and the prize level: energetic minor.
    {"Vek - Deep Halls",
     128,
     4,
     kMinor,
     {0, 5, 2, 6},
     {3, 5, 4, 4},
     kFour,
     "r.r.r.o.r.r.f.o.",
     1,
     {0.9f, 1200.0f, 0.25f, 3800.0f, 1600.0f, 2, 58.0f, 210.0f, 1.5f}},
    // Level files 10-14: mossy, mysterious minor.
    {"Vek - Overgrown",
     108,
     0,
     kMinor,
     {0, 3, 5, 4},
     {5, 2, 6, 4},
     kBreak,
     "r---t---f---t---",
     1,
     {0.3f, 600.0f, 0.5f, 2200.0f, 1400.0f, 1, 50.0f, 180.0f, 2.0f}},
    // Level files 15-19: cold and sparse.
    {"Vek - Rime",
     92,
     6,
     kMinor,
     {0, 5, 3, 4},
     {5, 6, 0, 0},
     kHalfTime,
     "r-----.r-----f-.",
     0,
     {0.6f, 800.0f, 0.15f, 4200.0f, 2600.0f, 2, 48.0f, 220.0f, 3.5f}},
    // Level files 20-23: tense harmonic minor.
    {"Vek - Last Stand",
     140,
     7,
     kHarmonicMinor,
     {0, 0, 5, 4},
     {3, 4, 5, 4},
     kBreak,
     "r.r.r.o.r.r.f.o.",
     2,
     {0.9f, 1400.0f, 0.35f, 3600.0f, 1500.0f, 1, 55.0f, 200.0f, 1.0f}},
    // The boss level, file 24: driving phrygian.
    {"Vek - The Summoner",
     152,
     11,
     kPhrygian,
     {0, 1, 0, 6},
     {5, 6, 0, 1},
     kDrive,
     "r.rr.rr.r.rr.ro.",
     2,
     {1.0f, 1600.0f, 0.5f, 3000.0f, 1300.0f, 2, 45.0f, 170.0f, 1.5f}},
};

}  // namespace

// The index must lie in 0..kSongCount-1. The reference points into static data and stays valid for
// the whole run.
const SongStyle& SongStyleAt(int index) { return kSongs[index]; }

}  // namespace audio
