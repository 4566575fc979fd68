// instruments.h -- the synthesised instrument set of a music module.
//
// Tonal instruments loop over exactly one second in which every partial
// completes whole cycles, so their loops are seamless; drums are one-shots.
#pragma once

#include "it_writer.h"
#include "synth.h"

namespace audio {

// Instrument numbers inside a module (1-based, as patterns use them).
enum InstrumentSlot : int {
  kInsKick = 1,
  kInsSnare,
  kInsHat,
  kInsOpenHat,
  kInsCrash,
  kInsBass,
  kInsPad,
  kInsLead,
  kInsBell,
  kInsCount = kInsBell
};

// The timbre choices of one song.
struct InstrumentStyle {
  float bass_saw = 0.7f;       // saw share of the bass, the rest square
  float bass_cutoff = 900.0f;  // roll-off of the bass's held tone, Hz
  float lead_pulse = 0.5f;     // pulse width of the lead: 0.5 square .. 0.1 thin
  float lead_cutoff = 3000.0f;
  float pad_cutoff = 1800.0f;
  int pad_detune = 1;     // Hz apart of the pad's three saws
  float kick_hz = 55.0f;  // where the kick's pitch drop ends
  float snare_tone = 190.0f;
  float bell_hz_ratio = 3.5f;  // FM ratio of the bell: 2 warm, 3.5 glassy
};

// Appends the kInsCount instruments and their samples, in slot order.
void AddInstruments(const InstrumentStyle& style, art::Rng& rng, ItModule* module);

}  // namespace audio
