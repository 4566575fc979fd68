// dsound_device.cpp -- the device object on SDL's audio device.
#include <atomic>

#include "platform/dsound/dsound_mixer.h"
#include "platform/internal/ref_counted.h"
#include "platform/internal/sdl_bridge.h"

// Plays DirectSound buffers through one SDL audio device. SDL calls AudioCallback, which passes
// its stream to MixerCore::MixAndSignal; the core, shared with the buffers, holds the output
// format and cooperative level under its lock. DirectSoundCreate8 reads this flag once per object
// and passes it to Start, which either opens a device or, in manual mode, leaves mixing to the
// caller. A format change closes the device before it touches the core's format, then opens it
// again.
std::atomic<bool> g_manual_mixing{false};

namespace {

constexpr int kDeviceFrames = 512;  // 23 ms at 22050

void AudioCallback(void* user, Uint8* stream, int len) {
  MixerCore* core = static_cast<MixerCore*>(user);
  int channels;
  {
    // Only the channel count is read under this lock. MixAndSignal takes the same non-recursive
    // mutex, so holding it across that call would deadlock.
    std::lock_guard<std::mutex> lk(core->lock);
    channels = core->out_channels;
  }
  // SDL gives the length in bytes: 2048 bytes of 16-bit stereo are 512 frames.
  core->MixAndSignal(reinterpret_cast<int16_t*>(stream), len / (2 * channels));
}

}  // namespace

class SoundDevice final : public RefCounted<IDirectSound8> {
 public:
  SoundDevice() : core_(std::make_shared<MixerCore>()) {}

  HRESULT Start(bool manual) {
    manual_ = manual;
    if (manual_) return DS_OK;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      subsystem_ = true;
      if (Open()) return DS_OK;
      // SDL picks its driver when the subsystem starts, so it must be shut down before the hint
      // below can take effect.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystem_ = false;
    }
    // No usable device: the sound goes to the dummy driver from now on.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return DSERR_NODRIVER;
    subsystem_ = true;
    return Open() ? DS_OK : DSERR_NODRIVER;
  }

  std::shared_ptr<MixerCore> core() { return core_; }

  HRESULT SetOutputFormat(int rate, int channels) {
    {
      std::lock_guard<std::mutex> lk(core_->lock);
      if (rate == core_->out_rate && channels == core_->out_channels) return DS_OK;
    }
    // With no device open there is no callback to wait for, so storing the format is enough.
    if (manual_) {
      std::lock_guard<std::mutex> lk(core_->lock);
      core_->out_rate = rate;
      core_->out_channels = channels;
      return DS_OK;
    }
    // The core's lock must be free here: the callback takes it, and a close that waits for the
    // callback would deadlock.
    Close();  // waits for the callback to finish
    int old_rate, old_channels;
    {
      std::lock_guard<std::mutex> lk(core_->lock);
      old_rate = core_->out_rate;
      old_channels = core_->out_channels;
      core_->out_rate = rate;
      core_->out_channels = channels;
    }
    // If the new format can't be opened, the old one is restored and reopened. DSERR_BADFORMAT
    // then means that the old output is running again, DSERR_NODRIVER that no device is open.
    if (Open()) return DS_OK;
    {
      std::lock_guard<std::mutex> lk(core_->lock);
      core_->out_rate = old_rate;
      core_->out_channels = old_channels;
    }
    return Open() ? DSERR_BADFORMAT : DSERR_NODRIVER;
  }

  HRESULT QueryInterface(const GUID&, void** object) override {
    if (object) *object = nullptr;
    return DSERR_NOINTERFACE;
  }

  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer,
                            void* outer) override {
    if (!desc || !buffer || outer || desc->dwSize != sizeof(DSBUFFERDESC)) {
      return DSERR_INVALIDPARAM;
    }
    *buffer = nullptr;
    {
      std::lock_guard<std::mutex> lk(core_->lock);
      // The core starts at level 0, so creating a buffer fails until SetCooperativeLevel has
      // succeeded once.
      if (core_->cooperative_level == 0) return DSERR_PRIOLEVELNEEDED;
    }
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
      // The primary buffer stands for the device's output and has no data of its own, so a size or
      // a format is refused.
      if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
      *buffer = SoundBuffer::CreatePrimary(core_, this);
      return DS_OK;
    }
    SoundBuffer* b = nullptr;
    HRESULT hr = SoundBuffer::CreateSecondary(core_, *desc, &b);
    if (SUCCEEDED(hr)) *buffer = b;
    return hr;
  }

  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original,
                               IDirectSoundBuffer** duplicate) override {
    if (!original || !duplicate) return DSERR_INVALIDPARAM;
    *duplicate = nullptr;
    // The cast is unchecked: the original must be a SoundBuffer.
    SoundBuffer* b = static_cast<SoundBuffer*>(original);
    if (!b->Secondary()) return DSERR_INVALIDCALL;
    *duplicate = b->Duplicate();
    return DS_OK;
  }

  HRESULT SetCooperativeLevel(HWND, DWORD level) override {
    if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lk(core_->lock);
    core_->cooperative_level = int(level);
    return DS_OK;
  }

 private:
  ~SoundDevice() override {
    // The device is closed while core_ still holds the core, because the callback knows it by a
    // raw pointer only.
    Close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    SDL_AudioSpec want{};
    {
      std::lock_guard<std::mutex> lk(core_->lock);
      want.freq = core_->out_rate;
      want.channels = Uint8(core_->out_channels);
    }
    want.format = AUDIO_S16SYS;
    want.samples = kDeviceFrames;
    want.callback = AudioCallback;
    want.userdata = core_.get();
    SDL_AudioSpec have{};
    // The last argument, 0, allows no format changes: SDL converts if the hardware differs, so the
    // callback can rely on the core's format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    // SDL opens devices paused; callbacks start here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Close() {
    // An id of 0 means that nothing is open, which makes a second Close, or one in manual mode,
    // harmless.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

  std::shared_ptr<MixerCore> core_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  bool manual_ = false;
};

// The header only forward-declares SoundDevice, so the buffers reach its methods through these
// functions.
HRESULT SetDeviceOutputFormat(SoundDevice* device, int rate, int channels) {
  return device->SetOutputFormat(rate, channels);
}
void AddRefDevice(SoundDevice* device) { device->AddRef(); }
void ReleaseDevice(SoundDevice* device) { device->Release(); }
std::shared_ptr<MixerCore> CoreOf(IDirectSound8* sound) {
  return static_cast<SoundDevice*>(sound)->core();
}

HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** sound, void* outer) {
  if (device || !sound || outer) return DSERR_INVALIDPARAM;
  *sound = nullptr;
  SoundDevice* d = new SoundDevice;
  HRESULT hr = d->Start(g_manual_mixing.load());
  if (FAILED(hr)) {
    d->Release();
    return hr;
  }
  *sound = d;
  return DS_OK;
}
