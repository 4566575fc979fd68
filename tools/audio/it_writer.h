// it_writer.h -- Impulse Tracker module files (instrument mode, 16-bit
// samples, packed patterns).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

constexpr int kItMaxChannels = 64;
constexpr int kItNoteOff = 255;
constexpr int kItNoteCut = 254;
constexpr uint8_t kItOrderEnd = 255;

// Effect letters as the format numbers them (A = 1).
constexpr uint8_t kItSetSpeed = 1;   // Axx
constexpr uint8_t kItJumpOrder = 2;  // Bxx
constexpr uint8_t kItSetTempo = 20;  // Txx

struct ItSample {
  std::string name;
  std::vector<int16_t> pcm;   // mono
  uint32_t c5_speed = 22050;  // play rate of note C-5
  bool loop = false;
  uint32_t loop_begin = 0;
  uint32_t loop_end = 0;  // one past the last looped sample
  uint8_t global_volume = 64;
  uint8_t volume = 64;
  uint8_t vibrato_speed = 0, vibrato_depth = 0, vibrato_sweep = 0;
};

struct ItEnvelopeNode {
  uint8_t value;  // 0..64
  uint16_t tick;
};

// New-note actions.
enum class ItNna : uint8_t { Cut = 0, Continue = 1, NoteOff = 2, Fade = 3 };

struct ItInstrument {
  std::string name;
  int sample = 1;  // 1-based sample for every note
  ItNna nna = ItNna::Cut;
  uint16_t fadeout = 0;  // 0..256
  uint8_t global_volume = 128;
  std::vector<ItEnvelopeNode> volume_envelope;  // empty: no envelope
  int sustain_node = -1;                        // node held until note-off, -1 for none
};

// One pattern cell; negative fields are empty.
struct ItCell {
  int note = -1;       // 0..119 (60 = C-5), kItNoteOff, kItNoteCut
  int instrument = 0;  // 1-based, 0 none
  int volume = -1;     // 0..64
  uint8_t command = 0;
  uint8_t param = 0;
};

struct ItPattern {
  int rows = 64;
  int channels = 0;
  std::vector<ItCell> cells;  // rows * channels, row-major

  ItPattern(int row_count, int channel_count)
      : rows(row_count), channels(channel_count), cells(size_t(row_count * channel_count)) {}
  ItCell& At(int row, int channel) { return cells[size_t(row * channels + channel)]; }
  const ItCell& At(int row, int channel) const { return cells[size_t(row * channels + channel)]; }
};

struct ItModule {
  std::string name;
  int speed = 6;    // ticks per row
  int tempo = 125;  // beats per minute at 4 rows a beat
  uint8_t global_volume = 128;
  uint8_t mix_volume = 48;
  std::vector<uint8_t> channel_pan;  // 0..64 per used channel
  std::vector<uint8_t> orders;       // pattern numbers; the end marker is added
  std::vector<ItInstrument> instruments;
  std::vector<ItSample> samples;
  std::vector<ItPattern> patterns;
};

// The complete file image.
std::vector<uint8_t> WriteItModule(const ItModule& module);

}  // namespace audio
