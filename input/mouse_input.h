// mouse_input.h -- the system mouse, read in buffered mode on a reader thread
// of its own and summed into fields that the game shell reads, clamps and
// resets once a frame.
//
// Threads: the reader writes the sums and the button flags; the shell reads
// them, writes the clamped sums back, clears the released flags and writes
// reader_enabled. Every such read-modify-write, on either thread, is made
// between Lock() and Unlock(). Everything else is main-thread only, and
// StopReader and ReleaseMouse are never called with the guard held (the
// reader may be waiting for it).
#pragma once

#include <cstdint>

#include "platform/dinput8/dinput8.h"
#include "platform/sync/sync.h"

class MouseInput {
 public:
  MouseInput();  // sets g_pMouseInput
  // Releases nothing (ReleaseMouse does), but a reader still running is stopped.
  virtual ~MouseInput();
  MouseInput(const MouseInput&) = delete;
  MouseInput& operator=(const MouseInput&) = delete;

  // Creates and configures the device (exclusive, foreground, a 16-record
  // buffer, event notification), acquires it and starts the reader. 0 on
  // success; E_FAIL for a null instance or window or an event or thread that
  // can't be made; otherwise the failing device call's result, returned at
  // once: what was made stays for ReleaseMouse.
  HRESULT CreateMouse(HINSTANCE instance, HWND window_handle);
  // Stops the reader, unacquires and releases the device and DirectInput,
  // closes the event. Safe on a mouse never (or only partly) created.
  void ReleaseMouse();

  // False without a window. A running reader is kept.
  bool StartReader();
  // Sets stop_reader, wakes the reader, waits for it to end, then closes its
  // handles. A reader never started: nothing happens.
  void StopReader();
  // One batch: clears the released flags, then adds the device's buffered
  // records into the fields. A failed read (an overflow included) drops the
  // batch and acquires the device again. Takes the guard.
  void ReadBufferedData();

  // The guard of the fields below (recursive).
  void Lock();
  void Unlock();
  // reader_enabled := enabled, under the guard.
  void SetReaderEnabled(uint8_t enabled);

  int32_t mouse_x =
      0;  // summed X movement; the shell keeps the cursor's offset from the centre here
  int32_t mouse_y = 0;  // summed Y movement, positive downward
  int32_t mouse_z = 0;  // summed wheel movement; the game does not read it
  uint8_t left_down = 0;
  uint8_t right_down = 0;
  uint8_t left_released = 0;  // a release in the latest batch
  uint8_t right_released = 0;
  uint8_t reader_enabled = 0;  // the reader reads only while set

  unsigned thread_id = 0;
  HANDLE thread_handle = nullptr;
  volatile LONG stop_reader = 0;  // set by atomic exchange
  HANDLE event = nullptr;         // auto-reset, set by the device
  HANDLE stop_event = nullptr;    // wakes the reader to stop
  IDirectInput8* direct_input = nullptr;
  IDirectInputDevice8* device = nullptr;
  HWND window = nullptr;  // the device's cooperative-level window

 private:
  void AddRecord(const DIDEVICEOBJECTDATA& record);
  void Reacquire();

  CRITICAL_SECTION guard_;
};

// The one mouse input; the reader thread reaches its object through it.
extern MouseInput* g_pMouseInput;
