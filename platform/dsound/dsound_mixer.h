// dsound_mixer.h -- the mixer behind dsound.h. Private to platform/dsound/.
//
// A MixerCore holds the output format and the list of secondary buffers; its
// lock guards every buffer field that the mix reads or writes. The device
// object owns the core's audio device; buffers keep the core alive.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/internal/ref_counted.h"

class SoundBuffer;
class SoundDevice;
struct MixerCore;

// The primary buffer's SetFormat: reopens the device's output in the format.
HRESULT SetDeviceOutputFormat(SoundDevice* device, int rate, int channels);
void AddRefDevice(SoundDevice* device);
void ReleaseDevice(SoundDevice* device);
// The core of a device object of ours.
std::shared_ptr<MixerCore> CoreOf(IDirectSound8* sound);

// Set by the testing library (dsound_testing.h); the program leaves it off.
extern std::atomic<bool> g_manual_mixing;

struct MixerCore {
  std::mutex lock;
  std::vector<SoundBuffer*> buffers;  // secondary buffers, mixed in this order
  int out_rate = 22050;
  int out_channels = 2;
  int cooperative_level = 0;

  // Mixes into out and sets the events of the notifications passed. Takes
  // the lock and sets the events under it, so that a buffer released (or
  // stopped) by another thread sets none of its events afterwards.
  void MixAndSignal(int16_t* out, int frames);
};

// Audio data shared by a buffer and its duplicates.
struct SoundData {
  std::vector<uint8_t> bytes;
};

class SoundNotify final : public IDirectSoundNotify {
 public:
  explicit SoundNotify(SoundBuffer* owner) : owner_(owner) {}
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) override;

 private:
  SoundBuffer* owner_;
};

class SoundBuffer final : public RefCounted<IDirectSoundBuffer> {
 public:
  // Primary: no data, no format of its own.
  static SoundBuffer* CreatePrimary(std::shared_ptr<MixerCore> core, SoundDevice* device);
  static HRESULT CreateSecondary(std::shared_ptr<MixerCore> core, const DSBUFFERDESC& desc,
                                 SoundBuffer** out);
  SoundBuffer* Duplicate();
  bool Secondary() const { return !(flags_ & DSBCAPS_PRIMARYBUFFER); }

  HRESULT QueryInterface(const GUID& iid, void** object) override;
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
  HRESULT GetFormat(WAVEFORMATEX* format) override;
  HRESULT GetVolume(LONG* volume) override;
  HRESULT GetPan(LONG* pan) override;
  HRESULT GetFrequency(DWORD* frequency) override;
  HRESULT GetStatus(DWORD* status) override;
  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
               DWORD flags) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT SetCurrentPosition(DWORD offset) override;
  HRESULT SetFormat(const WAVEFORMATEX* format) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT SetPan(LONG pan) override;
  HRESULT SetFrequency(DWORD frequency) override;
  HRESULT Stop() override;
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) override;
  HRESULT Restore() override;

  // Called by the core under its lock.
  void MixInto(float* acc, int frames, int out_rate, int out_channels);
  void Lose(int failing_restores);  // defined by the testing library
  HRESULT SetNotifications(DWORD count, const DSBPOSITIONNOTIFY* positions);

 private:
  SoundBuffer() : notify_(this) {}
  // A secondary buffer leaves the mixer's list under its lock; the primary
  // one lets go of its device.
  ~SoundBuffer() override;
  DWORD SizeBytes() const { return static_cast<DWORD>(data_->bytes.size()); }
  DWORD Frames() const { return SizeBytes() / block_align_; }
  int SampleAt(DWORD frame, int channel) const;

  std::shared_ptr<MixerCore> core_;
  SoundDevice* device_ = nullptr;  // primary: the device whose output it formats
  std::shared_ptr<SoundData> data_;
  SoundNotify notify_;
  DWORD flags_ = 0;
  int channels_ = 2;
  DWORD rate_ = 22050;
  DWORD block_align_ = 4;

  // Under core_->lock.
  bool playing_ = false;
  bool looping_ = false;
  bool lost_ = false;
  int failing_restores_ = 0;
  uint64_t position_ = 0;  // frames, 32.32 fixed point
  LONG volume_ = 0;
  LONG pan_ = 0;
  DWORD frequency_ = 0;  // 0: the data's own rate
  std::vector<DSBPOSITIONNOTIFY> notes_;
  std::vector<uint8_t> staging_;  // what Lock hands out
  DWORD lock_offset_ = 0;
  DWORD lock_bytes_ = 0;
  bool locked_ = false;
};

// Gain of a volume or of a pan's far side, in hundredths of a decibel.
float GainOf(LONG hundredths_db);
