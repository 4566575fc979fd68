/*
 * Composes a whole song as tracker patterns from a style and a seed taken from its name.
 * ComposeSong first draws the lead phrases as scale positions, then builds one pattern per kForm
 * entry, layering drums, bass, pad, arpeggio and lead into it. Harmony turns scale positions and
 * chord degrees into note numbers. The melodies share one random stream, so adding, removing or
 * reordering a draw changes the phrases after it.
 */
#include "composer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace audio {

namespace {

enum Part : unsigned { kDrums = 1, kLightDrums = 2, kBass = 4, kPad = 8, kLead = 16, kArp = 32 };

struct Section {
  bool chorus;
  unsigned parts;
  // Index into melodies in ComposeSong: verse, chorus, verse with a new answer, chorus with a new
  // answer.
  int melody;       // phrase the lead plays, -1 for none
  int lead_volume;  // 0..64
  bool fill;        // snare fill in the last bar
  bool crash;       // cymbal on the first row
};

// Every song has this form; its style makes the content. The last section
// leads back into the first.
constexpr Section kForm[] = {
    {false, kLightDrums | kBass | kPad | kArp, -1, 0, false, true},
    {false, kDrums | kBass | kPad | kLead, 0, 46, false, false},
    {true, kDrums | kBass | kPad | kLead | kArp, 1, 50, true, false},
    {false, kDrums | kBass | kPad | kLead, 2, 46, false, true},
    {true, kLightDrums | kBass | kPad | kLead | kArp, 1, 38, false, false},
    {true, kDrums | kBass | kPad | kLead | kArp, 3, 50, true, false},
};
constexpr int kSectionCount = int(sizeof(kForm) / sizeof(kForm[0]));

struct Note {
  int row;
  int length;
  int pitch;  // scale position for phrases, note number once placed
  bool strong;
};

// One bar's onsets: (row, length) pairs filling 16 rows.
using Rhythm = std::vector<std::pair<int, int>>;

const std::vector<Rhythm>& Rhythms(int pace) {
  static const std::vector<Rhythm> kCalm = {{{0, 8}, {8, 8}},
                                            {{0, 6}, {6, 2}, {8, 8}},
                                            {{0, 4}, {4, 4}, {8, 8}},
                                            {{0, 12}, {12, 4}},
                                            {{2, 6}, {8, 8}}};
  static const std::vector<Rhythm> kMoving = {{{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
                                              {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}},
                                              {{0, 2}, {2, 2}, {4, 4}, {8, 4}, {12, 4}},
                                              {{0, 6}, {6, 6}, {12, 4}},
                                              {{2, 2}, {4, 4}, {8, 2}, {10, 6}}};
  static const std::vector<Rhythm> kBusy = {
      {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 3}, {11, 3}, {14, 2}},
      {{0, 3}, {3, 3}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
      {{0, 2}, {2, 1}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
      {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}}};
  return pace <= 0 ? kCalm : pace == 1 ? kMoving : kBusy;
}

const std::vector<Rhythm>& EndingRhythms() {
  static const std::vector<Rhythm> kEndings = {
      {{0, 4}, {4, 4}, {8, 8}}, {{0, 2}, {2, 2}, {4, 12}}, {{0, 16}}, {{0, 6}, {6, 10}}};
  return kEndings;
}

// Plain / rounds towards zero, which would put positions just below the tonic in the wrong octave:
// FloorDiv(-1, 7) is -1 and Mod(-1, 7) is 6. b must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod(int a, int b) { return ((a % b) + b) % b; }

// The song's key and mode.
struct Harmony {
  const SongStyle& style;

  // Note number of scale position p above the tonic placed at `base`.
  int Pitch(int base, int p) const {
    // Seven positions make an octave: p = 8 is the second scale note one octave up, p = -1 the
    // seventh one octave down, so the index into scale stays in 0..6.
    int octave = FloorDiv(p, 7);
    return base + style.key + 12 * octave + style.scale[size_t(p - 7 * octave)];
  }
  // Semitones above the chord root of chord tone t (0 root, 1 third, 2 fifth).
  int ToneOffset(int degree, int t) const { return Pitch(0, degree + 2 * t) - Pitch(0, degree); }
  int RootClass(int degree) const { return Mod(Pitch(0, degree), 12); }
  bool IsChordTone(int degree, int p) const {
    int r = Mod(p - degree, 7);
    return r == 0 || r == 2 || r == 4;
  }
};

// The note with pitch class pc lying in [low, low + 12).
int PlaceInOctave(int pc, int low) { return low + Mod(pc - low, 12); }

constexpr int kLeadLow = 0;  // scale positions above the tonic of octave 5
constexpr int kLeadHigh = 11;

int NearestChordTone(const Harmony& h, int degree, int pos, art::Rng& rng, bool root_only = false) {
  // Searches outwards, and a coin decides which side wins a tie: on degree 0, position 3 goes to 2
  // or 4. Any seven neighbouring positions hold a root, so a pos inside the lead range is answered
  // within distance 6 and the final clamp is a fallback.
  for (int dist = 0; dist < 7; ++dist) {
    int sign = rng.Chance(0.5) ? 1 : -1;
    for (int c : {pos + sign * dist, pos - sign * dist}) {
      if (c < kLeadLow || c > kLeadHigh) continue;
      if (root_only ? Mod(c - degree, 7) == 0 : h.IsChordTone(degree, c)) return c;
    }
  }
  return std::clamp(pos, kLeadLow, kLeadHigh);
}

int Step(int pos, art::Rng& rng) {
  static const int kSteps[] = {-2, -1, -1, -1, 1, 1, 1, 2};
  int s = kSteps[rng.Int(0, 7)];
  // Near either end, a step towards it is turned back with chance 0.6, so the line is less likely
  // to stick at the clamp.
  if (pos >= 9 && s > 0 && rng.Chance(0.6)) s = -s;
  if (pos <= 2 && s < 0 && rng.Chance(0.6)) s = -s;
  return std::clamp(pos + s, kLeadLow, kLeadHigh);
}

// A four-bar lead phrase over the chords: bars 1 and 3 share rhythm and
// contour, bar 4 comes to rest on the last chord's root.
std::vector<Note> ComposePhrase(const Harmony& h, const std::array<int, 4>& chords, int pace,
                                art::Rng& rng) {
  const auto& rhythms = Rhythms(pace);
  const Rhythm& motif = rhythms[size_t(rng.Int(0, int(rhythms.size()) - 1))];
  const Rhythm& answer = rhythms[size_t(rng.Int(0, int(rhythms.size()) - 1))];
  const Rhythm& ending = EndingRhythms()[size_t(rng.Int(0, int(EndingRhythms().size()) - 1))];
  std::vector<Note> notes;
  std::vector<int> contour;
  int pos = rng.Int(3, 6);
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    const Rhythm& r = bar == 1 ? answer : bar == 3 ? ending : motif;
    int degree = chords[size_t(bar)];
    for (size_t j = 0; j < r.size(); ++j) {
      // A copy, so shortening length below leaves the shared rhythm table alone.
      auto [row, length] = r[j];
      bool strong = row == 0 || row == 8;
      bool last = bar == 3 && j + 1 == r.size();
      if (last) {
        pos = NearestChordTone(h, degree, pos, rng, true);
      } else if (bar == 2 && j < contour.size()) {
        // contour[0] is a position and the rest are steps: {4, 1, -2} starting on 4 gives 4, 5, 3.
        // Just the first note is fitted to the new chord, so the shape of the opening bar
        // survives.
        pos = j == 0 ? NearestChordTone(h, degree, contour[0], rng)
                     : std::clamp(pos + contour[j], kLeadLow, kLeadHigh);
      } else {
        int before = pos;
        pos = Step(pos, rng);
        if (strong) pos = NearestChordTone(h, degree, pos, rng);
        // Taken after the snap to a chord tone, so the stored step is the one heard.
        if (bar == 0) contour.push_back(j == 0 ? pos : pos - before);  // start, then steps
      }
      if (!last && length > 2 && rng.Chance(0.25)) length -= 1;  // a breath
      notes.push_back({bar * kRowsPerBar + row, length, pos, strong});
    }
  }
  return notes;
}

// The first two bars of `head` followed by the last two of `tail`.
std::vector<Note> Join(const std::vector<Note>& head, const std::vector<Note>& tail) {
  std::vector<Note> out;
  for (const Note& n : head)
    if (n.row < 2 * kRowsPerBar) out.push_back(n);
  for (const Note& n : tail)
    if (n.row >= 2 * kRowsPerBar) out.push_back(n);
  return out;
}

// Overwrites a note already in the cell, which the drum parts rely on, and leaves the cell's
// command alone. Rows outside the pattern are dropped, which cuts off an echo that would start too
// late.
void PutNote(ItPattern& p, int row, int channel, int note, int instrument, int volume) {
  if (row < 0 || row >= p.rows) return;
  ItCell& c = p.At(row, channel);
  c.note = note;
  c.instrument = instrument;
  c.volume = std::clamp(volume, 0, 64);
}

void PutRelease(ItPattern& p, int row, int channel) {
  row = std::min(row, p.rows - 1);
  if (row >= 0 && p.At(row, channel).note < 0) p.At(row, channel).note = kItNoteOff;
}

// Places notes (pitch already a note number) with a release at each end;
// nothing rings past the pattern's last row.
void PutLine(ItPattern& p, int channel, int instrument, const std::vector<Note>& notes, int delay,
             int volume) {
  for (const Note& n : notes)
    PutNote(p, n.row + delay, channel, n.pitch, instrument, volume + (n.strong ? 4 : -2));
  // A delayed note that fell off the end was never written, and its release must be skipped too,
  // or the row limit in PutRelease would put it on the last row.
  for (const Note& n : notes)
    if (n.row + delay < p.rows) PutRelease(p, n.row + delay + n.length, channel);
}

int LevelOf(char c, int accent, int soft) { return c == 'x' ? accent : c == 'o' ? soft : -1; }

void PutDrums(ItPattern& p, const SongStyle& st, const Section& s) {
  const DrumFeel& f = st.drums;
  bool light = (s.parts & kLightDrums) != 0;
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    int base = bar * kRowsPerBar;
    const char* kick = bar % 2 == 1 ? f.kick_alt : f.kick;
    for (int i = 0; i < kRowsPerBar; ++i) {
      int row = base + i;
      int k = LevelOf(kick[i], 60, 40);
      if (k >= 0 && (!light || i == 0)) PutNote(p, row, kChKick, 60, kInsKick, k);
      int h = LevelOf(f.hat[i], 36, 22);
      if (h >= 0) PutNote(p, row, kChHat, 60, kInsHat, h);
      if (light) continue;
      int o = LevelOf(f.open_hat[i], 34, 24);
      // Shares the hat channel and comes later, so an open hat replaces the closed one on its row.
      if (o >= 0) PutNote(p, row, kChHat, 60, kInsOpenHat, o);
      int sn = LevelOf(f.snare[i], 54, 28);
      if (sn >= 0) PutNote(p, row, kChSnare, 60, kInsSnare, sn);
    }
  }
  if (s.fill) {
    int base = (kBarsPerSection - 1) * kRowsPerBar;
    // Four hits in a row, rising 30, 38, 46, 54, over whatever snare was there.
    for (int i = 0; i < 4; ++i) PutNote(p, base + 12 + i, kChSnare, 60, kInsSnare, 30 + 8 * i);
  }
  if (s.crash) PutNote(p, 0, kChHat, 60, kInsCrash, 44);
}

