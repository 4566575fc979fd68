// win32_window.cpp -- window classes and windows on SDL windows, their styles
// and rectangles, the cursor, and the SDL start-up the platform shares.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/internal/sdl_bridge.h"
#include "platform/win32/win32_internal.h"

namespace {

// Keeps a table of windows, each pairing a Win32-style handle with an SDL window, and turns Win32
// calls into SDL calls plus the messages a window procedure expects. A class registered first
// supplies the procedure; CreateWindowExA copies it into the new entry, and later calls find the
// entry by handle. Stored positions and sizes describe the client area, and a frame derived from
// the style is added or removed where callers deal in outer rectangles. A message handler may
// destroy its window, so an entry is looked up again, or no longer touched, once a message has
// been sent. The tables are plain globals without a lock.
struct WindowClass {
  std::string name;
  WNDPROC proc;
};

struct Window {
  HWND handle;
  WNDPROC proc;
  SDL_Window* sdl;
  Uint32 sdl_id;
  DWORD style;
  int x, y;           // client origin on the screen
  int width, height;  // client size
  bool iconic;
  // Set once DestroyWindow has begun, while the entry is still in the table for the WM_DESTROY
  // handler to use.
  bool destroying;
};

// The frame a style puts around the client area.
struct Frame {
  int left, top, right, bottom;
};

constexpr int kFrameThickness = 3;
constexpr int kCaptionHeight = 22;
constexpr int kFallbackScreenWidth = 1024;
constexpr int kFallbackScreenHeight = 768;

std::vector<WindowClass> g_classes;
// Held by pointer, so a Window* stays valid when other windows are added or removed; it dies only
// with its own entry.
std::vector<std::unique_ptr<Window>> g_windows;  // oldest first
// Only ever counts up, so the handle of a destroyed window does not come to name a newer one.
uintptr_t g_next_handle = 0x1000;

// A captioned window gets 3 left, 3 + 22 = 25 on top, 3 right and 3 below, so a 640x480 client
// area has a 646x508 outer size. Without the full caption style there is no frame at all.
Frame FrameOf(DWORD style) {
  if (!(style & WS_CAPTION)) return {0, 0, 0, 0};
  return {kFrameThickness, kFrameThickness + kCaptionHeight, kFrameThickness, kFrameThickness};
}

Window* Find(HWND handle) {
  if (!handle) return nullptr;
  for (auto& window : g_windows)
    if (window->handle == handle) return window.get();
  return nullptr;
}

// Ignores case, as Win32 class names do. The pointer leads into g_classes and is good only until
// the next RegisterClassA, which may move the elements.
WindowClass* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  for (auto& wc : g_classes)
    if (strcasecmp(wc.name.c_str(), name) == 0) return &wc;
  return nullptr;
}

Uint32 SdlFlagsOf(DWORD style) {
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!(style & WS_CAPTION)) flags |= SDL_WINDOW_BORDERLESS;
  if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
  flags |= (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  return flags;
}

void SetVisible(Window* window, bool visible) {
  if (visible) {
    SDL_ShowWindow(window->sdl);
    window->style |= WS_VISIBLE;
  } else {
    SDL_HideWindow(window->sdl);
    window->style &= ~WS_VISIBLE;
  }
}

// The minimum tracking size the window procedure asks for; only a sizeable
// window can be made smaller than it is.
void AskMinMaxInfo(HWND handle) {
  Window* window = Find(handle);
  if (!window) return;
  Frame frame = FrameOf(window->style);
  int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  MINMAXINFO info{};
  // The defaults offered to the procedure are outer sizes: on a 1024x768 screen a captioned window
  // gets a maximum of 1030x796 at (-3, -25), which puts its client area exactly over the screen.
  info.ptMaxSize = {screen_w + frame.left + frame.right, screen_h + frame.top + frame.bottom};
  info.ptMaxPosition = {-frame.left, -frame.top};
  info.ptMinTrackSize = {frame.left + frame.right + 1, frame.top + frame.bottom + 1};
  info.ptMaxTrackSize = info.ptMaxSize;
  SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The handler may have destroyed the window, so the earlier pointer can't be used again.
  window = Find(handle);
  if (!window || !(window->style & WS_THICKFRAME)) return;
  // The answer is an outer size and SDL wants a client size: 646x508 with a caption becomes
  // 640x480. The floor of 1 is there because SDL refuses a minimum that is not positive.
  int min_w = std::max(1, static_cast<int>(info.ptMinTrackSize.x) - frame.left - frame.right);
  int min_h = std::max(1, static_cast<int>(info.ptMinTrackSize.y) - frame.top - frame.bottom);
  SDL_SetWindowMinimumSize(window->sdl, min_w, min_h);
}

