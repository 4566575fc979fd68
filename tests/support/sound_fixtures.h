// sound_fixtures.h -- what the sound tests share: Ogg files encoded on the
// spot, a fake module player that renders a frame counter, and a manager set
// up on the hand-pumped mixer.
#pragma once

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/crt/crt_file.h"
#include "platform/dsound/dsound.h"
#include "platform/dsound/dsound_testing.h"
#include "sound/sound_manager.h"

namespace soundtest {

// Encodes interleaved 16-bit samples as an Ogg Vorbis file. Files with
// different serial numbers can be joined into one chained file.
inline bool WriteOgg(const std::string& path, int channels, int rate,
                     const std::vector<int16_t>& samples, int serial = 1) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto write_page = [f](const ogg_page& page) {
    std::fwrite(page.header, 1, size_t(page.header_len), f);
    std::fwrite(page.body, 1, size_t(page.body_len), f);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) write_page(page);

  const size_t frames = samples.size() / size_t(channels);
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) write_page(page);
      }
    }
  };
  for (size_t at = 0; at < frames; at += 1024) {
    size_t n = std::min<size_t>(1024, frames - at);
    float** buffer = vorbis_analysis_buffer(&vd, int(n));
    for (size_t i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(at + i) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&vd, int(n));
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page)) write_page(page);
  std::fclose(f);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

inline std::vector<int16_t> SineSamples(int channels, int rate, double hz, double seconds) {
  std::vector<int16_t> s(size_t(rate * seconds) * channels);
  for (size_t i = 0; i < s.size(); ++i) {
    size_t frame = i / size_t(channels);
    s[i] = int16_t(12000 * std::sin(2 * 3.14159265358979 * hz * double(frame) / rate));
  }
  return s;
}

// A short tone file at path; false when it can't be written.
inline bool WriteTone(const std::string& path, int channels = 1, int rate = 22050,
                      double seconds = 0.2) {
  return WriteOgg(path, channels, rate, SineSamples(channels, rate, 440.0, seconds));
}

inline bool WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  return std::fclose(f) == 0;
}

inline std::string ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  crt_read_all(path.c_str(), "rb", bytes);
  return std::string(bytes.begin(), bytes.end());
}

// An Ogg Vorbis file's bytes with the rate in its first header replaced, and
// that page's checksum made right again.
inline std::string WithOggRate(std::string file, uint32_t rate) {
  auto* page = reinterpret_cast<unsigned char*>(file.data());
  const size_t header = 27 + size_t(page[26]);
  size_t body = 0;
  for (size_t i = 27; i < header; ++i) body += page[i];
  // The identification packet: type, "vorbis", version (4 bytes), channels, rate.
  for (int i = 0; i < 4; ++i) page[header + 12 + i] = uint8_t(rate >> (8 * i));
  ogg_page og = {page, long(header), page + header, long(body)};
  ogg_page_checksum_set(&og);
  return file;
}

// A module player that renders a 32-bit frame counter: the left channel holds
// its low 16 bits, the right its high 16 bits. Records every call.
struct FakePlayer {
  struct Render {
    uint32_t first_frame;
    uint32_t bytes;
  };
  ModPlayerApi api;
  std::mutex lock;
  bool loaded = false;
  bool released = false;
  uint32_t next_frame = 0;
  std::vector<std::string> modules;  // every module image loaded, in order
  std::vector<Render> renders;
  int stops = 0;
  int rate = 0, channels = 0, bits = 0, parameter = 0;

  void Reset() {
    std::lock_guard<std::mutex> lk(lock);
    loaded = released = false;
    next_frame = 0;
    modules.clear();
    renders.clear();
    stops = rate = channels = bits = parameter = 0;
  }
  size_t RenderCount() {
    std::lock_guard<std::mutex> lk(lock);
    return renders.size();
  }
};

inline FakePlayer g_fake_player;

inline FakePlayer& Fake(ModPlayerApi*) { return g_fake_player; }

inline void FakeRelease(ModPlayerApi* api) {
  std::lock_guard<std::mutex> lk(Fake(api).lock);
  Fake(api).released = true;
}
inline int FakeLoad(ModPlayerApi* api, const void* data, uint32_t bytes) {
  FakePlayer& p = Fake(api);
  std::lock_guard<std::mutex> lk(p.lock);
  p.modules.emplace_back(static_cast<const char*>(data), bytes);
  p.loaded = true;
  p.next_frame = 0;
  return 1;
}
inline void FakeStop(ModPlayerApi* api) {
  std::lock_guard<std::mutex> lk(Fake(api).lock);
  Fake(api).loaded = false;
  ++Fake(api).stops;
}
inline void FakeFormat(ModPlayerApi* api, int rate, int channels, int bits) {
  std::lock_guard<std::mutex> lk(Fake(api).lock);
  Fake(api).rate = rate;
  Fake(api).channels = channels;
  Fake(api).bits = bits;
}
inline void FakeRender(ModPlayerApi* api, void* buffer, uint32_t bytes) {
  FakePlayer& p = Fake(api);
  std::lock_guard<std::mutex> lk(p.lock);
  p.renders.push_back({p.next_frame, bytes});
  uint16_t* out = static_cast<uint16_t*>(buffer);
  for (uint32_t i = 0; i < bytes / 4; ++i, ++p.next_frame) {
    out[2 * i] = uint16_t(p.next_frame & 0xFFFF);
    out[2 * i + 1] = uint16_t(p.next_frame >> 16);
  }
}
inline void FakeParameter(ModPlayerApi* api, int value) {
  std::lock_guard<std::mutex> lk(Fake(api).lock);
  Fake(api).parameter = value;
}
inline int FakePlaying(ModPlayerApi* api) {
  std::lock_guard<std::mutex> lk(Fake(api).lock);
  return Fake(api).loaded ? 1 : 0;
}

