// win32_time.cpp -- the performance counter, the millisecond timer and Sleep,
// on the monotonic clock unless a test has put its own source in.
#include <cerrno>
#include <ctime>
#include <mutex>
#include <sched.h>

#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"

namespace {

constexpr int64_t kNanosPerSecond = 1000000000;

int64_t MonotonicNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

// A copy, so that a source replaced meanwhile is never half read.
bool CurrentSource(TimeSource* source) {
  std::lock_guard<std::mutex> lock(g_time_override.mutex);
  if (!g_time_override.replaced) return false;
  *source = g_time_override.source;
  return true;
}

}  // namespace

TimeOverride g_time_override;

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  TimeSource source;
  if (!CurrentSource(&source)) {
    frequency->QuadPart = kNanosPerSecond;
    return TRUE;
  }
  bool has_counter = source.counter && source.frequency > 0;
  frequency->QuadPart = has_counter ? source.frequency : 0;
  return has_counter ? TRUE : FALSE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  TimeSource source;
  if (!CurrentSource(&source)) {
    count->QuadPart = MonotonicNanos();
    return TRUE;
  }
  bool has_counter = source.counter && source.frequency > 0;
  count->QuadPart = has_counter ? source.counter(source.user) : 0;
  return has_counter ? TRUE : FALSE;
}

// Milliseconds since the first call, wrapping at 2^32 like the system timer.
DWORD timeGetTime() {
  TimeSource source;
  if (CurrentSource(&source) && source.milliseconds) return source.milliseconds(source.user);
  static const int64_t start = MonotonicNanos();
  return static_cast<DWORD>(static_cast<uint64_t>((MonotonicNanos() - start) / 1000000));
}

void Sleep(DWORD milliseconds) {
  TimeSource source;
  if (CurrentSource(&source) && source.sleep) {
    source.sleep(source.user, milliseconds);
    return;
  }
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}
