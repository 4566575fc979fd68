// dsound_mixer.cpp -- summing the playing buffers into the output.
#include <algorithm>
#include <cmath>

#include "platform/dsound/dsound_mixer.h"
#include "platform/sync/sync.h"

namespace {

constexpr int kChunkFrames = 256;

// Loud sums saturate instead of wrapping round: 40000.0 becomes 32767.
int16_t Clip16(float v) {
  v = std::round(v);
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  return static_cast<int16_t>(v);
}

}  // namespace

float GainOf(LONG hundredths_db) {
  if (hundredths_db <= DSBVOLUME_MIN) return 0.0f;
  if (hundredths_db >= 0) return 1.0f;
  // 2000 hundredths are 20 dB, a factor of ten in amplitude: -600 gives 10^-0.3, about 0.5.
  return std::pow(10.0f, static_cast<float>(hundredths_db) / 2000.0f);
}

// Works in chunks so that acc can stay on the stack, with room for two channels at most: 600
// frames take passes of 256, 256 and 88. Clipping waits until all buffers are summed.
void MixerCore::MixAndSignal(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lk(lock);
  float acc[kChunkFrames * 2];
  const int channels = out_channels;
  for (int done = 0; done < frames; done += kChunkFrames) {
    int n = std::min(kChunkFrames, frames - done);
    std::fill(acc, acc + n * channels, 0.0f);
    for (SoundBuffer* b : buffers) b->MixInto(acc, n, out_rate, channels);
    for (int i = 0; i < n * channels; ++i) out[done * channels + i] = Clip16(acc[i]);
  }
}

int SoundBuffer::SampleAt(DWORD frame, int channel) const {
  // A mono buffer answers a request for channel 1 with channel 0.
  const uint8_t* p = data_->bytes.data() + size_t(frame) * block_align_ +
                     size_t(std::min(channel, channels_ - 1)) * 2;
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// The events are set under the core's lock: SetEvent takes only the event
// layer's own lock, which is never held while waiting for another.
void SoundBuffer::MixInto(float* acc, int frames, int out_rate, int out_channels) {
  if (!playing_ || lost_) return;
  const DWORD total = Frames();
  if (total == 0) {
    playing_ = false;
    return;
  }
  const DWORD rate = frequency_ ? frequency_ : rate_;
  // Source frames per output frame, in 32.32 fixed point: 11025 into 22050 gives 0x80000000, half
  // a frame.
  const uint64_t step = (uint64_t(rate) << 32) / uint64_t(out_rate);
  const float gain = GainOf(volume_);
  // A pan only weakens the far side: a positive one lowers the left, a negative one the right.
  const float gain_l = gain * (pan_ > 0 ? GainOf(-pan_) : 1.0f);
  const float gain_r = gain * (pan_ < 0 ? GainOf(pan_) : 1.0f);
  const uint64_t end = uint64_t(total) << 32;
  const DWORD start_frame = DWORD(position_ >> 32);
  uint64_t consumed = 0;  // whole frames the cursor moved past

  for (int n = 0; n < frames; ++n) {
    DWORD i = DWORD(position_ >> 32);
    float t = float(position_ & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    DWORD j = i + 1;
    // After the last frame a loop interpolates towards frame 0, while a single pass holds its last
    // sample.
    bool has_next = j < total || looping_;
    if (j >= total) j = 0;
    float l0 = float(SampleAt(i, 0)), r0 = float(SampleAt(i, 1));
    float l1 = has_next ? float(SampleAt(j, 0)) : l0;
    float r1 = has_next ? float(SampleAt(j, 1)) : r0;
    float l = (l0 + (l1 - l0) * t) * gain_l;
    float r = (r0 + (r1 - r0) * t) * gain_r;
    if (out_channels == 2) {
      acc[2 * n] += l;
      acc[2 * n + 1] += r;
    } else {
      acc[n] += 0.5f * (l + r);
    }
    uint64_t before = position_ >> 32;
    position_ += step;
    consumed += (position_ >> 32) - before;
    if (position_ >= end) {
      if (looping_) {
        position_ %= end;
      } else {
        // The last step may overshoot the end. Counting only the frames that were left keeps
        // notifications before start_frame from firing.
        consumed = total - start_frame;
        playing_ = false;
        position_ = 0;
        break;
      }
    }
  }

  for (const DSBPOSITIONNOTIFY& note : notes_) {
    DWORD frame = note.dwOffset / block_align_;
    // Distance from the start of this mix, wrapping at the end: with 1000 frames and a start at
    // 900, a note at frame 50 is 150 ahead and fires if 200 were consumed.
    DWORD ahead = frame >= start_frame ? frame - start_frame : frame + total - start_frame;
    if (ahead < consumed) SetEvent(note.hEventNotify);
  }
}
