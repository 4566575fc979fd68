// win32_keys.cpp -- the key table shared by the message pump and the injector.
#include "platform/win32/win32_keys.h"

#include <cstring>

namespace {

// Each row serves both lookups. VirtualKeyOfSdl searches the rows by keycode and then by scancode,
// and answers with message_vk and extended. SdlKeyOfVirtual searches them by vk, with message_vk
// as second choice, and answers with scancode and keycode. The two virtual keys differ only in the
// shift, control and alt rows, where vk names one side and message_vk is the side-neutral code.
struct KeyEntry {
  BYTE vk;          // the code the injector is asked for
  BYTE message_vk;  // the code the key message carries
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  // Ends up as bit 24 of a key message's lParam. It tells apart keys that share a message code,
  // such as the main Enter (false) and the keypad Enter (true). Right shift is false although
  // right control and right alt are true, so this bit cannot tell the two shifts apart.
  bool extended;
};

// Letters and digits are generated; everything else is listed. A virtual key
// listed twice is injected as its first entry.
const KeyEntry kNamedKeys[] = {
    {VK_BACK, VK_BACK, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, false},
    {VK_TAB, VK_TAB, SDL_SCANCODE_TAB, SDLK_TAB, false},
    {VK_CLEAR, VK_CLEAR, SDL_SCANCODE_CLEAR, SDLK_CLEAR, false},
    {VK_RETURN, VK_RETURN, SDL_SCANCODE_RETURN, SDLK_RETURN, false},
    {VK_RETURN, VK_RETURN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true},
    {VK_PAUSE, VK_PAUSE, SDL_SCANCODE_PAUSE, SDLK_PAUSE, false},
    {VK_CAPITAL, VK_CAPITAL, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, false},
    {VK_ESCAPE, VK_ESCAPE, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false},
    {VK_SPACE, VK_SPACE, SDL_SCANCODE_SPACE, SDLK_SPACE, false},
    {VK_PRIOR, VK_PRIOR, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, true},
    {VK_NEXT, VK_NEXT, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, true},
    {VK_END, VK_END, SDL_SCANCODE_END, SDLK_END, true},
    {VK_HOME, VK_HOME, SDL_SCANCODE_HOME, SDLK_HOME, true},
    {VK_LEFT, VK_LEFT, SDL_SCANCODE_LEFT, SDLK_LEFT, true},
    {VK_UP, VK_UP, SDL_SCANCODE_UP, SDLK_UP, true},
    {VK_RIGHT, VK_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT, true},
    {VK_DOWN, VK_DOWN, SDL_SCANCODE_DOWN, SDLK_DOWN, true},
    {VK_SNAPSHOT, VK_SNAPSHOT, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, true},
    {VK_INSERT, VK_INSERT, SDL_SCANCODE_INSERT, SDLK_INSERT, true},
    {VK_DELETE, VK_DELETE, SDL_SCANCODE_DELETE, SDLK_DELETE, true},
    {VK_LWIN, VK_LWIN, SDL_SCANCODE_LGUI, SDLK_LGUI, true},
    {VK_RWIN, VK_RWIN, SDL_SCANCODE_RGUI, SDLK_RGUI, true},
    {VK_APPS, VK_APPS, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, true},
    {VK_NUMPAD0 + 0, VK_NUMPAD0 + 0, SDL_SCANCODE_KP_0, SDLK_KP_0, false},
    {VK_NUMPAD0 + 1, VK_NUMPAD0 + 1, SDL_SCANCODE_KP_1, SDLK_KP_1, false},
    {VK_NUMPAD0 + 2, VK_NUMPAD0 + 2, SDL_SCANCODE_KP_2, SDLK_KP_2, false},
    {VK_NUMPAD0 + 3, VK_NUMPAD0 + 3, SDL_SCANCODE_KP_3, SDLK_KP_3, false},
    {VK_NUMPAD0 + 4, VK_NUMPAD0 + 4, SDL_SCANCODE_KP_4, SDLK_KP_4, false},
    {VK_NUMPAD0 + 5, VK_NUMPAD0 + 5, SDL_SCANCODE_KP_5, SDLK_KP_5, false},
    {VK_NUMPAD0 + 6, VK_NUMPAD0 + 6, SDL_SCANCODE_KP_6, SDLK_KP_6, false},
    {VK_NUMPAD0 + 7, VK_NUMPAD0 + 7, SDL_SCANCODE_KP_7, SDLK_KP_7, false},
    {VK_NUMPAD0 + 8, VK_NUMPAD0 + 8, SDL_SCANCODE_KP_8, SDLK_KP_8, false},
    {VK_NUMPAD9, VK_NUMPAD9, SDL_SCANCODE_KP_9, SDLK_KP_9, false},
    {VK_MULTIPLY, VK_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, false},
    {VK_ADD, VK_ADD, SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, false},
    {VK_SEPARATOR, VK_SEPARATOR, SDL_SCANCODE_KP_COMMA, SDLK_KP_COMMA, false},
    {VK_SUBTRACT, VK_SUBTRACT, SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, false},
    {VK_DECIMAL, VK_DECIMAL, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, false},
    {VK_DIVIDE, VK_DIVIDE, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, true},
    {VK_F1 + 0, VK_F1 + 0, SDL_SCANCODE_F1, SDLK_F1, false},
    {VK_F1 + 1, VK_F1 + 1, SDL_SCANCODE_F2, SDLK_F2, false},
    {VK_F1 + 2, VK_F1 + 2, SDL_SCANCODE_F3, SDLK_F3, false},
    {VK_F1 + 3, VK_F1 + 3, SDL_SCANCODE_F4, SDLK_F4, false},
    {VK_F1 + 4, VK_F1 + 4, SDL_SCANCODE_F5, SDLK_F5, false},
    {VK_F1 + 5, VK_F1 + 5, SDL_SCANCODE_F6, SDLK_F6, false},
    {VK_F1 + 6, VK_F1 + 6, SDL_SCANCODE_F7, SDLK_F7, false},
    {VK_F1 + 7, VK_F1 + 7, SDL_SCANCODE_F8, SDLK_F8, false},
    {VK_F1 + 8, VK_F1 + 8, SDL_SCANCODE_F9, SDLK_F9, false},
    {VK_F1 + 9, VK_F1 + 9, SDL_SCANCODE_F10, SDLK_F10, false},
    {VK_F1 + 10, VK_F1 + 10, SDL_SCANCODE_F11, SDLK_F11, false},
    {VK_F12, VK_F12, SDL_SCANCODE_F12, SDLK_F12, false},
    {VK_NUMLOCK, VK_NUMLOCK, SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, true},
    {VK_SCROLL, VK_SCROLL, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, false},
    {VK_LSHIFT, VK_SHIFT, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false},
    {VK_RSHIFT, VK_SHIFT, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, false},
    {VK_LCONTROL, VK_CONTROL, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false},
    {VK_RCONTROL, VK_CONTROL, SDL_SCANCODE_RCTRL, SDLK_RCTRL, true},
    {VK_LMENU, VK_MENU, SDL_SCANCODE_LALT, SDLK_LALT, false},
    {VK_RMENU, VK_MENU, SDL_SCANCODE_RALT, SDLK_RALT, true},
    {VK_OEM_1, VK_OEM_1, SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, false},
    {VK_OEM_PLUS, VK_OEM_PLUS, SDL_SCANCODE_EQUALS, SDLK_EQUALS, false},
    {VK_OEM_COMMA, VK_OEM_COMMA, SDL_SCANCODE_COMMA, SDLK_COMMA, false},
    {VK_OEM_MINUS, VK_OEM_MINUS, SDL_SCANCODE_MINUS, SDLK_MINUS, false},
    {VK_OEM_PERIOD, VK_OEM_PERIOD, SDL_SCANCODE_PERIOD, SDLK_PERIOD, false},
    {VK_OEM_2, VK_OEM_2, SDL_SCANCODE_SLASH, SDLK_SLASH, false},
    {VK_OEM_3, VK_OEM_3, SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, false},
    {VK_OEM_4, VK_OEM_4, SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, false},
    {VK_OEM_5, VK_OEM_5, SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, false},
    {VK_OEM_6, VK_OEM_6, SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, false},
    {VK_OEM_7, VK_OEM_7, SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, false},
};

// SDL numbers the digit row 1..9, 0.
SDL_Scancode DigitScancode(int digit) {
  // Digit 7 gives SDL_SCANCODE_1 + 6, the 7 key. Zero needs its own case: the sum would give
  // SDL_SCANCODE_1 - 1, which is the Z key.
  return digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1);
}

}  // namespace

