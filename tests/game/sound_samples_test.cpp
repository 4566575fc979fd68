// Sound effects: start-up and its log, loading, volumes and pans as the mixer
// receives them, positional sound, duplicates for overlapping plays, and the
// repair of lost buffers.
#include "support/sound_fixtures.h"
#include "support/regression_inputs.h"

#include <algorithm>

#include "platform/dsound/dsound_testing.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_testing.h"

namespace {

using namespace soundtest;

constexpr SoundId kStep = 100;  // may overlap
constexpr SoundId kPain = 103;  // may not

class Samples : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_TRUE(WriteTone("tone.ogg"));
    Start();
    ASSERT_TRUE(sm_->LoadSample(kStep, "tone.ogg", 1));
    ASSERT_TRUE(sm_->LoadSample(kPain, "tone.ogg", 0));
  }
  SampleEntry& Entry(SoundId id) { return *sm_->FindSample(id); }
  static bool Playing(IDirectSoundBuffer* b) {
    DWORD s = 0;
    b->GetStatus(&s);
    return (s & DSBSTATUS_PLAYING) != 0;
  }
  static void Halt(IDirectSoundBuffer* b) {
    b->Stop();
    b->SetCurrentPosition(0);
  }
  static LONG VolumeOf(IDirectSoundBuffer* b) {
    LONG v = 1;
    b->GetVolume(&v);
    return v;
  }
  static LONG PanOf(IDirectSoundBuffer* b) {
    LONG p = 1;
    b->GetPan(&p);
    return p;
  }
};

TEST_F(Samples, LoadedSampleHoldsTheDecodedSound) {
  SampleEntry& e = Entry(kStep);
  EXPECT_EQ(e.pcm.rate, 22050);
  EXPECT_EQ(e.pcm.channels, 1);
  EXPECT_TRUE(e.pcm.bytes.empty());  // emptied after the upload
  ASSERT_TRUE(sm_->PlaySample(kStep, 100, 0, false));
  std::vector<int16_t> out = Mix(22050);
  int peak = 0, last = 0;
  for (size_t i = 0; i < out.size(); i += 2) {
    peak = std::max(peak, std::abs(int(out[i])));
    if (out[i] != 0) last = int(i / 2);
  }
  EXPECT_GT(peak, 8000);         // the 12000 tone, through a lossy codec
  EXPECT_NEAR(last, 4410, 300);  // 0.2 s
  EXPECT_FALSE(Playing(e.main_buffer));
}

TEST_F(Samples, VolumesReachTheBufferAsHundredthsOfADecibel) {
  struct Case {
    int volume;
    bool plays;
    LONG hundredths;
  } cases[] = {
      {0, false, 0},  {1, true, -4950}, {50, true, -2500},
      {100, true, 0}, {-3, false, 0},  // below 0: nothing, as for 0
      {120, true, 0},                  // above 100: full volume
  };
  IDirectSoundBuffer* b = Entry(kStep).main_buffer;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume);
    Halt(b);
    EXPECT_TRUE(sm_->PlaySample(kStep, c.volume, 2500, false));
    EXPECT_EQ(Playing(b), c.plays);
    if (c.plays) {
      EXPECT_EQ(VolumeOf(b), c.hundredths);
      EXPECT_EQ(PanOf(b), 2500);
    }
  }
  EXPECT_FALSE(sm_->PlaySample(4242, 100, 0, false));  // not loaded
}

TEST_F(Samples, PositionalSoundFollowsDistanceAndSide) {
  struct Case {
    float dx, dy;
    int sound_volume;
    bool plays;
    int volume, pan;
  } cases[] = {
      {100, 0, 70, true, 70, 0},
      {0, 300, 70, true, 30, 0},
      {0, 501, 100, false, 0, 0},
      {0, 500, 100, true, 20, 0},
      {200, 0, 100, true, 80, 10000},
      {-199.5f, 0, 100, true, 81, 0},
      {-200, 50, 100, true, 79, -10000},
      {0, 20, 100, true, 100, 0},  // close by: capped at the sound volume
      {0, 450, 50, false, 0, 0},   // computed below zero: silent, not the floor
      {0, 0, 0, false, 0, 0},      // sound volume 0 mutes
  };
  IDirectSoundBuffer* b = Entry(kStep).main_buffer;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "at " << c.dx << ", " << c.dy << " volume " << c.sound_volume);
    Halt(b);
    sm_->PositionalSound(kStep, 1000 + c.dx, -40 + c.dy, 1000, -40, c.sound_volume);
    ASSERT_EQ(Playing(b), c.plays);
    if (c.plays) {
      EXPECT_EQ(VolumeOf(b), SampleVolumeToBuffer(c.volume));
      EXPECT_EQ(PanOf(b), c.pan);
    }
  }
}

