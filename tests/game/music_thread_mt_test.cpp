// The music thread against a mixer pumped by the test (and once by SDL's
// dummy device): continuous output, a cross-fade to the next module, and
// shutdown at any moment of a switch.
#include "platform/dsound/dsound_testing.h"
#include "support/sound_fixtures.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace soundtest;
using Clock = std::chrono::steady_clock;

template <typename Pred>
bool WaitFor(Pred pred, double seconds = 10.0) {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (!pred()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

class MusicThread : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_TRUE(WriteBytes("a.it", "module a"));
    ASSERT_TRUE(WriteBytes("b.it", "module b"));
  }
  std::vector<std::string> Modules() {
    std::lock_guard<std::mutex> lk(g_fake_player.lock);
    return g_fake_player.modules;
  }
};

TEST_F(MusicThread, StreamsContinuouslyAndCrossFadesToTheNextModule) {
  Start(true);
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  ASSERT_EQ(g_fake_player.RenderCount(), 1u);  // the first fill

  // One segment per step: each step passes one notification, and the thread
  // answers it with one render before the next step.
  std::vector<int16_t> out;
  size_t renders = 1;
  auto step = [&] {
    std::vector<int16_t> chunk = Mix(4134);
    out.insert(out.end(), chunk.begin(), chunk.end());
    ++renders;
    return WaitFor([&] { return g_fake_player.RenderCount() >= renders; });
  };
  for (int k = 0; k < 4 * 16; ++k) ASSERT_TRUE(step()) << "step " << k;
  for (size_t f = 8 * 4134; f < out.size() / 2; ++f) {
    ASSERT_EQ(CounterOf(&out[2 * f]), uint32_t(f)) << "frame " << f;
  }

  ASSERT_TRUE(sm_->PlayMusic("b.it"));
  for (int k = 0; k < 7; ++k) ASSERT_TRUE(step()) << "fade-out step " << k;
  // The seventh step stopped a; the thread then started b with its first fill.
  EXPECT_EQ(Modules(), (std::vector<std::string>{"module a", "module b"}));
  MusicState s = sm_->GetMusicState();
  EXPECT_TRUE(s.stream && s.fading_in);
  EXPECT_FALSE(s.switch_pending);
  ASSERT_TRUE(step());
  EXPECT_TRUE(sm_->ShutdownSoundManager());
}

TEST_F(MusicThread, ShutdownDuringASwitchEndsPromptlyAndLeavesNoStream) {
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(testing::Message() << "shutdown after " << k * 0.5 << " ms");
    g_fake_player.Reset();
    Start(true);
    IDirectSound8* mixer = MixerOf(*sm_);
    mixer->AddRef();  // the pump outlives the manager's device
    std::atomic<bool> pumping{true};
    std::thread pump([&] {
      std::vector<int16_t> out(2 * 4134);
      while (pumping.load()) {
        DirectSoundMix(mixer, out.data(), 4134);  // about one notification per pass
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    });
    ASSERT_TRUE(sm_->PlayMusic("a.it"));
    ASSERT_TRUE(WaitFor([&] { return !sm_->GetMusicState().fading_in; }));
    ASSERT_TRUE(sm_->PlayMusic("b.it"));
    std::this_thread::sleep_for(std::chrono::microseconds(500 * k));

    auto t0 = Clock::now();
    EXPECT_TRUE(sm_->ShutdownSoundManager());
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2));
    EXPECT_EQ(sm_->stream_buffer(), nullptr);
    MusicState s = sm_->GetMusicState();
    EXPECT_FALSE(s.stream || s.playing || s.switch_pending);
    {
      std::lock_guard<std::mutex> lk(g_fake_player.lock);
      EXPECT_FALSE(g_fake_player.loaded);  // no module left running
      EXPECT_TRUE(g_fake_player.released);
    }
    pumping.store(false);
    pump.join();
    mixer->Release();
    sm_.reset();
  }
}

TEST_F(MusicThread, AThreadThatNeverHadMusicStillEnds) {
  Start(true);
  auto t0 = Clock::now();
  EXPECT_TRUE(sm_->ShutdownSoundManager());
  EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2));
}

TEST_F(MusicThread, TheAudioDeviceDrivesTheRefills) {
  DirectSoundSetManualMixing(false);  // SDL's dummy driver mixes in real time
  SoundSetup setup = FakeSetup(true);
  sm_ = std::make_unique<SoundManager>(setup);
  ASSERT_TRUE(sm_->InitSoundManager(nullptr));
  ASSERT_TRUE(sm_->PlayMusic("a.it"));
  // Notifications come every 0.1875 s of played sound.
  EXPECT_TRUE(WaitFor([] { return g_fake_player.RenderCount() >= 4; }));
  EXPECT_TRUE(sm_->ShutdownSoundManager());
}

}  // namespace
