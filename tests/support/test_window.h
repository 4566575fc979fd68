// test_window.h -- a window for tests that drive the message pump or draw.
#pragma once

#include "platform/win32/win32.h"

// Styles for MakeTestWindow: captioned like the game's window, or frameless,
// so that the client area is the whole window (the device tests).
constexpr DWORD kCaptionedTestWindow = WS_POPUP | WS_VISIBLE | WS_CAPTION;
constexpr DWORD kFramelessTestWindow = WS_POPUP | WS_VISIBLE;

// A visible window of the class `class_name`, registered with `proc` on first
// use, titled with the class name. Null when no window can be made.
HWND MakeTestWindow(const char* class_name, WNDPROC proc, int width = 640, int height = 480,
                    DWORD style = kCaptionedTestWindow);

// One pump: every SDL event that waits reaches the platform's observers (the
// device and the mouse among them) and becomes a message; every message is
// dispatched.
void PumpMessages();
