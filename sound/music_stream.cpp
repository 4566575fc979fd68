// music_stream.cpp -- tracker music: the stream buffer, its refills, the
// fades and the switch from one module to the next.
#include <cmath>

#include "platform/crt/crt_file.h"
#include "sound/sound_manager.h"

namespace {

// Plays a tracker module through a looping sound buffer that is refilled piece by piece as its
// notification positions are passed. PlayMusic starts a module at volume 0 when none is loaded;
// otherwise it notes the path, OnMusicNotification fades the current music out and stops it, and
// StartPendingMusic then plays the noted path. request_guard_ serialises start requests and is
// taken before music_guard_, which covers the stream and fade state. Nested calls enter
// music_guard_ again, so it must let its owner back in.
const WAVEFORMATEX kStreamFormat{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};

// 15 percent of the target per notification, cut to a whole number: 50 gives 7.5, so 7. Small
// targets such as 5 would give 0 and a fade that never ends, hence the minimum of 1.
float FadeStepFor(int target) {
  float step = std::trunc(float(target) * 15.0f / 100.0f);
  return step <= 0.0f ? 1.0f : step;
}

// RAII for a CRITICAL_SECTION.
class Guard {
 public:
  explicit Guard(CRITICAL_SECTION* section) : section_(section) { EnterCriticalSection(section_); }
  ~Guard() { LeaveCriticalSection(section_); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  CRITICAL_SECTION* section_;
};

}  // namespace

LONG MusicVolumeToBuffer(int volume) {
  if (volume <= 0) return DSBVOLUME_MIN;
  if (volume >= 100) return 0;
  // Hundredths of a decibel below full volume: 50 gives -2500 and 99 gives -50. Zero is handled
  // apart, as the formula would stop at -5000, short of DSBVOLUME_MIN.
  return volume * 50 - 5000;
}

bool SoundManager::PlayMusic(const char* path) {
  Guard request(&request_guard_);
  return PlayMusicRequested(path);
}

// The caller holds request_guard_. True means that music started or that a fade-out towards it
// began; a request that merely replaces the waiting path returns false.
bool SoundManager::PlayMusicRequested(const char* path) {
  if (!ready_ || !path) return false;
  {
    Guard guard(&music_guard_);
    if (switch_pending_) {  // a switch waits already: the newest request wins
      pending_path_ = path;
      return false;
    }
    if (pZVTAPI->ops->IsModulePlaying(pZVTAPI)) {  // fade the current music out first
      switch_pending_ = 1;
      pending_path_ = path;
      // A fade-in still under way fades out from where it stands.
      if (!fading_in_) fade_volume_ = music_target_volume;
      fading_in_ = 0;
      fade_step_ = FadeStepFor(music_target_volume);
      return true;
    }
  }

  // Reading the file may take long, and holding music_guard_ meanwhile would keep notifications
  // from refilling the buffer.
  std::vector<uint8_t> image;  // read outside the guard
  if (!crt_read_all(path, "rb", image) || image.empty()) return false;

  Guard guard(&music_guard_);
  if (stream_buffer_) StopMusicLocked();  // never two streams
  if (!pZVTAPI->ops->LoadModule(pZVTAPI, image.data(), uint32_t(image.size()))) {
    pZVTAPI->ops->StopModule(pZVTAPI);
    return false;
  }
  if (!CreateMusicStream()) {
    ReleaseMusicStream();
    pZVTAPI->ops->StopModule(pZVTAPI);  // so that the next request starts afresh
    return false;
  }
  first_fill_ = 1;
  // The buffer must hold music before Play. With first_fill_ set, index 0 means the start of the
  // buffer and not its tail.
  FillMusicSegment(0);
  fading_in_ = 1;
  fade_volume_ = 0;
  fade_step_ = FadeStepFor(music_target_volume);
  SetStreamVolume(0);
  stream_buffer_->Play(0, 0, DSBPLAY_LOOPING);
  playing_ = 1;
  return true;
}

bool SoundManager::SetMusicVolume(int volume) {
  Guard guard(&music_guard_);
  music_target_volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
  if (stream_buffer_) SetStreamVolume(music_target_volume);
  return true;
}

bool SoundManager::StopMusic() {
  Guard guard(&music_guard_);
  return StopMusicLocked();
}

// The caller holds music_guard_. A pending switch is left in place, because the fade-out ends
// through here and the waiting path is still needed.
bool SoundManager::StopMusicLocked() {
  if (!stream_buffer_) return false;
  playing_ = 0;
  first_fill_ = 1;
  stream_buffer_->Stop();
  ReleaseMusicStream();
  pZVTAPI->ops->StopModule(pZVTAPI);
  for (DSBPOSITIONNOTIFY& note : notification_table_) note = DSBPOSITIONNOTIFY{};
  return true;
}

void SoundManager::ReleaseMusicStream() {
  // Copes with either pointer being null, so it also clears up after a CreateMusicStream that
  // failed halfway.
  if (notify_) notify_->Release();
  notify_ = nullptr;
  if (stream_buffer_) stream_buffer_->Release();
  stream_buffer_ = nullptr;
}

void SoundManager::SetStreamVolume(int volume) {
  stream_buffer_->SetVolume(MusicVolumeToBuffer(volume));
}

bool SoundManager::CreateMusicStream() {
  // Without its events the stream could never ask for a refill, so nothing is created.
  for (HANDLE event : events_) {
    if (!event) return false;
  }
  WAVEFORMATEX format = kStreamFormat;
  buffer_desc_ = DSBUFFERDESC{};
  buffer_desc_.dwSize = sizeof(DSBUFFERDESC);
  buffer_desc_.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLPOSITIONNOTIFY |
                         DSBCAPS_CTRLVOLUME | DSBCAPS_LOCSOFTWARE;
  buffer_desc_.dwBufferBytes = kStreamBytes;
  buffer_desc_.lpwfxFormat = &format;
  HRESULT hr = g_pDS->CreateSoundBuffer(&buffer_desc_, &stream_buffer_, nullptr);
  // The format is a local variable; the member must not keep its address after this function
  // returns.
  buffer_desc_.lpwfxFormat = nullptr;
  if (FAILED(hr) || !stream_buffer_) {
    stream_buffer_ = nullptr;
    return false;
  }
  for (int i = 0; i < kStreamNotifications; ++i) {
    // Event i fires when playback reaches the start of segment i.
    notification_table_[i] = {DWORD(i) * kStreamSegmentBytes, events_[i]};
    ResetEvent(events_[i]);  // no wake left over from an earlier stream
  }
  if (FAILED(stream_buffer_->QueryInterface(IID_IDirectSoundNotify,
                                            reinterpret_cast<void**>(&notify_))) ||
      !notify_) {
    notify_ = nullptr;
    return false;
  }
  if (FAILED(notify_->SetNotificationPositions(kStreamNotifications, notification_table_))) {
    notify_->Release();
    notify_ = nullptr;
    return false;
  }
  return true;
}

bool SoundManager::FillMusicSegment(int i) {
  Guard guard(&music_guard_);
  if (!ready_ || !stream_buffer_) return false;
  DWORD start, bytes;
  if (first_fill_) {
    start = 0;
    bytes = kStreamFirstFillBytes;
    first_fill_ = 0;
  } else if (i == 0) {
    // Position 0 is reached again after a wrap, when the end of the buffer has just been played;
    // the part beyond the first fill is rewritten.
    start = kStreamFirstFillBytes;
    bytes = kStreamBytes - start;
  } else {
    // Playback is entering segment i, so the one before it is free: i = 3 refills segment 2.
    start = DWORD(i - 1) * kStreamSegmentBytes;
    bytes = kStreamSegmentBytes;
  }
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  HRESULT hr = stream_buffer_->Lock(start, bytes, &part1, &bytes1, &part2, &bytes2, 0);
  // A lost buffer is restored and locked once more; a second failure gives up on this segment.
  if (hr == DSERR_BUFFERLOST && SUCCEEDED(stream_buffer_->Restore())) {
    if (playing_) stream_buffer_->Play(0, 0, DSBPLAY_LOOPING);  // a loss stops the buffer
    hr = stream_buffer_->Lock(start, bytes, &part1, &bytes1, &part2, &bytes2, 0);
  }
  if (FAILED(hr)) return false;
  pZVTAPI->ops->RenderPcm(pZVTAPI, part1, bytes1);
  stream_buffer_->Unlock(part1, bytes1, part2, bytes2);
  return true;
}

bool SoundManager::StartPendingMusic() {
  Guard request(&request_guard_);
  std::string path;
  {
    Guard guard(&music_guard_);
    // Only once the faded-out music has stopped.
    if (!switch_pending_ || fade_volume_ > 0 || stream_buffer_) return false;
    path.swap(pending_path_);
    switch_pending_ = 0;
  }
  return PlayMusicRequested(path.c_str());
}

void SoundManager::OnMusicNotification(int i) {
  if (i < 0 || i >= kStreamNotifications) return;
  Guard guard(&music_guard_);
  if (!stream_buffer_) return;
  if (fading_in_) {
    // With a target of 50 and a step of 7 the volume goes 7, 14 and so on to 49, then 56 is cut to
    // 50 at the eighth notification.
    fade_volume_ = int(float(fade_volume_) + fade_step_);
    if (fade_volume_ >= music_target_volume) {
      fade_volume_ = music_target_volume;
      fading_in_ = 0;
    }
    SetStreamVolume(fade_volume_);
  }
  if (switch_pending_) {
    fade_volume_ = int(float(fade_volume_) - fade_step_);
    if (fade_volume_ <= 0) {
      fade_volume_ = 0;
      StopMusicLocked();  // the pending module starts on the thread's next pass
      // The stream is gone, so there is no segment left to fill.
      return;
    }
    SetStreamVolume(fade_volume_);
  }
  FillMusicSegment(i);
}

MusicState SoundManager::GetMusicState() {
  // One hold of the guard makes the fields a consistent snapshot, not a mix from before and after
  // a notification.
  Guard guard(&music_guard_);
  MusicState s;
  s.stream = stream_buffer_ != nullptr;
  s.playing = playing_ != 0;
  s.switch_pending = switch_pending_ != 0;
  s.fading_in = fading_in_ != 0;
  s.fade_volume = fade_volume_;
  s.fade_step = fade_step_;
  s.target_volume = music_target_volume;
  s.pending_path = pending_path_;
  if (stream_buffer_) stream_buffer_->GetVolume(&s.stream_volume);
  return s;
}