TEST_F(Samples, OverlappingPlaysUseDuplicatesAndPruneIdleOnes) {
  SampleEntry& e = Entry(kStep);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(sm_->PlaySample(kStep, 100, 0, false));
  EXPECT_TRUE(Playing(e.main_buffer));
  ASSERT_EQ(e.duplicates.size(), 2u);
  EXPECT_TRUE(Playing(e.duplicates[0]));
  EXPECT_TRUE(Playing(e.duplicates[1]));

  Mix(22050);  // all three finish
  ASSERT_TRUE(sm_->PlaySample(kStep, 100, 0, false));
  EXPECT_TRUE(Playing(e.main_buffer));
  EXPECT_TRUE(e.duplicates.empty());  // idle duplicates go when the main buffer is free

  // Main busy; duplicates 0 and 2 idle, 1 playing: 0 plays and 2 goes.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(sm_->PlaySample(kStep, 100, 0, false));
  ASSERT_EQ(e.duplicates.size(), 3u);
  IDirectSoundBuffer* d0 = e.duplicates[0];
  IDirectSoundBuffer* d1 = e.duplicates[1];
  Halt(d0);
  Halt(e.duplicates[2]);
  ASSERT_TRUE(sm_->PlaySample(kStep, 60, -300, false));
  ASSERT_EQ(e.duplicates.size(), 2u);
  EXPECT_EQ(e.duplicates[0], d0);
  EXPECT_EQ(e.duplicates[1], d1);
  EXPECT_TRUE(Playing(d0));
  EXPECT_EQ(VolumeOf(d0), -2000);
  EXPECT_EQ(PanOf(d0), -300);
}

TEST_F(Samples, ASampleThatMayNotOverlapIsNotRestartedWhilePlaying) {
  IDirectSoundBuffer* b = Entry(kPain).main_buffer;
  ASSERT_TRUE(sm_->PlaySample(kPain, 100, 0, false));
  Mix(1000);
  DWORD before = 0, after = 0;
  b->GetCurrentPosition(&before, nullptr);
  EXPECT_FALSE(sm_->PlaySample(kPain, 100, 0, false));
  b->GetCurrentPosition(&after, nullptr);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(Entry(kPain).duplicates.empty());
  Mix(22050);
  EXPECT_TRUE(sm_->PlaySample(kPain, 100, 0, false));
}

struct SleepCount {
  int calls = 0;
};
void CountSleep(void* user, DWORD) { ++static_cast<SleepCount*>(user)->calls; }

TEST_F(Samples, LostBuffersAreRestoredAndRefilledWithinABound) {
  SleepCount sleeps;
  TimeSource source{};
  source.sleep = CountSleep;
  source.user = &sleeps;
  SetTimeSource(&source);

  DirectSoundLoseBuffers(MixerOf(*sm_), 3);  // restores 3 times before it works
  ASSERT_TRUE(sm_->PlaySample(kStep, 100, 0, false));
  EXPECT_EQ(sleeps.calls, 3);
  std::vector<int16_t> out = Mix(2000);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 8000);  // refilled from the file

  sleeps.calls = 0;
  DirectSoundLoseBuffers(MixerOf(*sm_), 1000000);  // never comes back
  EXPECT_FALSE(sm_->PlaySample(kStep, 100, 0, false));
  EXPECT_GT(sleeps.calls, 0);
  EXPECT_LT(sleeps.calls, 100);
  SetTimeSource(nullptr);
}

TEST_F(Samples, FilesThatDontLoadLeaveTheirIdAbsent) {
  ASSERT_TRUE(WriteBytes("not_ogg.ogg", std::string(5000, 'x')));
  ASSERT_TRUE(WriteOgg("quad.ogg", 4, 22050, std::vector<int16_t>(4 * 2000, 100)));
  EXPECT_FALSE(sm_->LoadSample(7, "missing.ogg", 1));
  EXPECT_FALSE(sm_->LoadSample(8, "not_ogg.ogg", 1));
  EXPECT_FALSE(sm_->LoadSample(9, "quad.ogg", 1));  // more channels than the mixer takes
  g_device_faults.lose_new_buffers = true;          // the upload's lock fails
  EXPECT_FALSE(sm_->LoadSample(10, "tone.ogg", 1));
  for (SoundId id : {7, 8, 9, 10}) {
    EXPECT_EQ(sm_->FindSample(id), nullptr);
    EXPECT_FALSE(sm_->PlaySample(id, 100, 0, false));
  }
}

