// d3d8_pacing.cpp -- the present pacer and the display's refresh period.
#include "platform/d3d8/d3d8_pacing.h"

#include <SDL.h>

#include <cmath>

#include "platform/win32/win32.h"

namespace {

constexpr int kUnknownRefreshRate = 60;

// Seconds on the performance counter, else on the millisecond timer.
double NowSeconds() {
  LARGE_INTEGER frequency{}, count{};
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 &&
      QueryPerformanceCounter(&count))
    return double(count.QuadPart) / double(frequency.QuadPart);
  return double(timeGetTime()) / 1000.0;
}

}  // namespace

void PresentPacer::SetPeriod(double seconds) {
  period_ = seconds > 0.0 ? seconds : 0.0;
  started_ = false;
}

void PresentPacer::WaitForSlot() {
  if (period_ <= 0.0) return;
  double now = NowSeconds();
  // Late by more than a slot, or (the clock went back, as the millisecond
  // timer does when it wraps) early by more than two: start the grid anew.
  if (!started_ || now - next_ > period_ || next_ - now > 2.0 * period_) {
    next_ = now;
    started_ = true;
  } else if (next_ > now) {
    DWORD ms = DWORD(std::floor((next_ - now) * 1000.0));
    if (ms > 0) Sleep(ms);
  }
  next_ += period_;
}

double RefreshPeriodOf(SDL_Window* window) {
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  SDL_DisplayMode mode{};
  int rate = 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) rate = mode.refresh_rate;
  return 1.0 / double(rate > 0 ? rate : kUnknownRefreshRate);
}