// Two passes over the same three groups (letters, digits, named keys), first by key code and then
// by place. The info is written only when the result is true.
bool VirtualKeyOfSdl(const SDL_Keysym& key, VirtualKeyInfo* info) {
  SDL_Keycode code = key.sym;
  // SDL's letter key codes are lower case, while virtual keys are the upper-case letters: 'q'
  // (0x71) becomes 'Q' (0x51).
  if (code >= 'a' && code <= 'z') {
    *info = {static_cast<BYTE>(code - 'a' + 'A'), false};
    return true;
  }
  // Digit key codes and digit virtual keys are the same ASCII values. Keypad digits have key codes
  // of their own and are found in the table instead.
  if (code >= '0' && code <= '9') {
    *info = {static_cast<BYTE>(code), false};
    return true;
  }
  for (const KeyEntry& entry : kNamedKeys) {
    // The side-neutral code goes out: SDLK_RCTRL gives VK_CONTROL with extended set, not
    // VK_RCONTROL.
    if (entry.keycode == code) {
      *info = {entry.message_vk, entry.extended};
      return true;
    }
  }
  // A layout whose key gives no code of ours: fall back to the key's place.
  SDL_Scancode place = key.scancode;
  // Reached when a layout puts, say, a non-Latin letter on the key: the third letter place,
  // SDL_SCANCODE_C, then still gives 'A' + 2 = 'C'.
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
    *info = {static_cast<BYTE>('A' + (place - SDL_SCANCODE_A)), false};
    return true;
  }
  for (int digit = 0; digit <= 9; ++digit) {
    // Going through DigitScancode keeps the digit row's odd order in one place for both
    // directions.
    if (DigitScancode(digit) == place) {
      *info = {static_cast<BYTE>('0' + digit), false};
      return true;
    }
  }
  for (const KeyEntry& entry : kNamedKeys) {
    // Last resort for named keys, for instance a punctuation key whose layout gives an accented
    // letter: the place of the semicolon key still yields VK_OEM_1.
    if (entry.scancode == place) {
      *info = {entry.message_vk, entry.extended};
      return true;
    }
  }
  return false;
}