// The decoded bytes go once they are in the buffer, also after the refill of
// a lost buffer, and do not keep their memory.
TEST_F(Samples, PcmMemoryIsFreedAfterEveryUpload) {
  SampleEntry& e = Entry(kStep);
  EXPECT_EQ(e.pcm.bytes.capacity(), 0u);
  DirectSoundLoseBuffers(MixerOf(*sm_), 0);
  ASSERT_TRUE(sm_->PlaySample(kStep, 100, 0, false));
  std::vector<int16_t> out = Mix(2000);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 8000);  // the refill happened
  EXPECT_EQ(e.pcm.bytes.capacity(), 0u);
}

// Sound effects are short: a file of more than 30 s is refused, however
// little it weighs on disk.
TEST_F(Samples, SamplesOfMoreThanThirtySecondsAreRefused) {
  struct Case {
    int channels;
    double seconds;
    bool loads;
  } cases[] = {{1, 30.0, true}, {1, 30.1, false}, {2, 30.0, true}, {2, 45.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.seconds << " s");
    const size_t frames = size_t(8000 * c.seconds);
    ASSERT_TRUE(WriteOgg("long.ogg", c.channels, 8000, std::vector<int16_t>(frames * c.channels)));
    PcmData pcm;
    pcm.path = "long.ogg";
    EXPECT_EQ(DecodeOggFile(pcm), c.loads);
    EXPECT_EQ(pcm.bytes.size(), c.loads ? frames * c.channels * 2 : 0u);
  }
}

// The rate must be one a sound buffer takes, judged on the header's own 32-bit
// value: 2^31 and above must not wrap into a valid-looking number.
TEST_F(Samples, RatesASoundBufferDoesNotTakeAreRefused) {
  // 2205 frames: within 30 s at the lowest rate too.
  ASSERT_TRUE(WriteTone("short.ogg", 1, 22050, 0.1));
  const std::string tone = ReadBytes("short.ogg");
  struct Case {
    uint32_t rate;
    bool loads;
  } cases[] = {{100, true},     {200000, true},       {99, false},
               {200001, false}, {0x80000000u, false}, {0xFFFFFFFFu, false}};
  SoundId next_id = 30000;  // none of the fixture's ids
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate);
    ASSERT_TRUE(WriteBytes("rate.ogg", WithOggRate(tone, c.rate)));
    PcmData pcm;
    pcm.path = "rate.ogg";
    ASSERT_EQ(DecodeOggFile(pcm), c.loads);
    if (!c.loads) continue;
    EXPECT_EQ(pcm.rate, int32_t(c.rate));
    const SoundId id = next_id++;
    ASSERT_TRUE(sm_->LoadSample(id, "rate.ogg", 1));
    WAVEFORMATEX f{};
    Entry(id).main_buffer->GetFormat(&f);
    EXPECT_EQ(f.nSamplesPerSec, c.rate);
  }
}

// Links of a chained file play in the first link's format, so they must all
// have it.
TEST_F(Samples, ChainedFilesLoadOnlyWhenEveryLinkHasTheSameFormat) {
  ASSERT_TRUE(WriteOgg("second_mono.ogg", 1, 22050, SineSamples(1, 22050, 660.0, 0.1), 2));
  ASSERT_TRUE(WriteOgg("second_stereo.ogg", 2, 22050, SineSamples(2, 22050, 660.0, 0.1), 2));
  ASSERT_TRUE(WriteOgg("second_fast.ogg", 1, 44100, SineSamples(1, 44100, 660.0, 0.1), 2));
  struct Case {
    const char* second;
    bool loads;
  } cases[] = {{"second_mono.ogg", true}, {"second_stereo.ogg", false}, {"second_fast.ogg", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    ASSERT_TRUE(WriteBytes("chain.ogg", ReadBytes("tone.ogg") + ReadBytes(c.second)));
    PcmData pcm;
    pcm.path = "chain.ogg";
    EXPECT_EQ(DecodeOggFile(pcm), c.loads);
    // 0.2 s and 0.1 s of mono at 22050 Hz.
    EXPECT_EQ(pcm.bytes.size(), c.loads ? size_t(4410 + 2205) * 2 : 0u);
  }
}

// The sound files the fuzzers keep (600 s of silence, chains of links that
// differ, a rate of 2^31) are left out: their sound plays as silence and the
// others play on.
TEST_F(Samples, DamagedSoundFilesLeaveASilentSound) {
  const std::vector<std::string> inputs = RegressionInputs("sample_fuzz");
  ASSERT_GE(inputs.size(), 4u);
  SoundId id = 40000;
  for (const std::string& path : inputs) {
    EXPECT_FALSE(sm_->LoadSample(id, path.c_str(), 1)) << path;
    EXPECT_EQ(sm_->FindSample(id), nullptr) << path;
    EXPECT_FALSE(sm_->PlaySample(id, 100, 0, false)) << path;
    ++id;
  }
  ASSERT_TRUE(sm_->PlaySample(kStep, 100, 0, false));
  std::vector<int16_t> out = Mix(2000);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 8000);
}

