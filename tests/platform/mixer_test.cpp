// The mixer, pumped by hand: pitch and length across formats, gains, summing,
// duplicates, locking, notifications and buffer loss.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/dsound/dsound_testing.h"
#include "platform/sync/sync.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Fixture that owns one device in manual mixing mode, so a test decides through Mix how many
// frames go by and can check positions exactly. Buffers from MakeBuffer go into made_ and TearDown
// releases them; a test that gets a buffer another way adds it to made_ or releases it itself.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the device is created, and TearDown switches it off after the release, so the
    // whole life of the device falls inside manual mode.
    DirectSoundSetManualMixing(true);
    ASSERT_EQ(DirectSoundCreate8(nullptr, &ds_, nullptr), DS_OK);
    ASSERT_EQ(ds_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  }
  void TearDown() override {
    // The buffers go before the device that made them. TearDown also runs after a failed ASSERT in
    // SetUp, which can leave ds_ null, hence the test on the next line.
    for (IDirectSoundBuffer* b : made_) b->Release();
    if (ds_) ds_->Release();
    DirectSoundSetManualMixing(false);
  }

  // A static buffer with all controls holding `samples` (interleaved).
  IDirectSoundBuffer* MakeBuffer(int channels, int rate, const std::vector<int16_t>& samples,
                                 DWORD extra_flags = 0) {
    // The sizes follow from the channel count: stereo at 22050 gives a block of 2 * 2 = 4 bytes
    // and 4 * 22050 = 88200 bytes a second.
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = WORD(channels);
    f.nSamplesPerSec = DWORD(rate);
    f.wBitsPerSample = 16;
    f.nBlockAlign = WORD(channels * 2);
    f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
    DSBUFFERDESC d{};
    d.dwSize = sizeof d;
    d.dwFlags =
        DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | extra_flags;
    // The vector counts single 16-bit values, not frames: 8 stereo frames are 16 values and so 32
    // bytes.
    d.dwBufferBytes = DWORD(samples.size() * 2);
    d.lpwfxFormat = &f;
    IDirectSoundBuffer* b = nullptr;
    // EXPECT, because an ASSERT can't be used in a function that returns a value; a failure is
    // passed on as a null result.
    EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    if (!b) return nullptr;
    // A failed ASSERT inside Write returns only from Write, so the buffer still gets into made_
    // and is released.
    Write(b, 0, samples);
    made_.push_back(b);
    return b;
  }

  // Copies through Lock, so a range that runs over the end of the buffer arrives as two parts. The
  // offset is in bytes, though the data comes as 16-bit values.
  static void Write(IDirectSoundBuffer* b, DWORD offset, const std::vector<int16_t>& samples) {
    void* p1;
    void* p2;
    DWORD n1, n2;
    DWORD bytes = DWORD(samples.size() * 2);
    ASSERT_EQ(b->Lock(offset, bytes, &p1, &n1, &p2, &n2, 0), DS_OK);
    std::memcpy(p1, samples.data(), n1);
    // n1 is a byte count, so the source pointer is moved as bytes; added to the int16_t pointer it
    // would skip twice too far.
    if (n2) std::memcpy(p2, reinterpret_cast<const uint8_t*>(samples.data()) + n1, n2);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  }

  // Only the frame count reaches DirectSoundMix, so `channels` must match the output format of the
  // device or the vector has the wrong size. Mix(10) returns 20 values, left and right in turn.
  std::vector<int16_t> Mix(DWORD frames, int channels = 2) {
    std::vector<int16_t> out(frames * channels);
    EXPECT_EQ(DirectSoundMix(ds_, out.data(), frames), DS_OK);
    return out;
  }

  static bool Playing(IDirectSoundBuffer* b) {
    // Starts at 0 so that a GetStatus that wrote nothing reads as not playing.
    DWORD s = 0;
    b->GetStatus(&s);
    return (s & DSBSTATUS_PLAYING) != 0;
  }

  IDirectSound8* ds_ = nullptr;
  std::vector<IDirectSoundBuffer*> made_;
};

