// win32_testing.h -- test hooks of the window, message, time and message-box
// layer, in the testing library only the tests link.
#pragma once

#include "platform/win32/win32.h"

// --- Time --------------------------------------------------------------------

// A replacement time source. The counter ticks at `frequency` per second
// (0 = no counter, so callers fall back to timeGetTime); `sleep`, when set,
// is called by Sleep instead of waiting.
struct TimeSource {
  int64_t (*counter)(void* user);
  int64_t frequency;
  DWORD (*milliseconds)(void* user);
  void (*sleep)(void* user, DWORD ms);
  void* user;
};
void SetTimeSource(const TimeSource* source);  // null restores the real clock

// --- Message boxes -----------------------------------------------------------

// Every box goes to the hook instead of the screen; null restores boxes.
typedef int (*MessageBoxHook)(LPCSTR text, LPCSTR caption, UINT type);
void SetMessageBoxHook(MessageBoxHook hook);

// --- Synthetic input ---------------------------------------------------------

// Real SDL events pushed into SDL's queue, so that they take the whole road
// (observers, translation into messages, dispatch) the next time the queue is
// read. A null window means the game window (the oldest one). Every call
// returns false when the event could not be made (no window, no video, a
// virtual key with no key).

// Keys by virtual-key code. VK_SHIFT, VK_CONTROL and VK_MENU press the left
// key; VK_RSHIFT and friends the right one.
bool SynthKeyDown(int vk, HWND window = nullptr);
bool SynthKeyRepeat(int vk, HWND window = nullptr);  // auto-repeat while held
bool SynthKeyUp(int vk, HWND window = nullptr);

enum SynthButton {
  SYNTH_BUTTON_LEFT,
  SYNTH_BUTTON_RIGHT,
  SYNTH_BUTTON_MIDDLE,
  SYNTH_BUTTON_X1,
  SYNTH_BUTTON_X2
};

// The mouse: relative motion, buttons, and the wheel in notches (positive away
// from the user).
bool SynthMouseMotion(int dx, int dy, HWND window = nullptr);
bool SynthMouseButton(SynthButton button, bool down, HWND window = nullptr);
bool SynthMouseWheel(int notches, HWND window = nullptr);

enum SynthWindowEvent {
  SYNTH_FOCUS_LOST,
  SYNTH_FOCUS_GAINED,
  SYNTH_MINIMIZE,
  SYNTH_RESTORE,
  SYNTH_CLOSE_REQUEST,  // the window's close box
};
bool SynthWindow(SynthWindowEvent event, HWND window = nullptr);
// The display changed the client area to width x height.
bool SynthWindowResized(int width, int height, HWND window = nullptr);
// The system asks the program to end (a signal, the session closing).
bool SynthQuitRequest();
