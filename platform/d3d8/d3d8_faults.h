// d3d8_faults.h -- the faults the testing library injects (d3d8_testing.h);
// the program itself leaves them empty. Private to platform/d3d8/.
#pragma once

#include <atomic>

#include "platform/d3d8/d3d8.h"

// The next `count` device creations fail with `result`, before any check.
struct CreateDeviceFault {
  std::atomic<int> count{0};
  std::atomic<HRESULT> result{D3D_OK};
};
extern CreateDeviceFault g_create_device_fault;  // d3d8_object.cpp
