// dinput8_mouse.h -- what the DirectInput object and the system mouse share.
// Private to platform/dinput8/.
#pragma once

#include <cstring>

#include "platform/dinput8/dinput8.h"

inline bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// A new system mouse holding a reference to its parent. Main thread.
IDirectInputDevice8* NewSystemMouse(IDirectInput8* parent);
