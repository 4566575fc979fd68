// The sample loader as the game uses it: the input is a sound file that the
// sound manager loads, plays, mixes, and refills after its buffer is lost.
// A file that doesn't load leaves its id without a sample: a silent sound.
#include "fuzz_support.h"
#include "platform/dsound/dsound_testing.h"
#include "sound/sound_manager.h"

namespace {

const char* kPath = "fuzz_sample.ogg";
constexpr SoundId kId = 1;
ZvtGetModApiFn g_get_mod_api = nullptr;

void Mix(SoundManager& sm, DWORD frames) {
  static int16_t out[2 * 4096];
  DirectSoundMix(sm.sound_device(), out, frames);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseHeadlessSdl();
  DirectSoundSetManualMixing(true);  // no audio device: the target mixes by hand
  HMODULE plugin = LoadLibraryA(VEK_ZVT_PLUGIN);
  if (plugin) g_get_mod_api = ZvtGetModApiFn(GetProcAddress(plugin, ZVT_GET_MOD_API));
  if (!g_get_mod_api) {
    std::fprintf(stderr, "sample_fuzz: no module player at %s\n", VEK_ZVT_PLUGIN);
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput(kPath, data, size)) return 0;
  SoundSetup setup;
  setup.get_mod_api = g_get_mod_api;
  setup.music_thread = false;
  SoundManager sm(setup);
  FUZZ_CHECK(sm.InitSoundManager(nullptr));
  const bool loaded = sm.LoadSample(kId, kPath, 1);
  FUZZ_CHECK(loaded == (sm.FindSample(kId) != nullptr));
  if (!loaded) {
    FUZZ_CHECK(!sm.PlaySample(kId, 100, 0, false));
    return 0;
  }
  FUZZ_CHECK(sm.FindSample(kId)->pcm.bytes.capacity() == 0);
  sm.PlaySample(kId, 100, -2500, false);
  sm.PlaySample(kId, 60, 2500, true);  // a duplicate beside the first
  Mix(sm, 4096);
  // A lost buffer is refilled from the file on the next play.
  DirectSoundLoseBuffers(sm.sound_device(), 0);
  sm.PlaySample(kId, 100, 0, false);
  Mix(sm, 4096);
  FUZZ_CHECK(sm.FindSample(kId)->pcm.bytes.capacity() == 0);
  return 0;
}
