// dsound_testing.cpp -- hand mixing and lost buffers; linked by the tests only.
#include "platform/dsound/dsound_testing.h"

#include <algorithm>

#include "platform/dsound/dsound_mixer.h"

// Lets tests mix by hand, through the same MixAndSignal that the audio callback uses, and make
// buffers lose their data; the manual flag counts only for sound objects created after it is set.
void DirectSoundSetManualMixing(bool manual) { g_manual_mixing.store(manual); }

HRESULT DirectSoundMix(IDirectSound8* sound, int16_t* out, DWORD frames) {
  if (!sound || !out) return DSERR_INVALIDPARAM;
  CoreOf(sound)->MixAndSignal(out, int(frames));
  return DS_OK;
}

void DirectSoundLoseBuffers(IDirectSound8* sound, int failing_restores) {
  std::shared_ptr<MixerCore> core = CoreOf(sound);
  std::lock_guard<std::mutex> lk(core->lock);
  for (SoundBuffer* b : core->buffers) b->Lose(failing_restores);
}

// Needs the core's lock, which DirectSoundLoseBuffers holds. Duplicates share data_, so their
// common bytes are cleared once for each.
void SoundBuffer::Lose(int failing_restores) {
  lost_ = true;
  playing_ = false;
  position_ = 0;
  failing_restores_ = failing_restores;
  std::fill(data_->bytes.begin(), data_->bytes.end(), 0);
}