// Amplitude 12000, well inside 16 bits, starting at phase 0. The frame count is cut to an integer:
// 8000 Hz for 0.2 s gives 1600 frames. With one channel left_only has no effect.
std::vector<int16_t> Sine(int channels, int rate, double hz, double seconds, bool left_only) {
  int frames = int(rate * seconds);
  std::vector<int16_t> s(size_t(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    int16_t v = int16_t(12000 * std::sin(2 * kPi * hz * i / rate));
    s[size_t(i) * channels] = v;
    if (channels == 2) s[size_t(i) * 2 + 1] = left_only ? 0 : v;
  }
  return s;
}

// A flat level lets a test read a gain or a sum from a single output sample, wherever in the
// buffer it was taken.
std::vector<int16_t> Constant(int channels, int frames, int16_t v) {
  return std::vector<int16_t>(size_t(frames) * channels, v);
}

TEST_F(Mixer, FormatsPlayAtTheirPitchAndLengthThenStopAndRewind) {
  // The rates lie below, at and above the 22050 of the output, so sources are both stretched and
  // thinned out.
  struct Case {
    int channels, rate;
  } cases[] = {{1, 11025}, {2, 44100}, {1, 22050}, {2, 8000}, {1, 32000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch at " << c.rate);
    IDirectSoundBuffer* b =
        MakeBuffer(c.channels, c.rate, Sine(c.channels, c.rate, 441.0, 0.2, true));
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    std::vector<int16_t> out = Mix(22050);  // one second
    EXPECT_FALSE(Playing(b));
    // Starts at 1, so the 0 expected below must have been written by the call.
    DWORD play = 1;
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 0u);

    // The output is judged on its left channel: `last` is the last frame that isn't zero,
    // `crossings` counts sign changes, two per cycle. 0.2 s holds 88.2 cycles, so the sine breaks
    // off far from zero and `last` marks the true end.
    int last = -1, crossings = 0, right_peak = 0;
    for (int i = 0; i < 22050; ++i) {
      if (out[2 * i] != 0) last = i;
      if (i > 0 && (out[2 * (i - 1)] < 0) != (out[2 * i] < 0)) ++crossings;
      if (c.channels == 2) right_peak = std::max(right_peak, std::abs(int(out[2 * i + 1])));
    }
    EXPECT_NEAR(last, 4410, 4);                // 0.2 s of output
    EXPECT_NEAR(crossings, 2 * 441 * 0.2, 3);  // 441 Hz
    EXPECT_EQ(right_peak, 0);                  // stereo channels stay apart
  }
}

TEST_F(Mixer, FrequencyControlChangesPitchAndLength) {
  // 2205 frames fill 0.1 s at their own rate. At 44100 each output frame uses up two of them, so
  // frame 1100 still sounds and frame 1110 is silent.
  IDirectSoundBuffer* b = MakeBuffer(1, 22050, Constant(1, 2205, 1000));
  ASSERT_EQ(b->SetFrequency(44100), DS_OK);
  DWORD f = 0;
  b->GetFrequency(&f);
  EXPECT_EQ(f, 44100u);
  b->Play(0, 0, 0);
  std::vector<int16_t> out = Mix(4410);
  EXPECT_NE(out[2 * 1100], 0);
  EXPECT_EQ(out[2 * 1110], 0);  // twice as fast: 2205 frames in 1102 output frames
  // DirectSound takes no rate below 100, so 50 is refused.
  EXPECT_EQ(b->SetFrequency(50), DSERR_INVALIDPARAM);
}

TEST_F(Mixer, VolumeAndPanGains) {
  // Volume and pan count hundredths of a decibel, so a gain is 10^(value / 2000): -600 gives
  // 10^-0.3 = 0.501, and pan 1000 leaves the left side 10^-0.5 = 0.316. Pan lowers just the side
  // it moves away from, and multiplies with the volume.
  struct Case {
    LONG volume, pan;
    double left, right;  // expected gains
  } cases[] = {
      {0, 0, 1.0, 1.0},
      {-600, 0, 0.501, 0.501},
      {-2000, 0, 0.1, 0.1},
      {0, 1000, 0.316, 1.0},  // right: the left side loses 10 dB
      {0, -2000, 1.0, 0.1},
      {-600, 10000, 0.0, 0.501},  // full pan silences the far side
      {DSBVOLUME_MIN, 0, 0.0, 0.0},
  };
  IDirectSoundBuffer* b = MakeBuffer(1, 22050, Constant(1, 100, 20000));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(b->SetPan(c.pan), DS_OK);
    // One buffer serves all the cases, so each starts from the same place; the Stop below ends the
    // loop before the controls change again.
    b->SetCurrentPosition(0);
    b->Play(0, 0, DSBPLAY_LOOPING);
    std::vector<int16_t> out = Mix(10);
    b->Stop();
    // Values 10 and 11 are the left and right of frame 5. The tolerance of 0.002 covers the
    // three-digit gains in the table and the rounding to whole samples.
    EXPECT_NEAR(out[10] / 20000.0, c.left, 0.002);
    EXPECT_NEAR(out[11] / 20000.0, c.right, 0.002);
  }
  // Volume can only lower the sound, from 0 down to -10000, and pan runs from -10000 to 10000;
  // these values lie one step outside.
  EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetPan(10001), DSERR_INVALIDPARAM);
}

