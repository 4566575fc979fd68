// dsound_buffer.cpp -- primary and secondary buffers and their notifications.
#include <algorithm>
#include <cstring>

#include "platform/dsound/dsound_mixer.h"

// Implements the primary buffer, the secondary buffers and the notification interface on top of a
// shared MixerCore. Secondary buffers enter the core's list when created and leave it when
// destroyed, while the primary stays out of the list and holds a reference to the device instead.
// Playback calls only change state under the core's lock. Audio is written through a staging copy:
// Lock fills it, the caller edits it with no lock held, and Unlock copies it back into the data
// that duplicates share.
const GUID IID_IDirectSoundNotify = {
    0xb0210783, 0x89cd, 0x11d0, {0xaf, 0x08, 0x00, 0xa0, 0xc9, 0x25, 0xcd, 0x16}};

namespace {

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

bool ValidPcm16(const WAVEFORMATEX& f) {
  // The block size must agree with the channels, 2 bytes for mono and 4 for stereo, which also
  // keeps block_align_ from being zero where positions are divided by it. The average byte rate is
  // not checked.
  return f.wFormatTag == WAVE_FORMAT_PCM && f.wBitsPerSample == 16 &&
         (f.nChannels == 1 || f.nChannels == 2) && f.nBlockAlign == f.nChannels * 2 &&
         f.nSamplesPerSec >= DSBFREQUENCY_MIN && f.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

// Write lead of the write cursor past the play cursor: 10 ms.
constexpr DWORD kWriteLeadMs = 10;

}  // namespace

// --- Creation ----------------------------------------------------------------

SoundBuffer* SoundBuffer::CreatePrimary(std::shared_ptr<MixerCore> core, SoundDevice* device) {
  SoundBuffer* b = new SoundBuffer;
  b->core_ = std::move(core);
  b->device_ = device;
  // Paired with ReleaseDevice in the destructor, so the device outlives its primary buffer.
  AddRefDevice(device);
  b->flags_ = DSBCAPS_PRIMARYBUFFER;
  b->data_ = std::make_shared<SoundData>();
  return b;
}

HRESULT SoundBuffer::CreateSecondary(std::shared_ptr<MixerCore> core, const DSBUFFERDESC& desc,
                                     SoundBuffer** out) {
  const WAVEFORMATEX* f = desc.lpwfxFormat;
  if (!f || desc.dwBufferBytes < DSBSIZE_MIN || desc.dwBufferBytes > DSBSIZE_MAX) {
    return DSERR_INVALIDPARAM;
  }
  if (!ValidPcm16(*f)) return DSERR_BADFORMAT;
  SoundBuffer* b = new SoundBuffer;
  b->core_ = std::move(core);
  b->flags_ = desc.dwFlags;
  b->channels_ = f->nChannels;
  b->rate_ = f->nSamplesPerSec;
  b->block_align_ = f->nBlockAlign;
  b->data_ = std::make_shared<SoundData>();
  // Zero is silence in 16-bit PCM, so a buffer played before it is written makes no sound.
  b->data_->bytes.assign(desc.dwBufferBytes, 0);
  {
    // The buffer joins the list only when its fields are filled in, so whoever walks the list
    // under the lock never meets a half-built one.
    std::lock_guard<std::mutex> lk(b->core_->lock);
    b->core_->buffers.push_back(b);
  }
  *out = b;
  return DS_OK;
}

SoundBuffer* SoundBuffer::Duplicate() {
  SoundBuffer* b = new SoundBuffer;
  b->core_ = core_;
  b->data_ = data_;
  // The copy loses the notification capability, so QueryInterface on it answers DSERR_NOINTERFACE.
  b->flags_ = flags_ & ~DSBCAPS_CTRLPOSITIONNOTIFY;
  b->channels_ = channels_;
  b->rate_ = rate_;
  b->block_align_ = block_align_;
  // Volume, pan and frequency can be changed from other threads, so they are read under the lock.
  // Position, play state and notifications are not copied.
  std::lock_guard<std::mutex> lk(core_->lock);
  b->volume_ = volume_;
  b->pan_ = pan_;
  b->frequency_ = frequency_;
  core_->buffers.push_back(b);
  return b;
}

// --- Interfaces and destruction ------------------------------------------------

HRESULT SoundBuffer::QueryInterface(const GUID& iid, void** object) {
  if (!object) return DSERR_INVALIDPARAM;
  *object = nullptr;
  if (!SameGuid(iid, IID_IDirectSoundNotify) || !(flags_ & DSBCAPS_CTRLPOSITIONNOTIFY)) {
    return DSERR_NOINTERFACE;
  }
  // The notification interface is a member of this buffer and shares its reference count, so
  // holding either pointer keeps both alive.
  AddRef();
  *object = static_cast<IDirectSoundNotify*>(&notify_);
  return DS_OK;
}

SoundBuffer::~SoundBuffer() {
  if (Secondary()) {
    std::lock_guard<std::mutex> lk(core_->lock);
    auto& list = core_->buffers;
    // The list holds plain pointers, so the buffer must be gone from it before its memory is.
    // core_ is a shared pointer, which keeps the lock and list valid here even if the device went
    // first.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  } else {
    ReleaseDevice(device_);
  }
}

HRESULT SoundNotify::QueryInterface(const GUID& iid, void** object) {
  return owner_->QueryInterface(iid, object);
}
ULONG SoundNotify::AddRef() { return owner_->AddRef(); }
ULONG SoundNotify::Release() { return owner_->Release(); }
HRESULT SoundNotify::SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) {
  return owner_->SetNotifications(count, positions);
}

