// The mixer run from another thread, as the audio device runs it: once a
// buffer is released its events are the owner's again (it may close them).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/dsound/dsound_testing.h"
#include "platform/sync/sync.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNotes = 64;  // one per frame of a 64-frame stereo buffer

// Polls, yielding between tries, and tests the predicate before the clock; after ten seconds it
// returns false, so a stalled pump fails the assertion instead of looping forever.
template <typename Pred>
bool WaitFor(Pred pred) {
  auto until = Clock::now() + std::chrono::seconds(10);
  while (!pred()) {
    if (Clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(MixerThread, AReleasedBufferSetsNoneOfItsEventsAfterwards) {
  DirectSoundSetManualMixing(true);
  IDirectSound8* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
  ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  HANDLE ev[kNotes];
  DSBPOSITIONNOTIFY notes[kNotes];
  for (int i = 0; i < kNotes; ++i) {
    // Auto-reset and initially unset: a successful wait also clears the event.
    ev[i] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Offsets are in bytes at 4 per stereo 16-bit frame, so note 63 sits at 252, the last frame of
    // the 256-byte buffer.
    notes[i] = {DWORD(i * 4), ev[i]};
  }

  // Each pass mixes the whole buffer, so every notification fires in it.
  std::atomic<bool> pumping{true};
  std::atomic<int> passes{0};
  std::thread pump([&] {
    std::vector<int16_t> out(2 * kNotes);
    while (pumping.load()) {
      DirectSoundMix(ds, out.data(), kNotes);
      passes.fetch_add(1);
    }
  });

  WAVEFORMATEX f{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
  DSBUFFERDESC d{};
  d.dwSize = sizeof d;
  d.dwFlags = DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_CTRLVOLUME;
  d.dwBufferBytes = kNotes * 4;
  d.lpwfxFormat = &f;
  int late = 0;
  for (int round = 0; round < 300 && late == 0; ++round) {
    IDirectSoundBuffer* b = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    ASSERT_EQ(notify->SetNotificationPositions(kNotes, notes), DS_OK);
    notify->Release();
    int before = passes.load();
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // Two passes, because one may already be under way when the count is read. With before at 7,
    // pass 8 may have started ahead of Play, but pass 9 starts after it.
    ASSERT_TRUE(WaitFor([&] { return passes.load() >= before + 2; }));

    b->Release();
    // Clears what was set legitimately during playback, so an event found set below was signalled
    // after Release returned.
    for (int i = kNotes - 1; i >= 0; --i) ResetEvent(ev[i]);
    int released_at = passes.load();
    ASSERT_TRUE(WaitFor([&] { return passes.load() >= released_at + 2; }));
    for (HANDLE h : ev) {
      // A zero timeout only polls the state.
      if (WaitForSingleObject(h, 0) == WAIT_OBJECT_0) ++late;
    }
  }
  EXPECT_EQ(late, 0) << "events set after their buffer was released";

  // The pump uses ds and the mixer may set the events, so the thread is joined before either goes
  // away.
  pumping.store(false);
  pump.join();
  for (HANDLE h : ev) CloseHandle(h);
  ds->Release();
  DirectSoundSetManualMixing(false);
}

}  // namespace
