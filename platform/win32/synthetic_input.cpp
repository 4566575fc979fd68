// synthetic_input.cpp -- test input as SDL events.
#include "platform/win32/win32_testing.h"

#include "platform/internal/sdl_bridge.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_keys.h"

namespace {

// Where the synthetic pointer is and which buttons it holds.
int g_mouse_x = 0, g_mouse_y = 0;
// An SDL_BUTTON bit mask kept between calls, so that motion events report the buttons still held:
// left and right together give 1 | 4 = 5.
Uint32 g_buttons = 0;

// A null window means the main window. The result 0 means there is no SDL window, and callers then
// push nothing.
Uint32 WindowIdOf(HWND window) {
  if (!window) window = MainWindow();
  SDL_Window* sdl = SdlWindowOf(window);
  return sdl ? SDL_GetWindowID(sdl) : 0;
}

// SDL_PushEvent returns 0 for an event that a filter dropped and a negative value on error; both
// count as failure.
bool Push(SDL_Event* event) { return SDL_PushEvent(event) == 1; }

// Fails for a virtual key without an SDL counterpart. Repeat only marks the event: no earlier key
// press is checked or sent.
bool PushKey(int vk, HWND window, bool down, bool repeat) {
  Uint32 id = WindowIdOf(window);
  SDL_Keysym key;
  if (!id || !SdlKeyOfVirtual(vk, &key)) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = id;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym = key;
  return Push(&event);
}

// Left is also the fallback for a value outside the enumeration.
Uint8 SdlButtonOf(SynthButton button) {
  switch (button) {
    case SYNTH_BUTTON_RIGHT: return SDL_BUTTON_RIGHT;
    case SYNTH_BUTTON_MIDDLE: return SDL_BUTTON_MIDDLE;
    case SYNTH_BUTTON_X1: return SDL_BUTTON_X1;
    case SYNTH_BUTTON_X2: return SDL_BUTTON_X2;
    default: return SDL_BUTTON_LEFT;
  }
}

bool PushWindowEvent(Uint8 kind, int data1, int data2, HWND window) {
  Uint32 id = WindowIdOf(window);
  if (!id) return false;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = id;
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return Push(&event);
}

}  // namespace

bool SynthKeyDown(int vk, HWND window) { return PushKey(vk, window, true, false); }
bool SynthKeyRepeat(int vk, HWND window) { return PushKey(vk, window, true, true); }
bool SynthKeyUp(int vk, HWND window) { return PushKey(vk, window, false, false); }

// Moves are relative and add up without clamping to the window. From (0, 0), moves of (5, -3) and
// (2, 1) leave the second event at (7, -2) with xrel 2 and yrel 1. Without a window the position
// stays as it was.
bool SynthMouseMotion(int dx, int dy, HWND window) {
  Uint32 id = WindowIdOf(window);
  if (!id) return false;
  g_mouse_x += dx;
  g_mouse_y += dy;
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = id;
  event.motion.state = g_buttons;
  event.motion.x = g_mouse_x;
  event.motion.y = g_mouse_y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return Push(&event);
}

// The mask changes before the push, so a later motion event carries the new state even if this
// event is refused. The position is the one left by SynthMouseMotion.
bool SynthMouseButton(SynthButton button, bool down, HWND window) {
  Uint32 id = WindowIdOf(window);
  if (!id) return false;
  Uint8 sdl_button = SdlButtonOf(button);
  if (down)
    g_buttons |= SDL_BUTTON(sdl_button);
  else
    g_buttons &= ~SDL_BUTTON(sdl_button);
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = id;
  event.button.button = sdl_button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = g_mouse_x;
  event.button.y = g_mouse_y;
  return Push(&event);
}

bool SynthMouseWheel(int notches, HWND window) {
  Uint32 id = WindowIdOf(window);
  if (!id) return false;
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = id;
  event.wheel.y = notches;
  // SDL carries the wheel amount as an integer and as a float; both are set so that a reader of
  // either sees the same notches.
  event.wheel.preciseY = static_cast<float>(notches);
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return Push(&event);
}

// Only the notification is queued; no SDL call here minimizes, restores or closes the real window.
bool SynthWindow(SynthWindowEvent kind, HWND window) {
  switch (kind) {
    case SYNTH_FOCUS_LOST: return PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, window);
    case SYNTH_FOCUS_GAINED: return PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0, window);
    case SYNTH_MINIMIZE: return PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED, 0, 0, window);
    case SYNTH_RESTORE: return PushWindowEvent(SDL_WINDOWEVENT_RESTORED, 0, 0, window);
    case SYNTH_CLOSE_REQUEST: return PushWindowEvent(SDL_WINDOWEVENT_CLOSE, 0, 0, window);
  }
  return false;
}

// The new size travels in data1 and data2; the SDL window itself keeps its size.
bool SynthWindowResized(int width, int height, HWND window) {
  return PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, width, height, window);
}

bool SynthQuitRequest() {
  // A quit event belongs to no window, so no window lookup shows that SDL is running; this call
  // makes sure of it before the push.
  if (!SdlEnsureVideo()) return false;
  SDL_Event event{};
  event.type = SDL_QUIT;
  return Push(&event);
}
