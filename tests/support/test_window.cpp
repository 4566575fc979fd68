// test_window.cpp -- a game-like window for tests that drive the message pump.
#include "support/test_window.h"

HWND MakeTestWindow(const char* class_name, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = class_name;
  RegisterClassA(&wc);  // a class registered before stays as it is
  return CreateWindowExA(0, class_name, class_name, WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 640,
                         480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
