/*
 * Serialises a module description into one byte vector laid out as an Impulse Tracker file.
 * WriteItModule writes the header and order list, reserves a table of offsets, then appends
 * instruments, sample headers, patterns and finally the sample data. Offsets are unknown until
 * each block is reached, so they are patched in afterwards. The helpers share the output through a
 * Bytes writer, which appends at the end, so their calls must follow the order of the file's
 * fields.
 */
#include "it_writer.h"

#include <algorithm>

namespace audio {

namespace {

constexpr uint16_t kTrackerVersion = 0x0214;
constexpr size_t kHeaderBytes = 0xC0;
constexpr size_t kInstrumentBytes = 554;
constexpr size_t kSampleHeaderBytes = 80;

// Appends little-endian values to a vector it does not own, which must outlive it. Wider values
// passed to U8 and U16 lose their upper bits.
class Bytes {
 public:
  explicit Bytes(std::vector<uint8_t>* out) : out_(out) {}
  void U8(unsigned v) { out_->push_back(uint8_t(v)); }
  void U16(unsigned v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  // Takes up exactly `width` bytes, padded with zeros. The last one is always zero, so a 26-byte
  // field holds at most 25 characters.
  void Text(const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) U8(i < s.size() && i + 1 < width ? uint8_t(s[i]) : 0);
  }
  void Tag(const char (&tag)[5]) { out_->insert(out_->end(), tag, tag + 4); }
  void Zeros(size_t n) { out_->insert(out_->end(), n, 0); }
  // Overwrites four bytes that must already have been written; it does not extend the vector.
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*out_)[at + size_t(i)] = uint8_t(v >> (8 * i));
  }
  size_t Size() const { return out_->size(); }

 private:
  std::vector<uint8_t>* out_;
};

// Writes 82 bytes whatever the node count: 6 of header, 25 nodes of 3 bytes and 1 of padding.
// Nodes after the 25th are dropped.
void WriteEnvelope(Bytes& b, const ItInstrument& ins) {
  const auto& nodes = ins.volume_envelope;
  size_t count = std::min<size_t>(nodes.size(), 25);
  uint8_t flags = count > 0 ? 1 : 0;
  // Bit 2 turns the sustain loop on. A sustain node of -1 is written as 0 below but has no effect,
  // because this bit stays clear.
  if (count > 0 && ins.sustain_node >= 0) flags |= 4;
  uint8_t sustain = uint8_t(std::max(ins.sustain_node, 0));
  b.U8(flags);
  b.U8(unsigned(count));
  b.U8(0);  // loop begin
  b.U8(0);  // loop end
  // Start and end of the sustain loop are the same node, so the envelope stands still there until
  // note-off.
  b.U8(sustain);
  b.U8(sustain);
  for (size_t i = 0; i < 25; ++i) {
    b.U8(i < count ? nodes[i].value : 0);
    b.U16(i < count ? nodes[i].tick : 0);
  }
  b.U8(0);
}

void WriteEmptyEnvelope(Bytes& b) { b.Zeros(82); }

void WriteInstrument(Bytes& b, const ItInstrument& ins) {
  size_t start = b.Size();
  b.Tag("IMPI");
  b.Zeros(12);  // DOS file name
  b.U8(0);
  b.U8(unsigned(ins.nna));
  b.U8(0);  // duplicate check type
  b.U8(0);  // duplicate check action
  b.U16(ins.fadeout);
  b.U8(0);   // pitch-pan separation
  b.U8(60);  // pitch-pan centre
  b.U8(ins.global_volume);
  b.U8(0x80 | 32);  // default pan unused
  b.U8(0);          // random volume
  b.U8(0);          // random pan
  b.U16(kTrackerVersion);
  b.U8(1);  // sample count
  b.U8(0);
  b.Text(ins.name, 26);
  b.U8(0);        // filter cutoff: off
  b.U8(0);        // filter resonance: off
  b.U8(0);        // MIDI channel
  b.U8(0xFF);     // MIDI program
  b.U16(0xFFFF);  // MIDI bank
  // The note table maps each of the 120 notes to itself and to the instrument's single sample.
  for (int note = 0; note < 120; ++note) {
    b.U8(unsigned(note));
    b.U8(unsigned(ins.sample));
  }
  WriteEnvelope(b, ins);
  WriteEmptyEnvelope(b);  // panning
  WriteEmptyEnvelope(b);  // pitch
  // The fields come to 550 bytes, 64 of header, 240 of note table and 3 times 82 of envelopes, so
  // 4 zeros follow. Fields beyond 554 would make this unsigned difference wrap to a huge count.
  b.Zeros(kInstrumentBytes - (b.Size() - start));
}

void WriteSampleHeader(Bytes& b, const ItSample& s, uint32_t data_offset) {
  b.Tag("IMPS");
  b.Zeros(12);  // DOS file name
  b.U8(0);
  b.U8(s.global_volume);
  uint8_t flags = 0x01 | 0x02;  // has data, 16-bit
  if (s.loop) flags |= 0x10;
  b.U8(flags);
  b.U8(s.volume);
  b.Text(s.name, 26);
  b.U8(0x01);  // signed samples
  b.U8(0);     // default pan unused
  // Length and loop points count samples, not bytes.
  b.U32(uint32_t(s.pcm.size()));
  b.U32(s.loop ? s.loop_begin : 0);
  b.U32(s.loop ? s.loop_end : 0);
  b.U32(s.c5_speed);
  b.U32(0);  // sustain loop
  b.U32(0);
  b.U32(data_offset);
  b.U8(s.vibrato_speed);
  b.U8(s.vibrato_depth);
  b.U8(s.vibrato_sweep);
  b.U8(0);  // sine vibrato
}

