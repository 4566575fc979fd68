// The module player's plugin as the music stream uses it: the input is a
// module file image that the plugin loads and renders a few segments of.
#include <vector>

#include "fuzz_support.h"
#include "sound/sound_manager.h"

namespace {

ModPlayerApi* g_player = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HMODULE plugin = LoadLibraryA(VEK_ZVT_PLUGIN);
  ZvtGetModApiFn get_api =
      plugin ? ZvtGetModApiFn(GetProcAddress(plugin, ZVT_GET_MOD_API)) : nullptr;
  if (get_api) get_api(&g_player);
  if (!g_player) {
    std::fprintf(stderr, "module_fuzz: no module player at %s\n", VEK_ZVT_PLUGIN);
    std::exit(1);
  }
  // The stream's format, as the sound manager sets it.
  g_player->ops->SetOutputFormat(g_player, 22050, 2, 16);
  g_player->ops->SetParameter(g_player, 50);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ModPlayerOps* ops = g_player->ops;
  const int loaded = ops->LoadModule(g_player, data, uint32_t(size));
  FUZZ_CHECK((loaded != 0) == (ops->IsModulePlaying(g_player) != 0));
  static std::vector<uint8_t> segment(kStreamSegmentBytes);
  for (int i = 0; i < 3; ++i) ops->RenderPcm(g_player, segment.data(), kStreamSegmentBytes);
  ops->StopModule(g_player);
  FUZZ_CHECK(ops->IsModulePlaying(g_player) == 0);
  return 0;
}