TEST_F(Mixer, SumsBuffersAndClipsTo16Bits) {
  // The sum is clipped once, at the end. a + b is 40000 and comes out as 32767, but with c added
  // the result is 40000 - 30000 = 10000; clipping before c was added would give 2767. Each buffer
  // has 50 frames, so none runs out during these short mixes.
  IDirectSoundBuffer* a = MakeBuffer(2, 22050, Constant(2, 50, 20000));
  IDirectSoundBuffer* b = MakeBuffer(2, 22050, Constant(2, 50, 20000));
  IDirectSoundBuffer* c = MakeBuffer(1, 22050, Constant(1, 50, -30000));
  a->Play(0, 0, 0);
  b->Play(0, 0, 0);
  std::vector<int16_t> out = Mix(4);
  EXPECT_EQ(out[0], 32767);
  c->Play(0, 0, 0);
  out = Mix(4);
  EXPECT_EQ(out[0], 10000);
  a->Stop();
  b->Stop();
  out = Mix(4);
  // Reads the right side: a mono buffer goes to both channels at full level.
  EXPECT_EQ(out[1], -30000);
  c->SetVolume(DSBVOLUME_MIN);
  b->SetVolume(0);
  // a and b are stopped, so c alone plays, and its minimum volume must give exact silence.
  c->Play(0, 0, 0);
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(Mixer, DuplicatesShareDataButNotCursorStatusOrControls) {
  IDirectSoundBuffer* main = MakeBuffer(1, 22050, Constant(1, 100, 1000));
  main->SetVolume(-600);
  IDirectSoundBuffer* dup = nullptr;
  ASSERT_EQ(ds_->DuplicateSoundBuffer(main, &dup), DS_OK);
  // made_ keeps the order of creation, so TearDown releases the original while the duplicate still
  // exists.
  made_.push_back(dup);
  LONG v = 0;
  dup->GetVolume(&v);
  EXPECT_EQ(v, -600);  // starts from the original's controls
  // Full volume and full left pan on the duplicate explain the result below: 3000 on the left, not
  // the 1503 of the original's -600, and 0 on the right.
  dup->SetVolume(0);
  dup->SetPan(-10000);
  main->GetVolume(&v);
  EXPECT_EQ(v, -600);

  Write(main, 0, Constant(1, 100, 3000));  // new data is heard through the duplicate
  dup->Play(0, 0, 0);
  EXPECT_TRUE(Playing(dup));
  EXPECT_FALSE(Playing(main));
  std::vector<int16_t> out = Mix(50);
  EXPECT_EQ(out[0], 3000);
  EXPECT_EQ(out[1], 0);
  // The starting values are the reverse of what is expected, so neither check can pass on a
  // position that wasn't written.
  DWORD p_main = 1, p_dup = 0;
  main->GetCurrentPosition(&p_main, nullptr);
  dup->GetCurrentPosition(&p_dup, nullptr);
  EXPECT_EQ(p_main, 0u);
  EXPECT_EQ(p_dup, 100u);  // 50 frames of 2 bytes
}

TEST_F(Mixer, LockOverTheEndWrapsIntoASecondPart) {
  IDirectSoundBuffer* b = MakeBuffer(2, 22050, Constant(2, 8, 0));  // 32 bytes
  void* p1;
  void* p2;
  DWORD n1, n2;
  // Bytes 24 to 31 are the 8 left before the end; the other 8 of the 16 start again at byte 0. The
  // first part is thus frames 6 and 7, the second frames 0 and 1.
  ASSERT_EQ(b->Lock(24, 16, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 8u);
  EXPECT_EQ(n2, 8u);
  std::vector<int16_t> tail = {1, 1, 2, 2}, head = {3, 3, 4, 4};
  std::memcpy(p1, tail.data(), 8);
  std::memcpy(p2, head.data(), 8);
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
  EXPECT_EQ(n1, 32u);
  EXPECT_EQ(n2, 0u);
  // Indexes count 16-bit values: byte 24 is index 12, so `tail` sits at 12 to 15 and `head` at 0
  // to 3. Index 4 lies between them and keeps its 0.
  const int16_t* all = static_cast<const int16_t*>(p1);
  EXPECT_EQ(all[0], 3);
  EXPECT_EQ(all[3], 4);
  EXPECT_EQ(all[4], 0);
  EXPECT_EQ(all[12], 1);
  EXPECT_EQ(all[15], 2);
  EXPECT_EQ(b->Lock(0, 4, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDCALL);  // still locked
  // The lock has to go first, so that the refusal below is about offset 32, one past the last
  // byte, and not about a lock still held.
  b->Unlock(p1, n1, nullptr, 0);
  EXPECT_EQ(b->Lock(32, 4, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
}

TEST_F(Mixer, NotificationsFireAfterTheirByteIsMixedOnEveryWrap) {
  // 1600 frames, 16 notifications 100 frames apart, like the music stream.
  IDirectSoundBuffer* b = MakeBuffer(2, 22050, Constant(2, 1600, 0), DSBCAPS_CTRLPOSITIONNOTIFY);
  HANDLE ev[16];
  DSBPOSITIONNOTIFY notes[16];
  // The events reset themselves, so a successful wait takes the signal and one firing is counted
  // once. Offsets are in bytes: 400 bytes are 100 frames of 4.
  for (int i = 0; i < 16; ++i) {
    ev[i] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    notes[i] = {DWORD(i * 400), ev[i]};
  }
  IDirectSoundNotify* notify = nullptr;
  ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
  ASSERT_EQ(notify->SetNotificationPositions(16, notes), DS_OK);
  b->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(notify->SetNotificationPositions(16, notes), DSERR_INVALIDCALL);  // while playing

  std::vector<int> fired[16];
  int16_t frame[2];
  // Mixing a single frame per step ties each firing to an exact frame count. Three loops plus 50
  // frames take the first notification round a fourth time.
  for (int mixed = 1; mixed <= 3 * 1600 + 50; ++mixed) {
    DirectSoundMix(ds_, frame, 1);
    for (int i = 0; i < 16; ++i) {
      if (WaitForSingleObject(ev[i], 0) == WAIT_OBJECT_0) fired[i].push_back(mixed);
    }
  }
  for (int i = 0; i < 16; ++i) {
    std::vector<int> want;
    // The frame at the offset must be mixed before the event fires, hence the + 1. Notification 3
    // is wanted at 301, 1901 and 3501, its next at 5101 being past the end; notification 0 at 1,
    // 1601, 3201 and 4801.
    for (int wrap = 0; wrap < 4; ++wrap) {
      int at = wrap * 1600 + i * 100 + 1;
      if (at <= 3 * 1600 + 50) want.push_back(at);
    }
    EXPECT_EQ(fired[i], want) << "notification " << i;
  }

  // A stretch longer than the buffer signals each offset once.
  std::vector<int16_t> big(2 * 4000);
  // 4000 frames are two and a half loops, so an offset is passed more than once in this one call.
  // The event still holds one signal: the first wait takes it and the second finds nothing.
  DirectSoundMix(ds_, big.data(), 4000);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(WaitForSingleObject(ev[i], 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(ev[i], 0), WAIT_TIMEOUT);
  }
  // QueryInterface gave a reference of its own, so it is released apart from the buffer. The
  // buffer is still looping when the events are closed, but this test mixes nothing more.
  notify->Release();
  for (HANDLE h : ev) CloseHandle(h);
}

TEST_F(Mixer, LostBuffersStopClearAndRestoreAfterTheInjectedFailures) {
  IDirectSoundBuffer* b = MakeBuffer(1, 22050, Constant(1, 100, 5000));
  b->Play(0, 0, DSBPLAY_LOOPING);
  // The 2 is how many Restore calls fail before one succeeds, as the three calls below show.
  DirectSoundLoseBuffers(ds_, 2);
  DWORD s = 0;
  b->GetStatus(&s);
  // An exact comparison: the playing and looping bits must be gone, not just the lost bit set.
  EXPECT_EQ(s, DSBSTATUS_BUFFERLOST);
  EXPECT_EQ(b->Play(0, 0, 0), DSERR_BUFFERLOST);
  void* p1;
  DWORD n1;
  EXPECT_EQ(b->Lock(0, 4, &p1, &n1, nullptr, nullptr, 0), DSERR_BUFFERLOST);
  // Mix also expects DS_OK, so a lost buffer is passed over as silence and doesn't fail the
  // mixing.
  EXPECT_EQ(Mix(10)[0], 0);
  EXPECT_EQ(b->Restore(), DSERR_BUFFERLOST);
  EXPECT_EQ(b->Restore(), DSERR_BUFFERLOST);
  EXPECT_EQ(b->Restore(), DS_OK);
  b->GetStatus(&s);
  EXPECT_EQ(s, 0u);
  // Restore gives back a stopped buffer that can be played but holds silence, so the owner must
  // write the data again and start it.
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Mix(10)[0], 0);  // the data went with the loss
}

TEST_F(Mixer, PrimaryBufferSetsTheOutputFormat) {
  // Neither size nor format is filled in for the primary buffer; its format is set through
  // SetFormat.
  DSBUFFERDESC d{};
  d.dwSize = sizeof d;
  d.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  ASSERT_EQ(ds_->CreateSoundBuffer(&d, &primary, nullptr), DS_OK);
  WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
  ASSERT_EQ(primary->SetFormat(&f), DS_OK);
  primary->Release();  // the format stays

  IDirectSoundBuffer* b = MakeBuffer(2, 22050, Constant(2, 100, 4000));
  b->SetPan(10000);  // left silent: a mono output averages the channels
  b->Play(0, 0, 0);
  // The output is mono now, so one value is one frame and the index needs no factor of 2. The
  // right channel's 4000 and the silent left average to 2000.
  std::vector<int16_t> out = Mix(400, 1);
  EXPECT_EQ(out[0], 2000);
  EXPECT_NE(out[198], 0);
  EXPECT_EQ(out[202], 0);  // 100 frames at 22050 last 200 frames at 44100

  IDirectSoundBuffer* b2 = nullptr;
  d.dwFlags = DSBCAPS_STATIC;
  d.dwBufferBytes = 8;
  // The fields agree with each other, 2 channels of 1 byte making a block of 2 and 44100 bytes a
  // second, which leaves the 8-bit samples as the reason for refusal.
  WAVEFORMATEX bad{WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8, 0};
  d.lpwfxFormat = &bad;
  EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b2, nullptr), DSERR_BADFORMAT);
}

// Not built on the fixture, whose SetUp already asks for priority level. With no level a primary
// buffer is refused; with the normal level it can be created, but its format can't be changed.
TEST(MixerSetup, CooperativeLevelComesFirst) {
  DirectSoundSetManualMixing(true);
  IDirectSound8* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
  DSBUFFERDESC d{};
  d.dwSize = sizeof d;
  d.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  EXPECT_EQ(ds->CreateSoundBuffer(&d, &primary, nullptr), DSERR_PRIOLEVELNEEDED);
  ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
  ASSERT_EQ(ds->CreateSoundBuffer(&d, &primary, nullptr), DS_OK);
  WAVEFORMATEX f{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
  EXPECT_EQ(primary->SetFormat(&f), DSERR_PRIOLEVELNEEDED);
  primary->Release();
  ds->Release();
  DirectSoundSetManualMixing(false);
}

}  // namespace
