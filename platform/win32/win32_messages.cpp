// win32_messages.cpp -- the message queue: posted messages and SDL's events,
// turned into messages, in one FIFO; dispatch to window procedures.
#include <deque>
#include <vector>

#include "platform/internal/sdl_bridge.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/win32_keys.h"

namespace {

// An observer is identified by its function and user pointer together, so one function may be
// registered several times with different user pointers. Pump shows each SDL event to the
// observers before translating it into messages, so they also get events that produce no message.
struct Observer {
  SdlEventObserver fn;  // null once removed during a notification
  void* user;
};

std::deque<MSG> g_queue;
// The quit request is a flag beside the queue, not an entry in it. That lets PeekMessageA hold
// WM_QUIT back until last, and DropMessagesFor cannot remove it.
bool g_quit_pending = false;
int g_quit_code = 0;
bool g_pumping = false;
std::vector<Observer> g_observers;
// Above zero while observers are being called. Removal then only nulls the entry, so the indices
// of the running loop stay valid.
int g_notifying = 0;

void Enqueue(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wparam;
  msg.lParam = lparam;
  msg.time = timeGetTime();
  g_queue.push_back(msg);
}

void NotifyObservers(const SDL_Event& event) {
  ++g_notifying;
  size_t count = g_observers.size();  // observers added now see the next event
  for (size_t i = 0; i < count; ++i) {
    // A copy, because the callback may add an observer and make the vector reallocate.
    Observer observer = g_observers[i];
    if (observer.fn) observer.fn(event, observer.user);
  }
  if (--g_notifying == 0)
    std::erase_if(g_observers, [](const Observer& o) { return o.fn == nullptr; });
}

void TranslateKey(const SDL_KeyboardEvent& key) {
  HWND window = SdlHandleOf(key.windowID);
  // A key event tied to no known window goes to the game window.
  if (!window) window = MainWindow();
  VirtualKeyInfo info;
  if (!window || !VirtualKeyOfSdl(key.keysym, &info)) return;
  bool up = key.type == SDL_KEYUP;
  // Releasing the left arrow gives 1, bit 24, bit 30 and bit 31, that is 0xC1000001. An
  // auto-repeated press of a plain letter gives 0x40000001.
  DWORD flags = 1;  // repeat count
  if (info.extended) flags |= 1u << 24;
  if (up || key.repeat) flags |= 1u << 30;  // the key was down before
  if (up) flags |= 1u << 31;
  Enqueue(window, up ? WM_KEYUP : WM_KEYDOWN, info.vk, static_cast<LPARAM>(flags));
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
  HWND window = SdlHandleOf(event.windowID);
  if (!window) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Enqueue(window, WM_ACTIVATEAPP, TRUE, 0);
      // The high word of wParam is nonzero when the window is minimized. Losing focus sends the
      // same two messages in reverse order.
      Enqueue(window, WM_ACTIVATE, WA_ACTIVE | (IsIconicWindow(window) ? 0x10000u : 0u), 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Enqueue(window, WM_ACTIVATE, WA_INACTIVE | (IsIconicWindow(window) ? 0x10000u : 0u), 0);
      Enqueue(window, WM_ACTIVATEAPP, FALSE, 0);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The Note functions return true only on a change, so a repeated event queues no second
      // message.
      if (NoteIconic(window, true)) Enqueue(window, WM_SIZE, SIZE_MINIMIZED, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Only leaving the minimized state counts here. Maximizing a window that was not minimized
      // is reported through the size change event.
      if (NoteIconic(window, false))
        Enqueue(window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(window));
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (NoteClientSize(window, event.data1, event.data2))
        Enqueue(window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(window));
      break;
    case SDL_WINDOWEVENT_MOVED:
      if (NoteClientOrigin(window, event.data1, event.data2))
        Enqueue(window, WM_MOVE, 0, MakeLongParam(event.data1, event.data2));
      break;
    case SDL_WINDOWEVENT_CLOSE: Enqueue(window, WM_CLOSE, 0, 0); break;
    default: break;
  }
}

// The pointer over a window asks it for a cursor; a burst of motion asks once.
void TranslateMotion(const SDL_MouseMotionEvent& motion) {
  HWND window = SdlHandleOf(motion.windowID);
  if (!window) return;
  // Only the newest message is compared, so a key press between two motions lets a second
  // WM_SETCURSOR in.
  if (!g_queue.empty() && g_queue.back().message == WM_SETCURSOR && g_queue.back().hwnd == window)
    return;
  Enqueue(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
          MakeLongParam(HTCLIENT, WM_MOUSEMOVE));
}

void Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(event.key); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
    case SDL_MOUSEMOTION: TranslateMotion(event.motion); break;
    case SDL_QUIT:
      // A request to quit the program becomes a close request, which leaves the decision to the
      // window procedure. With no window it is dropped.
      if (HWND window = MainWindow()) Enqueue(window, WM_CLOSE, 0, 0);
      break;
    default: break;
  }
}