TEST_F(Samples, StereoAndOtherRatesLoadWithTheirFormat) {
  ASSERT_TRUE(WriteTone("stereo.ogg", 2, 44100, 0.1));
  ASSERT_TRUE(sm_->LoadSample(20001, "stereo.ogg", 1));
  SampleEntry& e = Entry(20001);
  EXPECT_EQ(e.pcm.channels, 2);
  EXPECT_EQ(e.pcm.rate, 44100);
  WAVEFORMATEX f{};
  e.main_buffer->GetFormat(&f);
  EXPECT_EQ(f.nChannels, 2);
  EXPECT_EQ(f.nSamplesPerSec, 44100u);
  EXPECT_EQ(f.nBlockAlign, 4);
}

TEST(SoundStart, LogOfASuccessfulRun) {
  DirectSoundSetManualMixing(true);
  g_fake_player.Reset();
  {
    SoundManager sm(FakeSetup());
    ASSERT_TRUE(sm.InitSoundManager(nullptr));
    EXPECT_EQ(g_fake_player.rate, 22050);
    EXPECT_EQ(g_fake_player.channels, 2);
    EXPECT_EQ(g_fake_player.bits, 16);
    EXPECT_EQ(g_fake_player.parameter, 50);
    EXPECT_TRUE(sm.ShutdownSoundManager());
    EXPECT_TRUE(g_fake_player.released);
    EXPECT_FALSE(sm.ShutdownSoundManager());
    EXPECT_FALSE(sm.PlaySample(1, 100, 0, false));
    EXPECT_FALSE(sm.PlayMusic("x"));
  }
  DirectSoundSetManualMixing(false);
  EXPECT_EQ(ReadBytes("sound_log.txt"),
            "Create IDirectSound - OK!\r\n"
            "SetCooperativeLevel - OK!\r\n"
            "Create pDSBPrimary - OK!\r\n"
            "Init ZVT lib - OK!\r\n\r\n"
            "\xE2\xFB\xF5\xEE\xE4 \xE8\xE7 \xEF\xEE\xF2\xEE\xEA\xE0 "
            "\xEE\xF1\xF3\xF9\xE5\xF1\xF2\xE2\xEB\xE5\xED\r\n"
            "tread  closed\r\n"
            "events  closed \r\n\r\n"
            "destroy_samples - OK!\r\n"
            "pZVTAPI Release - OK\r\n"
            "g_pDS Release - OK\r\n");
}

HRESULT NoDevice(const GUID*, IDirectSound8** out, void*) {
  *out = nullptr;
  return DSERR_NODRIVER;
}

TEST(SoundStart, WithoutADeviceTheGameIsSilent) {
  ASSERT_TRUE(WriteTone("tone.ogg"));
  SoundSetup setup = FakeSetup();
  setup.create_sound = NoDevice;
  SoundManager sm(setup);
  EXPECT_FALSE(sm.InitSoundManager(nullptr));
  EXPECT_FALSE(sm.ready());
  EXPECT_FALSE(sm.LoadSample(1, "tone.ogg", 1));
  EXPECT_FALSE(sm.PlaySample(1, 100, 0, false));
  EXPECT_FALSE(sm.PlayMusic("tone.ogg"));
  EXPECT_FALSE(sm.ShutdownSoundManager());
  EXPECT_EQ(ReadBytes("sound_log.txt"),
            "Create IDirectSound - FAIL!\r\nSAFE_RELEASE( g_pDS ). SMDLL is not init\r\n");
}

}  // namespace
