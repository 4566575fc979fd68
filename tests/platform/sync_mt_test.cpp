// Events, waits, threads and guards of the platform layer.
#include "platform/sync/sync.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(Sync, AutoResetReleasesOneWaitManualResetStays) {
  // The second argument chooses manual reset and the third the starting state, so the first two
  // begin signalled.
  HANDLE autoev = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  HANDLE manual = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  HANDLE unset = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ASSERT_TRUE(autoev && manual && unset);

  // A successful wait uses up an auto-reset signal, so the second one times out. The manual event
  // lets waits through until ResetEvent.
  EXPECT_EQ(WaitForSingleObject(autoev, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoev, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(unset, 0), WAIT_TIMEOUT);

  auto t0 = std::chrono::steady_clock::now();
  // Only the lower bound is checked, as a busy machine may wake the thread late.
  EXPECT_EQ(WaitForSingleObject(unset, 30), WAIT_TIMEOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(30));

  EXPECT_TRUE(CloseHandle(autoev));
  EXPECT_TRUE(CloseHandle(manual));
  EXPECT_TRUE(CloseHandle(unset));
  // Names aren't supported: asking for one gives null, not an unnamed event.
  EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "named"), nullptr);
}

TEST(Sync, WaitAnyTakesLowestSignalledIndexOnly) {
  HANDLE ev[4];
  for (HANDLE& h : ev) h = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  // Set in falling order, so index 1 coming first shows that position decides, not time. The wait
  // takes just that one signal and leaves 3 for the next call.
  SetEvent(ev[3]);
  SetEvent(ev[1]);
  EXPECT_EQ(WaitForMultipleObjects(4, ev, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(4, ev, FALSE, 0), WAIT_OBJECT_0 + 3);
  EXPECT_EQ(WaitForMultipleObjects(4, ev, FALSE, 0), WAIT_TIMEOUT);

  SetEvent(ev[0]);
  SetEvent(ev[2]);
  EXPECT_EQ(WaitForMultipleObjects(4, ev, TRUE, 0), WAIT_TIMEOUT);  // 1 and 3 are not set
  EXPECT_EQ(WaitForSingleObject(ev[2], 0), WAIT_OBJECT_0);          // wait-all consumed nothing
  // A count of zero is an error, not a wait that times out.
  EXPECT_EQ(WaitForMultipleObjects(0, ev, FALSE, 0), WAIT_FAILED);
  for (HANDLE h : ev) CloseHandle(h);
}

// State shared by the test and its thread. `guard` protects counter and wakes while both run,
// `stop` goes through interlocked calls, and the two events carry wakes one way and answers the
// other.
struct Worker {
  HANDLE wake;
  HANDLE ack;  // set after each wake is handled
  volatile LONG stop = 0;
  CRITICAL_SECTION guard;
  int counter = 0;
  int wakes = 0;
};

unsigned WorkerMain(void* p) {
  Worker* w = static_cast<Worker*>(p);
  // Exchanging 0 for 0 changes nothing and serves as an atomic read. The flag is looked at only
  // between waits, so whoever sets it must also signal `wake`.
  while (InterlockedCompareExchange(&w->stop, 0, 0) == 0) {
    if (WaitForSingleObject(w->wake, INFINITE) != WAIT_OBJECT_0) return 1;
    EnterCriticalSection(&w->guard);
    EnterCriticalSection(&w->guard);  // recursive entry
    ++w->wakes;
    // A thousand separate steps give the other thread time to interfere, so a guard that failed
    // would show as lost counts.
    for (int i = 0; i < 1000; ++i) ++w->counter;
    // Two entries need two leaves; after just one the test thread would block for good at its own
    // entry.
    LeaveCriticalSection(&w->guard);
    LeaveCriticalSection(&w->guard);
    SetEvent(w->ack);
  }
  return 0;
}

TEST(Sync, ThreadStopsOnFlagAndJoinsThroughItsHandle) {
  Worker w;
  w.wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  w.ack = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  InitializeCriticalSection(&w.guard);
  unsigned id = 0;
  // The thread works on a local variable of this test, so it must have ended before the function
  // returns.
  HANDLE thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 128000, WorkerMain, &w, 0, &id));
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL));

  // An auto-reset event holds a single signal, so several SetEvent calls can merge and 50 rounds
  // may give fewer wakes. The wait in round 0 makes sure of at least one.
  for (int i = 0; i < 50; ++i) {
    SetEvent(w.wake);
    EnterCriticalSection(&w.guard);
    for (int k = 0; k < 1000; ++k) ++w.counter;
    LeaveCriticalSection(&w.guard);
    if (i == 0) {
      ASSERT_EQ(WaitForSingleObject(w.ack, 5000), WAIT_OBJECT_0);
    }
  }
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);  // still running

  // The flag goes first, then the signal. The other way round the worker could use up the signal,
  // still read 0 and wait forever. The last wake is handled and counted like the others.
  EXPECT_EQ(InterlockedExchange(&w.stop, 1), 0);
  SetEvent(w.wake);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);  // stays signalled
  EXPECT_TRUE(CloseHandle(thread));

  // The worker has ended, so its fields can be read without the guard. The number of wakes varies,
  // hence the formula: 30 wakes would give 50000 + 30000 = 80000.
  EXPECT_GE(w.wakes, 1);
  EXPECT_EQ(w.counter, 50 * 1000 + w.wakes * 1000);
  DeleteCriticalSection(&w.guard);
  CloseHandle(w.wake);
  CloseHandle(w.ack);
}

unsigned Quick(void*) { return 7; }

TEST(Sync, ClosingAHandleOfARunningOrEndedThreadIsSafe) {
  HANDLE a = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Quick, nullptr, 0, nullptr));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(CloseHandle(a));  // may still be running: it finishes on its own
  HANDLE b = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Quick, nullptr, 0, nullptr));
  // Waiting first makes this the case of a thread that has already ended, unlike the one above.
  ASSERT_EQ(WaitForSingleObject(b, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(b));
  // With no start routine no thread is made, and _beginthreadex reports failure as 0.
  EXPECT_EQ(_beginthreadex(nullptr, 0, nullptr, nullptr, 0, nullptr), 0u);
}

}  // namespace
