// zvt_player.cpp -- the module-player plugin on libopenmpt.
//
// One player object per ZVT_GetModAPI call. The caller serialises the calls
// on one object; the plugin takes no lock of its own.
#include <libopenmpt/libopenmpt.h>

#include <cstring>

#include "sound/zvt_api.h"

namespace {

// Wraps a libopenmpt module in a table of C function pointers, so that the caller sees only a
// ModPlayerApi. ZVT_GetModAPI makes the object, LoadModule gives it a module, RenderPcm pulls
// samples from it, and ReleasePlayer frees both. The format and the separation live in the object,
// so they outlast each module.
struct Player {
  ModPlayerApi api;  // first: the object the caller sees
  openmpt_module* module = nullptr;
  int rate = 22050;
  int channels = 2;
  int bits = 16;
  int separation = 100;  // percent
};

// Valid only while api is the first member; anything placed before it would make every call read
// the wrong memory.
Player* Self(ModPlayerApi* api) { return reinterpret_cast<Player*>(api); }

void Unload(Player* p) {
  if (p->module) openmpt_module_destroy(p->module);
  p->module = nullptr;
}

void ReleasePlayer(ModPlayerApi* api) {
  Player* p = Self(api);
  Unload(p);
  delete p;
}

int LoadModule(ModPlayerApi* api, const void* data, uint32_t bytes) {
  Player* p = Self(api);
  // The old module goes first, so a failed load leaves the player empty and not on the previous
  // tune.
  Unload(p);
  if (!data || bytes == 0) return 0;
  // libopenmpt copies the file image.
  p->module = openmpt_module_create_from_memory2(data, bytes, openmpt_log_func_silent, nullptr,
                                                 openmpt_error_func_ignore, nullptr, nullptr,
                                                 nullptr, nullptr);
  if (!p->module) return 0;
  // -1 repeats the module without end.
  openmpt_module_set_repeat_count(p->module, -1);
  // The setting belongs to the module, so each newly loaded one has to be given it again.
  openmpt_module_set_render_param(p->module, OPENMPT_MODULE_RENDER_STEREOSEPARATION_PERCENT,
                                  p->separation);
  return 1;
}

void StopModule(ModPlayerApi* api) { Unload(Self(api)); }

void SetOutputFormat(ModPlayerApi* api, int rate, int channels, int bits) {
  Player* p = Self(api);
  // Stored unchecked; RenderPcm does the checking.
  p->rate = rate;
  p->channels = channels;
  p->bits = bits;
}

// 16-bit mono or stereo; any other format renders silence.
void RenderPcm(ModPlayerApi* api, void* buffer, uint32_t bytes) {
  Player* p = Self(api);
  uint8_t* out = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  const bool renderable = p->module && p->bits == 16 && (p->channels == 1 || p->channels == 2) &&
                          p->rate >= 8000 && p->rate <= 192000;
  if (renderable) {
    const uint32_t frame_bytes = uint32_t(p->channels) * 2;
    while (done + frame_bytes <= bytes) {
      // Counted in frames: 4096 bytes of stereo are 1024. A read may return fewer, hence the loop.
      size_t want = (bytes - done) / frame_bytes;
      int16_t* at = reinterpret_cast<int16_t*>(out + done);
      size_t got = p->channels == 2
                       ? openmpt_module_read_interleaved_stereo(p->module, p->rate, want, at)
                       : openmpt_module_read_mono(p->module, p->rate, want, at);
      if (got == 0) break;  // nothing left to play even when looping
      done += uint32_t(got) * frame_bytes;
    }
  }
  // Silences whatever was not rendered, including a tail shorter than one frame.
  std::memset(out + done, 0, bytes - done);
}

void SetParameter(ModPlayerApi* api, int value) {
  Player* p = Self(api);
  p->separation = value < 0 ? 0 : value > 200 ? 200 : value;
  if (p->module) {
    openmpt_module_set_render_param(p->module, OPENMPT_MODULE_RENDER_STEREOSEPARATION_PERCENT,
                                    p->separation);
  }
}

// Means that a module is loaded, whether or not it still yields sound.
int IsModulePlaying(ModPlayerApi* api) { return Self(api)->module ? 1 : 0; }

// Positional, so the order must follow ModPlayerOps; null slots have no function to call.
const ModPlayerOps kOps = {
    nullptr,         ReleasePlayer, nullptr,      LoadModule, StopModule,
    SetOutputFormat, RenderPcm,     SetParameter, nullptr,    nullptr,
    nullptr,         nullptr,       nullptr,      nullptr,    IsModulePlaying,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int ZVT_GetModAPI(ModPlayerApi** player) {
  if (!player) return 0;
  Player* p = new Player;
  p->api.ops = &kOps;
  *player = &p->api;
  return 1;
}
