// sound_samples.cpp -- sound-effect samples: loading, playing, overlapping
// plays through duplicates, repair of lost buffers, positional sound.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/sound_manager.h"

namespace {

// Restore attempts on a buffer that stays lost, 10 ms apart.
constexpr int kRestoreAttempts = 50;

// A buffer whose status can't be read counts as idle, so it may be reused or released.
bool IsBufferPlaying(IDirectSoundBuffer* buffer) {
  if (!buffer) return false;
  DWORD status = 0;
  if (FAILED(buffer->GetStatus(&status))) return false;
  return (status & DSBSTATUS_PLAYING) != 0;
}

// Releases and removes every duplicate from position `from` on that is not playing.
void ReleaseIdleDuplicates(std::vector<IDirectSoundBuffer*>& dups, size_t from) {
  // Erasing moves the next duplicate into position k, so k advances only past a playing one.
  for (size_t k = from; k < dups.size();) {
    if (IsBufferPlaying(dups[k])) {
      ++k;
    } else {
      dups[k]->Release();
      dups.erase(dups.begin() + k);
    }
  }
}

// Frees the decoded bytes; clear() would keep their memory.
void FreePcm(PcmData& pcm) { pcm.bytes = std::vector<uint8_t>(); }

// Copies the whole PCM into the buffer from offset 0.
bool Upload(const PcmData& pcm, IDirectSoundBuffer* buffer) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  DWORD size = DWORD(pcm.bytes.size());
  // The lock starts at offset 0 and doesn't wrap round the end of the buffer, so the first part
  // holds all the bytes and the second stays empty.
  if (FAILED(buffer->Lock(0, size, &part1, &bytes1, &part2, &bytes2, 0))) return false;
  std::memcpy(part1, pcm.bytes.data(), std::min(size, bytes1));
  buffer->Unlock(part1, bytes1, part2, bytes2);
  return true;
}

}  // namespace

// SampleEntry holds raw pointers and has no destructor, so the buffers are freed only through this
// call. A second call finds nothing left to release.
void SampleEntry::Release() {
  for (IDirectSoundBuffer* dup : duplicates) dup->Release();
  duplicates.clear();
  if (main_buffer) main_buffer->Release();
  main_buffer = nullptr;
  FreePcm(pcm);
}

// Volume 40 gives 40 * 50 - 5000 = -3000, which is 30 dB below full. Zero is caught first, because
// the formula would give -5000 for it, not silence.
LONG SampleVolumeToBuffer(int volume) {
  if (volume <= 0) return DSBVOLUME_MIN;
  if (volume >= 100) return 0;
  return volume * 50 - 5000;
}

PositionalPlay PositionalSoundRule(float dx, float dy, int sound_volume) {
  // The fraction is dropped, so a distance of 500.9 counts as 500 and is still audible.
  int d = int(std::trunc(std::sqrt(double(dx) * dx + double(dy) * dy)));
  if (d > 500) return {false, 0, 0};
  // Full strength holds up to 100 units, then falls by 1 for every 5. At distance 300 this is 120
  // - 60 = 60, and with a sound volume of 80 the result is 60 + 80 - 100 = 40. The result can be 0
  // or less, which PlaySample treats as muted.
  int a = std::min(100, 120 - d * 100 / 500);
  int pan = dx >= 200.0f ? DSBPAN_RIGHT : dx <= -200.0f ? DSBPAN_LEFT : DSBPAN_CENTER;
  return {true, a + sound_volume - 100, pan};
}

// Samples are searched in load order, so if an id was loaded twice the first one is found.
SampleEntry* SoundManager::FindSample(SoundId id) {
  for (auto& entry : samples_) {
    if (entry->id == id) return entry.get();
  }
  return nullptr;
}

