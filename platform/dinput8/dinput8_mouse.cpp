// dinput8_mouse.cpp -- the system mouse: SDL mouse events seen by the pump
// become buffered records.
#include "platform/dinput8/dinput8_mouse.h"

#include <algorithm>
#include <cstring>

#include "platform/sync/sync.h"

namespace {

// Turns SDL mouse events into buffered DirectInput records. Events come in through Observe, are
// staged under lock_ and move to the buffer when SDL has no more mouse events queued;
// GetDeviceData then hands them out from whichever thread reads. Acquire needs a data format and a
// window first, and the setters refuse changes while the device is acquired. Losing the focus can
// end the acquisition from the inside, which the next read reports. Methods that end an
// acquisition or start one also bring SDL's relative pointer mode into line, but only on the
// thread that built the device.
constexpr DWORD kButtonDown = 0x80;

// The display tells us about the focus, unless it is one without a screen.
bool DisplayTracksFocus() {
  // SDL gives null when no video driver is running, which counts as not tracking the focus.
  // SetCooperativeLevel then takes a visible window as focused, since no focus event can be
  // expected.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool ButtonOffset(Uint8 button, DWORD* offset) {
  switch (button) {
    case SDL_BUTTON_LEFT: *offset = DIMOFS_BUTTON0; return true;
    case SDL_BUTTON_RIGHT: *offset = DIMOFS_BUTTON1; return true;
    case SDL_BUTTON_MIDDLE: *offset = DIMOFS_BUTTON2; return true;
    case SDL_BUTTON_X1: *offset = DIMOFS_BUTTON3; return true;
    default: return false;  // the standard format has four buttons
  }
}

bool MouseEventsWaiting() {
  // With a null array SDL counts the matching events and leaves them queued. The type range covers
  // motion, both button events and the wheel; an error gives a negative count and reads as nothing
  // waiting.
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) > 0;
}

}  // namespace

SystemMouse::SystemMouse(IDirectInput8* parent)
    : parent_(parent), main_thread_(std::this_thread::get_id()) {
  parent_->AddRef();
  // main_thread_ is the constructing thread, so a device built elsewhere would make OnMainThread
  // answer for the wrong one.
  SdlAddEventObserver(&SystemMouse::OnSdlEvent, this);
}

HRESULT SystemMouse::SetDataFormat(const DIDATAFORMAT* format) {
  std::lock_guard<std::mutex> lk(lock_);
  if (acquired_) return DIERR_ACQUIRED;
  // The format is compared by address, so a caller's own copy with equal contents is refused.
  if (format != &c_dfDIMouse) return DIERR_INVALIDPARAM;
  format_set_ = true;
  return DI_OK;
}

HRESULT SystemMouse::SetCooperativeLevel(HWND window, DWORD flags) {
  SDL_Window* sdl = SdlWindowOf(window);
  bool exclusive = flags & DISCL_EXCLUSIVE, nonexclusive = flags & DISCL_NONEXCLUSIVE;
  bool foreground = flags & DISCL_FOREGROUND, background = flags & DISCL_BACKGROUND;
  DWORD known = DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND;
  // Equal values mean that both flags of a pair were given or neither; each pair needs exactly
  // one.
  if (!sdl || (flags & ~known) || exclusive == nonexclusive || foreground == background)
    return DIERR_INVALIDPARAM;
  Uint32 sdl_flags = SDL_GetWindowFlags(sdl);
  bool shown = !(sdl_flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
  // Focus gained before this call brings no new event, so the starting value is read from the
  // window; ObserveWindow keeps it current afterwards.
  bool focused = (sdl_flags & SDL_WINDOW_INPUT_FOCUS) || (shown && !DisplayTracksFocus());
  std::lock_guard<std::mutex> lk(lock_);
  if (acquired_) return DIERR_ACQUIRED;
  window_ = window;
  window_id_ = SDL_GetWindowID(sdl);
  exclusive_ = exclusive;
  foreground_only_ = foreground;
  has_focus_ = focused;
  return DI_OK;
}

HRESULT SystemMouse::SetEventNotification(HANDLE event) {
  std::lock_guard<std::mutex> lk(lock_);
  if (acquired_) return DIERR_ACQUIRED;
  event_ = event;
  return DI_OK;
}

HRESULT SystemMouse::SetProperty(const GUID& property, const DIPROPHEADER* header) {
  if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
  if (!SameGuid(property, DIPROP_BUFFERSIZE)) return DIERR_UNSUPPORTED;
  // The size is checked before the header is read as the larger DIPROPDWORD. A dwData of 0 is
  // accepted and leaves the device unbuffered, so reads answer DIERR_NOTBUFFERED.
  if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE || header->dwObj != 0)
    return DIERR_INVALIDPARAM;
  DWORD size = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
  if (size > DIBUFFERSIZE_MAX) return DIERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(lock_);
  if (acquired_) return DIERR_ACQUIRED;
  capacity_ = size;
  return DI_OK;
}