// Cursor, icon, brush and module handles stand for fixed objects.
char g_arrow_cursor, g_application_icon, g_program_module;
// Only the addresses matter: each index from 0 to 19 yields a different handle.
char g_stock_objects[20];
HCURSOR g_cursor = reinterpret_cast<HCURSOR>(&g_arrow_cursor);
int g_cursor_count = 0;  // shown while >= 0

// The pointer shows only when a cursor is set and the count is not negative. Before video is up
// nothing is sent to SDL, but the two globals still hold the state.
void ApplyCursor() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_ShowCursor(g_cursor && g_cursor_count >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

// --- SDL bridge ----------------------------------------------------------------

bool SdlEnsureVideo() {
  // The outcome is remembered either way, so a failed start is reported once and not tried again
  // by later calls.
  static int state = 0;  // 0 not tried, 1 up, -1 failed
  if (state == 0) {
    // A closed window is the game's to handle (WM_CLOSE), not a quit request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      state = 1;
      // The GL library stays loaded for the whole run rather than coming and
      // going with each window (a display without GL just fails here).
      SDL_GL_LoadLibrary(nullptr);
    } else {
      std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
      state = -1;
    }
  }
  return state == 1;
}

SDL_Window* SdlWindowOf(HWND handle) {
  Window* window = Find(handle);
  return window ? window->sdl : nullptr;
}

// Id 0 is refused at once because SDL uses it for "no window". Null also comes back for a window
// already removed from the table.
HWND SdlHandleOf(Uint32 window_id) {
  if (window_id == 0) return nullptr;
  for (auto& window : g_windows)
    if (window->sdl_id == window_id) return window->handle;
  return nullptr;
}

// --- Shared with the message module ---------------------------------------------

WNDPROC WindowProcOf(HWND handle) {
  Window* window = Find(handle);
  return window ? window->proc : nullptr;
}

// Once the oldest window is destroyed, the next oldest takes its place.
HWND MainWindow() { return g_windows.empty() ? nullptr : g_windows.front()->handle; }

bool IsIconicWindow(HWND handle) {
  Window* window = Find(handle);
  return window && window->iconic;
}

// True only when the stored size really changed. SetWindowPos relies on this to send WM_SIZE once
// per change and not for a repeat of the same size.
bool NoteClientSize(HWND handle, int width, int height) {
  Window* window = Find(handle);
  if (!window || (window->width == width && window->height == height)) return false;
  window->width = width;
  window->height = height;
  return true;
}

bool NoteClientOrigin(HWND handle, int x, int y) {
  Window* window = Find(handle);
  if (!window || (window->x == x && window->y == y)) return false;
  window->x = x;
  window->y = y;
  return true;
}

// Like the two above, records the state without calling SDL or sending a message; the result tells
// the caller whether there is news.
bool NoteIconic(HWND handle, bool iconic) {
  Window* window = Find(handle);
  if (!window || window->iconic == iconic) return false;
  window->iconic = iconic;
  return true;
}

LPARAM ClientSizeParam(HWND handle) {
  Window* window = Find(handle);
  return window ? MakeLongParam(window->width, window->height) : 0;
}

// --- Classes and windows --------------------------------------------------------

uint16_t RegisterClassA(const WNDCLASSA* wc) {
  // 0 means failure; a name that differs from a registered one only in case counts as a duplicate.
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || FindClass(wc->lpszClassName)) return 0;
  g_classes.push_back({wc->lpszClassName, wc->lpfnWndProc});
  // The size already includes the new class, so the first one gets 0xC001.
  return static_cast<uint16_t>(0xC000 + g_classes.size());
}

