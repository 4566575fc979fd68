// dinput8_mouse.h -- the system mouse, and what the DirectInput object and the
// testing hooks share with it. Private to platform/dinput8/.
//
// The observer stages each pump's records and hands them to the buffer in one
// step once no mouse event waits in SDL's queue, so a reader never sees half
// a pump. Movement joins the unread record of its axis after the newest
// button record, so only button records can fill the buffer. The state is
// under one lock; the pointer mode is the main thread's alone.
#pragma once

#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dinput8/dinput8.h"
#include "platform/internal/ref_counted.h"
#include "platform/internal/sdl_bridge.h"

inline bool SameGuid(const GUID& a, const GUID& b) {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// A new system mouse holding a reference to its parent. Main thread.
IDirectInputDevice8* NewSystemMouse(IDirectInput8* parent);

class SystemMouse final : public RefCounted<IDirectInputDevice8> {
 public:
  explicit SystemMouse(IDirectInput8* parent);

  HRESULT SetDataFormat(const DIDATAFORMAT* format) override;
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT SetEventNotification(HANDLE event) override;
  HRESULT SetProperty(const GUID& property, const DIPROPHEADER* header) override;
  HRESULT Acquire() override;
  HRESULT Unacquire() override;
  HRESULT GetDeviceData(DWORD object_size, DIDEVICEOBJECTDATA* data, DWORD* count,
                        DWORD flags) override;

  // DirectInputLoseDevice; defined by the testing library.
  DWORD Lose(DWORD failing_acquires);

 private:
  ~SystemMouse() override;

  bool OnMainThread() const { return std::this_thread::get_id() == main_thread_; }
  static void OnSdlEvent(const SDL_Event& event, void* user);
  void Observe(const SDL_Event& event);
  void ObserveWindow(Uint8 kind);
  void LoseLocked();
  bool Takes(Uint32 window_id, Uint32 which) const;
  static bool IsAxis(DWORD offset) { return offset < DIMOFS_BUTTON0; }
  void Stage(DWORD offset, int32_t data, Uint32 time);
  DIDEVICEOBJECTDATA* OpenAxisRecord(DWORD offset);
  void Flush();
  void DropRecords();
  void SyncRelativeMode();

  IDirectInput8* parent_;
  const std::thread::id main_thread_;  // the one that made the device
  bool relative_applied_ = false;      // main thread

  std::mutex lock_;
  bool format_set_ = false;
  HWND window_ = nullptr;
  Uint32 window_id_ = 0;
  bool exclusive_ = false;
  bool foreground_only_ = false;
  bool has_focus_ = false;
  HANDLE event_ = nullptr;
  DWORD capacity_ = 0;
  bool acquired_ = false;
  bool lost_ = false;  // unacquired by the system; the next read says so
  DWORD failing_acquires_ = 0;
  std::deque<DIDEVICEOBJECTDATA> buffer_;
  bool overflow_ = false;
  std::vector<DIDEVICEOBJECTDATA> staged_;  // this pump's records
  DWORD next_sequence_ = 0;
};
