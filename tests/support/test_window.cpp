// test_window.cpp -- a window for tests that drive the message pump or draw.
#include "support/test_window.h"

HWND MakeTestWindow(const char* class_name, WNDPROC proc, int width, int height, DWORD style) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = class_name;
  RegisterClassA(&wc);  // a class registered before stays as it is
  return CreateWindowExA(0, class_name, class_name, style, 0, 0, width, height, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
