// d3d8_adapter.h -- what our one adapter offers: its modes, formats and caps.
// Private to platform/d3d8/.
#pragma once

#include <vector>

#include "platform/d3d8/d3d8.h"

// The desktop's mode (X8R8G8B8 for 24 and 32 bits, R5G6B5 below).
D3DDISPLAYMODE DesktopMode();
// 640x480, 800x600 and 1024x768 in R5G6B5 and in X8R8G8B8, then the desktop
// mode when it is not one of them.
std::vector<D3DDISPLAYMODE> AdapterModes();

bool IsDisplayFormat(D3DFORMAT format);  // R5G6B5, X8R8G8B8
bool IsBackBufferFormat(D3DFORMAT display, D3DFORMAT back_buffer);
bool IsDepthFormat(D3DFORMAT format);
bool IsListedMode(UINT width, UINT height, D3DFORMAT format);

// GL facts read once from a scratch context: renderer text, texture limit.
struct AdapterFacts {
  char renderer[256];
  char version[256];
  DWORD max_texture_size;
};
const AdapterFacts& ProbeAdapter();

void FillDeviceCaps(D3DCAPS8* caps);
