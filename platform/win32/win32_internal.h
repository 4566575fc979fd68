// win32_internal.h -- what the window and message modules of the platform
// layer share. Private to platform/win32/.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/win32/win32.h"
#include "platform/win32/win32_testing.h"

// Windows (win32_window.cpp).
WNDPROC WindowProcOf(HWND window);  // null for no live window
HWND MainWindow();                  // the oldest live window: the game window
bool IsIconicWindow(HWND window);
// The window's state as the display reports it; true when it changed.
bool NoteClientSize(HWND window, int width, int height);
bool NoteClientOrigin(HWND window, int x, int y);
bool NoteIconic(HWND window, bool iconic);
LPARAM ClientSizeParam(HWND window);  // LOWORD width, HIWORD height

// The queue (win32_messages.cpp).
void DropMessagesFor(HWND window);  // a destroyed window's messages go too

inline LPARAM MakeLongParam(int low, int high) {
  DWORD packed = (static_cast<DWORD>(low) & 0xffffu) | ((static_cast<DWORD>(high) & 0xffffu) << 16);
  return static_cast<LPARAM>(packed);
}

// What the testing library's hooks fill in (win32_testing.h); the program
// itself leaves both empty.
struct TimeOverride {
  std::mutex mutex;  // worker threads read the time too
  TimeSource source{};
  bool replaced = false;
};
extern TimeOverride g_time_override;                    // win32_time.cpp
extern std::atomic<MessageBoxHook> g_message_box_hook;  // win32_msgbox.cpp