inline const ModPlayerOps kFakeOps = {
    nullptr, FakeRelease, nullptr, FakeLoad, FakeStop, FakeFormat, FakeRender,  FakeParameter,
    nullptr, nullptr,     nullptr, nullptr,  nullptr,  nullptr,    FakePlaying,
};

extern "C" inline int FakeGetModApi(ModPlayerApi** player) {
  g_fake_player.api.ops = &kFakeOps;
  *player = &g_fake_player.api;
  return 1;
}

// The frame counter a fake-rendered stereo frame holds.
inline uint32_t CounterOf(const int16_t* frame) {
  return uint32_t(uint16_t(frame[0])) | (uint32_t(uint16_t(frame[1])) << 16);
}

// A device on the hand-pumped mixer whose faults a test switches on: new
// secondary buffers lost at once (their locks fail), or failing creation of
// the music stream.
struct DeviceFaults {
  bool lose_new_buffers = false;
  int failing_stream_creations = 0;
};
inline DeviceFaults g_device_faults;

class FaultyDevice final : public IDirectSound8 {
 public:
  explicit FaultyDevice(IDirectSound8* real) : real_(real) {}
  HRESULT QueryInterface(const GUID& iid, void** object) override {
    return real_->QueryInterface(iid, object);
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    real_->Release();
    delete this;
    return 0;
  }
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer,
                            void* outer) override {
    if ((desc->dwFlags & DSBCAPS_CTRLPOSITIONNOTIFY) &&
        g_device_faults.failing_stream_creations > 0) {
      --g_device_faults.failing_stream_creations;
      return DSERR_OUTOFMEMORY;
    }
    HRESULT hr = real_->CreateSoundBuffer(desc, buffer, outer);
    if (SUCCEEDED(hr) && !(desc->dwFlags & DSBCAPS_PRIMARYBUFFER) &&
        g_device_faults.lose_new_buffers) {
      DirectSoundLoseBuffers(real_, 1000);
    }
    return hr;
  }
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** dup) override {
    return real_->DuplicateSoundBuffer(original, dup);
  }
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override {
    return real_->SetCooperativeLevel(window, level);
  }
  IDirectSound8* real() const { return real_; }

 private:
  ~FaultyDevice() = default;
  IDirectSound8* real_;
  ULONG refs_ = 1;
};

inline HRESULT CreateFaultyDevice(const GUID* guid, IDirectSound8** out, void* outer) {
  IDirectSound8* real = nullptr;
  HRESULT hr = DirectSoundCreate8(guid, &real, outer);
  if (FAILED(hr)) return hr;
  *out = new FaultyDevice(real);
  return DS_OK;
}

// The mixer behind a manager's device (the faulty one wraps it).
inline IDirectSound8* MixerOf(SoundManager& sm) {
  IDirectSound8* ds = sm.sound_device();
  if (auto* faulty = dynamic_cast<FaultyDevice*>(ds)) return faulty->real();
  return ds;
}

// A manager on the hand-pumped mixer with the fake player and no music thread
// (music_thread true starts the real one).
inline SoundSetup FakeSetup(bool music_thread = false) {
  SoundSetup setup;
  setup.create_sound = CreateFaultyDevice;
  setup.get_mod_api = FakeGetModApi;
  setup.music_thread = music_thread;
  return setup;
}

// Manual mixing and clean fakes for one test; a started manager.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DirectSoundSetManualMixing(true);
    g_fake_player.Reset();
    g_device_faults = DeviceFaults{};
  }
  void TearDown() override {
    sm_.reset();
    DirectSoundSetManualMixing(false);
    g_device_faults = DeviceFaults{};
  }
  SoundManager& Start(bool music_thread = false) {
    sm_ = std::make_unique<SoundManager>(FakeSetup(music_thread));
    EXPECT_TRUE(sm_->InitSoundManager(nullptr));
    return *sm_;
  }
  // Mixes frames of output (stereo), as the audio device would.
  std::vector<int16_t> Mix(DWORD frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    DirectSoundMix(MixerOf(*sm_), out.data(), frames);
    return out;
  }
  std::unique_ptr<SoundManager> sm_;
};

}  // namespace soundtest
