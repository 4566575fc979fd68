// Music streaming driven step by step (no music thread): the regions each
// notification refills, continuity across wraps, the fades and the switch
// between modules, and the failure paths.
#include "platform/dsound/dsound_testing.h"
#include "support/sound_fixtures.h"

namespace {

using namespace soundtest;

class Music : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    for (const char* name : {"a.it", "b.it", "c.it", "d.it", "e.it"}) {
      ASSERT_TRUE(WriteBytes(name, std::string("module ") + name));
    }
    Start();
  }

  // Mixes like the device and answers the notifications like the thread.
  // `seen` collects the indexes in the order they are handled.
  std::vector<int16_t> Pump(DWORD frames, std::vector<int>* seen = nullptr, DWORD chunk = 441) {
    std::vector<int16_t> all;
    for (DWORD done = 0; done < frames; done += chunk) {
      std::vector<int16_t> out = Mix(std::min(chunk, frames - done));
      all.insert(all.end(), out.begin(), out.end());
      for (int i = 0; i < kStreamNotifications; ++i) {
        if (WaitForSingleObject(sm_->music_event(i), 0) == WAIT_OBJECT_0) {
          if (seen) seen->push_back(i);
          sm_->OnMusicNotification(i);
        }
      }
      sm_->StartPendingMusic();
    }
    return all;
  }

  // Where the latest render of the fake player lies in the stream buffer.
  std::pair<DWORD, DWORD> LastRegion() {
    FakePlayer::Render r;
    {
      std::lock_guard<std::mutex> lk(g_fake_player.lock);
      r = g_fake_player.renders.back();
    }
    IDirectSoundBuffer* b = sm_->stream_buffer();
    void* p;
    DWORD n;
    EXPECT_EQ(b->Lock(0, 0, &p, &n, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    const int16_t* frames = static_cast<const int16_t*>(p);
    DWORD start = ~0u;
    for (DWORD f = 0; f < n / 4; ++f) {
      if (CounterOf(frames + 2 * f) == r.first_frame) {
        start = f * 4;
        break;
      }
    }
    for (DWORD f = 0; f < r.bytes / 4 && start != ~0u; ++f) {
      EXPECT_EQ(CounterOf(frames + start / 2 + 2 * f), r.first_frame + f);
    }
    b->Unlock(p, n, nullptr, 0);
    return {start, r.bytes};
  }

  // Handles notifications in stream order until `done` says stop; returns
  // the fade volume after each.
  template <typename Done>
  std::vector<int> StepFade(Done done) {
    std::vector<int> volumes;
    for (int n = 0; n < 40 && !done(); ++n) {
      sm_->OnMusicNotification(next_++ % kStreamNotifications);
      MusicState s = sm_->GetMusicState();
      volumes.push_back(s.fade_volume);
      if (s.stream) {
        EXPECT_EQ(s.stream_volume, MusicVolumeToBuffer(s.fade_volume));
      }
    }
    return volumes;
  }
  std::vector<int> FadeIn() {
    return StepFade([this] { return !sm_->GetMusicState().fading_in; });
  }
  std::vector<int> FadeOut() {
    return StepFade([this] { return !sm_->GetMusicState().stream; });
  }
  std::string LastModule() {
    std::lock_guard<std::mutex> lk(g_fake_player.lock);
    return g_fake_player.modules.empty() ? "" : g_fake_player.modules.back();
  }

  int next_ = 0;
};

TEST_F(Music, EachNotificationRefillsTheSegmentJustPlayed) {
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  EXPECT_EQ(LastRegion(), std::make_pair(DWORD(0), DWORD(248040)));  // the first fifteen segments
  MusicState s = sm_->GetMusicState();
  EXPECT_TRUE(s.playing && s.fading_in);
  EXPECT_EQ(s.stream_volume, DSBVOLUME_MIN);

  std::vector<int> seen;
  for (int k = 0; k < 3 * 16; ++k) {
    seen.clear();
    Pump(4134, &seen, 4134);  // one segment per pump: one notification each
    ASSERT_EQ(seen.size(), 1u) << "pump " << k;
    int i = seen[0];
    ASSERT_EQ(i, k % 16);
    std::pair<DWORD, DWORD> want = i == 0 ? std::make_pair(DWORD(248040), DWORD(16560))
                                          : std::make_pair(DWORD(i - 1) * 16536, DWORD(16536));
    EXPECT_EQ(LastRegion(), want) << "notification " << i;
  }
}

TEST_F(Music, OutputIsContinuousAcrossWraps) {
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  std::vector<int16_t> out = Pump(4 * 66150);  // four passes of the buffer
  // Once the fade-in has reached full volume the frames are the player's own.
  const size_t from = 8 * 4134;
  ASSERT_FALSE(sm_->GetMusicState().fading_in);
  for (size_t f = from; f < out.size() / 2; ++f) {
    ASSERT_EQ(CounterOf(&out[2 * f]), uint32_t(f)) << "frame " << f;
  }
}

TEST_F(Music, FadesStepByTargetVolume) {
  struct Case {
    int target;
    std::vector<int> in, out;
  } cases[] = {
      {100, {15, 30, 45, 60, 75, 90, 100}, {85, 70, 55, 40, 25, 10, 0}},
      {50, {7, 14, 21, 28, 35, 42, 49, 50}, {43, 36, 29, 22, 15, 8, 1, 0}},
      {5, {1, 2, 3, 4, 5}, {4, 3, 2, 1, 0}},
      {0, {0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target);
    sm_->StopMusic();
    sm_->SetMusicVolume(c.target);
    ASSERT_TRUE(sm_->PlayMusic("a.it"));
    EXPECT_EQ(FadeIn(), c.in);
    EXPECT_EQ(sm_->GetMusicState().stream_volume, MusicVolumeToBuffer(c.target));
    ASSERT_TRUE(sm_->PlayMusic("b.it"));
    EXPECT_TRUE(sm_->GetMusicState().switch_pending);
    EXPECT_EQ(FadeOut(), c.out);
    EXPECT_EQ(LastModule(), "module a.it");  // b waits for the thread's next pass
    ASSERT_TRUE(sm_->StartPendingMusic());
    EXPECT_EQ(LastModule(), "module b.it");
    EXPECT_TRUE(sm_->GetMusicState().fading_in);
  }
}

TEST_F(Music, VolumeSetDuringAFadeInEndsIt) {
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  sm_->OnMusicNotification(0);
  sm_->SetMusicVolume(40);
  EXPECT_EQ(sm_->GetMusicState().stream_volume, MusicVolumeToBuffer(40));
  EXPECT_EQ(FadeIn(), (std::vector<int>{30, 40}));
}

TEST_F(Music, ASwitchDuringAFadeInFadesOutFromWhereItStands) {
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  sm_->OnMusicNotification(next_++);
  sm_->OnMusicNotification(next_++);
  ASSERT_EQ(sm_->GetMusicState().fade_volume, 30);
  ASSERT_TRUE(sm_->PlayMusic("b.it"));
  EXPECT_FALSE(sm_->GetMusicState().fading_in);
  EXPECT_EQ(FadeOut(), (std::vector<int>{15, 0}));  // never louder than it was
  ASSERT_TRUE(sm_->StartPendingMusic());
  EXPECT_EQ(LastModule(), "module b.it");
}

TEST_F(Music, TheLastRequestDuringAFadeOutIsTheOneThatPlays) {
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  FadeIn();
  EXPECT_TRUE(sm_->PlayMusic("b.it"));
  EXPECT_FALSE(sm_->PlayMusic("c.it"));
  EXPECT_FALSE(sm_->PlayMusic("d.it"));
  EXPECT_EQ(sm_->GetMusicState().pending_path, "d.it");
  FadeOut();
  EXPECT_FALSE(sm_->PlayMusic("e.it"));  // stopped, not yet switched: still the newest wins
  ASSERT_TRUE(sm_->StartPendingMusic());
  std::lock_guard<std::mutex> lk(g_fake_player.lock);
  EXPECT_EQ(g_fake_player.modules, (std::vector<std::string>{"module a.it", "module e.it"}));
}

TEST_F(Music, ASwitchThroughTheMixerStartsTheNewModule) {
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  Pump(22050);
  ASSERT_TRUE(sm_->PlayMusic("b.it"));
  Pump(2 * 22050);  // 1.3 s of fade-out, then the switch
  EXPECT_EQ(LastModule(), "module b.it");
  MusicState s = sm_->GetMusicState();
  EXPECT_TRUE(s.stream && s.playing);
  EXPECT_FALSE(s.switch_pending);
}

TEST_F(Music, FailuresLeaveLaterRequestsWorking) {
  EXPECT_FALSE(sm_->PlayMusic(nullptr));
  EXPECT_FALSE(sm_->PlayMusic("missing.it"));
  EXPECT_FALSE(sm_->GetMusicState().stream);

  g_device_faults.failing_stream_creations = 1;
  EXPECT_FALSE(sm_->PlayMusic("a.it"));
  EXPECT_FALSE(sm_->GetMusicState().stream);
  EXPECT_EQ(FakePlaying(&g_fake_player.api), 0);  // the module was stopped again
  EXPECT_TRUE(sm_->PlayMusic("b.it"));            // starts at once, not a stuck switch
  EXPECT_EQ(LastModule(), "module b.it");
  EXPECT_FALSE(sm_->GetMusicState().switch_pending);

  // A pending module that can't be read: the old music is gone, no music plays.
  FadeIn();
  EXPECT_TRUE(sm_->PlayMusic("missing.it"));
  FadeOut();
  EXPECT_FALSE(sm_->StartPendingMusic());
  EXPECT_FALSE(sm_->GetMusicState().stream);
  EXPECT_TRUE(sm_->PlayMusic("c.it"));
}

TEST_F(Music, ALostStreamIsRestoredAndPlaysOn) {
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  Pump(4134 * 3);
  DirectSoundLoseBuffers(MixerOf(*sm_), 1);
  EXPECT_FALSE(sm_->FillMusicSegment(4));  // restore fails once
  EXPECT_TRUE(sm_->FillMusicSegment(4));
  DWORD status = 0;
  sm_->stream_buffer()->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  std::vector<int> seen;
  Pump(4134 * 2, &seen);
  EXPECT_FALSE(seen.empty());
}

}  // namespace