void PutBass(ItPattern& p, const Harmony& h, const std::array<int, 4>& chords, int volume) {
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    int degree = chords[size_t(bar)];
    // Roots lie in 33..44; the third and fifth are counted up from there, so they stay above the
    // root.
    int root = PlaceInOctave(h.RootClass(degree), 33);
    for (int i = 0; i < kRowsPerBar; ++i) {
      int row = bar * kRowsPerBar + i;
      switch (h.style.bass[i]) {
        case 'r': PutNote(p, row, kChBass, root, kInsBass, volume); break;
        case 't':
          PutNote(p, row, kChBass, root + h.ToneOffset(degree, 1), kInsBass, volume - 4);
          break;
        case 'f':
          PutNote(p, row, kChBass, root + h.ToneOffset(degree, 2), kInsBass, volume - 4);
          break;
        case 'o': PutNote(p, row, kChBass, root + 12, kInsBass, volume - 6); break;
        case '.': PutRelease(p, row, kChBass); break;
        // Any other character leaves the cell as it is, so the last note holds on.
        default: break;
      }
    }
  }
}

void PutPad(ItPattern& p, const Harmony& h, const std::array<int, 4>& chords, int volume) {
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    int degree = chords[size_t(bar)];
    if (bar > 0 && degree == chords[size_t(bar - 1)]) continue;  // held on
    int notes[3];
    // Each tone is folded into 55..66 on its own, which keeps the chords close together: root
    // class 0 with offsets 0, 4, 7 gives 60, 64, 55, sorted to 55, 60, 64. Sorting keeps the
    // lowest voice on the first pad channel.
    for (int t = 0; t < 3; ++t)
      notes[t] = PlaceInOctave(h.RootClass(degree) + h.ToneOffset(degree, t), 55);
    std::sort(notes, notes + 3);
    for (int t = 0; t < 3; ++t)
      PutNote(p, bar * kRowsPerBar, kChPad0 + t, notes[t], kInsPad, volume);
  }
}

