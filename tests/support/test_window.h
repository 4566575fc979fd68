// test_window.h -- a game-like window for tests that drive the message pump.
#pragma once

#include "platform/win32/win32.h"

// A visible 640x480 captioned window of the class `class_name`, registered
// with `proc` on first use. Null when no window can be made.
HWND MakeTestWindow(const char* class_name, WNDPROC proc);

// One pump: every SDL event that waits reaches the platform's observers and
// becomes a message; every message is dispatched.
void PumpMessages();
