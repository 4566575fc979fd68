// d3d8_pacing.h -- keeps a device's presents to at most one a display refresh
// when the swap itself does not wait for the display. Private to
// platform/d3d8/.
#pragma once

// Time and sleep go through the platform's counter and Sleep, so a test's
// time source sees every wait and no test waits in real time.
class PresentPacer {
 public:
  // seconds <= 0: no pacing. A new period starts the schedule over.
  void SetPeriod(double seconds);
  double period() const { return period_; }
  // Before a frame is shown: sleeps out what is left of the frame's slot.
  // Slots follow a fixed grid, so the whole-millisecond sleeps still average
  // the display rate; a frame later than a whole slot starts the grid anew.
  void WaitForSlot();

 private:
  double period_ = 0.0;
  double next_ = 0.0;
  bool started_ = false;
};

// The refresh period of the window's display: 1 / its refresh rate, with 60 Hz
// for a display that reports none.
struct SDL_Window;
double RefreshPeriodOf(SDL_Window* window);