// --- State -----------------------------------------------------------------------

HRESULT SoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
  if (!Secondary()) return DSERR_INVALIDCALL;
  std::lock_guard<std::mutex> lk(core_->lock);
  // The upper 32 bits of position_ count whole frames and the lower 32 a fraction of one, so the
  // shift drops the fraction before frames become bytes.
  DWORD p = DWORD(position_ >> 32) * block_align_;
  // Whole frames are worked out first, which keeps the lead a multiple of the block: at 22050 Hz
  // stereo, 220 frames * 4 = 880 bytes.
  DWORD lead = (rate_ * kWriteLeadMs / 1000) * block_align_;
  if (play) *play = p;
  // A stopped buffer has no lead, so both cursors are the same.
  if (write) *write = playing_ ? (p + lead) % SizeBytes() : p;
  return DS_OK;
}

HRESULT SoundBuffer::GetFormat(WAVEFORMATEX* format) {
  if (!format) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  // The primary buffer reports the mixer's output format, a secondary one the format it was
  // created with.
  int channels = Secondary() ? channels_ : core_->out_channels;
  DWORD rate = Secondary() ? rate_ : DWORD(core_->out_rate);
  format->wFormatTag = WAVE_FORMAT_PCM;
  format->nChannels = WORD(channels);
  format->nSamplesPerSec = rate;
  format->wBitsPerSample = 16;
  format->nBlockAlign = WORD(channels * 2);
  format->nAvgBytesPerSec = rate * channels * 2;
  format->cbSize = 0;
  return DS_OK;
}

HRESULT SoundBuffer::GetVolume(LONG* volume) {
  if (!volume) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  *volume = volume_;
  return DS_OK;
}

HRESULT SoundBuffer::GetPan(LONG* pan) {
  if (!pan) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  *pan = pan_;
  return DS_OK;
}

HRESULT SoundBuffer::GetFrequency(DWORD* frequency) {
  if (!frequency) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  *frequency = frequency_ ? frequency_ : rate_;
  return DS_OK;
}

HRESULT SoundBuffer::GetStatus(DWORD* status) {
  if (!status) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  DWORD s = 0;
  if (playing_) s |= DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
  if (lost_) s |= DSBSTATUS_BUFFERLOST;
  *status = s;
  return DS_OK;
}

HRESULT SoundBuffer::SetVolume(LONG volume) {
  // The primary buffer's flags hold no control bits, so volume, pan and frequency changes on it
  // all end in DSERR_CONTROLUNAVAIL.
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  volume_ = volume;
  return DS_OK;
}

HRESULT SoundBuffer::SetPan(LONG pan) {
  if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  pan_ = pan;
  return DS_OK;
}

HRESULT SoundBuffer::SetFrequency(DWORD frequency) {
  if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
  if (frequency != DSBFREQUENCY_ORIGINAL &&
      (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)) {
    return DSERR_INVALIDPARAM;
  }
  std::lock_guard<std::mutex> lk(core_->lock);
  // Zero is stored as it is and means the rate from creation; GetFrequency reports that rate
  // instead of 0.
  frequency_ = frequency;
  return DS_OK;
}

HRESULT SoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  if (Secondary()) return DSERR_INVALIDCALL;
  if (!format || !ValidPcm16(*format)) return DSERR_BADFORMAT;
  {
    std::lock_guard<std::mutex> lk(core_->lock);
    // The lock covers just the level check and is given up before the device is asked to change
    // its output.
    if (core_->cooperative_level < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
  }
  return SetDeviceOutputFormat(device_, int(format->nSamplesPerSec), format->nChannels);
}

// --- Playback ----------------------------------------------------------------------

HRESULT SoundBuffer::Play(DWORD, DWORD, DWORD flags) {
  if (!Secondary()) return DS_OK;  // the primary buffer always mixes
  std::lock_guard<std::mutex> lk(core_->lock);
  if (lost_) return DSERR_BUFFERLOST;
  // The position is left alone, so playing resumes where Stop left it. On a buffer already
  // playing, this only updates looping.
  playing_ = true;
  looping_ = (flags & DSBPLAY_LOOPING) != 0;
  return DS_OK;
}