HRESULT SystemMouse::Acquire() {
  {
    std::lock_guard<std::mutex> lk(lock_);
    if (!format_set_ || !window_) return DIERR_INVALIDPARAM;
    if (acquired_) return DI_NOEFFECT;
    // Each refusal uses up one failure set by Lose: with 2 due, two calls fail and the third goes
    // on to the focus check.
    if (failing_acquires_ > 0) {
      --failing_acquires_;
      return DIERR_INPUTLOST;
    }
    if (foreground_only_ && !has_focus_) return DIERR_OTHERAPPHASPRIO;
    acquired_ = true;
    lost_ = false;
    DropRecords();
  }
  // The lock is released by now because SyncRelativeMode takes it again and std::mutex is not
  // recursive. From another thread the pointer mode waits until Observe handles its next event.
  if (OnMainThread()) SyncRelativeMode();
  return DI_OK;
}

HRESULT SystemMouse::Unacquire() {
  {
    std::lock_guard<std::mutex> lk(lock_);
    // An explicit release cancels a loss not yet reported, so the next read answers
    // DIERR_NOTACQUIRED.
    lost_ = false;
    if (!acquired_) return DI_NOEFFECT;
    acquired_ = false;
    DropRecords();
  }
  if (OnMainThread()) SyncRelativeMode();
  return DI_OK;
}

HRESULT SystemMouse::GetDeviceData(DWORD object_size, DIDEVICEOBJECTDATA* data, DWORD* count,
                                   DWORD flags) {
  if (object_size != sizeof(DIDEVICEOBJECTDATA) || !count || !data || flags != 0)
    return DIERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lk(lock_);
  DWORD wanted = *count;
  *count = 0;
  // A loss is reported once, ahead of the acquired test; later reads get DIERR_NOTACQUIRED until
  // Acquire succeeds.
  if (lost_) {
    lost_ = false;
    return DIERR_INPUTLOST;
  }
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (capacity_ == 0) return DIERR_NOTBUFFERED;
  // The oldest records go first: with 10 buffered and 4 wanted, 4 are copied and 6 stay for the
  // next read. The overflow notice is given with this read even if records remain.
  DWORD taken = static_cast<DWORD>(std::min<size_t>(wanted, buffer_.size()));
  std::copy_n(buffer_.begin(), taken, data);
  buffer_.erase(buffer_.begin(), buffer_.begin() + taken);
  *count = taken;
  HRESULT result = overflow_ ? DI_BUFFEROVERFLOW : DI_OK;
  overflow_ = false;
  return result;
}

SystemMouse::~SystemMouse() {
  SdlRemoveEventObserver(&SystemMouse::OnSdlEvent, this);
  if (relative_applied_ && OnMainThread()) SDL_SetRelativeMouseMode(SDL_FALSE);
  parent_->Release();
}

void SystemMouse::OnSdlEvent(const SDL_Event& event, void* user) {
  static_cast<SystemMouse*>(user)->Observe(event);
}

