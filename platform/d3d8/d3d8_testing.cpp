// d3d8_testing.cpp -- test hooks into the GL device; linked by the tests only.
#include "platform/d3d8/d3d8_testing.h"

#include "platform/d3d8/d3d8_device.h"
#include "platform/d3d8/d3d8_faults.h"
#include "platform/d3d8/d3d8_fullscreen.h"

// Each device hook finds the GL device behind the interface with dynamic_cast, and for a null or
// foreign device does nothing or returns zero. The window manager and CreateDevice hooks take no
// device: they store into globals shared by the whole process.
D3DCOLOR ReadBackBuffer(IDirect3DDevice8* device, UINT x, UINT y) {
  GlDevice* gl = dynamic_cast<GlDevice*>(device);
  if (!gl || !gl->MakeCurrent()) return 0;
  D3DCOLOR pixel = gl->back_buffer().ReadPixel(x, y);
  gl->back_buffer().Bind();
  return pixel;
}

void InjectCooperativeLevel(IDirect3DDevice8* device, HRESULT result) {
  if (GlDevice* gl = dynamic_cast<GlDevice*>(device)) gl->SetCooperativeLevel(result);
}

double PresentPeriod(IDirect3DDevice8* device) {
  GlDevice* gl = dynamic_cast<GlDevice*>(device);
  return gl ? gl->present_period() : 0.0;
}

void SetPresentPacing(IDirect3DDevice8* device, bool on) {
  if (GlDevice* gl = dynamic_cast<GlDevice*>(device)) gl->SetPacing(on);
}

void PretendWindowManager(bool present) {
  g_window_manager_answer.store(present ? WindowManagerAnswer::Present : WindowManagerAnswer::None);
}

void RestoreWindowManager() { g_window_manager_answer.store(WindowManagerAnswer::Ask); }

void InjectCreateDeviceFailures(HRESULT result, int count) {
  g_create_device_fault.result.store(result);
  // Stored after the result, so a reader that sees the new count also finds the new result. A
  // negative count is taken as 0.
  g_create_device_fault.count.store(count > 0 ? count : 0);
}
