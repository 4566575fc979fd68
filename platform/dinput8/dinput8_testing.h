// dinput8_testing.h -- test hooks of the input devices, in the testing library
// only the tests link.
#pragma once

#include "platform/dinput8/dinput8.h"

// The device is unacquired as by the system (its event is set, its next
// GetDeviceData reports DIERR_INPUTLOST), and its next `failing_acquires`
// Acquire calls fail with DIERR_INPUTLOST. Returns how many failing calls of
// an earlier loss were still due.
DWORD DirectInputLoseDevice(IDirectInputDevice8* device, DWORD failing_acquires);
