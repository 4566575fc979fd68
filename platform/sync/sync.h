// sync.h -- events, threads, atomic exchange and guards in the shape the game's
// code uses them. Callable from any thread.
#pragma once

#include <cstdint>

#include "platform/win32/win32.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0u
#define WAIT_TIMEOUT 258u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15

// Events. An auto-reset event (manual_reset FALSE) is reset by the wait that it
// releases, so it releases one wait per SetEvent; a manual-reset event stays
// signalled until ResetEvent. Names are not supported: every event is unnamed.
HANDLE CreateEventA(void* security, BOOL manual_reset, BOOL initial_state, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Closes an event or thread handle. Closing a thread handle does not stop the
// thread; the thread's resources go when it has ended and its handle is closed.
BOOL CloseHandle(HANDLE handle);

// A thread handle is signalled once its thread has returned.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// With wait_all FALSE: WAIT_OBJECT_0 + the lowest index that is signalled
// (only that object is consumed). With wait_all TRUE: WAIT_OBJECT_0 once all
// are signalled at the same moment (all consumed). WAIT_TIMEOUT when the time
// runs out; WAIT_FAILED for bad arguments.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds);

// Starts start(arg) on a new thread; returns its handle as an integer (0 on
// failure) and stores a thread id in thread_id when given. stack_size is a
// lower bound (0: the default). init_flag must be 0 (no suspended start).
typedef unsigned (*ThreadStartRoutine)(void* arg);
uintptr_t _beginthreadex(void* security, unsigned stack_size, ThreadStartRoutine start, void* arg,
                         unsigned init_flag, unsigned* thread_id);
// Accepted and ignored: an unprivileged process can't raise its threads'
// priority on this system. TRUE for a thread handle.
BOOL SetThreadPriority(HANDLE thread, int priority);

// Sequentially consistent atomics on a shared LONG; both return the old value.
// InterlockedCompareExchange(p, 0, 0) is the atomic read of a flag.
LONG InterlockedExchange(volatile LONG* target, LONG value);
LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand);

// A recursive lock: the thread that holds it may enter again and must leave
// as often as it entered.
struct CRITICAL_SECTION {
  void* lock;
};
void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
