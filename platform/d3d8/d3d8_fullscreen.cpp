// d3d8_fullscreen.cpp -- fullscreen with and without a window manager.
#include "platform/d3d8/d3d8_fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

std::atomic<WindowManagerAnswer> g_window_manager_answer{WindowManagerAnswer::Ask};

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib's default handler ends the process on an error such as BadWindow, which is what asking a
// destroyed window for a property raises.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window a property of `of` names, or None.
Window WindowProperty(Display* display, Window of, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window named = None;
  // Xlib hands back format 32 data as an array of C longs, even where long is 64 bits, so the cast
  // to Window fits. The type, format and count checks reject a property of another shape.
  if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &left, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}

// An EWMH manager names its check window on the root, and the check window
// names itself; a manager that died leaves a stale root entry behind.
bool X11HasWindowManager(Display* display) {
  // With True the atom is looked up but not created. None means no client has interned the name
  // yet, so no manager can have set the property.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  // Errors from earlier requests are flushed out to the handler already installed. The second
  // XSync, before that handler is restored, keeps errors from this probe in IgnoreXError.
  XSync(display, False);
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
  Window named = WindowProperty(display, DefaultRootWindow(display), check);
  bool alive = named != None && WindowProperty(display, named, check) == named;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

#endif

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  WindowManagerAnswer answer = g_window_manager_answer.load();
  if (answer != WindowManagerAnswer::Ask) return answer == WindowManagerAnswer::Present;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL requires the caller to fill in the version before SDL_GetWindowWMInfo. If that call fails,
  // or SDL is not running on X11, the answer falls through to true.
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return X11HasWindowManager(info.info.x11.display);
#else
  (void)window;
#endif
  return true;  // other systems always have someone who places windows
}

void FullscreenWindow::Enter(SDL_Window* window) {
  // A second Enter would otherwise save the fullscreen geometry over the original one.
  if (placed_) return;
  if (HasWindowManager(window)) {
    // placed_ stays false on this route, which tells Leave to undo it through SDL.
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect bounds{};
  int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
  // The old geometry has to be read before the calls below change it. If the display bounds could
  // not be had, the window was left untouched.
  SDL_GetWindowPosition(window, &x_, &y_);
  SDL_GetWindowSize(window, &width_, &height_);
  bordered_ = !(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
  placed_ = true;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_RaiseWindow(window);
}

void FullscreenWindow::Leave(SDL_Window* window) {
  // placed_ records which route Enter took, so Leave reverses that one without asking about the
  // manager again, even if one has started since.
  if (!placed_) {
    SDL_SetWindowFullscreen(window, 0);
    return;
  }
  placed_ = false;
  SDL_SetWindowSize(window, width_, height_);
  SDL_SetWindowPosition(window, x_, y_);
  SDL_SetWindowBordered(window, bordered_ ? SDL_TRUE : SDL_FALSE);
}
