// sync.cpp -- events and threads on one process-wide lock and condition.
//
// Every wait re-checks its objects under the lock whenever any object
// changes; the game has a handful of events and two worker threads, so one
// shared condition costs nothing and makes waiting on several objects simple.
#include "platform/sync/sync.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Builds waitable events and threads from one handle type whose signalled flag is guarded by
// g_lock. SetEvent and a finishing ThreadMain set the flag and notify g_changed; waiting threads
// then wake, test their handles again and reset the auto-reset events they take. Handles are
// reference counted because a running thread still needs its own after the caller has closed it.
// The atomic exchanges and critical sections use neither the shared lock nor the condition.
enum class SyncKind { Event, Thread };

struct HANDLE__ {
  SyncKind kind;
  bool manual_reset = false;
  bool signalled = false;    // thread: it has returned
  std::atomic<int> refs{1};  // the handle, and a running thread
  // Filled in by pthread_create; CloseHandle joins or detaches it, exactly one of the two.
  pthread_t thread{};
};

namespace {

// Never destroyed: a detached thread may still be ending while the process exits.
std::mutex& g_lock = *new std::mutex;
std::condition_variable& g_changed = *new std::condition_variable;
std::atomic<unsigned> g_next_thread_id{1};

constexpr size_t kMinThreadStack = 1u << 20;

// Acquire-release order makes the other holder's last writes visible to the thread that deletes.
void Unref(HANDLE h) {
  if (h->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete h;
}

// Under g_lock.
void Consume(HANDLE h) {
  if (h->kind == SyncKind::Event && !h->manual_reset) h->signalled = false;
}

// Lives on the heap because _beginthreadex may return before the new thread has read it;
// ThreadMain copies and frees it.
struct ThreadStart {
  ThreadStartRoutine start;
  void* arg;
  HANDLE handle;
};

void* ThreadMain(void* p) {
  ThreadStart s = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  s.start(s.arg);
  {
    std::lock_guard<std::mutex> lk(g_lock);
    // Set under the lock, so a waiter can't test the flag, miss the notification and then sleep
    // on.
    s.handle->signalled = true;
  }
  g_changed.notify_all();
  // Must come last: if the handle was closed already, this deletes it.
  Unref(s.handle);
  return nullptr;
}

}  // namespace

HANDLE CreateEventA(void*, BOOL manual_reset, BOOL initial_state, LPCSTR name) {
  if (name && name[0]) return nullptr;
  HANDLE h = new HANDLE__{SyncKind::Event};
  h->manual_reset = manual_reset != FALSE;
  h->signalled = initial_state != FALSE;
  return h;
}

BOOL SetEvent(HANDLE event) {
  if (!event || event->kind != SyncKind::Event) return FALSE;
  {
    std::lock_guard<std::mutex> lk(g_lock);
    event->signalled = true;
  }
  g_changed.notify_all();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  if (!event || event->kind != SyncKind::Event) return FALSE;
  std::lock_guard<std::mutex> lk(g_lock);
  event->signalled = false;
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  if (!handle) return FALSE;
  if (handle->kind == SyncKind::Thread) {
    bool ended;
    {
      std::lock_guard<std::mutex> lk(g_lock);
      ended = handle->signalled;
    }
    // An ended thread is past its last use of the handle but for the unref.
    if (ended) {
      // The join can't deadlock: the thread has only the notify and the unref left, and neither
      // takes g_lock.
      pthread_join(handle->thread, nullptr);
    } else {
      pthread_detach(handle->thread);
    }
  }
  Unref(handle);
  return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                             DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) return WAIT_FAILED;
  for (DWORD i = 0; i < count; ++i) {
    if (!handles[i]) return WAIT_FAILED;
  }
  // Fixed once, so wake-ups for unrelated objects don't extend the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock<std::mutex> lk(g_lock);
  for (;;) {
    if (wait_all) {
      // Nothing is consumed until all are signalled, so a wait that times out leaves its
      // auto-reset events set.
      if (std::all_of(handles, handles + count, [](HANDLE h) { return h->signalled; })) {
        for (DWORD i = 0; i < count; ++i) Consume(handles[i]);
        return WAIT_OBJECT_0;
      }
    } else {
      for (DWORD i = 0; i < count; ++i) {
        if (handles[i]->signalled) {
          Consume(handles[i]);
          return WAIT_OBJECT_0 + i;
        }
      }
    }
    if (milliseconds == 0) return WAIT_TIMEOUT;
    if (milliseconds == INFINITE) {
      g_changed.wait(lk);
    } else if (g_changed.wait_until(lk, deadline) == std::cv_status::timeout) {
      milliseconds = 0;  // one last look, then time out
    }
  }
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

uintptr_t _beginthreadex(void*, unsigned stack_size, ThreadStartRoutine start, void* arg,
                         unsigned init_flag, unsigned* thread_id) {
  if (!start || init_flag != 0) return 0;
  HANDLE h = new HANDLE__{SyncKind::Thread};
  // One reference for the caller, one for the thread. Set before pthread_create, since the thread
  // may finish and unref before that call returns.
  h->refs.store(2);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, std::max<size_t>(stack_size, kMinThreadStack));
  ThreadStart* s = new ThreadStart{start, arg, h};
  int err = pthread_create(&h->thread, &attr, ThreadMain, s);
  pthread_attr_destroy(&attr);
  // No thread ran, so both objects are still owned here and are deleted directly, whatever the
  // count.
  if (err != 0) {
    delete s;
    delete h;
    return 0;
  }
  if (thread_id) *thread_id = g_next_thread_id.fetch_add(1);
  return reinterpret_cast<uintptr_t>(h);
}

BOOL SetThreadPriority(HANDLE thread, int) {
  return thread && thread->kind == SyncKind::Thread ? TRUE : FALSE;
}

LONG InterlockedExchange(volatile LONG* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) {
  // On a mismatch the builtin stores the current value in comparand; on a match they are already
  // equal. Either way comparand ends as the old value: target 5 with comparand 3 stays 5 and
  // returns 5.
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                              __ATOMIC_SEQ_CST);
  return comparand;
}

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  section->lock = new std::recursive_mutex;
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
  static_cast<std::recursive_mutex*>(section->lock)->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
  static_cast<std::recursive_mutex*>(section->lock)->unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
  delete static_cast<std::recursive_mutex*>(section->lock);
  section->lock = nullptr;
}
