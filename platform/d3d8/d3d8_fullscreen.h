// d3d8_fullscreen.h -- a fullscreen device's window: the window manager makes
// it fullscreen where there is one; where nothing does (an X server with no
// window manager), the window is sized and placed over its display here, and
// put back when the device leaves fullscreen. Private to platform/d3d8/.
#pragma once

#include <atomic>

struct SDL_Window;

class FullscreenWindow {
 public:
  // Covers the window's display; idempotent.
  void Enter(SDL_Window* window);
  // Back to the size, place and border the window had before Enter.
  void Leave(SDL_Window* window);

 private:
  bool placed_ = false;  // sized and placed here rather than by the manager
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  bool bordered_ = true;
};

// Whether a window manager will make the window fullscreen when asked.
// Only an X server can lack one.
bool HasWindowManager(SDL_Window* window);

// What the testing library's hook fills in (d3d8_testing.h); the program
// leaves it at Ask, so the display is asked.
enum class WindowManagerAnswer { Ask, None, Present };
extern std::atomic<WindowManagerAnswer> g_window_manager_answer;
