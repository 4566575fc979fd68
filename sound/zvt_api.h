// zvt_api.h -- the module player's interface, shared by the player plugin
// (platform/zvt/) and the sound manager that loads it at run time.
//
// The plugin exports "ZVT_GetModAPI", which stores a pointer to its player
// object. The object begins with its table of operations; each operation takes
// the object first. Slots the game doesn't use are left empty.
#pragma once

#include <cstddef>
#include <cstdint>

struct ModPlayerApi;

struct ModPlayerOps {
  void* unused0;
  // Frees the player; the last call made on it.
  void (*ReleasePlayer)(ModPlayerApi* self);
  void* unused2;
  // Takes a whole module file image and starts it from the beginning; the
  // player keeps its own copy. Nonzero when the module was loaded.
  int (*LoadModule)(ModPlayerApi* self, const void* data, uint32_t bytes);
  // Stops and unloads the module; IsModulePlaying is 0 afterwards.
  void (*StopModule)(ModPlayerApi* self);
  // Rate, channels and bits per sample of what RenderPcm produces.
  void (*SetOutputFormat)(ModPlayerApi* self, int rate, int channels, int bits);
  // Fills exactly `bytes` bytes with the next PCM of the module, looping it
  // without end; silence when no module is loaded.
  void (*RenderPcm)(ModPlayerApi* self, void* buffer, uint32_t bytes);
  // The player's tuning value (the stereo separation in percent).
  void (*SetParameter)(ModPlayerApi* self, int value);
  void* unused8;
  void* unused9;
  void* unused10;
  void* unused11;
  void* unused12;
  void* unused13;
  // Nonzero from LoadModule until StopModule.
  int (*IsModulePlaying)(ModPlayerApi* self);
};

static_assert(offsetof(ModPlayerOps, ReleasePlayer) == 1 * sizeof(void*));
static_assert(offsetof(ModPlayerOps, LoadModule) == 3 * sizeof(void*));
static_assert(offsetof(ModPlayerOps, RenderPcm) == 6 * sizeof(void*));
static_assert(offsetof(ModPlayerOps, IsModulePlaying) == 14 * sizeof(void*));

struct ModPlayerApi {
  const ModPlayerOps* ops;
};

// The export: fills *player; the result is not used.
extern "C" typedef int (*ZvtGetModApiFn)(ModPlayerApi** player);
#define ZVT_GET_MOD_API "ZVT_GetModAPI"
// The plugin's file, looked for beside the program first.
#define ZVT_LIBRARY_FILE "libzvt.so"
