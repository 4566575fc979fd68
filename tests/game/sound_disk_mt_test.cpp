// A played sample reaches the audio device: SDL's disk driver writes the
// device's output to a file in real time.
#include "support/sound_fixtures.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace soundtest;

TEST(SoundDisk, TheOutputFileHoldsThePlayedSample) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "disk_out.raw", 1);
  std::remove("disk_out.raw");
  ASSERT_TRUE(WriteTone("tone.ogg", 1, 22050, 0.3));  // 440 Hz
  g_fake_player.Reset();
  {
    SoundManager sm(FakeSetup(true));
    ASSERT_TRUE(sm.InitSoundManager(nullptr));
    ASSERT_TRUE(sm.LoadSample(1, "tone.ogg", 1));
    // Some silence reaches the file first (at least 4096 frames).
    bool silence_written = false;
    for (int n = 0; n < 500 && !silence_written; ++n) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      silence_written = ReadBytes("disk_out.raw").size() >= 4 * 4096;
    }
    ASSERT_TRUE(silence_written);
    ASSERT_TRUE(sm.PlaySample(1, 100, 0, false));
    IDirectSoundBuffer* b = sm.FindSample(1)->main_buffer;
    DWORD status = DSBSTATUS_PLAYING;
    for (int n = 0; n < 500 && (status & DSBSTATUS_PLAYING); ++n) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      b->GetStatus(&status);
    }
    EXPECT_FALSE(status & DSBSTATUS_PLAYING);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the file catches up
    EXPECT_TRUE(sm.ShutdownSoundManager());
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::string raw = ReadBytes("disk_out.raw");
  size_t frames = raw.size() / 4;  // 16-bit stereo at 22050
  // The whole tone was mixed before the device closed; how much silence
  // surrounds it depends on the machine's speed.
  ASSERT_GT(frames, 22050u * 3 / 10);
  const int16_t* pcm = reinterpret_cast<const int16_t*>(raw.data());
  size_t first = frames, last = 0;
  for (size_t f = 0; f < frames; ++f) {
    if (std::abs(int(pcm[2 * f])) > 3000) {
      first = std::min(first, f);
      last = f;
    }
  }
  ASSERT_LT(first, frames) << "no sound in the output";
  EXPECT_GE(first, 4096u);  // silence before the play
  EXPECT_NEAR(double(last - first) / 22050, 0.3, 0.03);
  int crossings = 0;
  for (size_t f = first + 1; f <= last; ++f) {
    if ((pcm[2 * (f - 1)] < 0) != (pcm[2 * f] < 0)) ++crossings;
    EXPECT_EQ(pcm[2 * f], pcm[2 * f + 1]);  // centred: both sides alike
  }
  EXPECT_NEAR(crossings / (double(last - first) / 22050) / 2, 440.0, 15.0);
}

}  // namespace
