// sdl_bridge.h -- what the pieces of the platform layer share about SDL.
// Private to platform/: nothing outside it includes this header; the window
// layer (platform/win32/) implements it.
#pragma once

#include <SDL.h>

#include "platform/win32/win32.h"

// The SDL window behind a window handle (null for none or a destroyed window).
SDL_Window* SdlWindowOf(HWND window);
// The window handle of an SDL window id (null when it is not ours).
HWND SdlHandleOf(Uint32 window_id);

// Makes sure SDL's video subsystem is up (the window layer owns SDL_Init).
bool SdlEnsureVideo();

// Other platform pieces (the mouse device, the 3D device) see every SDL event
// that the message pump takes, on the main thread, before it becomes a message.
typedef void (*SdlEventObserver)(const SDL_Event& event, void* user);
void SdlAddEventObserver(SdlEventObserver observer, void* user);
void SdlRemoveEventObserver(SdlEventObserver observer, void* user);