HWND CreateWindowExA(DWORD, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND, void*, HINSTANCE, void*) {
  WindowClass* wc = FindClass(class_name);
  if (!wc || !SdlEnsureVideo()) return nullptr;
  Frame frame = FrameOf(style);
  // The caller gives the outer rectangle. With a caption, (100, 100) and 646x508 become a client
  // area at (103, 125) of 640x480; sizes smaller than the frame end at 1.
  int client_x = x + frame.left, client_y = y + frame.top;
  int client_w = std::max(1, width - frame.left - frame.right);
  int client_h = std::max(1, height - frame.top - frame.bottom);
  const char* text = title ? title : "";
  Uint32 flags = SdlFlagsOf(style);
  SDL_Window* sdl = SDL_CreateWindow(text, client_x, client_y, client_w, client_h, flags);
  if (!sdl) {
    // A display without GL still gets its window; the 3D device then fails on its own.
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    sdl =
        SDL_CreateWindow(text, client_x, client_y, client_w, client_h, flags & ~SDL_WINDOW_OPENGL);
    if (!sdl) return nullptr;
  }
  HWND handle = reinterpret_cast<HWND>(g_next_handle);
  g_next_handle += 0x10;
  // The entry must be in the table before the first message, since the procedure may call back
  // with this handle.
  g_windows.push_back(
      std::make_unique<Window>(Window{handle, wc->proc, sdl, SDL_GetWindowID(sdl), style, client_x,
                                      client_y, client_w, client_h, false, false}));

  AskMinMaxInfo(handle);
  // A procedure vetoes the window by answering WM_CREATE with -1. IsWindow comes first because the
  // WM_GETMINMAXINFO handler could already have destroyed it.
  if (IsWindow(handle) && SendMessageA(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!IsWindow(handle)) return nullptr;
  SendMessageA(handle, WM_SIZE, SIZE_RESTORED, ClientSizeParam(handle));
  SendMessageA(handle, WM_MOVE, 0, MakeLongParam(client_x, client_y));
  // The WM_SIZE and WM_MOVE handlers can destroy the window too, and a dead handle must not be
  // returned.
  return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle) {
  Window* window = Find(handle);
  // A second call from inside the WM_DESTROY handler stops here, which prevents endless recursion
  // and a double SDL_DestroyWindow.
  if (!window || window->destroying) return FALSE;
  window->destroying = true;
  SendMessageA(handle, WM_DESTROY, 0, 0);
  // Searched for only now, because the handler may have created or destroyed other windows and so
  // shifted the positions in the vector.
  auto it =
      std::find_if(g_windows.begin(), g_windows.end(),
                   [handle](const std::unique_ptr<Window>& w) { return w->handle == handle; });
  if (it != g_windows.end()) {
    SDL_DestroyWindow((*it)->sdl);
    g_windows.erase(it);
  }
  // Comes after WM_DESTROY, so that messages queued by its handler are covered as well.
  DropMessagesFor(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) { return Find(handle) ? TRUE : FALSE; }

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    // A procedure that wants to stay open must handle WM_CLOSE itself and not pass it on to here.
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_NCHITTEST: return HTCLIENT;
    default: return 0;
  }
}

// 0 stands for an unknown window or index as well as for a style with no bits set.
LONG GetWindowLongA(HWND handle, int index) {
  Window* window = Find(handle);
  if (!window || index != GWL_STYLE) return 0;
  return static_cast<LONG>(window->style);
}