HRESULT SoundBuffer::Stop() {
  if (!Secondary()) return DS_OK;
  std::lock_guard<std::mutex> lk(core_->lock);
  // Taking the lock makes Stop wait for any holder to finish, so a mix under way is over before it
  // returns.
  playing_ = false;
  return DS_OK;
}

HRESULT SoundBuffer::SetCurrentPosition(DWORD offset) {
  if (!Secondary()) return DSERR_INVALIDCALL;
  std::lock_guard<std::mutex> lk(core_->lock);
  if (offset >= SizeBytes()) return DSERR_INVALIDPARAM;
  // The offset is rounded down to a whole frame and the fraction cleared: byte 10 with 4-byte
  // frames gives frame 2, which reads back as byte 8.
  position_ = uint64_t(offset / block_align_) << 32;
  return DS_OK;
}

HRESULT SoundBuffer::SetNotifications(DWORD count, const DSBPOSITIONNOTIFY* positions) {
  if (count > 0 && !positions) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  if (playing_) return DSERR_INVALIDCALL;
  // Every entry is checked before the list is replaced, so a bad one leaves the old notifications
  // whole. A count of 0 passes and removes them all.
  for (DWORD i = 0; i < count; ++i) {
    if (positions[i].dwOffset >= SizeBytes() || !positions[i].hEventNotify) {
      return DSERR_INVALIDPARAM;
    }
  }
  notes_.assign(positions, positions + count);
  return DS_OK;
}

// --- Data ---------------------------------------------------------------------------

HRESULT SoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                          DWORD* bytes2, DWORD flags) {
  if (!Secondary()) return DSERR_INVALIDCALL;
  if (!part1 || !bytes1) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(core_->lock);
  if (lost_) return DSERR_BUFFERLOST;
  // One lock at a time: a second would resize staging_ while the first caller may still be writing
  // to it.
  if (locked_) return DSERR_INVALIDCALL;
  const DWORD size = SizeBytes();
  if (flags & DSBLOCK_ENTIREBUFFER) {
    offset = 0;
    bytes = size;
  } else if (flags & DSBLOCK_FROMWRITECURSOR) {
    DWORD p = DWORD(position_ >> 32) * block_align_;
    offset = playing_ ? (p + (rate_ * kWriteLeadMs / 1000) * block_align_) % size : p;
  }
  if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  // A region past the end wraps to the start: with size 1000, offset 900 and 300 bytes, the first
  // part has 100 bytes and the second 200.
  DWORD first = std::min(bytes, size - offset);
  DWORD second = bytes - first;
  if (second > 0 && (!part2 || !bytes2)) return DSERR_INVALIDPARAM;
  staging_.resize(bytes);
  // The current audio is copied in first, so bytes the caller leaves untouched go back unchanged
  // at Unlock. Both parts lie one after the other in staging_.
  std::memcpy(staging_.data(), data_->bytes.data() + offset, first);
  if (second > 0) std::memcpy(staging_.data() + first, data_->bytes.data(), second);
  locked_ = true;
  lock_offset_ = offset;
  lock_bytes_ = bytes;
  *part1 = staging_.data();
  *bytes1 = first;
  if (part2) *part2 = second > 0 ? staging_.data() + first : nullptr;
  if (bytes2) *bytes2 = second;
  return DS_OK;
}

HRESULT SoundBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
  std::lock_guard<std::mutex> lk(core_->lock);
  // The pointers must be those Lock gave out, and the second part must start right after bytes1.
  // Fewer bytes than were locked may be handed back.
  if (!locked_ || part1 != staging_.data() || bytes1 + bytes2 > lock_bytes_ ||
      (bytes2 > 0 && part2 != staging_.data() + bytes1)) {
    return DSERR_INVALIDPARAM;
  }
  locked_ = false;
  const DWORD size = SizeBytes();
  // If the buffer was lost while locked, the lock still ends with DS_OK but the written bytes are
  // dropped.
  if (!lost_) {
    // The bound keeps a long first part inside the buffer: locked at 900 of 1000, a bytes1 of 300
    // copies only 100.
    DWORD first = std::min(bytes1, size - lock_offset_);
    std::memcpy(data_->bytes.data() + lock_offset_, staging_.data(), first);
    if (bytes2 > 0) std::memcpy(data_->bytes.data(), staging_.data() + bytes1, bytes2);
  }
  if (flags_ & DSBCAPS_STATIC) {  // written once: don't keep a second copy
    staging_.clear();
    staging_.shrink_to_fit();
  }
  return DS_OK;
}

HRESULT SoundBuffer::Restore() {
  if (!Secondary()) return DS_OK;
  std::lock_guard<std::mutex> lk(core_->lock);
  if (!lost_) return DS_OK;
  // Each refused call uses up one pending failure, so with 2 set, the third call ends the loss.
  if (failing_restores_ > 0) {
    --failing_restores_;
    return DSERR_BUFFERLOST;
  }
  lost_ = false;
  return DS_OK;
}