// Main thread, for every event the pump takes.
void SystemMouse::Observe(const SDL_Event& event) {
  {
    std::lock_guard<std::mutex> lk(lock_);
    switch (event.type) {
      case SDL_WINDOWEVENT:
        if (event.window.windowID == window_id_) ObserveWindow(event.window.event);
        break;
      case SDL_MOUSEMOTION:
        if (Takes(event.motion.windowID, event.motion.which)) {
          Stage(DIMOFS_X, event.motion.xrel, event.motion.timestamp);
          Stage(DIMOFS_Y, event.motion.yrel, event.motion.timestamp);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (Takes(event.button.windowID, event.button.which)) {
          DWORD offset;
          if (ButtonOffset(event.button.button, &offset))
            Stage(offset, event.type == SDL_MOUSEBUTTONDOWN ? kButtonDown : 0,
                  event.button.timestamp);
        }
        break;
      case SDL_MOUSEWHEEL:
        if (Takes(event.wheel.windowID, event.wheel.which)) {
          // SDL's flipped direction reverses the sign, so it is undone here. Two notches away from
          // the user become 2 * 120 = 240.
          int notches =
              event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
          Stage(DIMOFS_Z, notches * WHEEL_DELTA, event.wheel.timestamp);
        }
        break;
      default: break;
    }
    if (!staged_.empty() && !MouseEventsWaiting()) Flush();
  }
  SyncRelativeMode();
}

// Under lock_.
void SystemMouse::ObserveWindow(Uint8 kind) {
  if (kind == SDL_WINDOWEVENT_FOCUS_GAINED) {
    has_focus_ = true;
  } else if (kind == SDL_WINDOWEVENT_FOCUS_LOST) {
    has_focus_ = false;
    // A background device stays acquired when the focus goes.
    if (acquired_ && foreground_only_) LoseLocked();
  }
}

// Unacquired as by the system.
void SystemMouse::LoseLocked() {
  acquired_ = false;
  lost_ = true;
  DropRecords();
  // Wakes a reader waiting on the event, whose next read then reports the loss.
  if (event_) SetEvent(event_);
}

bool SystemMouse::Takes(Uint32 window_id, Uint32 which) const {
  // Mouse events that SDL makes up from touches carry SDL_TOUCH_MOUSEID and are left out.
  return acquired_ && window_id_ != 0 && window_id == window_id_ && which != SDL_TOUCH_MOUSEID;
}

// An axis record with no movement is not made.
void SystemMouse::Stage(DWORD offset, int32_t data, Uint32 time) {
  if (IsAxis(offset) && data == 0) return;
  // Signed movement is stored as its two's complement bits: -3 becomes 0xFFFFFFFD.
  staged_.push_back({offset, static_cast<DWORD>(data), time, next_sequence_++, 0});
}

// The unread record of an axis after the newest button record, if any.
DIDEVICEOBJECTDATA* SystemMouse::OpenAxisRecord(DWORD offset) {
  // Stopping at a button keeps movement on its own side of a click. With X, button, Y buffered, a
  // search for X passes Y, meets the button and gives null, so a new X record is made.
  for (auto it = buffer_.rbegin(); it != buffer_.rend() && IsAxis(it->dwOfs); ++it)
    if (it->dwOfs == offset) return &*it;
  return nullptr;
}

// The staged records join the buffer; what does not fit is lost and
// reported by the next read (which the reader drops whole).
void SystemMouse::Flush() {
  for (const DIDEVICEOBJECTDATA& record : staged_) {
    // After an overflow nothing merges until a read clears the flag, since later movement would
    // otherwise slip into a record from before the lost one.
    DIDEVICEOBJECTDATA* open =
        IsAxis(record.dwOfs) && !overflow_ ? OpenAxisRecord(record.dwOfs) : nullptr;
    if (open) {
      // Unsigned wraparound adds signed values correctly: 0xFFFFFFFD (-3) plus 5 gives 2. The
      // merged record keeps its first sequence number but takes the newest time.
      open->dwData += record.dwData;
      open->dwTimeStamp = record.dwTimeStamp;
    } else if (buffer_.size() < capacity_) {
      buffer_.push_back(record);
    } else {
      overflow_ = true;
    }
  }
  staged_.clear();
  if (event_) SetEvent(event_);
}

// The caller holds lock_. Staged records go too, so movement from before a loss cannot turn up
// after the next Acquire.
void SystemMouse::DropRecords() {
  buffer_.clear();
  overflow_ = false;
  staged_.clear();
}

// Main thread: the pointer is captured while an exclusive device is acquired.
void SystemMouse::SyncRelativeMode() {
  bool wanted;
  {
    std::lock_guard<std::mutex> lk(lock_);
    wanted = acquired_ && exclusive_;
  }
  if (wanted == relative_applied_) return;
  SDL_SetRelativeMouseMode(wanted ? SDL_TRUE
                                  : SDL_FALSE);  // a display without it keeps the pointer
  // Recorded even if SDL refused the mode, so a display without it is not asked again on every
  // event.
  relative_applied_ = wanted;
}

IDirectInputDevice8* NewSystemMouse(IDirectInput8* parent) { return new SystemMouse(parent); }
