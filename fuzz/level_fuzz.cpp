// The level file as the game loads it: the stored bytes of one input are a
// level file, read through the text mode into the map grids, and its object
// records are dispatched into an empty world without a device. Every input
// starts from a cleared level and ends with one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_testing.h"
#include "world/rules/world_random.h"

namespace {

const char* kPath = "fuzz_level.dvk";
GameApp* g_app = nullptr;

// Without a device every land texture fails to load; its box says nothing.
int SilentBox(const char*, const char*, UINT) { return IDOK; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMessageBoxHook(SilentBox);
  g_app = new GameApp;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* fp = fopen(kPath, "wb");
  if (!fp) return 0;
  if (size) fwrite(data, 1, size, fp);
  fclose(fp);
  // The same start for every input: no land set loaded, the same draws.
  memset(g_app->last_land_set, 0, sizeof g_app->last_land_set);
  WorldSrand(1);
  g_app->LoadLevelFile(kPath);
  g_app->ClearLevel();
  return 0;
}