// The result is built so that VirtualKeyOfSdl turns it back into the same message code, with the
// side dropped for shift, control and alt.
bool SdlKeyOfVirtual(int vk, SDL_Keysym* key) {
  // Clears the modifiers and the unused field, which nothing below sets. When the result is false
  // the key stays all zero, which is SDL's unknown key.
  std::memset(key, 0, sizeof(*key));
  if (vk >= 'A' && vk <= 'Z') {
    key->scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (vk - 'A'));
    // The lower-case form is what VirtualKeyOfSdl tests for: 'C' (0x43) gives 'c' (0x63).
    key->sym = vk - 'A' + 'a';
    return true;
  }
  if (vk >= '0' && vk <= '9') {
    key->scancode = DigitScancode(vk - '0');
    key->sym = vk;
    return true;
  }
  // Remembers the first row that only matches by message_vk, while the search goes on for an exact
  // vk. VK_SHIFT has no row of its own, so the left shift row is kept, being listed before the
  // right one. Changing the order of those rows would change the side that gets injected.
  const KeyEntry* neutral = nullptr;
  for (const KeyEntry& entry : kNamedKeys) {
    // An exact match ends the search at once. VK_RETURN therefore gives the main Enter key, and
    // the keypad Enter row is never reached from here.
    if (entry.vk == vk) {
      key->scancode = entry.scancode;
      key->sym = entry.keycode;
      return true;
    }
    if (entry.message_vk == vk && !neutral) neutral = &entry;
  }
  // Codes in no row end here, such as the mouse buttons (VK_LBUTTON).
  if (!neutral) return false;
  key->scancode = neutral->scancode;
  key->sym = neutral->keycode;
  return true;
}