// Takes every waiting SDL event into the queue, behind what is there.
void Pump() {
  // An observer may post or peek, which leads back here. The flag makes that inner call return, so
  // events are not taken out of order.
  if (g_pumping || !SDL_WasInit(SDL_INIT_EVENTS)) return;
  g_pumping = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    NotifyObservers(event);
    Translate(event);
  }
  g_pumping = false;
}

bool Matches(const MSG& msg, HWND window, UINT filter_min, UINT filter_max) {
  // A null window accepts messages of every window, and those posted to none.
  if (window && msg.hwnd != window) return false;
  // Two zeros mean no filter; otherwise both ends are included.
  if (filter_min == 0 && filter_max == 0) return true;
  return msg.message >= filter_min && msg.message <= filter_max;
}

}  // namespace

void SdlAddEventObserver(SdlEventObserver observer, void* user) {
  if (!observer) return;
  for (const Observer& o : g_observers)
    if (o.fn == observer && o.user == user) return;
  g_observers.push_back({observer, user});
}

void SdlRemoveEventObserver(SdlEventObserver observer, void* user) {
  // Nulled first and erased only when no notification is running; otherwise NotifyObservers erases
  // it at its end.
  for (Observer& o : g_observers)
    if (o.fn == observer && o.user == user) o.fn = nullptr;
  if (g_notifying == 0)
    std::erase_if(g_observers, [](const Observer& o) { return o.fn == nullptr; });
}

void DropMessagesFor(HWND window) {
  std::erase_if(g_queue, [window](const MSG& msg) { return msg.hwnd == window; });
}

// WM_QUIT comes only once nothing else waits, and only to an unfiltered window.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
  if (!msg) return FALSE;
  Pump();
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    // Messages passed over keep their place in the queue.
    if (!Matches(*it, window, filter_min, filter_max)) continue;
    *msg = *it;
    if (remove & PM_REMOVE) g_queue.erase(it);
    return TRUE;
  }
  MSG quit{};
  quit.message = WM_QUIT;
  if (g_quit_pending && !window && Matches(quit, nullptr, filter_min, filter_max)) {
    quit.wParam = static_cast<WPARAM>(g_quit_code);
    quit.time = timeGetTime();
    *msg = quit;
    // A peek without PM_REMOVE leaves the request pending, so WM_QUIT is seen again.
    if (remove & PM_REMOVE) g_quit_pending = false;
    return TRUE;
  }
  return FALSE;
}

// Returns 1 for a message, 0 for WM_QUIT and -1 on failure, so a plain nonzero test takes failure
// for a message.
BOOL GetMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max) {
  if (!msg) return -1;
  for (;;) {
    if (PeekMessageA(msg, window, filter_min, filter_max, PM_REMOVE))
      return msg->message == WM_QUIT ? 0 : 1;
    if (!SdlEnsureVideo()) {
      *msg = MSG{};
      return -1;
    }
    // With a null argument the event stays in SDL's queue for the next PeekMessageA to pump. The
    // delay keeps a failing wait from spinning.
    if (!SDL_WaitEvent(nullptr)) SDL_Delay(1);
  }
}

// Character messages are not produced: the game reads keys only.
BOOL TranslateMessage(const MSG* msg) {
  return msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // Null when the window was destroyed after the message was fetched; the result is then 0.
  WNDPROC proc = WindowProcOf(msg->hwnd);
  return proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

// Calls the procedure directly, ahead of whatever is still queued.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WNDPROC proc = WindowProcOf(window);
  return proc ? proc(window, message, wparam, lparam) : 0;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window && !IsWindow(window)) return FALSE;
  Pump();  // events that came first stay first
  Enqueue(window, message, wparam, lparam);
  return TRUE;
}

// A second call before WM_QUIT is taken replaces the exit code; still only one WM_QUIT arrives.
void PostQuitMessage(int exit_code) {
  g_quit_pending = true;
  g_quit_code = exit_code;
}