bool SoundManager::LoadSample(SoundId id, const char* path, uint8_t may_overlap) {
  if (!ready_ || !path) return false;
  auto entry = std::make_unique<SampleEntry>();
  entry->id = id;
  entry->may_overlap = may_overlap;
  entry->pcm.path = path;
  if (!DecodeOggFile(entry->pcm)) return false;

  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = WORD(entry->pcm.channels);
  format.nSamplesPerSec = DWORD(entry->pcm.rate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = WORD(entry->pcm.channels * 2);
  format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
  buffer_desc_ = DSBUFFERDESC{};
  buffer_desc_.dwSize = sizeof(DSBUFFERDESC);
  // PlayBuffer's SetVolume and SetPan work only on a buffer created with these control flags.
  buffer_desc_.dwFlags =
      DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  buffer_desc_.dwBufferBytes = DWORD(entry->pcm.bytes.size());
  buffer_desc_.lpwfxFormat = &format;
  HRESULT hr = g_pDS->CreateSoundBuffer(&buffer_desc_, &entry->main_buffer, nullptr);
  // The format is a local variable but the description is a member, so the pointer must not
  // outlive this call.
  buffer_desc_.lpwfxFormat = nullptr;
  if (FAILED(hr) || !entry->main_buffer) {
    entry->main_buffer = nullptr;
    return false;
  }
  // A sample whose data can't be written is not loaded (it would only be silence).
  if (!Upload(entry->pcm, entry->main_buffer)) {
    entry->Release();
    return false;
  }
  FreePcm(entry->pcm);
  samples_.push_back(std::move(entry));
  return true;
}

bool SoundManager::PlaySample(SoundId id, int volume, int pan, bool loop) {
  if (!ready_) return false;
  if (volume <= 0) return true;  // muted, or too far away: nothing plays
  SampleEntry* entry = FindSample(id);
  if (!entry) return false;
  std::vector<IDirectSoundBuffer*>& dups = entry->duplicates;

  // The main buffer is preferred. While it is free, idle duplicates are dropped and those still
  // sounding play on.
  if (!IsBufferPlaying(entry->main_buffer)) {
    ReleaseIdleDuplicates(dups, 0);
    return PlayBuffer(entry->pcm, entry->main_buffer, volume, pan, loop);
  }

  if (!entry->may_overlap) return false;
  size_t idle = 0;
  while (idle < dups.size() && IsBufferPlaying(dups[idle])) ++idle;
  if (idle < dups.size()) {
    // Starting after the chosen duplicate keeps it alive and leaves its index valid, as only later
    // elements are erased.
    ReleaseIdleDuplicates(dups, idle + 1);
    return PlayBuffer(entry->pcm, dups[idle], volume, pan, loop);
  }
  // Reached only when the main buffer and all duplicates are playing. A duplicate shares the main
  // buffer's memory, so nothing is uploaded.
  IDirectSoundBuffer* dup = nullptr;
  if (FAILED(g_pDS->DuplicateSoundBuffer(entry->main_buffer, &dup)) || !dup) return false;
  // Stored before it plays, so that it is released later even if Play fails.
  dups.push_back(dup);
  return PlayBuffer(entry->pcm, dup, volume, pan, loop);
}

bool SoundManager::PositionalSound(SoundId id, float x, float y, float camera_x, float camera_y,
                                   int sound_volume) {
  PositionalPlay play = PositionalSoundRule(x - camera_x, y - camera_y, sound_volume);
  // Out of range gives false, whereas a sound in range whose volume works out at 0 or less gives
  // true without playing.
  if (!play.audible) return false;
  return PlaySample(id, play.volume, play.pan, false);
}

bool SoundManager::PlayBuffer(PcmData& pcm, IDirectSoundBuffer* buffer, int volume, int pan,
                              bool loop) {
  if (!buffer) return false;
  // The result is not needed here: Play fails on a buffer that is still lost, and that becomes the
  // return value.
  RestoreBuffer(pcm, buffer);
  buffer->SetVolume(SampleVolumeToBuffer(volume));
  buffer->SetPan(std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT));
  return SUCCEEDED(buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0));
}

bool SoundManager::RestoreBuffer(PcmData& pcm, IDirectSoundBuffer* buffer) {
  DWORD status = 0;
  if (FAILED(buffer->GetStatus(&status))) return false;
  if (!(status & DSBSTATUS_BUFFERLOST)) return true;
  HRESULT hr = buffer->Restore();
  // Only a buffer that is still lost is tried again. With 50 attempts there are at most 49 waits,
  // about half a second on the calling thread.
  for (int attempt = 1; hr == DSERR_BUFFERLOST && attempt < kRestoreAttempts; ++attempt) {
    Sleep(10);
    hr = buffer->Restore();
  }
  if (FAILED(hr)) return false;  // still lost: the sample doesn't play this time
  // Restore brings back the memory but not its contents, and the PCM was freed after loading, so
  // the file is decoded again.
  return DecodeAndUpload(pcm, buffer);
}

// Decodes the file again into the restored buffer; on failure it stays silent.
bool SoundManager::DecodeAndUpload(PcmData& pcm, IDirectSoundBuffer* buffer) {
  bool ok = DecodeOggFile(pcm) && Upload(pcm, buffer);
  FreePcm(pcm);
  return ok;
}

bool SoundManager::destroy_samples() {
  // Clearing the list alone would leak the buffers.
  for (auto& entry : samples_) entry->Release();
  samples_.clear();
  return true;
}
