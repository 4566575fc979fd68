// mouse_input.cpp -- the buffered system mouse and its reader thread.
#include "input/mouse_input.h"

// A background thread sleeps until the mouse device signals queued records, then adds them into
// the public fields of the object that g_pMouseInput points to. CreateMouse sets up the device
// step by step and starts the thread last; ReleaseMouse stops the thread before it frees what the
// thread uses. The thread finds its object through the global, so a constructed MouseInput must
// exist before it starts. Stopping takes both a flag and an event.
MouseInput* g_pMouseInput = nullptr;

namespace {

constexpr DWORD kBufferRecords = 16;
constexpr unsigned kReaderStack = 128000;
// Tries of Acquire after a failed read while it reports a lost device; the
// next batch tries again, so a device that stays lost can't hold the reader.
constexpr int kAcquireTries = 4;
constexpr DWORD kButtonDown = 0x80;

// The delta is a signed movement stored in a DWORD. Adding as unsigned lets it wrap without signed
// overflow: 10 plus 0xFFFFFFFD (-3) gives 7.
int32_t AddWrapping(int32_t sum, DWORD delta) {
  return static_cast<int32_t>(static_cast<uint32_t>(sum) + delta);
}

unsigned ReaderMain(void*) {
  MouseInput* mouse = g_pMouseInput;
  // The stop event first, so that a stream of mouse events can't delay a stop.
  HANDLE waits[2] = {mouse->stop_event, mouse->event};
  DWORD count = mouse->event ? 2 : 1;
  while (InterlockedCompareExchange(&mouse->stop_reader, 0, 0) == 0) {
    DWORD woken = WaitForMultipleObjects(count, waits, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0 + 1) {
      mouse->Lock();
      // While disabled, the records stay in the device for a later read.
      if (mouse->reader_enabled) mouse->ReadBufferedData();
      mouse->Unlock();
    } else if (woken != WAIT_OBJECT_0) {
      break;
    }
  }
  return 0;
}

}  // namespace

MouseInput::MouseInput() {
  InitializeCriticalSection(&guard_);
  g_pMouseInput = this;
}

MouseInput::~MouseInput() {
  // The reader must have ended before the global is cleared and the guard deleted, as it uses
  // both.
  StopReader();
  if (g_pMouseInput == this) g_pMouseInput = nullptr;
  DeleteCriticalSection(&guard_);
}

void MouseInput::Lock() { EnterCriticalSection(&guard_); }

void MouseInput::Unlock() { LeaveCriticalSection(&guard_); }

void MouseInput::SetReaderEnabled(uint8_t enabled) {
  Lock();
  reader_enabled = enabled;
  Unlock();
}

HRESULT MouseInput::CreateMouse(HINSTANCE instance, HWND window_handle) {
  if (!instance || !window_handle) return E_FAIL;
  window = window_handle;

  void* object = nullptr;
  HRESULT hr =
      DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr);
  if (FAILED(hr)) return hr;
  direct_input = static_cast<IDirectInput8*>(object);
  hr = direct_input->CreateDevice(GUID_SysMouse, &device, nullptr);
  if (FAILED(hr)) return hr;
  hr = device->SetDataFormat(&c_dfDIMouse);
  if (FAILED(hr)) return hr;
  hr = device->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  if (FAILED(hr)) return hr;

  event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!event) return E_FAIL;
  // The event and the buffer size are set before Acquire, since DirectInput refuses both on an
  // acquired device.
  hr = device->SetEventNotification(event);
  if (FAILED(hr)) return hr;

  DIPROPDWORD buffer_size{};
  buffer_size.diph.dwSize = sizeof(DIPROPDWORD);
  buffer_size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  buffer_size.diph.dwObj = 0;
  buffer_size.diph.dwHow = DIPH_DEVICE;
  buffer_size.dwData = kBufferRecords;
  hr = device->SetProperty(DIPROP_BUFFERSIZE, &buffer_size.diph);
  if (FAILED(hr)) return hr;

  device->Acquire();  // may fail: the window acquires again on activation
  return StartReader() ? S_OK : E_FAIL;
}

void MouseInput::ReleaseMouse() {
  // ReaderMain keeps its own copies of the event handles and may be inside a device call, so it
  // has to end before anything here is freed.
  StopReader();
  if (device) {
    device->Unacquire();
    device->Release();
    device = nullptr;
  }
  if (direct_input) {
    direct_input->Release();
    direct_input = nullptr;
  }
  if (event) {
    CloseHandle(event);
    event = nullptr;
  }
}

bool MouseInput::StartReader() {
  if (!window) return false;
  if (thread_handle) return true;
  stop_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!stop_event) return false;
  // An earlier StopReader leaves the flag at 1, which would end the new thread before its first
  // wait.
  InterlockedExchange(&stop_reader, 0);
  uintptr_t handle = _beginthreadex(nullptr, kReaderStack, ReaderMain, window, 0, &thread_id);
  if (!handle) {
    CloseHandle(stop_event);
    stop_event = nullptr;
    thread_id = 0;
    return false;
  }
  thread_handle = reinterpret_cast<HANDLE>(handle);
  SetThreadPriority(thread_handle, THREAD_PRIORITY_NORMAL);
  return true;
}

void MouseInput::StopReader() {
  if (!thread_handle) return;
  // The flag goes first: the stop event resets itself on waking the reader, which then tests the
  // flag. In the other order the reader could still see 0 and wait again with the event spent, and
  // the wait below could hang.
  InterlockedExchange(&stop_reader, 1);
  SetEvent(stop_event);
  WaitForSingleObject(thread_handle, INFINITE);
  CloseHandle(thread_handle);
  thread_handle = nullptr;
  thread_id = 0;
  CloseHandle(stop_event);
  stop_event = nullptr;
}

void MouseInput::ReadBufferedData() {
  Lock();
  left_released = 0;
  right_released = 0;
  if (device) {
    DIDEVICEOBJECTDATA records[kBufferRecords];
    DWORD count = kBufferRecords;
    HRESULT hr = device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), records, &count, 0);
    // An overflow returns a success code other than DI_OK, so a FAILED test would miss it.
    if (hr == DI_OK) {
      for (DWORD i = 0; i < count; ++i) AddRecord(records[i]);
    } else {
      Reacquire();  // the batch is dropped, an overflowing one too
    }
  }
  Unlock();
}

// Under the guard.
void MouseInput::AddRecord(const DIDEVICEOBJECTDATA& record) {
  // A released flag outlasts a new press in the same batch: release then press leaves left_down 1
  // and left_released 1, so the short release still shows.
  bool down = (record.dwData & kButtonDown) != 0;
  switch (record.dwOfs) {
    case DIMOFS_X: mouse_x = AddWrapping(mouse_x, record.dwData); break;
    case DIMOFS_Y: mouse_y = AddWrapping(mouse_y, record.dwData); break;
    case DIMOFS_Z: mouse_z = AddWrapping(mouse_z, record.dwData); break;
    case DIMOFS_BUTTON0:
      left_down = down ? 1 : 0;
      if (!down) left_released = 1;
      break;
    case DIMOFS_BUTTON1:
      right_down = down ? 1 : 0;
      if (!down) right_released = 1;
      break;
    default:  // buttons 3 and 4
      break;
  }
}

// At most four Acquire calls in all, the first and up to three repeats; a result other than
// DIERR_INPUTLOST ends the loop at once.
void MouseInput::Reacquire() {
  HRESULT hr = device->Acquire();
  for (int tries = 1; hr == DIERR_INPUTLOST && tries < kAcquireTries; ++tries)
    hr = device->Acquire();
}
