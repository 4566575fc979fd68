// dinput8_testing.cpp -- the lost-device hook; linked by the tests only.
#include "platform/dinput8/dinput8_testing.h"

#include "platform/dinput8/dinput8_mouse.h"

// Forces a device loss for tests through the same LoseLocked path as a lost focus. The device must
// be a SystemMouse, as the cast is unchecked.
DWORD DirectInputLoseDevice(IDirectInputDevice8* device, DWORD failing_acquires) {
  return device ? static_cast<SystemMouse*>(device)->Lose(failing_acquires) : 0;
}

DWORD SystemMouse::Lose(DWORD failing_acquires) {
  std::lock_guard<std::mutex> lk(lock_);
  LoseLocked();
  DWORD due = failing_acquires_;
  failing_acquires_ = failing_acquires;
  return due;
}