// The parameter is not looked at, so a cell with a parameter but no command counts as empty.
bool CellEmpty(const ItCell& c) {
  return c.note < 0 && c.instrument == 0 && c.volume < 0 && c.command == 0;
}

// Packs into a separate buffer first, because the packed length stands in front of the data.
void WritePattern(Bytes& b, const ItPattern& p) {
  std::vector<uint8_t> packed;
  Bytes d(&packed);
  for (int row = 0; row < p.rows; ++row) {
    for (int ch = 0; ch < p.channels; ++ch) {
      const ItCell& c = p.At(row, ch);
      if (CellEmpty(c)) continue;
      uint8_t mask = 0;
      if (c.note >= 0) mask |= 1;
      if (c.instrument > 0) mask |= 2;
      if (c.volume >= 0) mask |= 4;
      if (c.command != 0) mask |= 8;
      // Channels count from 1, and the top bit announces a mask byte. Note 60 with instrument 1 on
      // the first channel becomes 0x81, 0x03, 60, 1. The mask is written each time, so no cell
      // depends on an earlier one.
      d.U8(unsigned(ch + 1) | 0x80);
      d.U8(mask);
      if (mask & 1) d.U8(unsigned(c.note));
      if (mask & 2) d.U8(unsigned(c.instrument));
      if (mask & 4) d.U8(unsigned(std::clamp(c.volume, 0, 64)));
      if (mask & 8) {
        d.U8(c.command);
        d.U8(c.param);
      }
    }
    // A zero ends each row, including rows with no cells.
    d.U8(0);
  }
  // The length field has 16 bits. A cell takes at most 7 bytes, so a full pattern of 64 rows by 64
  // channels needs 28736 and fits; much longer patterns might not.
  b.U16(unsigned(packed.size()));
  b.U16(unsigned(p.rows));
  b.Zeros(4);
  for (uint8_t v : packed) b.U8(v);
}

}  // namespace

std::vector<uint8_t> WriteItModule(const ItModule& m) {
  std::vector<uint8_t> out;
  Bytes b(&out);
  std::vector<uint8_t> orders = m.orders;
  orders.push_back(kItOrderEnd);

  b.Tag("IMPM");
  b.Text(m.name, 26);
  b.U8(4);   // row highlight: beat
  b.U8(16);  // row highlight: bar
  b.U16(unsigned(orders.size()));
  b.U16(unsigned(m.instruments.size()));
  b.U16(unsigned(m.samples.size()));
  b.U16(unsigned(m.patterns.size()));
  b.U16(kTrackerVersion);
  b.U16(kTrackerVersion);
  b.U16(0x01 | 0x04 | 0x08);  // stereo, instruments, linear slides
  b.U16(0);                   // no message
  b.U8(m.global_volume);
  b.U8(m.mix_volume);
  b.U8(unsigned(m.speed));
  b.U8(unsigned(m.tempo));
  b.U8(128);  // panning separation
  b.U8(0);    // pitch wheel depth
  b.U16(0);   // message length
  b.U32(0);   // message offset
  b.U32(0);
  // Channels without a pan of their own get centre (32) plus the top bit, which marks them as
  // disabled.
  for (int ch = 0; ch < kItMaxChannels; ++ch)
    b.U8(ch < int(m.channel_pan.size()) ? m.channel_pan[size_t(ch)] : 32 | 128);
  for (int ch = 0; ch < kItMaxChannels; ++ch) b.U8(64);
  for (uint8_t o : orders) b.U8(o);

  // One 4-byte offset for each instrument, sample and pattern. `slot` walks through the table as
  // the blocks are written, so the three loops below must run in the table's order.
  size_t table = b.Size();
  b.Zeros(4 * (m.instruments.size() + m.samples.size() + m.patterns.size()));
  size_t slot = table;

  for (const ItInstrument& ins : m.instruments) {
    b.PatchU32(slot, uint32_t(b.Size()));
    slot += 4;
    WriteInstrument(b, ins);
  }
  // Remembers where each header starts, since the position of its data is known only once the
  // patterns are written.
  std::vector<size_t> sample_headers;
  for (const ItSample& s : m.samples) {
    b.PatchU32(slot, uint32_t(b.Size()));
    slot += 4;
    sample_headers.push_back(b.Size());
    WriteSampleHeader(b, s, 0);
  }
  for (const ItPattern& p : m.patterns) {
    b.PatchU32(slot, uint32_t(b.Size()));
    slot += 4;
    WritePattern(b, p);
  }
  for (size_t i = 0; i < m.samples.size(); ++i) {
    // 0x48 is where the data offset sits inside a sample header; it must move if fields ahead of
    // it in WriteSampleHeader change.
    b.PatchU32(sample_headers[i] + 0x48, uint32_t(b.Size()));
    for (int16_t v : m.samples[i].pcm) b.U16(uint16_t(v));
  }
  return out;
}

}  // namespace audio
