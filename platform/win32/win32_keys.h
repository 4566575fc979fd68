// win32_keys.h -- virtual-key codes and SDL keys, both ways.
// Private to platform/win32/.
#pragma once

#include <SDL.h>

#include "platform/win32/win32.h"

struct VirtualKeyInfo {
  BYTE vk;        // the code a key message carries (VK_SHIFT for either shift)
  bool extended;  // lParam bit 24: the key of a pair that sits right or in the cursor block
};

// The virtual key of an SDL key: by the layout's key code first (letters,
// digits and punctuation follow the layout), then by the key's position.
// False for keys that have no virtual-key code.
bool VirtualKeyOfSdl(const SDL_Keysym& key, VirtualKeyInfo* info);

// The SDL key that produces a virtual key. Side-neutral codes (VK_SHIFT,
// VK_CONTROL, VK_MENU) give the left key. False for codes with no key.
bool SdlKeyOfVirtual(int vk, SDL_Keysym* key);
