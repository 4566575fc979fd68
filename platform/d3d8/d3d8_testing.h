// d3d8_testing.h -- hooks into the GL device, in the testing library only the
// tests link; and the letterbox rule its Present follows.
#pragma once

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3d8_letterbox.h"

// ARGB of back-buffer pixel (x, y) counted from the top left, as drawn so far;
// 0 outside the back buffer or for a device that is not ours.
D3DCOLOR ReadBackBuffer(IDirect3DDevice8* device, UINT x, UINT y);

// Puts the device into the state TestCooperativeLevel reports: D3D_OK,
// D3DERR_DEVICELOST (lost until its window is back or another injection) or
// D3DERR_DEVICENOTRESET (until Reset).
void InjectCooperativeLevel(IDirect3DDevice8* device, HRESULT result);

// Seconds the device keeps between presents at least (one display refresh),
// 0 when it presents at once.
double PresentPeriod(IDirect3DDevice8* device);
// Pacing on (as created) or off, for benchmarks that time the drawing alone.
void SetPresentPacing(IDirect3DDevice8* device, bool on);

// Fullscreen devices find a window manager (true) or none (false), whatever
// the display says, until RestoreWindowManager.
void PretendWindowManager(bool present);
void RestoreWindowManager();

// The next `count` CreateDevice calls of any 3D object fail with `result`
// (0 takes back what is left).
void InjectCreateDeviceFailures(HRESULT result, int count);