void PutArpeggio(ItPattern& p, const Harmony& h, const std::array<int, 4>& chords, int order_kind) {
  static const int kUp[8] = {0, 1, 2, 3, 0, 1, 2, 3};
  static const int kWave[8] = {0, 2, 1, 3, 2, 1, 3, 1};
  const int* order = order_kind % 2 == 0 ? kUp : kWave;
  for (int bar = 0; bar < kBarsPerSection; ++bar) {
    int degree = chords[size_t(bar)];
    int root = PlaceInOctave(h.RootClass(degree), 69);
    int tones[4] = {root, root + h.ToneOffset(degree, 1), root + h.ToneOffset(degree, 2),
                    root + 12};
    for (int i = 0; i < 8; ++i)
      PutNote(p, bar * kRowsPerBar + 2 * i, kChArp, tones[order[i]], kInsBell, i == 0 ? 30 : 24);
  }
}

// Scale positions of a phrase become note numbers around C-5.
std::vector<Note> ToNotes(const Harmony& h, std::vector<Note> phrase) {
  // The phrase is a copy: the chorus is used by two sections and would be transposed twice
  // otherwise.
  for (Note& n : phrase) n.pitch = h.Pitch(60, n.pitch);
  return phrase;
}

}  // namespace

ItModule ComposeSong(int index) {
  const SongStyle& st = SongStyleAt(index);
  Harmony h{st};
  art::Rng rng(art::SeedFrom(st.name));
  // Its own stream, so a change in how many numbers the instruments draw leaves the melodies as
  // they are.
  art::Rng sound_rng(art::SeedFrom(st.name) + 1);

  ItModule m;
  m.name = st.name;
  m.speed = 6;
  m.tempo = st.tempo;
  m.mix_volume = 64;
  m.channel_pan = {32, 28, 40, 32, 14, 32, 50, 26, 44, 20};
  AddInstruments(st.sound, sound_rng, &m);

  std::vector<Note> verse = ComposePhrase(h, st.verse, st.pace, rng);
  std::vector<Note> chorus = ComposePhrase(h, st.chorus, st.pace, rng);
  // The new phrase is composed in full though its first half is dropped; its last bar still rests
  // on the last chord's root.
  std::vector<Note> verse_answer = Join(verse, ComposePhrase(h, st.verse, st.pace, rng));
  std::vector<Note> chorus_answer = Join(chorus, ComposePhrase(h, st.chorus, st.pace, rng));
  const std::vector<Note>* melodies[] = {&verse, &chorus, &verse_answer, &chorus_answer};

  for (int i = 0; i < kSectionCount; ++i) {
    const Section& s = kForm[i];
    const std::array<int, 4>& chords = s.chorus ? st.chorus : st.verse;
    ItPattern p(kSectionRows, kChannelCount);
    if (s.parts & (kDrums | kLightDrums)) PutDrums(p, st, s);
    if (s.parts & kBass) PutBass(p, h, chords, (s.parts & kLightDrums) ? 46 : 52);
    if (s.parts & kPad) PutPad(p, h, chords, (s.parts & kLead) ? 34 : 42);
    if (s.parts & kArp) PutArpeggio(p, h, chords, index + i);
    if ((s.parts & kLead) && s.melody >= 0) {
      std::vector<Note> line = ToNotes(h, *melodies[s.melody]);
      PutLine(p, kChLead, kInsLead, line, 0, s.lead_volume);
      // The echo plays the same notes three rows later at two fifths of the volume: 46 becomes 18.
      PutLine(p, kChEcho, kInsLead, line, 3, s.lead_volume * 2 / 5);
    } else {
      PutRelease(p, 0, kChLead);
      PutRelease(p, 0, kChEcho);
    }
    if (i + 1 == kSectionCount) {
      // Set after the parts, on the last row of the last section; the jump to order 0 makes the
      // song loop.
      ItCell& jump = p.At(kSectionRows - 1, kChKick);
      jump.command = kItJumpOrder;
      jump.param = 0;
    }
    m.patterns.push_back(std::move(p));
    m.orders.push_back(uint8_t(i));
  }
  return m;
}

}  // namespace audio