// The client area keeps its place and size; the frame follows the new style.
LONG SetWindowLongA(HWND handle, int index, LONG value) {
  Window* window = Find(handle);
  if (!window || index != GWL_STYLE) return 0;
  DWORD old_style = window->style;
  DWORD style = static_cast<DWORD>(value);
  window->style = style;
  // SDL hears only of the bits that changed. Other bits, WS_VISIBLE among them, are just recorded;
  // ShowWindow is what shows or hides.
  if ((old_style ^ style) & WS_CAPTION)
    SDL_SetWindowBordered(window->sdl, (style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
  if ((old_style ^ style) & WS_THICKFRAME)
    SDL_SetWindowResizable(window->sdl, (style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
  return static_cast<LONG>(old_style);
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  Window* window = Find(handle);
  if (!window || !rect) return FALSE;
  // Undoes the subtraction made at creation: a captioned client area at (103, 125) of 640x480
  // gives {100, 100, 746, 608}.
  Frame frame = FrameOf(window->style);
  *rect = {window->x - frame.left, window->y - frame.top, window->x + window->width + frame.right,
           window->y + window->height + frame.bottom};
  return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  Window* window = Find(handle);
  if (!window || !rect) return FALSE;
  *rect = {0, 0, window->width, window->height};
  return TRUE;
}

// Our windows have no menu bar, so the menu flag adds nothing.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL) {
  if (!rect) return FALSE;
  // Grows a client rectangle to the outer one: {0, 0, 640, 480} with a caption becomes {-3, -25,
  // 643, 483}. Passing its width and height to CreateWindowExA yields that client size again.
  Frame frame = FrameOf(style);
  rect->left -= frame.left;
  rect->top -= frame.top;
  rect->right += frame.right;
  rect->bottom += frame.bottom;
  return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* window = Find(handle);
  if (!window) return FALSE;
  // Of the possible insert positions only the two topmost ones have an effect; others leave the
  // stacking as it is.
  if (!(flags & SWP_NOZORDER)) {
    if (insert_after == HWND_TOPMOST) SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
    if (insert_after == HWND_NOTOPMOST) SDL_SetWindowAlwaysOnTop(window->sdl, SDL_FALSE);
  }
  Frame frame = FrameOf(window->style);
  bool moved = false, sized = false;
  // SDL is always told: its own word on the last change may still be queued.
  if (!(flags & SWP_NOMOVE)) {
    // The new values are stored before any message goes out, so a handler that asks for the
    // rectangle sees the final state.
    moved = NoteClientOrigin(handle, x + frame.left, y + frame.top);
    SDL_SetWindowPosition(window->sdl, x + frame.left, y + frame.top);
  }
  if (!(flags & SWP_NOSIZE)) {
    int w = std::max(1, cx - frame.left - frame.right);
    int h = std::max(1, cy - frame.top - frame.bottom);
    sized = NoteClientSize(handle, w, h);
    SDL_SetWindowSize(window->sdl, w, h);
  }
  if (flags & SWP_SHOWWINDOW) SetVisible(window, true);
  if (flags & SWP_HIDEWINDOW) SetVisible(window, false);
  // Copied now because the WM_MOVE handler may destroy the window, and its arguments should not
  // depend on the entry.
  int origin_x = window->x, origin_y = window->y;
  if (moved) SendMessageA(handle, WM_MOVE, 0, MakeLongParam(origin_x, origin_y));
  // ClientSizeParam reads the size afresh, so a resize made by the WM_MOVE handler is reflected
  // here.
  if (sized && IsWindow(handle))
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED, ClientSizeParam(handle));
  return TRUE;
}

BOOL ShowWindow(HWND handle, int command) {
  Window* window = Find(handle);
  if (!window) return FALSE;
  // The result is the visibility before the call, not success; an unknown window gives 0 too.
  BOOL was_visible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
  switch (command) {
    case SW_HIDE: SetVisible(window, false); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      if (command == SW_SHOWMINIMIZED) SetVisible(window, true);
      if (!window->iconic) {
        // Set before the message, so that IsIconic is already true inside the handler. The test
        // above keeps a repeated minimize from sending WM_SIZE again.
        window->iconic = true;
        SDL_MinimizeWindow(window->sdl);
        SendMessageA(handle, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      SetVisible(window, true);
      if (window->iconic) {
        window->iconic = false;
        SDL_RestoreWindow(window->sdl);
        // Restoring reports the client size kept while minimized, since minimizing sends WM_SIZE
        // with 0 but leaves the stored size alone.
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, ClientSizeParam(handle));
      }
      break;
    default:  // SW_SHOW and the rest
      // A minimized window stays minimized here; only SW_SHOWNORMAL and SW_RESTORE bring it back.
      SetVisible(window, true);
      break;
  }
  return was_visible;
}

BOOL IsIconic(HWND handle) { return IsIconicWindow(handle) ? TRUE : FALSE; }

int GetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  SDL_DisplayMode mode{};
  // Asking for a metric may itself start SDL video. With no usable display the answer is 1024x768,
  // so callers never get a zero screen size.
  bool known =
      SdlEnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
  if (index == SM_CXSCREEN) return known ? mode.w : kFallbackScreenWidth;
  return known ? mode.h : kFallbackScreenHeight;
}

// --- Cursor and resources -------------------------------------------------------

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = g_cursor;
  g_cursor = cursor;
  ApplyCursor();
  return previous;
}

int ShowCursor(BOOL show) {
  // Calls nest: after two hides the count is -2, and two shows are needed to reach 0 and see the
  // pointer again.
  g_cursor_count += show ? 1 : -1;
  ApplyCursor();
  return g_cursor_count;
}

// Every cursor name gives the same handle; its use is to differ from null, which hides the pointer
// in SetCursor.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return reinterpret_cast<HCURSOR>(&g_arrow_cursor); }

HICON LoadIconA(HINSTANCE, LPCSTR) { return reinterpret_cast<HICON>(&g_application_icon); }

void* GetStockObject(int object) {
  if (object < 0 || object >= static_cast<int>(sizeof(g_stock_objects))) return nullptr;
  return &g_stock_objects[object];
}

HINSTANCE GetModuleHandleA(LPCSTR name) {
  // Null asks for the program itself; any named module is reported as not loaded.
  return name ? nullptr : reinterpret_cast<HINSTANCE>(&g_program_module);
}
