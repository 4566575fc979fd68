// dsound_testing.h -- test hooks of the sound device, in the testing library
// only the tests link.
#pragma once

#include "platform/dsound/dsound.h"

// Objects created while this is on open no audio device: the caller mixes
// them with DirectSoundMix.
void DirectSoundSetManualMixing(bool manual);
// Mixes `frames` frames of the output format into `out` (interleaved 16-bit),
// as the device's callback does, and signals the notifications passed.
HRESULT DirectSoundMix(IDirectSound8* sound, int16_t* out, DWORD frames);
// Every secondary buffer of the object becomes lost: it stops and its audio
// data is cleared. Each buffer's next `failing_restores` Restore calls fail
// with DSERR_BUFFERLOST.
void DirectSoundLoseBuffers(IDirectSound8* sound, int failing_restores);
